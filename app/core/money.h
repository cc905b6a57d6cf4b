#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

// An amount of money in whole cents. Amounts arrive as decimal texts ("30.5", "4736.47"); they are
// read exactly, summed exactly and shown with two decimals, never passed through a binary double.
class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromCents(qint64 cents) { return Money(cents); }

    // A plain decimal number: an optional sign, digits, and an optional point followed by digits
    // ("12", "-3.5", ".75", "+1.00"); blanks around it are allowed. Digits past the cents must be
    // zeros ("10.500" reads, "10.005" does not: a fraction of a cent is not an amount that can be
    // shown or summed exactly). Anything else (exponents, "inf", a comma, an amount past
    // maxCents()) reads as nothing.
    static std::optional<Money> fromText(QStringView text);

    // The largest amount read or summed: far beyond any real payment, and far enough below the
    // integer limit that a total can always tell it has gone past it.
    static constexpr qint64 maxCents() { return 999'999'999'999'999; } // just under ten trillion dollars

    constexpr qint64 cents() const { return m_cents; }
    constexpr bool isPositive() const { return m_cents > 0; }

    // The sum, or nothing when it would pass maxCents() either way. Both lie within maxCents(), so
    // the sum cannot overflow the integer before it is checked.
    constexpr std::optional<Money> plus(Money other) const
    {
        const qint64 sum = m_cents + other.m_cents;
        if (sum > maxCents() || sum < -maxCents())
            return std::nullopt;
        return Money(sum);
    }

    // Two decimals, a minus sign for a negative amount, no currency sign: "4736.47", "0.00", "-3.20".
    QString toText() const;
    // "$ " followed by toText(): how the overview and the balances show money.
    QString withDollarSpace() const { return QStringLiteral("$ ") + toText(); }

    friend constexpr bool operator==(Money a, Money b) { return a.m_cents == b.m_cents; }

private:
    constexpr explicit Money(qint64 cents) : m_cents(cents) {}
    qint64 m_cents = 0;
};

// An amount as a person writes it, for showing: two decimals when it reads as Money, otherwise
// the text as it is (a value from the service that is not an amount is shown, not hidden).
QString moneyText(const QString &text);

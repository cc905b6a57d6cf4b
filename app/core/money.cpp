/*
 * Turns decimal text into a whole count of cents and back, in integers alone. Reading strips outer
 * blanks and one sign, splits at the first point, and gives nothing once a character or the size
 * is unacceptable. moneyText() chains reading and writing.
 */
#include "core/money.h"

#include <cstdlib>

std::optional<Money> Money::fromText(QStringView text)
{
    if (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()))
        text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == QLatin1Char('-') || text.front() == QLatin1Char('+'))) {
        negative = text.front() == QLatin1Char('-');
        text = text.mid(1);
    }
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QStringView whole = point < 0 ? text : text.left(point);
    const QStringView fraction = point < 0 ? QStringView() : text.mid(point + 1);
    // Refuses "", "-" and ".", while "5." and ".5" pass with one side empty.
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    qint64 cents = 0;
    for (QChar c : whole) {
        if (!isDigit(c))
            return std::nullopt;
        // Each digit enters as whole dollars: "30" gives 300, then 3000. Checking the cap after
        // every digit keeps the next multiplication far from overflow.
        cents = cents * 10 + (c.unicode() - '0') * 100;
        if (cents > maxCents())
            return std::nullopt;
    }
    for (qsizetype i = 0; i < fraction.size(); ++i) {
        const QChar c = fraction[i];
        if (!isDigit(c))
            return std::nullopt;
        const int digit = c.unicode() - '0';
        if (i == 0)
            cents += digit * 10;
        else if (i == 1)
            cents += digit;
        else if (digit != 0)
            return std::nullopt;
    }
    if (cents > maxCents())
        return std::nullopt;
    return Money(negative ? -cents : cents);
}

QString Money::toText() const
{
    const qint64 magnitude = std::llabs(m_cents);
    // The sign is written apart because -20 / 100 is 0 and would lose it: -20 cents gives "-0.20".
    return QStringLiteral("%1%2.%3")
        .arg(m_cents < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString moneyText(const QString &text)
{
    const std::optional<Money> amount = Money::fromText(text);
    return amount ? amount->toText() : text;
}

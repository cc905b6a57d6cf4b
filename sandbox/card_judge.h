#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace sandbox {

// Reads an amount as the payment forms send it ("12", "12.5", ".5", "1250.00") into cents, as a
// decimal reader would. Refuses anything else: signs, exponents, a fraction of a cent, zero, and
// amounts above the sandbox's ceiling, so that nothing has to be rounded.
std::optional<qint64> parseAmountCents(const QString &text);

// "12.50": the form in which amounts leave the sandbox.
QString formatCents(qint64 cents);

inline constexpr qint64 kMaxAmountCents = 1'000'000'00; // 1,000,000.00

struct CardDetails {
    QString number;      // digits only
    QString expiryMonth; // "07"
    QString expiryYear;  // "26"
    QString cvc;
};

// The verdict a payment processor's test mode would give. Only `charged` means money moved;
// `reason` names the refusal in the processor's own terms.
struct CardVerdict {
    bool charged = false;
    QString reason;
    QString brand;
    QString lastFour;
};

// Test cards: 4242424242424242 and a few other well-known test numbers are charged; a number
// ending in 0002 is declined, one ending in 9995 has insufficient funds; any other number is
// declined, so a real card is never "charged" here.
CardVerdict judgeCard(const CardDetails &card, const QDate &today);

bool luhnValid(const QString &digits);
QString cardBrand(const QString &digits);

} // namespace sandbox

/*
 * Converts amounts between text and whole cents, and decides the outcome of a test card payment.
 * The judging is a chain of checks that stops at the first failure, so the order of the checks
 * decides which reason a caller sees: number, expiry, CVC, then the outcomes tied to particular
 * numbers. The current date comes in as a parameter and no state changes between calls, so equal
 * input gives an equal verdict.
 */
#include "card_judge.h"

#include <QRegularExpression>
#include <QStringList>

namespace sandbox {

std::optional<qint64> parseAmountCents(const QString &text)
{
    // A plain decimal as any decimal reader takes it: "12", "12.5", ".5", "12.", "012.50", and
    // zeros past the cents ("12.500").
    static const QRegularExpression shape(QStringLiteral("^([0-9]*)(?:\\.([0-9]*))?$"));
    const QRegularExpressionMatch m = shape.match(text);
    // The pattern also matches empty text and a lone ".", since both digit groups may be empty;
    // this refuses them.
    if (!m.hasMatch() || (m.capturedLength(1) == 0 && m.capturedLength(2) == 0))
        return std::nullopt;
    QString whole = m.captured(1);
    // Zeros go before the length check, so padding does not count against it. "0.50" leaves the
    // whole part empty, which converts to 0, and gives 50 cents.
    while (whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    QString fraction = m.captured(2);
    while (fraction.size() > 2 && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    // Nine digits keep the product below far inside qint64. A fraction still longer than two
    // digits has a nonzero part of a cent, as in "12.505".
    if (whole.size() > 9 || fraction.size() > 2)
        return std::nullopt;
    // Without the padding ".5" would count as 5 cents instead of 50.
    while (fraction.size() < 2)
        fraction.append(QLatin1Char('0'));
    const qint64 cents = whole.toLongLong() * 100 + fraction.toLongLong();
    if (cents <= 0 || cents > kMaxAmountCents)
        return std::nullopt;
    return cents;
}

QString formatCents(qint64 cents)
{
    // The sign is taken apart because -5 / 100 is 0 and would lose it; -5 becomes "-0.05".
    const QString sign = cents < 0 ? QStringLiteral("-") : QString();
    const qint64 magnitude = cents < 0 ? -cents : cents;
    return sign + QString::number(magnitude / 100) + QLatin1Char('.')
           + QString::number(magnitude % 100).rightJustified(2, QLatin1Char('0'));
}

bool luhnValid(const QString &digits)
{
    int sum = 0;
    bool doubleIt = false;
    // Runs from the right, leaving the last digit as it is and doubling every second one. In
    // 4242424242424242 each pair gives 2 + 8, in total 80, which passes. An empty text sums to 0
    // and passes too, so judgeCard checks the shape first.
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        int d = digits.at(i).unicode() - '0';
        if (doubleIt) {
            d *= 2;
            // Same as adding the two digits of the product: 7 doubles to 14, and 14 - 9 = 5 = 1 +
            // 4.
            if (d > 9)
                d -= 9;
        }
        sum += d;
        doubleIt = !doubleIt;
    }
    return sum % 10 == 0;
}

QString cardBrand(const QString &digits)
{
    if (digits.startsWith(QLatin1Char('4')))
        return QStringLiteral("visa");
    if (digits.startsWith(QLatin1String("34")) || digits.startsWith(QLatin1String("37")))
        return QStringLiteral("amex");
    const int two = digits.left(2).toInt();
    const int four = digits.left(4).toInt();
    if ((two >= 51 && two <= 55) || (four >= 2221 && four <= 2720))
        return QStringLiteral("mastercard");
    if (digits.startsWith(QLatin1String("6011")) || digits.startsWith(QLatin1String("65")))
        return QStringLiteral("discover");
    return QStringLiteral("unknown");
}

CardVerdict judgeCard(const CardDetails &card, const QDate &today)
{
    static const QRegularExpression digitsOnly(QStringLiteral("^[0-9]{12,19}$"));
    static const QRegularExpression twoDigits(QStringLiteral("^[0-9]{2}$"));
    static const QRegularExpression cvcShape(QStringLiteral("^[0-9]{3,4}$"));
    static const QStringList chargedCards = {
        QStringLiteral("4242424242424242"), QStringLiteral("4000056655665556"), QStringLiteral("5555555555554444"),
        QStringLiteral("2223003122003222"), QStringLiteral("378282246310005"),  QStringLiteral("6011111111111117"),
    };

    CardVerdict verdict;
    if (!digitsOnly.match(card.number).hasMatch() || !luhnValid(card.number)) {
        verdict.reason = QStringLiteral("incorrect_number");
        return verdict;
    }
    // Set before the remaining checks, so later refusals still carry brand and last four digits;
    // an incorrect number leaves both empty.
    verdict.brand = cardBrand(card.number);
    verdict.lastFour = card.number.right(4);

    if (!twoDigits.match(card.expiryMonth).hasMatch() || !twoDigits.match(card.expiryYear).hasMatch()) {
        verdict.reason = QStringLiteral("invalid_expiry");
        return verdict;
    }
    const int month = card.expiryMonth.toInt();
    const int year = 2000 + card.expiryYear.toInt();
    if (month < 1 || month > 12) {
        verdict.reason = QStringLiteral("invalid_expiry_month");
        return verdict;
    }
    // A card is good through the last day of its expiry month.
    if (year < today.year() || (year == today.year() && month < today.month())) {
        verdict.reason = QStringLiteral("expired_card");
        return verdict;
    }
    if (!cvcShape.match(card.cvc).hasMatch()) {
        verdict.reason = QStringLiteral("incorrect_cvc");
        return verdict;
    }
    if (card.number.endsWith(QLatin1String("0002"))) {
        verdict.reason = QStringLiteral("card_declined");
        return verdict;
    }
    // Has to precede the list check, which would report these numbers as card_declined.
    if (card.number.endsWith(QLatin1String("9995"))) {
        verdict.reason = QStringLiteral("insufficient_funds");
        return verdict;
    }
    if (!chargedCards.contains(card.number)) {
        verdict.reason = QStringLiteral("card_declined");
        return verdict;
    }
    verdict.charged = true;
    return verdict;
}

} // namespace sandbox

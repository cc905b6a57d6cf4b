/*
 * Formats, checks and masks card details. The formatters reduce their input to ASCII digits with
 * digitsOf and build the text anew, so running them on their own output changes nothing. The
 * checks and the masking expect text that has been through the formatters.
 */
#include "core/card_rules.h"

#include <QDate>

namespace CardRules {

namespace {

QString digitsOf(const QString &text, int limit)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            if (digits.size() == limit)
                break;
            digits.append(c);
        }
    }
    return digits;
}

// The leading digits read as a number, or -1 when there are fewer than `count`.
int prefix(const QString &digits, int count)
{
    // The -1 lies outside each range in detectBrand, so a half-typed number matches no rule that
    // needs more digits.
    return digits.size() < count ? -1 : digits.left(count).toInt();
}

bool inRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

} // namespace

QString groupCardNumber(const QString &typed)
{
    const QString digits = digitsOf(typed, maxNumberDigits);
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && i % 4 == 0)
            grouped.append(QLatin1Char(' '));
        grouped.append(digits.at(i));
    }
    return grouped;
}

QString formatExpiry(const QString &typed)
{
    QString digits = digitsOf(typed, 4);
    // No month starts with 2 to 9, so a zero goes in front: 527 becomes 0527, then 05/27. left(4)
    // drops the fifth digit that 5271 would otherwise get.
    if (!digits.isEmpty() && digits.at(0) >= QLatin1Char('2'))
        digits = (QLatin1Char('0') + digits).left(4);
    // The slash waits for a third digit; added after two, it would come straight back when
    // deleted.
    if (digits.size() <= 2)
        return digits;
    return digits.left(2) + QLatin1Char('/') + digits.mid(2);
}

QString limitCvv(const QString &typed)
{
    return digitsOf(typed, maxCvvDigits);
}

bool isValidCardNumber(const QString &grouped)
{
    // The length counts the spaces: 13 digits in groups of four have three, which makes 16, the
    // shortest accepted.
    return grouped.size() >= 16;
}

bool isValidExpiry(const QString &expiry, const QDateTime &now)
{
    if (expiry.size() != 5 || expiry.at(2) != QLatin1Char('/'))
        return false;
    bool monthOk = false;
    bool yearOk = false;
    const int month = expiry.left(2).toInt(&monthOk);
    const int year = expiry.mid(3).toInt(&yearOk);
    // toInt accepts a sign, so 12/+7 would read as year 7; asking for four digits refuses it.
    if (!monthOk || !yearOk || !inRange(month, 1, 12) || digitsOf(expiry, 4).size() != 4)
        return false;
    // The whole last month counts: 12/27 gives 1 January 2028 less one millisecond.
    const QDateTime endOfMonth = QDateTime(QDate(2000 + year, month, 1).addMonths(1), QTime(0, 0)).addMSecs(-1);
    return endOfMonth >= now;
}

bool isValidCvv(const QString &cvv)
{
    return digitsOf(cvv, maxCvvDigits).size() >= 3 && cvv.size() <= maxCvvDigits;
}

QString maskedNumber(const QString &grouped)
{
    if (grouped.isEmpty())
        return QStringLiteral("XXXX XXXX XXXX XXXX");
    const int digits = int(digitsOf(grouped, grouped.size()).size());
    // The first and last four digits stay visible, so up to eight there is nothing left to mask.
    if (digits <= 8)
        return grouped;
    QString masked = grouped;
    int seen = 0;
    for (QChar &c : masked) {
        if (!c.isDigit())
            continue;
        // seen counts digits only: of 16, those at 4 to 11, from 0, become stars and the spaces
        // stay.
        if (seen >= 4 && seen < digits - 4)
            c = QLatin1Char('*');
        ++seen;
    }
    return masked;
}

QString maskedCvv(const QString &cvv)
{
    return cvv.isEmpty() ? QStringLiteral("XXX") : QString(cvv.size(), QLatin1Char('*'));
}

Brand detectBrand(const QString &number)
{
    const QString digits = digitsOf(number, maxNumberDigits);
    if (digits.startsWith(QLatin1Char('4')))
        return Brand::Visa;
    if (inRange(prefix(digits, 2), 51, 55) || inRange(prefix(digits, 4), 2221, 2720))
        return Brand::Mastercard;
    if (prefix(digits, 2) == 34 || prefix(digits, 2) == 37)
        return Brand::AmericanExpress;
    // Must come before UnionPay, whose 62 also covers 622126 to 622925. That range needs six
    // digits, so 62212 is UnionPay until a 6 makes it Discover.
    if (prefix(digits, 4) == 6011 || prefix(digits, 2) == 65 || inRange(prefix(digits, 3), 644, 649)
        || inRange(prefix(digits, 6), 622126, 622925))
        return Brand::Discover;
    if (prefix(digits, 2) == 62)
        return Brand::UnionPay;
    if (prefix(digits, 2) == 36 || prefix(digits, 2) == 38 || inRange(prefix(digits, 3), 300, 305))
        return Brand::DinersClub;
    if (inRange(prefix(digits, 4), 3528, 3589))
        return Brand::Jcb;
    return Brand::Unknown;
}

QString brandName(Brand brand)
{
    switch (brand) {
    case Brand::Visa:
        return QStringLiteral("Visa");
    case Brand::Mastercard:
        return QStringLiteral("Mastercard");
    case Brand::AmericanExpress:
        return QStringLiteral("American Express");
    case Brand::Discover:
        return QStringLiteral("Discover");
    case Brand::DinersClub:
        return QStringLiteral("Diners Club");
    case Brand::Jcb:
        return QStringLiteral("JCB");
    case Brand::UnionPay:
        return QStringLiteral("UnionPay");
    case Brand::Unknown:
        break;
    }
    return {};
}

} // namespace CardRules

#include "core/readable.h"

#include "core/display_language.h"
#include "core/iso_date.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdlib>

namespace {

} // namespace

QString readableAmount(const Money &amount)
{
    // Whole dollars and cents apart, in integers: the grouping comes from the locale, the value
    // never passes through a double.
    const QLocale locale = displayLocale();
    const qint64 magnitude = std::llabs(amount.cents());
    const QString cents = QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return (amount.cents() < 0 ? locale.negativeSign() : QString()) + locale.toString(magnitude / 100)
           + locale.decimalPoint() + cents;
}

QString readableDate(QDate day)
{
    if (!day.isValid())
        return QCoreApplication::translate("readable", "Unknown date");
    return displayLocale().toString(day, readableDateFormat());
}

QString readableDateFormat()
{
    // The order of a date's parts is the language's: "Dec 15, 2026", "15 dic 2026".
    return QCoreApplication::translate("readable", "MMM d, yyyy");
}

QString readableAmountText(const QString &text)
{
    const std::optional<Money> amount = Money::fromText(text);
    return amount ? readableAmount(*amount) : text;
}

QString readableDateText(const QString &text)
{
    if (text.trimmed().isEmpty())
        return readableDate(QDate());
    const std::optional<QDate> day = isoDay(text);
    return day ? readableDate(*day) : text;
}

QString readableDollars(const Money &amount)
{
    return QStringLiteral("$ ") + readableAmount(amount);
}

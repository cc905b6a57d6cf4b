#include "core/readable.h"

#include "core/iso_date.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdlib>

namespace {

// The one locale the screens' figures are written in.
const QLocale &shownLocale()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

} // namespace

QString readableAmount(const Money &amount)
{
    // Whole dollars and cents apart, in integers: the grouping comes from the locale, the value
    // never passes through a double.
    const QLocale &locale = shownLocale();
    const qint64 magnitude = std::llabs(amount.cents());
    const QString cents = QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return (amount.cents() < 0 ? locale.negativeSign() : QString()) + locale.toString(magnitude / 100)
           + locale.decimalPoint() + cents;
}

QString readableDate(QDate day)
{
    if (!day.isValid())
        return QCoreApplication::translate("readable", "Unknown date");
    return shownLocale().toString(day, QStringLiteral("MMM d, yyyy"));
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

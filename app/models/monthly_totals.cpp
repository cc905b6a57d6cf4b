#include "models/monthly_totals.h"

namespace {

// Months counted from year 0, so that two dates' months can be subtracted.
int monthNumber(const QDate &date)
{
    return date.year() * 12 + date.month() - 1;
}

// The number written in text[from, from + length), or -1 unless it is all ASCII digits.
int digitsAt(QStringView text, qsizetype from, qsizetype length)
{
    int value = 0;
    for (qsizetype i = from; i < from + length; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// paidDate() for the shapes the service writes, without the general parser it goes through: a
// bare "yyyy-MM-dd", or one followed by "Thh:mm:ss" (or a blank for the T) and "Z" or "+hh:mm" /
// "-hh:mm", taken in UTC. Anything else, or a part out of its range, goes to paidDate() itself, so
// the two never disagree; over a long history this is most of the time the chart takes.
std::optional<QDate> quickPaidDate(const QString &text)
{
    const QStringView view(text);
    const qsizetype size = view.size();
    if ((size != 10 && size != 20 && size != 25) || view[4] != u'-' || view[7] != u'-')
        return paidDate(text);
    const int year = digitsAt(view, 0, 4);
    const QDate date(year, digitsAt(view, 5, 2), digitsAt(view, 8, 2));
    if (year < 1 || !date.isValid())
        return paidDate(text);
    if (size == 10)
        return date;
    if ((view[10] != u'T' && view[10] != u' ') || view[13] != u':' || view[16] != u':')
        return paidDate(text);
    const int hour = digitsAt(view, 11, 2);
    const int minute = digitsAt(view, 14, 2);
    const int second = digitsAt(view, 17, 2);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return paidDate(text);
    if (size == 20)
        return view[19] == u'Z' ? std::optional<QDate>(date) : paidDate(text);
    const char16_t sign = view[19].unicode();
    const int offsetHours = digitsAt(view, 20, 2);
    const int offsetMinutes = digitsAt(view, 23, 2);
    if ((sign != u'+' && sign != u'-') || view[22] != u':' || offsetHours < 0 || offsetHours > 12 || offsetMinutes < 0
        || offsetMinutes > 59)
        return paidDate(text);
    const int offset = (sign == u'+' ? 1 : -1) * (offsetHours * 60 + offsetMinutes);
    const int utcMinute = hour * 60 + minute - offset;
    return utcMinute < 0 ? date.addDays(-1) : utcMinute >= 24 * 60 ? date.addDays(1) : date;
}

} // namespace

QList<MonthTotal> monthlyTotals(const QList<PaymentHistory> &history, const QDate &today)
{
    const QDate firstShown = QDate(today.year(), today.month(), 1).addMonths(1 - chartMonths);
    QList<MonthTotal> months;
    months.reserve(chartMonths);
    for (int i = 0; i < chartMonths; ++i)
        months.append({firstShown.addMonths(i), Money()});

    const int first = monthNumber(firstShown);
    for (const PaymentHistory &payment : history) {
        const auto date = quickPaidDate(payment.date_paid);
        if (!date)
            continue;
        const int index = monthNumber(*date) - first;
        if (index < 0 || index >= chartMonths)
            continue;
        // The amount is read only for a payment in the shown months: most of a long history is older.
        const auto amount = Money::fromText(payment.paid_amount);
        if (!amount)
            continue;
        if (const auto sum = months[index].total.plus(*amount))
            months[index].total = *sum;
    }
    return months;
}

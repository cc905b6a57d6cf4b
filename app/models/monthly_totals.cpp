#include "models/monthly_totals.h"

namespace {

// Months counted from year 0, so that two dates' months can be subtracted.
int monthNumber(const QDate &date)
{
    return date.year() * 12 + date.month() - 1;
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
        const auto date = paidDate(payment.date_paid);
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

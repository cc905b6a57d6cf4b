/*
 * Builds the day ranges and reads the figures that PaidFigures::within compares.
 */
#include "models/paid_figures.h"

#include <utility>

DayRange DayRange::between(QDate first, QDate last)
{
    if (first.isValid() && last.isValid() && first > last)
        std::swap(first, last);
    DayRange range;
    // Even with both ends open, payments without a readable day stay out; the extreme values below
    // let open ends be compared like real days.
    range.any = false;
    range.first = first.isValid() ? first.toJulianDay() : std::numeric_limits<qint64>::min();
    range.last = last.isValid() ? last.toJulianDay() : std::numeric_limits<qint64>::max();
    return range;
}

PaidFigures::PaidFigures(const QList<PaymentHistory> &payments)
{
    reserve(payments.size());
    for (const PaymentHistory &payment : payments)
        append(payment);
}

void PaidFigures::reserve(qsizetype count)
{
    m_day.reserve(size_t(count));
    m_cents.reserve(size_t(count));
}

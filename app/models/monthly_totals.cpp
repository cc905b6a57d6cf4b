#include "models/monthly_totals.h"

#include <algorithm>
#include <array>

PaidPerMonth monthlyTotals(const PaidFigures &figures, const QDate &today)
{
    const QDate firstShown = QDate(today.year(), today.month(), 1).addMonths(1 - chartMonths);
    // Each month's first day, and the day after the last month: a day's month is found by
    // comparing days, without working out its year and month.
    std::array<QDate, chartMonths + 1> starts;
    for (int i = 0; i <= chartMonths; ++i)
        starts[size_t(i)] = firstShown.addMonths(i);

    PaidPerMonth paid;
    std::array<PaidSum, chartMonths> sums;
    for (int i = 0; i < figures.size(); ++i) {
        const std::optional<QDate> day = figures.day(i);
        if (!day) {
            ++paid.leftOut.unreadableDates;
            continue;
        }
        if (*day < starts.front() || *day >= starts.back())
            continue;
        const auto month = std::upper_bound(starts.begin(), starts.end(), *day) - starts.begin() - 1;
        sums[size_t(month)].add(figures.amount(i), paid.leftOut);
    }
    paid.months.reserve(chartMonths);
    for (int i = 0; i < chartMonths; ++i)
        paid.months.append({starts[size_t(i)], sums[size_t(i)].total()});
    return paid;
}

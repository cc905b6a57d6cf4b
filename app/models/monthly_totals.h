#pragma once

#include "core/money.h"
#include "models/paid_figures.h"

#include <QDate>
#include <QList>

// What was paid in one calendar month.
struct MonthTotal {
    QDate firstDay;
    Money total;

    QDate lastDay() const { return firstDay.addMonths(1).addDays(-1); }
};

// The months the overview's chart shows: today's month and the eleven before it.
inline constexpr int chartMonths = 12;

struct PaidPerMonth {
    QList<MonthTotal> months; // oldest first
    // Of the payments in these months, the amounts not in their month's total; and every payment
    // whose date cannot be read, which no month can claim.
    LeftOut leftOut;
};

// The totals of the last chartMonths calendar months up to and including today's (today is the
// current local date); a month without payments is zero. Payments paid before the first of these
// months or after today's month are not counted, nor left out.
PaidPerMonth monthlyTotals(const PaidFigures &figures, const QDate &today);

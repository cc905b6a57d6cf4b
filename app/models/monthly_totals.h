#pragma once

#include "core/money.h"
#include "models/payment_history.h"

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

// The totals of the last chartMonths calendar months up to and including today's (today is the
// current local date), oldest first; a month without payments is zero. A payment whose date
// (paidDate) or amount cannot be read is left out, as is one that would carry its month's total
// past what Money can hold, and one paid before the first of these months or after today's month.
QList<MonthTotal> monthlyTotals(const QList<PaymentHistory> &history, const QDate &today);

#pragma once

#include "models/billers.h"

#include <QDate>
#include <QList>

// The bills of the profile that want paying soon: those overdue, however long, and those due
// within a week. The overview's Pending Bills, the tray and its count all go by this one rule; a
// bill without a readable due date is none of them.
namespace BillsDue {

constexpr int kDaysAhead = 7;

struct Count {
    int overdue = 0; // past their due date
    int dueSoon = 0; // due today or within kDaysAhead days
    int all() const { return overdue + dueSoon; }
    bool operator==(const Count &) const = default;
};

// The bills overdue or due within kDaysAhead days of `today`, soonest first (the profile's order
// among bills of the same day).
QList<BillerRecord> pending(const QList<BillerRecord> &billers, const QDate &today);
Count count(const QList<BillerRecord> &billers, const QDate &today);

} // namespace BillsDue

/*
 * Selects the bills that are overdue or due soon, as a sorted list in pending and as two numbers
 * in count. Both go through isPending, so for the same billers and day the list is as long as the
 * two numbers together.
 */
#include "models/bills_due.h"

#include <algorithm>
#include <utility>

namespace {

bool isPending(const std::optional<QDate> &due, const QDate &today)
{
    // daysTo is negative for a day already past, so one upper bound covers overdue bills too: -30
    // and 7 pass, 8 does not.
    return due && today.daysTo(*due) <= BillsDue::kDaysAhead;
}

} // namespace

QList<BillerRecord> BillsDue::pending(const QList<BillerRecord> &billers, const QDate &today)
{
    QList<std::pair<QDate, BillerRecord>> soon;
    for (const BillerRecord &biller : billers) {
        const std::optional<QDate> due = biller.dueDate();
        if (isPending(due, today))
            soon.append({*due, biller});
    }
    std::stable_sort(soon.begin(), soon.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<BillerRecord> bills;
    bills.reserve(soon.size());
    for (const auto &entry : std::as_const(soon))
        bills.append(entry.second);
    return bills;
}

BillsDue::Count BillsDue::count(const QList<BillerRecord> &billers, const QDate &today)
{
    Count count;
    for (const BillerRecord &biller : billers) {
        const std::optional<QDate> due = biller.dueDate();
        if (!isPending(due, today))
            continue;
        if (*due < today)
            ++count.overdue;
        else
            ++count.dueSoon;
    }
    return count;
}

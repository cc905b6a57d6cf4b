#include "models/bill_order.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

namespace {

// The collation of the language in use. The C locale has none of its own (Qt would compare code
// points, putting "Zeta" before "apple" and "Émile" after both): names are then ordered as in English.
QCollator nameCollator()
{
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English);
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true); // "Biller 2" before "Biller 10"
    return collator;
}

// A day as a number to compare, a missing one after every real day.
qint64 dayKey(const BillerRecord &biller)
{
    const std::optional<QDate> day = biller.dueDate();
    return day ? day->toJulianDay() : std::numeric_limits<qint64>::max();
}

} // namespace

QList<BillerRecord> inBillOrder(QList<BillerRecord> billers, BillOrder order)
{
    if (order == BillOrder::Received || billers.size() < 2)
        return billers;

    // Every key is worked out once: a collation key compares as plain bytes, so sorting 10,000
    // names costs 10,000 collations rather than one per comparison.
    const QCollator collator = nameCollator();
    std::vector<QCollatorSortKey> names;
    std::vector<qint64> days;
    names.reserve(billers.size());
    days.reserve(billers.size());
    for (const BillerRecord &biller : std::as_const(billers)) {
        names.push_back(collator.sortKey(biller.biller_name));
        days.push_back(dayKey(biller));
    }

    std::vector<int> places(billers.size());
    std::iota(places.begin(), places.end(), 0);
    const auto byName = [&](int a, int b) { return names[a].compare(names[b]); };
    const auto byDay = [&](int a, int b) { return days[a] < days[b] ? -1 : days[a] > days[b] ? 1 : 0; };
    const bool dueFirst = order == BillOrder::DueDate;
    // Stable: what both keys leave tied keeps the service's order.
    std::stable_sort(places.begin(), places.end(), [&](int a, int b) {
        const int first = dueFirst ? byDay(a, b) : byName(a, b);
        return (first != 0 ? first : dueFirst ? byName(a, b) : byDay(a, b)) < 0;
    });

    QList<BillerRecord> sorted;
    sorted.reserve(billers.size());
    for (int place : places)
        sorted.append(std::move(billers[place]));
    return sorted;
}

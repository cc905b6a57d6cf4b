/*
 * Prepares a payment history for repeated filtering and picks out the payments that match a set of
 * criteria. The constructor folds the texts, numbers the billers and reads the figures once;
 * `apply` then turns the criteria into a day range, a biller number and a folded needle, and lets
 * PaidFigures::within do the pass. The keys, the biller numbers and the figures are all indexed by
 * a payment's place in the history, so they must be filled in the same order.
 */
#include "models/history_filter.h"

#include "core/search_text.h"

#include <QHash>
#include <QStringMatcher>

#include <algorithm>

namespace {

// Between a payment's biller and its id in the search keys: a control character, which folding
// takes out of every text, so a search never matches across the two.
constexpr char16_t kKeySeparator = u'\x1f';

} // namespace

// A Custom period with both days unset still narrows, as it leaves out the payments whose date
// cannot be read.
bool HistoryCriteria::isEmpty() const
{
    return period == HistoryPeriod::All && !biller && HistoryFilter::folded(search).isEmpty();
}

QString HistoryFilter::folded(QStringView text)
{
    return searchFolded(text);
}

// Counting from the first of the month keeps month steps exact: on 15 March, Last3Months runs from
// 1 January to 31 March.
std::pair<QDate, QDate> HistoryFilter::periodDays(HistoryPeriod period, const QDate &today)
{
    const QDate thisMonth(today.year(), today.month(), 1);
    const QDate endOfThisMonth = thisMonth.addMonths(1).addDays(-1);
    switch (period) {
    case HistoryPeriod::ThisMonth:
        return {thisMonth, endOfThisMonth};
    case HistoryPeriod::LastMonth:
        return {thisMonth.addMonths(-1), thisMonth.addDays(-1)};
    case HistoryPeriod::Last3Months:
        return {thisMonth.addMonths(-2), endOfThisMonth};
    case HistoryPeriod::Last12Months:
        return {thisMonth.addMonths(-11), endOfThisMonth};
    case HistoryPeriod::All:
    case HistoryPeriod::Custom:
        break;
    }
    return {};
}

DayRange HistoryFilter::daysOf(const HistoryCriteria &criteria, const QDate &today)
{
    switch (criteria.period) {
    case HistoryPeriod::All:
        return DayRange::everyDay();
    case HistoryPeriod::Custom:
        return DayRange::between(criteria.from, criteria.to);
    default: {
        const auto [first, last] = periodDays(criteria.period, today);
        return DayRange::between(first, last);
    }
    }
}

HistoryFilter::HistoryFilter(const QList<PaymentHistory> &payments) : m_payments(payments)
{
    const auto count = size_t(payments.size());
    m_keyStart.reserve(count + 1);
    m_billerIndex.reserve(count);
    m_figures.reserve(payments.size());

    QHash<QString, int> firstSeen; // name -> its place in the order met
    QStringList met;
    QStringList metFolded; // each name folded once, however many payments it has
    for (const PaymentHistory &payment : payments) {
        auto seen = firstSeen.constFind(payment.biller);
        if (seen == firstSeen.cend()) {
            seen = firstSeen.insert(payment.biller, int(met.size()));
            met << payment.biller;
            metFolded << folded(payment.biller);
        }
        m_billerIndex.push_back(*seen);

        m_keyStart.push_back(m_keys.size());
        m_keys += metFolded.at(*seen);
        m_keys += QChar(kKeySeparator);
        m_keys += folded(payment.transaction_id);
        m_figures.append(payment);
    }
    // The closing entry lets the last payment's key end at `m_keyStart[i + 1]` like the others.
    m_keyStart.push_back(m_keys.size());

    // Sorted for the biller choice; the entries are renumbered to the sorted places.
    std::vector<int> order(met.size());
    for (int i = 0; i < int(order.size()); ++i)
        order[i] = i;
    // Names that fold alike stay separate billers; comparing them as written gives them a fixed
    // order.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const int byKey = metFolded[a].compare(metFolded[b]);
        return byKey != 0 ? byKey < 0 : met[a] < met[b];
    });
    // The inverse of `order`: names met as C, A, B give order 1, 2, 0 and placeOf 2, 0, 1, so a
    // payment of C moves from 0 to 2.
    std::vector<int> placeOf(met.size());
    for (int place = 0; place < int(order.size()); ++place) {
        placeOf[order[place]] = place;
        m_billers << met[order[place]];
    }
    for (int &index : m_billerIndex)
        index = placeOf[index];
}

HistoryMatches HistoryFilter::apply(const HistoryCriteria &criteria, const QDate &today) const
{
    // -1 stands for every biller; a name not in this history matches nothing.
    int biller = -1;
    if (criteria.biller) {
        biller = int(m_billers.indexOf(*criteria.biller));
        if (biller < 0)
            return {};
    }

    const QString needle = folded(criteria.search);
    const QStringMatcher matcher(needle, Qt::CaseSensitive);
    const QStringView keys(m_keys);
    // Also called for unreadable dates when a period is set, so only those that pass the biller
    // and search tests count as left out.
    return m_figures.within(daysOf(criteria, today), [&](int i) {
        if (biller >= 0 && m_billerIndex[i] != biller)
            return false;
        return needle.isEmpty() || matcher.indexIn(keys.sliced(m_keyStart[i], m_keyStart[i + 1] - m_keyStart[i])) >= 0;
    });
}

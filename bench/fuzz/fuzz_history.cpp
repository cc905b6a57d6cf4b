// The payment history and the overview's totals worked out from it, down to the text shown.
#include "fuzz_common.h"
#include "models/history_filter.h"
#include "models/monthly_totals.h"
#include "models/paid_figures.h"
#include "models/payment_history.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body = inputBytes(data, size);
    const auto history = readPaymentHistory(body);
    if (history.isFailed())
        return 0;
    const QDate today(2023, 5, 15);
    const PaidFigures figures(history.value());
    const HistoryMatches all = figures.within(DayRange::everyDay());
    HistoryCriteria lastMonthOnly;
    lastMonthOnly.period = HistoryPeriod::LastMonth;
    const HistoryMatches lastMonth = figures.within(HistoryFilter::daysOf(lastMonthOnly, today));
    // Every payment is listed under every day; no period lists one whose date cannot be read.
    if (all.rows.size() != history.value().size() || all.leftOut.unreadableDates != 0
        || lastMonth.rows.size() + lastMonth.leftOut.unreadableDates > all.rows.size())
        std::abort();
    // The history page's filter reads the payments the same way.
    const HistoryMatches filtered = HistoryFilter(history.value()).apply(lastMonthOnly, today);
    if (filtered.rows != lastMonth.rows || filtered.total != lastMonth.total)
        std::abort();
    (void)all.total.toText();
    (void)monthlyTotals(figures, today).months.last().total.toText();
    return 0;
}

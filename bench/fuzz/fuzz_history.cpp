// The payment history and the overview's totals worked out from it, down to the text shown.
#include "fuzz_common.h"
#include "models/payment_history.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body = inputBytes(data, size);
    const auto history = readPaymentHistory(body);
    const auto tree = readPaymentHistoryTree(body);
    checkSameReading(&readPaymentHistory, body, tree);
    // Read as it arrives, in pieces of a few bytes, each payment a run of its own.
    PaymentHistoryFeed feed(1);
    for (qsizetype arrived = 5; arrived < body.size(); arrived += 5)
        feed.feed(QByteArrayView(body).first(arrived), body.size());
    checkSameOutcome(feed.finish(body), tree);
    if (history.isFailed())
        return 0;
    const PaymentTotals totals = workOutTotals(history.value(), QDate(2023, 5, 15));
    if (totals.lastMonth.size() + totals.unreadable.size() > history.value().size())
        std::abort();
    (void)totals.totalPaid.toText();
    (void)totals.lastMonthTotal.toText();
    return 0;
}

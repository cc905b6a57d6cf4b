// The payment history and the overview's totals worked out from it, down to the text shown.
#include "fuzz_common.h"
#include "models/payment_history.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body = inputBytes(data, size);
    const auto history = readPaymentHistory(body);
    checkSameReading(&readPaymentHistory, body, readPaymentHistoryTree(body));
    if (history.isFailed())
        return 0;
    const PaymentTotals totals = workOutTotals(history.value(), QDate(2023, 5, 15));
    if (totals.lastMonth.size() + totals.unreadable.size() > history.value().size())
        std::abort();
    (void)totals.totalPaid.toText();
    (void)totals.lastMonthTotal.toText();
    return 0;
}

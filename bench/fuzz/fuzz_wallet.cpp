// The wallet's balance, a payment from it, and the bank-linking token.
#include "fuzz_common.h"
#include "models/wallet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body = inputBytes(data, size);
    readEveryWay<WalletBalanceAnswer>(body);
    readEveryWay<PlaidToken>(body);
    if (const auto paid = readOneRecord<PayViaWalletResponse>(answered(body)); paid.isDone() && paid.value())
        (void)paid.value()->succeeded();
    return 0;
}

// The verdict of a card charge (a bill or a wallet top-up).
#include "fuzz_common.h"
#include "models/card_payments.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    readEveryWay<ChargeVerdict>(inputBytes(data, size));
    return 0;
}

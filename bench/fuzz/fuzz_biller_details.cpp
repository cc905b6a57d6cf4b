// A biller's payment details, and the answers of saving them and of deleting a biller.
#include "fuzz_common.h"
#include "models/biller_details.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body = inputBytes(data, size);
    readEveryWay<BillerPaymentsDetails>(body);
    readEveryWay<PostBiller>(body);
    readEveryWay<DeletedBiller>(body);
    return 0;
}

// The profile and the answer of saving it.
#include "fuzz_common.h"
#include "models/profile_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body = inputBytes(data, size);
    readEveryWay<ProfileData>(body);
    readEveryWay<PostProfile>(body);
    return 0;
}

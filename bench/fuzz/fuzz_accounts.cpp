// Sign-in, registration and the verification status.
#include "fuzz_common.h"
#include "models/account_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body = inputBytes(data, size);
    // The results are dropped: a run fails only by a crash or a sanitizer's report, not by an
    // unreadable body.
    readEveryWay<UserLoggedIn>(body);
    readEveryWay<UserVerificationandPkResponse>(body);
    readEveryWay<UserRegistrationResponse>(body);
    return 0;
}

// The bill profile, the catalogue of categories and a search's answer.
#include "fuzz_common.h"
#include "models/billers.h"
#include "models/category.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body = inputBytes(data, size);
    (void)readBillerProfile(body);
    (void)readCategories(body);
    return 0;
}

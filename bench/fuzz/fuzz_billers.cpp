// The bill profile, the catalogue of categories and a search's answer.
#include "fuzz_common.h"
#include "models/billers.h"
#include "models/category.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body = inputBytes(data, size);
    readEveryWay<BillerRecord>(body);
    checkSameReading(&readBillerProfile, body, readRecordArray<BillerRecord>(body));
    checkSameReading(&readCategories, body, readRecordArray<Category>(body));
    const auto catalogue = readRecordList<Category>(answered(body));
    if (catalogue.isDone()) {
        checkRoundTrip(catalogue.value());
        for (const Category &category : catalogue.value())
            checkRoundTrip(category.category_billers);
    }
    return 0;
}

// The texts the records carry and the client reads further: dates and amounts.
#include "core/iso_date.h"
#include "core/money.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(inputBytes(data, size));
    if (const auto day = isoDay(text)) {
        // A day is given only when it is a real one, and what is written for it reads back as it.
        if (!day->isValid() || isoDay(isoDayText(*day)) != day)
            std::abort();
    }
    if (const auto amount = Money::fromText(text)) {
        // What is shown reads back as the same amount.
        if (Money::fromText(amount->toText()) != amount)
            std::abort();
    }
    return 0;
}

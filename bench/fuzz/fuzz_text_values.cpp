// The texts the records carry and the client reads further: dates and amounts.
#include "core/iso_date.h"
#include "core/money.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(inputBytes(data, size));
    const auto moment = parseIsoDateTime(text);
    if (moment && !moment->isValid())
        std::abort(); // a date is given only when it is a real one
    // The day of a date-time is the day of the moment read (its UTC day when it has a zone).
    const auto day = isoDay(text);
    if (day.has_value() != moment.has_value() || (day && *day != moment->date()))
        std::abort();
    if (const auto amount = Money::fromText(text)) {
        // What is shown reads back as the same amount.
        if (Money::fromText(amount->toText()) != amount)
            std::abort();
    }
    return 0;
}

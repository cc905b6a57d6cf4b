// The texts the records carry and the client reads further: dates and amounts.
#include "fuzz_common.h"
#include "iso_date.h"
#include "number_text.h"
#include "payment_history.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(inputBytes(data, size));
    if (const auto moment = parseIsoDateTime(text); moment && !moment->isValid())
        std::abort(); // a date is given only when it is a real one
    (void)paidDate(text);
    if (const auto amount = readDecimal(text)) {
        if (!std::isfinite(*amount))
            std::abort();
        // What is shown reads back as the same number.
        if (readDecimal(shortestDecimal(*amount)) != amount)
            std::abort();
    }
    return 0;
}

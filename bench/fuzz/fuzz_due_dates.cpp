// The calendar's due dates, each with the names of its bills.
#include "fuzz_common.h"
#include "models/due_dates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body = inputBytes(data, size);
    (void)readCalendarEntries(body);
    return 0;
}

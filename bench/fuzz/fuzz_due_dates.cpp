// The calendar's due dates, each with the names of its bills.
#include "fuzz_common.h"
#include "models/due_dates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body = inputBytes(data, size);
    const auto dates = readRecordList<DueDay>(answered(body));
    checkSameReading(&readCalendarEntries, body, dates);
    if (dates.isDone()) {
        checkRoundTrip(dates.value());
        for (const DueDay &date : dates.value())
            checkRoundTrip(date.bill_name);
    }
    return 0;
}

#pragma once

#include "core/async_result.h"
#include "models/biller_names.h"

#include <QDate>
#include <QList>
#include <QString>

// One element of the calendar answer: a due date and the bills due on it.
struct DueDay {
    // The day read from "due_date" (isoDay); null when the text is not a date. Such an entry still
    // reads, so that one odd date does not hide every other bill from the calendar.
    QDate due_date;
    // "due_date" as received.
    QString due_date_text;
    QList<BillerNames> bill_name;

    bool operator==(const DueDay &) const = default;
};

// Reads a 200 answer's body, a JSON array of calendar entries, as it streams past
// (core/json_stream.h); a body that is not JSON, or an entry that breaks the reading rules, fails.
AsyncResult<QList<DueDay>> readCalendarEntries(const QByteArray &body);

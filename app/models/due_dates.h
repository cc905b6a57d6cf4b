#pragma once

#include "core/async_result.h"
#include "models/biller_names.h"

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>

// One element of the calendar answer: a due date and the bills due on it.
struct DueDay {
    // The day read from "due_date" (isoDay); null when the text is not a date. Such an entry still
    // reads, so that one odd date does not hide every other bill from the calendar.
    QDate due_date;
    // "due_date" as received, which the writer gives back unchanged.
    QString due_date_text;
    QList<BillerNames> bill_name;

    static AsyncResult<DueDay> fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    bool operator==(const DueDay &) const = default;
};

// Reads a 200 answer's body, a JSON array of calendar entries, as it streams past; a body that
// simdjson does not take is read by readRecordArray<DueDay>, whose rules the
// streamed reader keeps.
AsyncResult<QList<DueDay>> readCalendarEntries(const QByteArray &body);

#pragma once

#include "core/async_result.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// One biller's due date as the calendar file tells it.
struct CalendarDueDate {
    qint64 billerId = 0;
    QString billerName;
    QDate dueDate;     // invalid: the biller has no due date and is left out
    QString frequency; // the editor's words ("Monthly", "Every 2 Months", ...); others repeat nothing
};

// iCalendar files (RFC 5545) of the user's due dates, written with libical so that the escaping
// of texts and the folding of long lines are the library's.
namespace CalendarFile {

struct Written {
    QByteArray bytes; // UTF-8, lines ended by CRLF
    int events = 0;   // the due dates written
};

// A VCALENDAR with one all-day VEVENT for each biller that has a due date, in the order given:
// its UID is the biller's own ("biller-<id>@orvotally"), so a calendar that imports the file again
// updates the events instead of adding copies; it repeats as the frequency says, and an alarm
// goes off `alarmDaysAhead` days before (at the start of the day for 0; no alarm at all without
// a value, as when reminders are off). `stamp` is the DTSTAMP (now when null). A repeat is written
// for the editor's words "Monthly" and "Every N Months" (N of 2, 3, 4, 6 or 12); other words
// repeat nothing.
Written write(const QList<CalendarDueDate> &dueDates, std::optional<int> alarmDaysAhead, const QDateTime &stamp = {});

// Writes the bytes to `path` all at once: a file that was there stays whole until the new one
// is complete (saveAtomically). Fails with words that say what happened and what to do.
AsyncResult<Unit> save(const QString &path, const QByteArray &bytes);

} // namespace CalendarFile

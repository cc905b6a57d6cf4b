#pragma once

#include "platform/calendar_file.h"

// The calendar file written with libical, so that the escaping of texts and the folding of long
// lines are the library's (see CalendarFile::write for what is written).
CalendarFile::Written writeIcalCalendar(const QList<CalendarDueDate> &dueDates, std::optional<int> alarmDaysAhead,
                                        const QDateTime &stamp);

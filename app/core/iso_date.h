#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>

// The one reader of the service's ISO 8601 dates and date-times (extended format), blanks around
// them allowed: "2023-04-30", "2023-04-30T10", "2023-04-30T10:00", "2023-04-30 10:00:00.250",
// "2023-04-30t10:00:00,5", "2023-04-30T24:00" (the end of the day), and any of these with a zone:
// "Z" (or "z"), "+05", "+0530" or "-05:00", a blank before it allowed. Anything else gives nothing:
// another separator ("2023/04/30"), an impossible date or time ("2023-02-30", "10:00:60"), an
// offset past 23:59.

// The calendar day `text` names: the day written, or, when it has a zone, the day in UTC
// ("2023-04-30T23:30:00-05:00" is 2023-05-01). Every date of the service is read by it: payments'
// days, due dates (the marker "Not Set" reads as no day), the calendar's days, and the days kept
// with raised reminders.
std::optional<QDate> isoDay(QStringView text);

// A day as the service and the stores keep it: "yyyy-MM-dd" (2025-03-05).
QString isoDayText(QDate day);

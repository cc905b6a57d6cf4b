/*
 * Builds the table that leads from a calendar day to its bills and answers day and range queries
 * on it. Keys are stored as UTC midnights, but hashing and comparing use the date alone, so a
 * local time on the same day finds them too. A range query is a series of day queries.
 */
#include "calendar/calendar_utils.h"

#include "models/due_dates.h"

Q_LOGGING_CATEGORY(lcCalendar, "orvotally.calendar", QtInfoMsg)

bool isSameDay(const QDateTime &a, const QDateTime &b)
{
    return a.isValid() && b.isValid() && a.date() == b.date();
}

int dayHash(const QDateTime &day)
{
    const QDate date = day.date();
    // 14 March 2030 gives 14032030. Four-digit years stay far below the limit of an int.
    return date.day() * 1000000 + date.month() * 10000 + date.year();
}

QDateTime utcMidnight(QDate day)
{
    return QDateTime(day, QTime(0, 0), Qt::UTC);
}

QDateTime calendarFirstDay()
{
    return utcMidnight(QDate(2021, 10, 16));
}

QDateTime calendarLastDay()
{
    return utcMidnight(QDate(2030, 3, 14));
}

QDateTime initialFocusedDay(const QDateTime &now)
{
    // Only the dates are compared, so any time on the last day still counts as inside, and `now`
    // keeps its time of day.
    if (now.date() < calendarFirstDay().date())
        return calendarFirstDay();
    if (now.date() > calendarLastDay().date())
        return calendarLastDay();
    return now;
}

EventTable buildEventTable(const QList<DueDay> &entries)
{
    EventTable table;
    table.reserve(entries.size());
    for (const DueDay &entry : entries) {
        if (!entry.due_date.isValid()) {
            qCDebug(lcCalendar) << "due date left off the calendar, not a date:" << entry.due_date_text;
            continue;
        }
        QList<Event> events;
        events.reserve(entry.bill_name.size());
        for (const BillerNames &name : entry.bill_name)
            events.append(Event(name.name, entry.due_date));
        // An entry without names is stored with an empty list, which a lookup cannot tell from a
        // missing day.
        table.insert(CalendarDay{utcMidnight(entry.due_date)}, events);
    }
    return table;
}

QList<Event> eventsForDay(const EventTable &table, const QDateTime &day)
{
    if (!day.isValid())
        return {};
    return table.value(CalendarDay{day});
}

QList<QDateTime> daysInRange(const QDateTime &first, const QDateTime &last)
{
    if (!first.isValid() || !last.isValid())
        return {};
    const QDate start = first.date();
    // The + 1 counts the first day as well: 30 January to 2 February is 3 + 1 = 4 days. A reversed
    // range gives zero or less.
    const qint64 count = start.daysTo(last.date()) + 1;
    QList<QDateTime> days;
    if (count <= 0)
        return days;
    days.reserve(count);
    for (qint64 i = 0; i < count; ++i)
        days.append(utcMidnight(start.addDays(i)));
    return days;
}

QList<Event> eventsForRange(const EventTable &table, const QDateTime &start, const QDateTime &end)
{
    QList<Event> events;
    for (const QDateTime &day : daysInRange(start, end))
        events.append(eventsForDay(table, day));
    return events;
}

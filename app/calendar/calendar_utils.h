#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QLoggingCategory>
#include <QString>

struct DueDay;

Q_DECLARE_LOGGING_CATEGORY(lcCalendar)

// One bill on the calendar. Its text form is the bill's name; it also knows the day it is due
// (for the due status beside it), which plays no part in comparing events.
class Event {
public:
    explicit Event(QString title, QDate due = {}) : m_title(std::move(title)), m_due(due) {}

    const QString &title() const { return m_title; }
    QString toString() const { return m_title; }
    QDate due() const { return m_due; }
    bool operator==(const Event &other) const { return m_title == other.m_title; }

private:
    QString m_title;
    QDate m_due;
};

// Same calendar day: both dates present, and year, month and day equal, each date read in its own
// representation (UTC or local). A null QDateTime stands for "no date" and matches nothing.
bool isSameDay(const QDateTime &a, const QDateTime &b);

// day * 1000000 + month * 10000 + year, from the date's own day, month and year, so equal days
// hash alike whatever their time of day.
int dayHash(const QDateTime &day);

// A key of the event table: equal when the same day, hashed with dayHash.
struct CalendarDay {
    QDateTime date;
    bool operator==(const CalendarDay &other) const { return isSameDay(date, other.date); }
};
inline size_t qHash(const CalendarDay &day, size_t seed = 0) noexcept
{
    return qHash(dayHash(day.date), seed);
}

using EventTable = QHash<CalendarDay, QList<Event>>;

QDateTime utcMidnight(QDate day);

// The first and last day the calendar can show or select (UTC midnight).
QDateTime calendarFirstDay();
QDateTime calendarLastDay();

// Where the calendar opens: `now`, or the nearest bound when `now` lies outside them.
QDateTime initialFocusedDay(const QDateTime &now);

// One entry per due date (its UTC midnight), holding one Event per bill name in the order
// received; a later entry for the same day replaces an earlier one. An entry whose date could not
// be read is left out, with a debug line.
EventTable buildEventTable(const QList<DueDay> &entries);

// The events of a day, or none when the day is not in the table.
QList<Event> eventsForDay(const EventTable &table, const QDateTime &day);

// Every day from `first` to `last`, both included, as UTC midnights. The days are counted on the
// calendar (each date read in its own representation), so a range across a daylight-saving change
// keeps its last day. Empty when `last` comes before `first` or either is missing.
QList<QDateTime> daysInRange(const QDateTime &first, const QDateTime &last);

// The events of every day from `start` to `end`, in day order.
QList<Event> eventsForRange(const EventTable &table, const QDateTime &start, const QDateTime &end);

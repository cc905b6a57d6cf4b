#pragma once

#include "calendar/calendar_utils.h"
#include "core/async_result.h"
#include "core/calendar_rules.h"
#include "models/due_dates.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

class FetchArea;
class MonthCalendar;
class OutlinedList;
class ServiceClient;

// The bills calendar: the due dates of the user's bills on a month calendar. Selecting a day lists
// the bills due that day; selecting a range lists the bills of every day in it. A bill in the list
// opens its payment details.
class CalendarBills : public QWidget {
    Q_OBJECT
public:
    explicit CalendarBills(ServiceClient *client, QWidget *parent = nullptr);

    // The due dates of the user's bills. No token: an empty list without a request; a status other
    // than 200: an empty list; unreachable service or an unreadable answer: a failure.
    Task<QList<DueDay>> getCalendarData();

    // The bills of the selected day or range, as the list under the calendar shows them.
    const QList<Event> &selectedEvents() const { return m_selectedEvents; }
    CalendarFormat calendarFormat() const { return m_format; }
    RangeSelectionMode rangeSelectionMode() const { return m_rangeSelectionMode; }
    const QDateTime &focusedDay() const { return m_focusedDay; }
    const QDateTime &selectedDay() const { return m_selectedDay; }
    const QDateTime &rangeStart() const { return m_rangeStart; }
    const QDateTime &rangeEnd() const { return m_rangeEnd; }

signals:
    void selectedEventsChanged();

private:
    void setSelectedEvents(QList<Event> events);
    QWidget *buildBody();
    QWidget *buildCalendarArea(const QList<DueDay> &entries);
    // Hands the state to the calendar, which then draws itself anew.
    void redraw();

    QList<Event> eventsOn(const QDateTime &day) const;
    QList<Event> eventsBetween(const QDateTime &start, const QDateTime &end) const;
    void selectDay(const QDateTime &selectedDay, const QDateTime &focusedDay);
    void selectRange(const QDateTime &start, const QDateTime &end, const QDateTime &focusedDay);
    void onFormatChanged(CalendarFormat format);
    void onPageChanged(const QDateTime &focusedDay);
    // The biller editor of the bill on a row of the list: the calendar's answer names the bill
    // only, so the bill profile is asked which biller it is.
    void openPaymentDetails(const Event &event);

    ServiceClient *m_client;

    CalendarFormat m_format = CalendarFormat::Month;
    RangeSelectionMode m_rangeSelectionMode = RangeSelectionMode::ToggledOff;
    QDateTime m_focusedDay;
    QDateTime m_selectedDay; // null: none
    QDateTime m_rangeStart;  // null: none
    QDateTime m_rangeEnd;    // null: none
    EventTable m_events;
    QList<Event> m_selectedEvents;

    FetchArea *m_area = nullptr;
    QPointer<MonthCalendar> m_calendar;
    bool m_opening = false; // a row's biller is being looked up: the row takes no second press
};

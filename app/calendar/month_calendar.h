#pragma once

#include "calendar/calendar_grid.h"
#include "core/calendar_rules.h"

#include <QDate>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

// A month calendar: a header with the month and year, previous and next chevrons and a format
// button, the weekday names (weeks from Sunday, en-US), and one page of days in the month, two
// weeks or week format. Today sits in a light indigo circle, the selected day in an indigo one,
// range ends in blue circles on a light blue band, and each day carries up to four event markers.
//
// The host owns the selection: it is told of taps as daySelected / rangeSelected and hands the
// outcome back (setSelectedDayPredicate, setRange, setRangeSelectionMode, setFocusedDay). Paging
// (chevrons, swipes, keyboard) is the calendar's own and reported as pageChanged; the format
// button only asks, through formatChanged, and the host answers with setFormat.
class MonthCalendar : public QWidget {
    Q_OBJECT
public:
    explicit MonthCalendar(QWidget *parent = nullptr);

    void setBounds(QDate first, QDate last);
    void setFocusedDay(QDate day);
    void setFormat(CalendarFormat format);
    void setRange(QDate start, QDate end);
    void setRangeSelectionMode(RangeSelectionMode mode);
    void setSelectedDayPredicate(std::function<bool(QDate)> isSelected);
    // How many events a day has; the calendar draws one marker per event, at most four.
    void setEventCounter(std::function<int(QDate)> count);
    void setToday(QDate today);
    void setLongPressInterval(int ms) { m_grid->setLongPressInterval(ms); }

    QDate focusedDay() const { return m_focused; }
    CalendarFormat format() const { return m_view.format; }
    const CalendarPage &page() const { return m_view.page; }
    RangeSelectionMode rangeSelectionMode() const { return m_mode; }
    QDate rangeStart() const { return m_view.rangeStart; }
    QDate rangeEnd() const { return m_view.rangeEnd; }
    CalendarGrid *grid() const { return m_grid; }

    static CalendarFormat nextFormat(CalendarFormat format);
    static QString formatName(CalendarFormat format);

    // Redraws the days, for a host whose selection or events changed.
    void refresh();

signals:
    void daySelected(QDate selectedDay, QDate focusedDay);
    // `start` or `end` is a null date when the range has only one end.
    void rangeSelected(QDate start, QDate end, QDate focusedDay);
    void formatChanged(CalendarFormat format);
    void pageChanged(QDate focusedDay);

private:
    void showPage(const CalendarPage &page);
    void stepPage(int direction);
    void moveCursor(QDate wanted);
    void act(QDate day, bool longPress);
    void syncHeader();

    CalendarView m_view;
    QDate m_focused;
    RangeSelectionMode m_mode = RangeSelectionMode::ToggledOff;
    QLabel *m_title;
    QToolButton *m_previous;
    QToolButton *m_next;
    QPushButton *m_formatButton;
    CalendarGrid *m_grid;
};

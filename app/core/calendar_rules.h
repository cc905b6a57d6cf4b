#pragma once

#include <QDate>

#include <optional>

// The rules of a month calendar that need no widget: which days a page shows, where paging may go,
// and what a tap or a long press on a day reports. Days are calendar dates; weeks start on Sunday.

enum class CalendarFormat { Month, TwoWeeks, Week };

// Range selection is switched by a long press unless it is disabled.
enum class RangeSelectionMode { Disabled, ToggledOff, ToggledOn };

struct CalendarBounds {
    QDate first;
    QDate last;

    bool contains(QDate day) const { return day.isValid() && day >= first && day <= last; }
    QDate clamp(QDate day) const;
};

// The Sunday on or before `day`.
QDate weekStart(QDate day);

// One page of the calendar: whole weeks from Sunday. A month page stands for the days of its month
// only (the other cells of its rows belong to the neighbouring months); a week page for all its days.
struct CalendarPage {
    QDate gridStart;
    int rows = 0;
    QDate firstDay;
    QDate lastDay;

    QDate cell(int row, int column) const { return gridStart.addDays(row * 7 + column); }
    bool standsFor(QDate day) const { return day >= firstDay && day <= lastDay; }
    bool operator==(const CalendarPage &) const = default;
};

// The month page of `anchor`'s month, or the week page(s) starting with `anchor`'s week.
CalendarPage pageAround(QDate anchor, CalendarFormat format);

// The page before (direction < 0) or after (direction > 0) `page`, or nothing when that page would
// stand for no day within the bounds.
std::optional<CalendarPage> neighbourPage(const CalendarPage &page, CalendarFormat format, int direction,
                                          const CalendarBounds &bounds);

// `wanted` moved onto the part of `page` that lies within the bounds.
QDate dayOnPage(QDate wanted, const CalendarPage &page, const CalendarBounds &bounds);

// What a tap or a long press on a day reports, and the range mode it leaves behind.
struct DayTap {
    enum class Report { Nothing, Day, Range };
    Report report = Report::Nothing;
    QDate day;   // the selected day (Report::Day)
    QDate start; // the range (Report::Range); `end` is null for a range with only a start
    QDate end;
    RangeSelectionMode mode = RangeSelectionMode::ToggledOff;
};

// While range mode is on, a tap starts a range, the next tap on another day closes it (earlier day
// first), and the tap after that starts a new one; a second tap on the start day reports nothing.
// Otherwise a tap selects the day.
DayTap tapDay(QDate day, RangeSelectionMode mode, QDate rangeStart, QDate rangeEnd);

// A long press switches range mode on and starts a range, or switches it off and selects the day.
// With range selection disabled it is an ordinary tap.
DayTap longPressDay(QDate day, RangeSelectionMode mode, QDate rangeStart, QDate rangeEnd);

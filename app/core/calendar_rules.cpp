#include "core/calendar_rules.h"

#include <algorithm>

QDate CalendarBounds::clamp(QDate day) const
{
    if (!day.isValid())
        return first;
    return std::clamp(day, first, last);
}

// The remainder turns Sunday's 7 into 0, so a Sunday stays put, while a Wednesday goes back three
// days.
QDate weekStart(QDate day)
{
    // dayOfWeek(): Monday 1 ... Sunday 7.
    return day.addDays(-(day.dayOfWeek() % 7));
}

CalendarPage pageAround(QDate anchor, CalendarFormat format)
{
    CalendarPage page;
    if (format == CalendarFormat::Month) {
        page.firstDay = QDate(anchor.year(), anchor.month(), 1);
        page.lastDay = page.firstDay.addMonths(1).addDays(-1);
        page.gridStart = weekStart(page.firstDay);
        page.rows = static_cast<int>(page.gridStart.daysTo(page.lastDay) / 7) + 1;
        return page;
    }
    page.rows = format == CalendarFormat::TwoWeeks ? 2 : 1;
    page.gridStart = weekStart(anchor);
    page.firstDay = page.gridStart;
    page.lastDay = page.gridStart.addDays(page.rows * 7 - 1);
    return page;
}

std::optional<CalendarPage> neighbourPage(const CalendarPage &page, CalendarFormat format, int direction,
                                          const CalendarBounds &bounds)
{
    const int step = direction < 0 ? -1 : 1;
    const CalendarPage next = format == CalendarFormat::Month
                                  ? pageAround(page.firstDay.addMonths(step), format)
                                  : pageAround(page.gridStart.addDays(step * 7 * page.rows), format);
    if (next.lastDay < bounds.first || next.firstDay > bounds.last)
        return std::nullopt;
    return next;
}

QDate dayOnPage(QDate wanted, const CalendarPage &page, const CalendarBounds &bounds)
{
    const QDate low = std::max(page.firstDay, bounds.first);
    const QDate high = std::min(page.lastDay, bounds.last);
    // std::clamp needs low <= high, which fails when page and bounds share no day.
    if (low > high)
        return bounds.clamp(wanted);
    return std::clamp(wanted, low, high);
}

DayTap tapDay(QDate day, RangeSelectionMode mode, QDate rangeStart, QDate rangeEnd)
{
    DayTap tap;
    tap.mode = mode;
    if (mode != RangeSelectionMode::ToggledOn) {
        tap.report = DayTap::Report::Day;
        tap.day = day;
        return tap;
    }
    if (rangeStart.isValid() && !rangeEnd.isValid()) {
        if (day == rangeStart)
            return tap;
        tap.report = DayTap::Report::Range;
        tap.start = std::min(day, rangeStart);
        tap.end = std::max(day, rangeStart);
        return tap;
    }
    tap.report = DayTap::Report::Range;
    tap.start = day;
    return tap;
}

DayTap longPressDay(QDate day, RangeSelectionMode mode, QDate rangeStart, QDate rangeEnd)
{
    switch (mode) {
    case RangeSelectionMode::Disabled:
        return tapDay(day, mode, rangeStart, rangeEnd);
    case RangeSelectionMode::ToggledOff: {
        DayTap tap;
        tap.report = DayTap::Report::Range;
        tap.start = day;
        tap.mode = RangeSelectionMode::ToggledOn;
        return tap;
    }
    case RangeSelectionMode::ToggledOn:
        break;
    }
    DayTap tap;
    tap.report = DayTap::Report::Day;
    tap.day = day;
    tap.mode = RangeSelectionMode::ToggledOff;
    return tap;
}

/*
 * Checks the rules behind a calendar view: which days a page covers, where paging stops, how a day
 * is clamped to a page, and what a tap or long press does to a range selection. Most checks are
 * table driven: Qt Test runs each slot ending in _data first, then calls the slot of the same name
 * once per row, where QFETCH and QTEST look values up by column name. The rules are called as
 * plain functions, so no state passes from one check to the next.
 */
#include "core/calendar_rules.h"

#include <QTest>

// Qt must know these enums as metatypes before addColumn and QFETCH can carry them in a row. The
// macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(CalendarFormat)
Q_DECLARE_METATYPE(RangeSelectionMode)
Q_DECLARE_METATYPE(DayTap::Report)

namespace {
// Both bounds fall inside a month and a week, so the pages holding them also show days out of
// bounds.
const CalendarBounds kBounds{QDate(2021, 10, 16), QDate(2030, 3, 14)};
// A default QDate is null and invalid; the rows use it for an absent day.
const QDate kNone;
} // namespace

class tst_calendar_rules : public QObject {
    Q_OBJECT
private slots:
    void pages_data()
    {
        QTest::addColumn<QDate>("anchor");
        QTest::addColumn<CalendarFormat>("format");
        QTest::addColumn<QDate>("gridStart");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QDate>("firstDay");
        QTest::addColumn<QDate>("lastDay");
        using F = CalendarFormat;
        // February 2026 starts on a Sunday and has 28 days, so there are no leading days and 28 /
        // 7 gives four rows.
        QTest::newRow("month starting on Sunday, four rows")
            << QDate(2026, 2, 14) << F::Month << QDate(2026, 2, 1) << 4 << QDate(2026, 2, 1) << QDate(2026, 2, 28);
        // 1 April 2023 is a Saturday: six days of March come first, and 6 + 30 = 36 cells need a
        // sixth row.
        QTest::newRow("month of six rows")
            << QDate(2023, 4, 30) << F::Month << QDate(2023, 3, 26) << 6 << QDate(2023, 4, 1) << QDate(2023, 4, 30);
        QTest::newRow("two weeks from a Sunday")
            << QDate(2023, 4, 23) << F::TwoWeeks << QDate(2023, 4, 23) << 2 << QDate(2023, 4, 23) << QDate(2023, 5, 6);
        QTest::newRow("week of a Saturday")
            << QDate(2023, 4, 29) << F::Week << QDate(2023, 4, 23) << 1 << QDate(2023, 4, 23) << QDate(2023, 4, 29);
    }
    void pages()
    {
        QFETCH(QDate, anchor);
        QFETCH(CalendarFormat, format);
        const CalendarPage page = pageAround(anchor, format);
        QTEST(page.gridStart, "gridStart");
        QTEST(page.rows, "rows");
        QTEST(page.firstDay, "firstDay");
        QTEST(page.lastDay, "lastDay");
        // Qt numbers weekdays from Monday as 1 to Sunday as 7, so each grid has to begin on a
        // Sunday.
        QCOMPARE(page.gridStart.dayOfWeek(), 7);
    }

    void pagingStopsAtTheBounds_data()
    {
        QTest::addColumn<QDate>("anchor");
        QTest::addColumn<CalendarFormat>("format");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QDate>("nextFirstDay"); // null: no such page
        using F = CalendarFormat;
        QTest::newRow("first month, back") << QDate(2021, 10, 20) << F::Month << -1 << kNone;
        QTest::newRow("first month, on") << QDate(2021, 10, 20) << F::Month << 1 << QDate(2021, 11, 1);
        QTest::newRow("last month, on") << QDate(2030, 3, 1) << F::Month << 1 << kNone;
        QTest::newRow("last month, back") << QDate(2030, 3, 1) << F::Month << -1 << QDate(2030, 2, 1);
        // The week of 16 October 2021 starts on the 10th: it holds the first day, the one before does not.
        QTest::newRow("first week, back") << QDate(2021, 10, 16) << F::Week << -1 << kNone;
        QTest::newRow("second week, back") << QDate(2021, 10, 17) << F::Week << -1 << QDate(2021, 10, 10);
        // These two weeks run from 3 to 16 March 2030 and hold the 14th; the next page would begin
        // on the 17th, past the last day.
        QTest::newRow("two weeks holding the last day") << QDate(2030, 3, 3) << F::TwoWeeks << 1 << kNone;
        QTest::newRow("two weeks before them") << QDate(2030, 2, 17) << F::TwoWeeks << 1 << QDate(2030, 3, 3);
    }
    void pagingStopsAtTheBounds()
    {
        QFETCH(QDate, anchor);
        QFETCH(CalendarFormat, format);
        QFETCH(int, direction);
        QFETCH(QDate, nextFirstDay);
        const auto next = neighbourPage(pageAround(anchor, format), format, direction, kBounds);
        // Presence is compared first, so a missing page fails here and the optional is read only
        // when it holds one.
        QCOMPARE(next.has_value(), nextFirstDay.isValid());
        if (next)
            QCOMPARE(next->firstDay, nextFirstDay);
    }

    void dayOnPageStaysWithinTheBounds()
    {
        const CalendarPage firstMonth = pageAround(QDate(2021, 10, 1), CalendarFormat::Month);
        // The 3rd is on the page but before the first bound, so it moves up to the 16th. Below, 3
        // November is off the page and moves back to its last day.
        QCOMPARE(dayOnPage(QDate(2021, 10, 3), firstMonth, kBounds), QDate(2021, 10, 16));
        QCOMPARE(dayOnPage(QDate(2021, 11, 3), firstMonth, kBounds), QDate(2021, 10, 31));
        QCOMPARE(dayOnPage(QDate(2021, 10, 20), firstMonth, kBounds), QDate(2021, 10, 20));
    }

    void taps_data()
    {
        QTest::addColumn<bool>("longPress");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<RangeSelectionMode>("mode");
        // A start with a null end is a range still open; both null means no range yet.
        QTest::addColumn<QDate>("rangeStart");
        QTest::addColumn<QDate>("rangeEnd");
        QTest::addColumn<DayTap::Report>("report");
        QTest::addColumn<QDate>("start"); // the selected day for Report::Day
        QTest::addColumn<QDate>("end");
        QTest::addColumn<RangeSelectionMode>("modeAfter");
        using M = RangeSelectionMode;
        using R = DayTap::Report;
        const QDate d28(2023, 4, 28), d30(2023, 4, 30), d2(2023, 5, 2);
        QTest::newRow("tap, ranges off") << false << d30 << M::ToggledOff << kNone << kNone << R::Day << d30 << kNone
                                         << M::ToggledOff;
        QTest::newRow("tap, ranges disabled")
            << false << d30 << M::Disabled << kNone << kNone << R::Day << d30 << kNone << M::Disabled;
        QTest::newRow("tap starts a range")
            << false << d30 << M::ToggledOn << kNone << kNone << R::Range << d30 << kNone << M::ToggledOn;
        QTest::newRow("later day closes it")
            << false << d2 << M::ToggledOn << d28 << kNone << R::Range << d28 << d2 << M::ToggledOn;
        // The open start is 2 May and the tap is 28 April, so the two are swapped and the reported
        // range still runs forward.
        QTest::newRow("earlier day comes first")
            << false << d28 << M::ToggledOn << d2 << kNone << R::Range << d28 << d2 << M::ToggledOn;
        // Tapping the open start again reports neither a day nor a range, and the mode stays on.
        QTest::newRow("start again: nothing")
            << false << d28 << M::ToggledOn << d28 << kNone << R::Nothing << kNone << kNone << M::ToggledOn;
        QTest::newRow("after a whole range: new start")
            << false << d30 << M::ToggledOn << d28 << d2 << R::Range << d30 << kNone << M::ToggledOn;
        QTest::newRow("long press switches on")
            << true << d30 << M::ToggledOff << kNone << kNone << R::Range << d30 << kNone << M::ToggledOn;
        // Leaving range mode drops the whole range and reports the pressed day as a single
        // selection.
        QTest::newRow("long press switches off")
            << true << d30 << M::ToggledOn << d28 << d2 << R::Day << d30 << kNone << M::ToggledOff;
        QTest::newRow("long press, disabled: a tap")
            << true << d30 << M::Disabled << kNone << kNone << R::Day << d30 << kNone << M::Disabled;
    }
    void taps()
    {
        QFETCH(bool, longPress);
        QFETCH(QDate, day);
        QFETCH(RangeSelectionMode, mode);
        QFETCH(QDate, rangeStart);
        QFETCH(QDate, rangeEnd);
        QFETCH(DayTap::Report, report);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        const DayTap tap =
            longPress ? longPressDay(day, mode, rangeStart, rangeEnd) : tapDay(day, mode, rangeStart, rangeEnd);
        QCOMPARE(tap.report, report);
        // A single day is reported in its own field, so the start column is checked against that
        // field for Report::Day and against the range start otherwise.
        QCOMPARE(report == DayTap::Report::Day ? tap.day : tap.start, start);
        QCOMPARE(tap.end, end);
        QTEST(tap.mode, "modeAfter");
    }
};

QTEST_GUILESS_MAIN(tst_calendar_rules)
#include "tst_calendar_rules.moc"

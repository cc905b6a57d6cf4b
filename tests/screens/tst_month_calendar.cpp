/*
 * Drives a month calendar with simulated mouse and key events, then checks the signals it emits
 * and the page it lands on. Each test builds its own fixture, which shows the widget in a window
 * and attaches the signal spies before configuring it. Input goes to the inner grid at points
 * computed from dates, so a date has to belong to the page on display. The spies gather signals
 * for the whole test, which makes the expected counts running totals. Some decisions stay with the
 * host, so a test sets the format or the focused day itself.
 */
#include "calendar/calendar_grid.h"
#include "calendar/month_calendar.h"
#include "test_support.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// A calendar on its own, within the app's bounds, opened on April 2023.
struct Calendar {
    // Declaration order matters: the window must exist to be the calendar's parent, and the
    // calendar must exist before the spies connect to it. In destruction the spies go first and
    // the window deletes the calendar last.
    QWidget window;
    MonthCalendar *calendar = new MonthCalendar(&window);
    QSignalSpy days{calendar, &MonthCalendar::daySelected};
    // Carries the range's start, its end (an invalid date while the range is open) and the day
    // that was tapped.
    QSignalSpy ranges{calendar, &MonthCalendar::rangeSelected};
    QSignalSpy pages{calendar, &MonthCalendar::pageChanged};

    explicit Calendar(QDate focus = QDate(2023, 4, 15))
    {
        window.resize(600, 420);
        calendar->resize(600, calendar->sizeHint().height());
        // Both bounds fall in the middle of a month, so the first and last pages also hold days
        // that cannot be selected.
        calendar->setBounds(QDate(2021, 10, 16), QDate(2030, 3, 14));
        calendar->setToday(QDate(2023, 4, 3));
        // The page spy is already listening here, yet tests expect it to be empty afterwards: a
        // focus set by the host must not report a page change.
        calendar->setFocusedDay(focus);
        // Kept far below the 120 ms that the long-press test holds the button.
        calendar->setLongPressInterval(30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    CalendarGrid *grid() const { return calendar->grid(); }
    QToolButton *chevron(const char *name) const { return findWidget<QToolButton>(calendar, name); }
    // Works for hidden cells of the page's grid too, which lets tests tap where nothing is shown.
    QPoint at(QDate day) const { return grid()->cellRect(day).center(); }
    void tap(QDate day) { QTest::mouseClick(grid(), Qt::LeftButton, {}, at(day)); }
    // Moves in four equal steps, as a hand would: a dx of -200 visits -50, -100, -150 and -200
    // before the release. A negative dx pulls the next page in.
    void drag(QDate from, int dx)
    {
        const QPoint start = at(from);
        QTest::mousePress(grid(), Qt::LeftButton, {}, start);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(grid(), start + QPoint(dx * step / 4, 0));
        QTest::mouseRelease(grid(), Qt::LeftButton, {}, start + QPoint(dx, 0));
    }
    void key(int key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(grid(), Qt::Key(key), modifiers); }
    // Page changes do not count here; tests look at that spy separately.
    bool nothingReported() const { return days.isEmpty() && ranges.isEmpty(); }
};

} // namespace

class tst_month_calendar : public QObject {
    Q_OBJECT
private slots:
    void monthPageShowsOnlyItsOwnDays()
    {
        Calendar c;
        QCOMPARE(findWidget<QLabel>(c.calendar, "calendarTitle")->text(), QString("April 2023"));
        // 1 April 2023 is a Saturday, so six cells lead the month: 6 + 30 = 36 cells, one more
        // than five rows hold.
        QCOMPARE(c.calendar->page().rows, 6);
        QCOMPARE(c.calendar->page().gridStart, QDate(2023, 3, 26)); // weeks start on Sunday

        // The cells of 26 March and 1 May are on the grid but not shown, and cannot be tapped.
        QVERIFY(!c.grid()->dayAt(c.at(QDate(2023, 3, 26))).isValid());
        c.tap(QDate(2023, 3, 26));
        c.tap(QDate(2023, 5, 1));
        QVERIFY(c.nothingReported());

        c.tap(QDate(2023, 4, 10));
        QCOMPARE(c.days.size(), 1);
        QCOMPARE(c.days.first(), QVariantList({QDate(2023, 4, 10), QDate(2023, 4, 10)}));
    }

    void boundsStopPagingAndSelection()
    {
        Calendar c(QDate(2021, 10, 20));
        QVERIFY(!c.chevron("previousPage")->isEnabled());
        QVERIFY(c.chevron("nextPage")->isEnabled());
        QCOMPARE(c.chevron("previousPage")->accessibleName(), QString("Previous month"));
        // One day before the lower bound, on a page that is shown.
        c.tap(QDate(2021, 10, 15));
        QVERIFY(c.nothingReported());
        c.drag(QDate(2021, 10, 20), 200); // a swipe back has nowhere to go
        QCOMPARE(c.calendar->page().firstDay, QDate(2021, 10, 1));

        c.calendar->setFocusedDay(QDate(2021, 10, 16));
        c.grid()->setFocus();
        // Left would reach the 15th and Up the 9th, both before the bound, so the focus stays on
        // the 16th and Return selects that day.
        c.key(Qt::Key_Left);
        c.key(Qt::Key_Up);
        c.key(Qt::Key_Return);
        QCOMPARE(c.days.size(), 1);
        QCOMPARE(c.days.first().first().toDate(), QDate(2021, 10, 16));
        QVERIFY(c.pages.isEmpty());

        c.calendar->setFocusedDay(QDate(2035, 1, 1)); // past the end: the last day
        QCOMPARE(c.calendar->focusedDay(), QDate(2030, 3, 14));
        QVERIFY(!c.chevron("nextPage")->isEnabled());
        c.tap(QDate(2030, 3, 15));
        // Still the single selection made by Return: the day after the upper bound reports
        // nothing.
        QCOMPARE(c.days.size(), 1);
    }

    void chevronsAndSwipesTurnPages()
    {
        Calendar c(QDate(2023, 1, 31));
        QTest::mouseClick(c.chevron("nextPage"), Qt::LeftButton);
        QCOMPARE(c.calendar->page().firstDay, QDate(2023, 2, 1));
        QCOMPARE(c.pages.last().first().toDate(), QDate(2023, 2, 28)); // the same day, where February has one

        c.drag(QDate(2023, 2, 15), -200);
        QCOMPARE(c.calendar->page().firstDay, QDate(2023, 3, 1));
        c.drag(QDate(2023, 3, 15), 200);
        QCOMPARE(c.calendar->page().firstDay, QDate(2023, 2, 1));
        // One change from the chevron and one from each of the two swipes.
        QCOMPARE(c.pages.size(), 3);

        // A short drag goes back to where it was and is not a tap either.
        c.drag(QDate(2023, 2, 15), -25);
        QCOMPARE(c.calendar->page().firstDay, QDate(2023, 2, 1));
        QCOMPARE(c.pages.size(), 3);
        QVERIFY(c.nothingReported());
    }

    void keyboardMovesFocusAndSelects()
    {
        Calendar c(QDate(2023, 4, 29));
        c.calendar->setEventCounter([](QDate day) { return day == QDate(2023, 4, 30) ? 2 : 0; });
        c.grid()->setFocus();
        c.key(Qt::Key_Right);
        // The 29th to the 30th stays within April, so no page turns.
        QVERIFY(c.pages.isEmpty());
        QCOMPARE(c.grid()->accessibleDescription(), QString("Sunday, April 30, 2023, 2 events"));
        c.key(Qt::Key_Right);
        QCOMPARE(c.calendar->page().firstDay, QDate(2023, 5, 1));
        QCOMPARE(c.pages.last().first().toDate(), QDate(2023, 5, 1));
        // A week up from 1 May is 24 April, which turns the page back. Down then returns to 1 May
        // and Left steps to 30 April, the day Enter selects.
        c.key(Qt::Key_Up);
        QCOMPARE(c.calendar->page().firstDay, QDate(2023, 4, 1));
        c.key(Qt::Key_Down);
        c.key(Qt::Key_Left);
        c.key(Qt::Key_Enter);
        QCOMPARE(c.days.last(), QVariantList({QDate(2023, 4, 30), QDate(2023, 4, 30)}));
        c.key(Qt::Key_Return, Qt::ShiftModifier); // the keyboard's long press
        QCOMPARE(c.ranges.last(), QVariantList({QDate(2023, 4, 30), QDate(), QDate(2023, 4, 30)}));
        c.key(Qt::Key_PageDown);
        QCOMPARE(c.calendar->page().firstDay, QDate(2023, 5, 1));
    }

    void longPressAndTapsBuildRanges()
    {
        Calendar c;
        const QPoint at = c.at(QDate(2023, 4, 20));
        QTest::mousePress(c.grid(), Qt::LeftButton, {}, at);
        // Outlasts the long-press interval while the button is down, so the release that follows
        // must not count as a tap.
        QTest::qWait(120);
        QTest::mouseRelease(c.grid(), Qt::LeftButton, {}, at);
        QVERIFY(c.days.isEmpty());
        QCOMPARE(c.ranges.last(), QVariantList({QDate(2023, 4, 20), QDate(), QDate(2023, 4, 20)}));
        QCOMPARE(c.calendar->rangeSelectionMode(), RangeSelectionMode::ToggledOn);

        c.tap(QDate(2023, 4, 20));
        // Tapping the day that opened the range adds no report.
        QCOMPARE(c.ranges.size(), 1);
        c.tap(QDate(2023, 4, 11));
        // The second day lies before the first, so the two are put in order: 11 to 20 April, with
        // the 11th as the tapped day.
        QCOMPARE(c.ranges.last(), QVariantList({QDate(2023, 4, 11), QDate(2023, 4, 20), QDate(2023, 4, 11)}));
        saveShot(c.calendar, "month_calendar_range");

        // The secondary button is a long press: ranges off, the day selected.
        QTest::mouseClick(c.grid(), Qt::RightButton, {}, c.at(QDate(2023, 4, 25)));
        QCOMPARE(c.days.last().first().toDate(), QDate(2023, 4, 25));
        QCOMPARE(c.calendar->rangeSelectionMode(), RangeSelectionMode::ToggledOff);
        QVERIFY(!c.calendar->rangeStart().isValid());
    }

    void twoWeekPageHoldsStillWhenItsSecondWeekIsTapped()
    {
        // A Sunday, so the two-week page opened below runs from 23 April to 6 May.
        Calendar c(QDate(2023, 4, 23));
        QSignalSpy formats(c.calendar, &MonthCalendar::formatChanged);
        auto *format = findWidget<QPushButton>(c.calendar, "formatButton");
        QTest::mouseClick(format, Qt::LeftButton);
        QCOMPARE(formats.size(), 1);
        QCOMPARE(formats.first().first().value<CalendarFormat>(), CalendarFormat::TwoWeeks);
        QCOMPARE(c.calendar->format(), CalendarFormat::Month); // the host decides

        c.calendar->setFormat(CalendarFormat::TwoWeeks);
        QCOMPARE(format->text(), QString("Week"));
        QCOMPARE(c.calendar->page().firstDay, QDate(2023, 4, 23));
        c.tap(QDate(2023, 5, 3)); // a day of the next month, shown in this format
        QCOMPARE(c.days.last().first().toDate(), QDate(2023, 5, 3));
        c.calendar->setFocusedDay(QDate(2023, 5, 3));
        // 3 May lies in the page's second week. The page keeps its start instead of moving to 30
        // April, while the title follows the focused day into May.
        QCOMPARE(c.calendar->page().firstDay, QDate(2023, 4, 23));
        QCOMPARE(findWidget<QLabel>(c.calendar, "calendarTitle")->text(), QString("May 2023"));
    }

    void markersAreCappedAtFour()
    {
        Calendar c;
        c.calendar->setEventCounter([](QDate day) {
            // One day above the cap, one below it and one exactly at it; other days have no
            // events.
            return day == QDate(2023, 4, 12) ? 6 : day == QDate(2023, 4, 13) ? 2 : day == QDate(2023, 4, 14) ? 4 : 0;
        });
        // Cell rectangles index this image directly, which relies on a device pixel ratio of 1.
        const QImage image = c.grid()->grab().toImage();
        // The most dark blobs on one line of the strip under the day's number.
        auto markers = [&](QDate day) {
            const QRect cell = c.grid()->cellRect(day);
            int most = 0;
            for (int y = cell.bottom() - 10; y <= cell.bottom(); ++y) {
                int blobs = 0;
                bool inBlob = false;
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    const bool dark = qGray(image.pixel(x, y)) < 100;
                    // Counts steps from light to dark, so a marker several pixels wide adds one:
                    // light, dark, dark, light, dark gives 2.
                    blobs += dark && !inBlob;
                    inBlob = dark;
                }
                most = std::max(most, blobs);
            }
            return most;
        };
        QCOMPARE(markers(QDate(2023, 4, 12)), 4);
        QCOMPARE(markers(QDate(2023, 4, 13)), 2);
        QCOMPARE(markers(QDate(2023, 4, 14)), 4);
        // The 15th is also the focused day, so its highlight must not pass for a marker.
        QCOMPARE(markers(QDate(2023, 4, 15)), 0);
    }
};

QTEST_MAIN(tst_month_calendar)
#include "tst_month_calendar.moc"

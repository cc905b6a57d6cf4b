/*
 * Drives the bills calendar screen through real widget events, against a fake service that answers
 * from canned JSON. A test registers the reply, opens the screen, waits for the fetch to settle,
 * then taps, holds or pages and compares the listed bills and the requests the service recorded.
 * The reply has to be registered before the screen opens, because opening is what starts the
 * fetch. Tests that move between pages push the calendar onto a navigator instead of placing it
 * alone in a window.
 */
#include "biller_fixtures.h"
#include "billers/edit_biller.h"
#include "calendar/calendar_bills.h"
#include "calendar/calendar_grid.h"
#include "calendar/month_calendar.h"
#include "calendar/outlined_list.h"
#include "core/readable.h"
#include "core/service_client.h"
#include "fake_service.h"
#include "test_support.h"
#include "toolkit/fetch_area.h"
#include "toolkit/navigator.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kCalendarPath = QStringLiteral("/orvo-api/get-biller-calendar/");

// Builds the service's reply from pairs of due date and bill names, keeping their order and any
// repeated date. The pair "2023-04-30" with "A" becomes an array of one object, whose due_date is
// that text and whose bill_name is [{"name":"A"}]; no pairs give an empty array. Dates stay plain
// text so that a test can also send one that does not parse.
QByteArray answer(const QList<QPair<QString, QStringList>> &entries)
{
    QJsonArray array;
    for (const auto &[date, names] : entries) {
        QJsonArray bills;
        for (const QString &name : names)
            bills.append(QJsonObject{{"name", name}});
        array.append(QJsonObject{{"due_date", date}, {"bill_name", bills}});
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

QString iso(QDate day)
{
    return day.toString(Qt::ISODate);
}

// The calendar screen in a window, against a fake service, with a stored token unless told otherwise.
struct Screen {
    // Declaration order matters here: the client is built from the service's address, so the
    // service comes first. Members are destroyed in reverse, so the window deletes the screen
    // while the client the screen was given still exists.
    ScratchStore store;
    FakeService service;
    ServiceClient client{service.baseUrl()};
    QWidget window;
    // The window owns the screen once the layout has taken it; this pointer only observes, and is
    // null until open() has run.
    QPointer<CalendarBills> screen;

    explicit Screen(bool withToken = true)
    {
        // The token is stored before open() creates the screen, so that the first fetch can
        // already carry it.
        if (withToken)
            waitFor(SessionStore::setUserToken(QStringLiteral("t0k")));
        window.resize(855, 645);
        // Passing the window installs the layout on it, which is what lets the next line and
        // open() reach it through window.layout().
        new QVBoxLayout(&window);
        window.layout()->setContentsMargins(0, 0, 0, 0);
    }

    void open()
    {
        screen = new CalendarBills(&client);
        window.layout()->addWidget(screen);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // Opens the screen with a successful reply and returns once the area has left Pending. It
    // insists on Content, so a test that expects a failure or wants to watch the waiting state
    // calls open() itself.
    void openWith(const QByteArray &body)
    {
        service.on("GET", kCalendarPath, 200, body);
        open();
        QVERIFY(QTest::qWaitFor([&] { return area()->showing() != FetchArea::Showing::Pending; }));
        QCOMPARE(area()->showing(), FetchArea::Showing::Content);
        // Shortens the long press well below the 100 ms that hold() keeps the button down, so a
        // hold counts as long without slowing the tests.
        calendar()->setLongPressInterval(40);
    }

    // These accessors search below the screen by object name on each call, so they need open() to
    // have run first.
    FetchArea *area() const { return findWidget<FetchArea>(screen, "calendarArea"); }
    MonthCalendar *calendar() const { return findWidget<MonthCalendar>(screen, "billsCalendar"); }
    CalendarGrid *grid() const { return calendar()->grid(); }
    QStringList shown() const { return findWidget<OutlinedList>(screen, "shownEvents")->texts(); }
    QStringList dueWords() const { return findWidget<OutlinedList>(screen, "shownEvents")->notes(); }
    QToolButton *button(const QString &name) const { return findWidget<QToolButton>(screen, name); }

    // Pages one click at a time until the page starts on the first of the wanted month. It relies
    // on the month format: a two-week page can start on a day such as 23 April, which never equals
    // the first. The cap of 200 clicks spans 16 years and 8 months, and turns a month that is
    // never reached into a failed comparison instead of an endless loop.
    void showMonth(QDate day)
    {
        const QDate first(day.year(), day.month(), 1);
        for (int guard = 0; guard < 200 && calendar()->page().firstDay != first; ++guard)
            QTest::mouseClick(button(first < calendar()->page().firstDay ? "previousPage" : "nextPage"),
                              Qt::LeftButton);
        QCOMPARE(calendar()->page().firstDay, first);
    }
    // The cell's rectangle is used as a position inside the grid, so the click goes to the grid
    // itself. Bring the day onto the current page before tapping it.
    void tap(QDate day) { QTest::mouseClick(grid(), Qt::LeftButton, {}, grid()->cellRect(day).center()); }
    // Presses and releases at the same point; the wait between them runs the event loop, so the
    // long-press timer can fire while the button is still down.
    void hold(QDate day)
    {
        const QPoint at = grid()->cellRect(day).center();
        QTest::mousePress(grid(), Qt::LeftButton, {}, at);
        QTest::qWait(100);
        QTest::mouseRelease(grid(), Qt::LeftButton, {}, at);
    }
    void switchFormat() { QTest::mouseClick(findWidget<QPushButton>(screen, "formatButton"), Qt::LeftButton); }
};

} // namespace

class tst_calendar : public QObject {
    Q_OBJECT
private slots:
    void fetchesOnceAndListsTodaysBillsWithoutATap()
    {
        Screen s;
        const QDate today = QDate::currentDate();
        // Today's entry comes second, so a screen that simply listed the first entry would show
        // Gas Co and fail.
        s.openWith(answer({{iso(today.addDays(3)), {"Gas Co"}}, {iso(today), {"Water Works", "City Power"}}}));
        QCOMPARE(s.service.requestsTo("/orvo-api/get-biller-calendar/").size(), 1);
        const FakeService::Request request = s.service.requestsTo("/orvo-api/get-biller-calendar/").first();
        QCOMPARE(request.method, QString("GET"));
        QCOMPARE(request.path, kCalendarPath);
        QCOMPARE(request.header("authorization"), QByteArray("Token t0k"));

        QCOMPARE(s.shown(), QStringList({"Water Works", "City Power"}));
        const QString dueToday = "Due today \u00b7 " + readableDate(today);
        QCOMPARE(s.dueWords(), QStringList({dueToday, dueToday}));
        QVERIFY(s.screen->selectedDay().isValid());
        QCOMPARE(s.calendar()->page().firstDay, QDate(today.year(), today.month(), 1));
        saveShot(&s.window, "calendar_month");

        // Selections and format changes redraw from the answer already received.
        s.showMonth(today.addDays(3));
        // Three days ahead may lie in the next month, as 2 February does from 30 January, hence
        // the paging just before this tap.
        s.tap(today.addDays(3));
        QCOMPARE(s.shown(), QStringList({"Gas Co"}));
        QCOMPARE(s.dueWords(), QStringList({"Due in 3 days \u00b7 " + readableDate(today.addDays(3))}));
        // On the 1st, the day before belongs to the previous month, so the day after is tapped
        // instead. Which bills appear does not matter here, only that the tap causes no request.
        s.tap(today.day() == 1 ? today.addDays(1) : today.addDays(-1));
        s.switchFormat();
        QCOMPARE(s.service.requestsTo("/orvo-api/get-biller-calendar/").size(), 1);
    }

    // Back to the calendar from a page opened over it fetches the due dates again: a bill added
    // or a date changed meanwhile shows as it is now.
    void backFetchesTheDueDatesAgain()
    {
        ScratchStore store;
        FakeService service;
        ServiceClient client(service.baseUrl());
        waitFor(SessionStore::setUserToken(QStringLiteral("t0k")));
        QWidget root;
        root.resize(855, 645);
        auto *navigator = new Navigator(&root);
        navigator->resize(root.size());
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        const QString today = iso(QDate::currentDate());
        service.on("GET", kCalendarPath, 200, answer({{today, {"Water Works"}}}));
        auto *calendar = new CalendarBills(&client);
        navigator->push(calendar);
        // Looks the list up afresh on each poll and yields an empty list while there is none, so
        // the retrying comparisons below can start before the reply has arrived.
        const auto shown = [calendar] {
            auto *list = calendar->findChild<OutlinedList *>("shownEvents");
            return list ? list->texts() : QStringList();
        };
        QTRY_COMPARE(shown(), QStringList{"Water Works"});
        navigator->push(new QLabel("a biller's details"));
        // Replaces the reply while the label covers the calendar, so Gas Co can only appear if
        // going back really asks again.
        service.on("GET", kCalendarPath, 200, answer({{today, {"Water Works", "Gas Co"}}}));
        navigator->back();
        QTRY_COMPARE(shown(), (QStringList{"Water Works", "Gas Co"}));
        // One request for the first showing and one for the return; covering the calendar adds
        // none.
        QCOMPARE(service.requestsTo(kCalendarPath).size(), 2);
    }

    // A bill listed under the calendar opens its biller's payment details, by a click or by Enter;
    // the calendar names the bill only, so the bill profile says which biller it is (of two of the
    // same name, the one due that day). Pressed twice while that is asked, it asks once.
    void aListedBillOpensItsPaymentDetails_data()
    {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("click") << false;
        QTest::newRow("Enter") << true;
    }
    void aListedBillOpensItsPaymentDetails()
    {
        QFETCH(bool, byKeyboard);
        BillerScreenFixture f;
        const QString today = iso(QDate::currentDate());
        f.service.on("GET", kCalendarPath, 200, answer({{today, {"Water Works", "Gas Co"}}}));
        // Two entries are named Gas Co: 5, due in 2020, comes first, and 9 is due today. Matching
        // by name alone would stop at 5, so the request for 9 at the end proves that the due date
        // is compared too.
        f.service.on("GET", "/orvo-api/bill-profile/", 200,
                     jsonBody(QJsonArray{profileEntry(5, "Gas Co", "2020-01-01"), profileEntry(9, "Gas Co", today),
                                         profileEntry(3, "Water Works", today)}));
        auto *calendar = new CalendarBills(&f.client);
        f.navigator->push(calendar);
        OutlinedList *list = nullptr;
        // The assignment inside the condition is deliberate: each retry looks for the list again
        // and keeps the pointer for the steps below.
        QTRY_VERIFY((list = calendar->findChild<OutlinedList *>("shownEvents")) && list->texts().size() == 2);

        QAccessibleInterface *row = QAccessible::queryAccessibleInterface(list)->child(1);
        QVERIFY(row);
        QCOMPARE(row->text(QAccessible::Name), "Gas Co, Due today \u00b7 " + readableDate(QDate::currentDate()));
        QCOMPARE(row->text(QAccessible::Description), QString("Opens the payment details"));

        // Holding the replies keeps the first profile request unanswered while the second press
        // arrives, which is the situation the single-request check is about.
        f.service.hold();
        if (byKeyboard) {
            list->setFocus(Qt::TabFocusReason);
            // Tab focus alone must give the list a current row, so that a keyboard user has
            // somewhere to start; the test then moves to row 1, Gas Co.
            QVERIFY(list->currentIndex().isValid());
            list->setCurrentIndex(list->model()->index(1, 0));
            QTest::keyClick(list, Qt::Key_Return);
            QTest::keyClick(list, Qt::Key_Return);
        } else {
            // Item rectangles are in viewport coordinates, so the clicks are sent to the viewport
            // and not to the list.
            const QPoint at = list->visualRect(list->model()->index(1, 0)).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        }
        f.service.release();
        QTRY_VERIFY(f.top<EditBiller>());
        QCOMPARE(f.service.requestsTo("/orvo-api/bill-profile/").size(), 1);
        QVERIFY(f.waitForCalls("/orvo-api/get-biller-payment-details/9/", 1));
    }

    // A bill the profile no longer holds, or a profile that cannot be read, is said in words.
    void aListedBillThatCannotBeOpenedSaysWhy_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        QTest::newRow("removed since") << 200 << "It is no longer in your bill profile.";
        QTest::newRow("service error") << 500 << "The service answered with an error (500). Try again later.";
    }
    void aListedBillThatCannotBeOpenedSaysWhy()
    {
        QFETCH(int, status);
        QFETCH(QString, reason);
        BillerScreenFixture f;
        f.service.on("GET", kCalendarPath, 200, answer({{iso(QDate::currentDate()), {"Gas Co"}}}));
        // Both rows send the same body. With status 200 it is readable but holds only Water Works,
        // so Gas Co is not found; with 500 the status decides the reason.
        f.service.on("GET", "/orvo-api/bill-profile/", status,
                     jsonBody(QJsonArray{profileEntry(3, "Water Works", "")}));
        auto *calendar = new CalendarBills(&f.client);
        f.navigator->push(calendar);
        OutlinedList *list = nullptr;
        QTRY_VERIFY((list = calendar->findChild<OutlinedList *>("shownEvents")) && list->texts().size() == 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
        QLabel *what = nullptr;
        QTRY_VERIFY((what = f.navigator->findChild<QLabel *>("failureWhat")));
        QCOMPARE(what->text(), QString("Could not open the payment details of Gas Co."));
        QCOMPARE(f.navigator->findChild<QLabel *>("failureReason")->text(), reason);
        // The calendar is still the top page, so the failure was reported without opening a
        // details page.
        QCOMPARE(f.navigator->top(), calendar);
    }

    // The 30th appears twice, once with a time of day, and still counts as one day. Tapping the
    // day already selected keeps its bills and emits nothing, while a day whose entry holds no
    // bills empties the list.
    void daySelectionKeepsOrClearsWhatIsShown()
    {
        Screen s;
        s.openWith(answer({{"2023-04-30", {"Old Name"}},
                           {"2023-04-28", {"Alpha"}},
                           {"2023-04-30T10:00:00", {"Bravo", "Charlie"}}, // later element, same day: wins
                           {"2023-04-29", {}},
                           {"2023-05-02", {"Foxtrot"}},
                           {"2023-05-01", {"Echo"}}}));
        s.showMonth(QDate(2023, 4, 1));
        s.tap(QDate(2023, 4, 30));
        QCOMPARE(s.shown(), QStringList({"Bravo", "Charlie"}));

        // Created after the first tap, so it counts only what the repeated tap emits.
        QSignalSpy changes(s.screen, &CalendarBills::selectedEventsChanged);
        s.tap(QDate(2023, 4, 30));
        QCOMPARE(changes.count(), 0);
        QCOMPARE(s.shown(), QStringList({"Bravo", "Charlie"}));

        s.tap(QDate(2023, 4, 29));
        QCOMPARE(s.shown(), QStringList());
        // The selected day is reported as midnight UTC, so the expected value has to be built in
        // UTC as well.
        QCOMPARE(s.screen->selectedDay(), QDateTime(QDate(2023, 4, 29), QTime(0, 0), Qt::UTC));
    }

    // The entries arrive out of date order, so a range listed by day shows that the order comes
    // from the dates and not from the reply.
    void rangesListTheirDaysInOrder()
    {
        Screen s;
        s.openWith(answer({{"2023-05-02", {"Foxtrot"}},
                           {"2023-04-30", {"Bravo", "Charlie"}},
                           {"2023-05-01", {"Echo"}},
                           {"2023-04-28", {"Alpha"}},
                           {"2023-05-03", {"Golf"}}}));
        s.showMonth(QDate(2023, 4, 1));
        // Selects an ordinary day first, so that the check after the long press shows the
        // selection being cleared and not merely never set.
        s.tap(QDate(2023, 4, 20));

        // A long press starts a range with only a start: its own day's bills are listed.
        s.hold(QDate(2023, 4, 28));
        QCOMPARE(s.screen->rangeSelectionMode(), RangeSelectionMode::ToggledOn);
        QVERIFY(!s.screen->selectedDay().isValid());
        QCOMPARE(s.shown(), QStringList({"Alpha"}));

        // Two weeks from 23 April show the end of April and the start of May on one page.
        s.switchFormat();
        QCOMPARE(s.screen->calendarFormat(), CalendarFormat::TwoWeeks);
        QCOMPARE(s.calendar()->page().firstDay, QDate(2023, 4, 23));
        s.tap(QDate(2023, 5, 2));
        // From 28 April to 2 May, both ends included: Alpha on the 28th, nothing on the 29th,
        // Bravo and Charlie on the 30th, then Echo and Foxtrot. Golf, on 3 May, falls outside.
        QCOMPARE(s.shown(), QStringList({"Alpha", "Bravo", "Charlie", "Echo", "Foxtrot"}));
        QCOMPARE(s.calendar()->rangeStart(), QDate(2023, 4, 28));
        QCOMPARE(s.calendar()->rangeEnd(), QDate(2023, 5, 2));
        QTest::qWait(50); // lets the layout settle on the shorter page before the picture
        saveShot(&s.window, "calendar_range");

        // The next tap starts a new range; a tap on its start reports nothing; an earlier day
        // closes it with the earlier day first.
        s.tap(QDate(2023, 5, 1));
        QCOMPARE(s.shown(), QStringList({"Echo"}));
        QSignalSpy changes(s.screen, &CalendarBills::selectedEventsChanged);
        s.tap(QDate(2023, 5, 1));
        QCOMPARE(changes.count(), 0);
        s.tap(QDate(2023, 4, 30));
        QCOMPARE(s.screen->rangeStart().date(), QDate(2023, 4, 30));
        // The start was 1 May and the later tap was 30 April, so the two swap places and the old
        // start becomes the end.
        QCOMPARE(s.screen->rangeEnd().date(), QDate(2023, 5, 1));
        QCOMPARE(s.shown(), QStringList({"Bravo", "Charlie", "Echo"}));

        // A long press while ranges are on selects the day and clears the range.
        s.hold(QDate(2023, 5, 3));
        QCOMPARE(s.screen->rangeSelectionMode(), RangeSelectionMode::ToggledOff);
        QVERIFY(!s.screen->rangeStart().isValid());
        // The screen and the calendar widget each report a range, so both are checked: clearing
        // only one would leave them disagreeing.
        QVERIFY(!s.calendar()->rangeStart().isValid());
        QCOMPARE(s.shown(), QStringList({"Golf"}));
    }

    // The button names the format the next press brings, not the current one. January 2024 begins
    // on a Monday, so with weeks starting on Sunday it takes 5 rows and the button reads "2
    // weeks"; then 2 rows with "Week", and 1 row with "Month". The third press returns to the same
    // January page.
    void formatCyclesAndPagingKeepsItsPlace()
    {
        Screen s;
        s.openWith(answer({}));
        s.showMonth(QDate(2024, 1, 1));
        QCOMPARE(s.screen->focusedDay().date().month(), 1);
        auto *format = findWidget<QPushButton>(s.screen, "formatButton");
        const QList<std::pair<QString, int>> cycle{{"2 weeks", 5}, {"Week", 2}, {"Month", 1}};
        for (const auto &[label, rows] : cycle) {
            QCOMPARE(format->text(), label);
            QCOMPARE(s.calendar()->page().rows, rows);
            s.switchFormat();
        }
        QCOMPARE(s.screen->calendarFormat(), CalendarFormat::Month);
        QCOMPARE(s.calendar()->page().firstDay, QDate(2024, 1, 1));
        saveShot(&s.window, "calendar_january_2024");
    }

    void fetchOutcomes_data()
    {
        // The requests column counts what is sent before any retry; the failing rows then expect
        // one more after the retry button.
        QTest::addColumn<bool>("token");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("requests");
        QTest::newRow("status 500") << true << 500 << QByteArray("oops") << true << 1;
        // Without a token the screen shows an empty calendar, not a failure. The reply does hold a
        // bill, so an empty 30 April at the end confirms that it was never fetched.
        QTest::newRow("no token: no request") << false << 200 << answer({{"2023-04-30", {"A"}}}) << false << 0;
        QTest::newRow("not JSON") << true << 200 << QByteArray("<html>") << true << 1;
        QTest::newRow("an object, not an array") << true << 200 << QByteArray("{}") << true << 1;
        QTest::newRow("a name that is not text")
            << true << 200 << QByteArray(R"([{"due_date":"2023-04-30","bill_name":[{"name":7}]}])") << true << 1;
        // A null date fails the whole reply, unlike a date that is text but unreadable, which
        // costs only its own entry.
        QTest::newRow("null due date") << true << 200 << QByteArray(R"([{"due_date":null,"bill_name":[]}])") << true
                                       << 1;
    }
    void fetchOutcomes()
    {
        QFETCH(bool, token);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, fails);
        QFETCH(int, requests);
        Screen s(token);
        s.service.on("GET", kCalendarPath, status, body);
        s.open();
        QVERIFY(QTest::qWaitFor([&] { return s.area()->showing() != FetchArea::Showing::Pending; }));
        QCOMPARE(s.service.requestsTo("/orvo-api/get-biller-calendar/").size(), requests);
        if (fails) {
            QCOMPARE(s.area()->showing(), FetchArea::Showing::Failure);
            auto *failure = findWidget<QLabel>(s.area(), "fetchFailure");
            QCOMPARE(failure->text(), QString("Unable to load calendar! Try Again!"));
            QVERIFY(failure->isVisible());
            QVERIFY(s.area()->failureReason()->isVisible());
            saveShot(&s.window, "calendar_failure");
            // The same failing reply is still registered, so only the extra request is checked,
            // not a recovery.
            QTest::mouseClick(s.area()->retryButton(), Qt::LeftButton);
            QTRY_COMPARE(s.service.requestsTo("/orvo-api/get-biller-calendar/").size(), requests + 1);
            return;
        }
        QCOMPARE(s.area()->showing(), FetchArea::Showing::Content);
        QCOMPARE(s.shown(), QStringList());
        s.showMonth(QDate(2023, 4, 1));
        s.tap(QDate(2023, 4, 30));
        QCOMPARE(s.shown(), QStringList());
    }

    // The service is held before the screen opens, and the test waits for the request to arrive,
    // so Pending is checked while a fetch is truly under way. After release, the entry dated "next
    // Tuesday" is dropped and today's bill is still listed.
    void spinnerWhileWaitingAndUnreadableDatesLeftOut()
    {
        Screen s;
        const QDate today = QDate::currentDate();
        s.service.on("GET", kCalendarPath, 200, answer({{"next Tuesday", {"Lost"}}, {iso(today), {"Kept"}}}));
        s.service.hold();
        s.open();
        QVERIFY(s.service.waitForRequests(1));
        QCOMPARE(s.area()->showing(), FetchArea::Showing::Pending);
        s.service.release();
        QVERIFY(QTest::qWaitFor([&] { return s.area()->showing() == FetchArea::Showing::Content; }));
        QCOMPARE(s.shown(), QStringList({"Kept"}));
    }
};

// The test class uses Q_OBJECT inside a source file, so its generated moc code has to be included
// after the class, as the last line does.
QTEST_MAIN(tst_calendar)
#include "tst_calendar.moc"

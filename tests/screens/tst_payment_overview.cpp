/*
 * Runs the payment overview tab and its history page as real widgets against a fake HTTP service,
 * and checks the totals, notes, lists, copied text and failure messages a user would see. A test
 * of the tab builds an OverviewScreen, sets a token if it needs one, registers the service's
 * answers and only then opens the tab, because the fetch is already pending when open() returns.
 * Answers arrive through the event loop, so whatever depends on them is polled with the QTRY
 * macros before anything is read or clicked. The tooltip and copy tests need no service and build
 * the history page directly from payments. Payments meant for last month are dated relative to the
 * current day, so the expected totals hold whenever the tests run.
 */
#include "biller_fixtures.h"
#include "core/readable.h"
#include "core/service_client.h"
#include "fake_service.h"
#include "history/history_filter_bar.h"
#include "history/monthly_chart.h"
#include "history/overview_breakdown.h"
#include "history/payment_overview.h"
#include "models/history_csv.h"
#include "screen_harness.h"
#include "test_support.h"
#include "toolkit/fetch_area.h"
#include "toolkit/info_card.h"
#include "toolkit/navigator.h"
#include "toolkit/text.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHelpEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

namespace {

// Two payments last month and one in 2019, which give the totals used throughout: 10.50 + 20.00 +
// 0.10 = 30.60 overall, and 10.50 + 0.10 = 10.60 for last month. The third record carries a time
// after its date, so both date forms are exercised.
QByteArray historyBody()
{
    // addMonths() clamps the day to the length of the target month, so even on the 31st this lands
    // in the previous month. Only its year and month are used; day 10 exists in every month and is
    // well away from both ends.
    const QDate last = QDate::currentDate().addMonths(-1);
    const QString inLastMonth = QDate(last.year(), last.month(), 10).toString(Qt::ISODate);
    // Both %1 markers are filled by the single arg() call, since arg() replaces every occurrence
    // of the lowest-numbered marker.
    return QStringLiteral(R"({"payment_history":[
        {"date_paid":"%1","paid_amount":"10.5","biller":"Skyway Fiber","transaction_id":"ch_a"},
        {"date_paid":"2019-02-01","paid_amount":"20","biller":"Oakwood Apartments","transaction_id":"ch_b"},
        {"date_paid":"%1T09:00:00","paid_amount":"0.1","biller":"Nimbus Wireless","transaction_id":"ch_c"}]})")
        .arg(inLastMonth)
        .toUtf8();
}

// Date and amount are passed as raw strings, not as QDate or a number, so that a test can also
// supply values that cannot be read, such as "12,50".
QJsonObject paymentJson(const QString &date, const QString &amount, const QString &id)
{
    return {{"date_paid", date}, {"paid_amount", amount}, {"biller", "Skyway Fiber"}, {"transaction_id", id}};
}

// The member order matters: service comes before client, which takes its base URL while being
// constructed. Destruction runs the other way, so the window and its child navigator go before the
// client and the service.
struct OverviewScreen {
    ScratchStore store;
    FakeService service;
    ServiceClient client{service.baseUrl()};
    QWidget window;
    Navigator *navigator = new Navigator(&window);
    PaymentOverviewTab *tab = nullptr;

    // Call it after the service's answers are registered. It uses a plain push(); the test that
    // covers the tab with another main screen sets itself up by hand because it needs
    // pushRestorable().
    void open()
    {
        window.resize(855, 645);
        navigator->resize(855, 645);
        tab = new PaymentOverviewTab(&client, 645);
        navigator->push(tab);
        window.show();
    }
    // Searches afresh on each call and gives null until the card exists. That lets callers poll it
    // with QTRY_VERIFY, and avoids a stale pointer when the cards are rebuilt after a new fetch.
    InfoCard *card(const char *name) { return tab->findChild<InfoCard *>(name); }
    // A missing card gives an empty string instead of a crash, so the value can be polled while
    // the content is still loading.
    QString value(const char *name) { return card(name) ? card(name)->valueLabel()->text() : QString(); }
    // The words of a note, or "" while it is hidden (or missing).
    QString shownText(const QString &name)
    {
        // isVisible() is also false when any parent widget is hidden, so read the notes while the
        // tab itself is showing.
        auto *label = tab->findChild<QLabel *>(name);
        return label && label->isVisible() ? label->text() : QString();
    }
    // "total | note | ids": what the history page on top lists, its total and its note.
    QString historyShown()
    {
        // With another screen on top the cast gives null, and the returned words then show up as a
        // plain mismatch in the caller's comparison.
        auto *page = qobject_cast<OverviewBreakdown *>(navigator->top());
        if (!page)
            return "no history page";
        QStringList ids;
        // A row's UserRole data is the list of its four cells: id, biller, date, amount. Hence
        // first() is the id here, while other tests use at(2) for the date and last() for the
        // amount.
        for (int row = 0; row < page->list()->model()->rowCount(); ++row)
            ids << page->list()->model()->index(row, 0).data(Qt::UserRole).toStringList().first();
        const QLabel *note = page->filterBar()->leftOutNote();
        return page->filterBar()->summary()->text() + " | " + (note->isVisible() ? note->text() : QString()) + " | "
               + ids.join(' ');
    }
};

} // namespace

// Qt Test runs each private slot as a test, except those ending in _data, which supply the rows
// for the slot of the same name. There is no shared init or cleanup; each test builds its own
// window and data.
class tst_payment_overview : public QObject {
    Q_OBJECT
private slots:
    // Pending Bills counts the bills of the profile that are overdue or due within a week, however
    // long overdue; its View opens the bill profile. A profile that cannot be read says so.
    void pendingBillsCountsOverdueAndDueWithinAWeek()
    {
        const QDate today = QDate::currentDate();
        const auto entry = [](int id, const QString &due) {
            return profileEntry(id, QString("Biller %1").arg(id), due);
        };
        // The first three entries count: 108 days overdue, due today, and due in exactly 7 days,
        // the last day still inside the week. Day 8 is just outside, and "Not Set" and the slashed
        // date give no usable due date, so the expected count is 3.
        const QJsonArray profile{entry(1, today.addDays(-108).toString(Qt::ISODate)),
                                 entry(2, today.toString(Qt::ISODate)),
                                 entry(3, today.addDays(7).toString(Qt::ISODate)),
                                 entry(4, today.addDays(8).toString(Qt::ISODate)),
                                 entry(5, "Not Set"),
                                 entry(6, "12/20/2026")};
        // The second pass sends the same profile body with status 500, so the status alone has to
        // turn the count into "Not available".
        for (const bool readable : {true, false}) {
            OverviewScreen screen;
            SessionStore::setUserToken("tok");
            screen.service.on("GET", "/orvo-api/get-payment-history/", 200, historyBody());
            screen.service.on("GET", "/orvo-api/bill-profile/", readable ? 200 : 500, QJsonDocument(profile).toJson());
            screen.open();
            QTRY_VERIFY(screen.card("pendingBillsCard"));
            // The profile is a separate request from the history and may be answered after the
            // card has appeared, so the value is polled too.
            QTRY_COMPARE(screen.value("pendingBillsCard"), QString(readable ? "3 bills" : "Not available"));
            if (readable)
                saveShot(&screen.window, "payment-overview-pending");
            // Clicked in both passes: the bill profile must open even when the count could not be
            // worked out.
            screen.card("pendingBillsCard")->action()->click();
            QCOMPARE(QString(screen.navigator->top()->metaObject()->className()), QString("BillsProfile"));
        }
    }

    void showsTotalsAndOpensEachHistory()
    {
        OverviewScreen screen;
        SessionStore::setUserToken("tok");
        screen.service.on("GET", "/orvo-api/get-payment-history/", 200, historyBody());
        // Holding the answers before the tab opens keeps the fetch unfinished, so the Pending
        // state can be checked without racing the reply. Nothing arrives until release().
        screen.service.hold();
        screen.open();
        QCOMPARE(screen.tab->findChild<FetchArea *>()->showing(), FetchArea::Showing::Pending);
        screen.service.release();
        QTRY_VERIFY(screen.card("totalPaidCard"));
        QCOMPARE(screen.value("totalPaidCard"), QString("$ 30.60"));
        QCOMPARE(screen.value("lastMonthCard"), QString("$ 10.60"));
        saveShot(&screen.window, "payment-overview");

        screen.card("lastMonthCard")->action()->click();
        auto *page = qobject_cast<OverviewBreakdown *>(screen.navigator->top());
        QVERIFY(page);
        QCOMPARE(page->findChild<QLabel *>("subtitle")->text(), QString("Last Month"));
        QCOMPARE(page->titleLabel()->text(), QString("Payment History"));
        QAbstractItemModel *rows = page->list()->model();
        // Rows ch_a and ch_c; the 2019 payment, ch_b, falls outside the period.
        QCOMPARE(rows->rowCount(), 2);
        // In the history's order; the amount with two decimals, the date-time as its day.
        QCOMPARE(rows->index(0, 0).data(Qt::UserRole).toStringList().last(), QString("10.50"));
        QCOMPARE(rows->index(1, 0).data(Qt::UserRole).toStringList().first(), QString("ch_c"));
        const QDate last = QDate::currentDate().addMonths(-1);
        QCOMPARE(rows->index(1, 0).data(Qt::UserRole).toStringList().at(2),
                 readableDate(QDate(last.year(), last.month(), 10)));
        saveShot(&screen.window, "payment-history");
        page->backButton()->click();
        QCOMPARE(screen.navigator->top(), screen.tab);

        screen.card("totalPaidCard")->action()->click();
        // The earlier page was left through its back button, so the pointer is fetched again from
        // the navigator instead of being reused.
        page = qobject_cast<OverviewBreakdown *>(screen.navigator->top());
        QCOMPARE(page->findChild<QLabel *>("subtitle")->text(), QString("All Payments"));
        QCOMPARE(page->list()->model()->rowCount(), 3);
    }

    // One history with a payment of each kind, read alike by every view: the cards, the history page
    // that each card opens, the history's own "Last month", the chart and the CSV. The same
    // payments, the same totals, the same note about what could not be read.
    void everyViewReadsThePaymentsAlike()
    {
        // The two ends of last month are derived from the first of this month. If today is 15
        // March, thisMonth is 1 March, first is 1 February and last is the final day of February,
        // whatever its length.
        const QDate today = QDate::currentDate();
        const QDate thisMonth(today.year(), today.month(), 1);
        const QDate first = thisMonth.addMonths(-1);
        const QDate last = thisMonth.addDays(-1);
        const auto iso = [](const QDate &day) { return day.toString(Qt::ISODate); };
        // Payments sit on the first and last day of last month to catch a boundary that is off by
        // one. One amount has a decimal comma and one date is not ISO, so each kind of unreadable
        // value occurs exactly once and the notes can say "1".
        const QJsonArray history{
            paymentJson(iso(first), "12.50", "ch_first"),
            paymentJson(iso(last), "7.25", "ch_last"),
            // 22:30 UTC on the last day of last month.
            paymentJson(iso(thisMonth) + "T01:30:00+03:00", "3.00", "ch_offset"),
            paymentJson(iso(first.addDays(14)), "12,50", "ch_amount"),
            paymentJson("03/15/2026", "40.00", "ch_date"),
            paymentJson(iso(today), "5.00", "ch_today"),
            paymentJson("2019-02-01", "100.00", "ch_old"),
        };
        OverviewScreen screen;
        SessionStore::setUserToken("tok");
        screen.service.on("GET", "/orvo-api/get-payment-history/", 200,
                          QJsonDocument(QJsonObject{{"payment_history", history}}).toJson());
        screen.open();
        QTRY_VERIFY(screen.card("totalPaidCard"));
        saveShot(&screen.window, "payment-overview-left-out");

        // One line is collected per view while the test moves through the screens, and all are
        // compared at the end. The tab's own notes come first, before a history page covers it.
        QStringList shown;
        shown << "Total Paid card: " + screen.value("totalPaidCard") + " | " + screen.shownText("totalPaidCardNote");
        shown << "Last Month card: " + screen.value("lastMonthCard") + " | " + screen.shownText("lastMonthCardNote");
        auto *chart = screen.tab->findChild<MonthlyChart *>();
        QVERIFY(chart);
        // The chart's last month is the current one, as the next line relies on, so index
        // chartMonths - 2 is the month before it.
        shown << "chart, last month: " + chart->months().at(chartMonths - 2).total.withDollarSpace() + " | "
                     + screen.shownText("monthlyChartLeftOut");
        shown << "chart, this month: " + chart->months().last().total.withDollarSpace();

        screen.card("totalPaidCard")->action()->click();
        shown << "history, All dates: " + screen.historyShown();
        auto *page = qobject_cast<OverviewBreakdown *>(screen.navigator->top());
        QVERIFY(page);
        QComboBox *period = page->filterBar()->periodChoice();
        // The entry is looked up by its stored enum value, so the test does not depend on the
        // order or wording of the choices.
        period->setCurrentIndex(period->findData(int(HistoryPeriod::LastMonth)));
        shown << "history, Last month: " + screen.historyShown();
        // Taken while the filter stands on last month, so only those four payments are written,
        // and before the back button leaves the page. Dates are written in ISO form, with
        // ch_offset on its UTC day. The unreadable amount gets a leading apostrophe, and its comma
        // is why the field is quoted.
        const QByteArray csv = HistoryCsv::write(page->shownPayments());
        page->backButton()->click();

        // This card opens the history already narrowed to last month, which must match choosing
        // that period by hand in the full history.
        screen.card("lastMonthCard")->action()->click();
        shown << "Last Month view: " + screen.historyShown();

        // An unreadable amount keeps its payment in the list but adds nothing: 12.50 + 7.25 + 3.00
        // + 40.00 + 5.00 + 100.00 = 167.75 over 7 payments. An unreadable date matters only once a
        // period is chosen, because the payment cannot be placed in a month. So ch_date counts in
        // the full total but is left out of last month, where 12.50 + 7.25 + 3.00 = 22.75 over 4
        // payments.
        const QString amountNote = "1 amount could not be read and is not in the total.";
        const QString periodNote = amountNote + " 1 date could not be read and its payment is left out.";
        const QString lastMonthIds = "ch_first ch_last ch_offset ch_amount";
        QCOMPARE(shown, (QStringList{
                            "Total Paid card: $ 167.75 | " + amountNote,
                            "Last Month card: $ 22.75 | " + periodNote,
                            "chart, last month: $ 22.75 | " + periodNote,
                            "chart, this month: $ 5.00",
                            "history, All dates: 7 payments, total $ 167.75 | " + amountNote
                                + " | ch_first ch_last ch_offset ch_amount ch_date ch_today ch_old",
                            "history, Last month: 4 payments, total $ 22.75 | " + periodNote + " | " + lastMonthIds,
                            "Last Month view: 4 payments, total $ 22.75 | " + periodNote + " | " + lastMonthIds,
                        }));

        // The screen's columns, and an amount that could not be read as text no spreadsheet adds up.
        QCOMPARE(csv, ("Payment Id,Biller,Date,Amount\r\n"
                       "ch_first,Skyway Fiber,"
                       + iso(first)
                       + ",12.50\r\n"
                         "ch_last,Skyway Fiber,"
                       + iso(last)
                       + ",7.25\r\n"
                         "ch_offset,Skyway Fiber,"
                       + iso(last)
                       + ",3.00\r\n"
                         "ch_amount,Skyway Fiber,"
                       + iso(first.addDays(14)) + ",\"'12,50\"\r\n")
                          .toUtf8());
    }

    // "Last Month" without payments says so rather than showing an empty list.
    void anEmptyLastMonthSaysSo()
    {
        OverviewScreen screen;
        SessionStore::setUserToken("tok");
        // The only payment is years old, so the history itself is not empty; just the chosen
        // period is.
        screen.service.on(
            "GET", "/orvo-api/get-payment-history/", 200,
            QJsonDocument(QJsonObject{{"payment_history", QJsonArray{paymentJson("2019-02-01", "20", "ch_old")}}})
                .toJson());
        screen.open();
        QTRY_VERIFY(screen.card("lastMonthCard"));
        QCOMPARE(screen.value("lastMonthCard"), QString("$ 0.00"));
        screen.card("lastMonthCard")->action()->click();
        auto *page = qobject_cast<OverviewBreakdown *>(screen.navigator->top());
        QVERIFY(page);
        QCOMPARE(page->findChild<QLabel *>("subtitle")->text(), QString("Last Month"));
        // The message takes the place of the list, so both are checked: one visible, the other
        // hidden.
        QTRY_VERIFY(page->noMatch()->isVisible());
        QVERIFY(!page->list()->isVisible());
        QVERIFY(showsText(page, "No payments last month"));
        QVERIFY(showsText(page, "Choose another period to see other payments."));
        saveShot(&screen.window, "payment-history-last-month-empty");
    }

    // Going on to another main screen lets the covered overview drop the history, which it fetches
    // again when it shows; its own history page on top shares the answer and drops nothing.
    void aCoveredOverviewKeepsNoHistory()
    {
        OverviewScreen screen;
        SessionStore::setUserToken("tok");
        screen.service.on("GET", "/orvo-api/get-payment-history/", 200, historyBody());
        screen.window.resize(855, 645);
        screen.navigator->resize(855, 645);
        screen.tab = new PaymentOverviewTab(&screen.client, 645);
        // The factory also reassigns screen.tab, so the helpers would search the new tab if the
        // navigator had to build one.
        screen.navigator->pushRestorable(
            screen.tab, [&screen] { return screen.tab = new PaymentOverviewTab(&screen.client, 645); });
        screen.window.show();
        QTRY_VERIFY(screen.card("totalPaidCard"));
        // Kept across both covers below. The FetchArea stays the same object throughout; what gets
        // dropped is the content inside it.
        auto *area = screen.tab->findChild<FetchArea *>();
        QCOMPARE(screen.service.requestsTo("/orvo-api/get-payment-history/").size(), 1);

        screen.card("totalPaidCard")->action()->click();
        QVERIFY(qobject_cast<OverviewBreakdown *>(screen.navigator->top()));
        // The history page was pushed from the overview itself, so the fetched content must stay
        // in place underneath.
        QCOMPARE(area->showing(), FetchArea::Showing::Content);
        QVERIFY(!area->releasedWhileCovered());
        screen.navigator->pop();

        auto *other = new QWidget;
        // A screen pushed with pushRestorable() counts as another main screen, and this is what
        // makes the covered overview release its history.
        screen.navigator->pushRestorable(other, [] { return new QWidget; });
        QVERIFY(area->releasedWhileCovered());
        // Polled because the content may be removed only once the event loop runs. The request
        // count on the next line is still 1: dropping the history fetches nothing.
        QTRY_VERIFY(!screen.tab->findChild<PaymentOverview *>());
        QCOMPARE(screen.service.requestsTo("/orvo-api/get-payment-history/").size(), 1);

        screen.navigator->pop();
        QVERIFY(!area->releasedWhileCovered());
        QTRY_VERIFY(screen.card("totalPaidCard"));
        QCOMPARE(screen.value("totalPaidCard"), QString("$ 30.60"));
        // Exactly one more request than before: the one made when the overview showed again.
        QCOMPARE(screen.service.requestsTo("/orvo-api/get-payment-history/").size(), 2);
    }

    // An answer is registered but must never be asked for. Without a token the tab shows its cards
    // with zero totals straight away, not a failure, and its history page opens with no rows.
    void withoutATokenTheTotalsAreZero()
    {
        OverviewScreen screen;
        screen.service.on("GET", "/orvo-api/get-payment-history/", 200, historyBody());
        screen.open();
        QTRY_VERIFY(screen.card("totalPaidCard"));
        QCOMPARE(screen.value("totalPaidCard"), QString("$ 0.00"));
        QCOMPARE(screen.value("lastMonthCard"), QString("$ 0.00"));
        // Covers requests to every path, so the bill profile must not be asked for either.
        QVERIFY(screen.service.requests().isEmpty());
        screen.card("totalPaidCard")->action()->click();
        auto *page = qobject_cast<OverviewBreakdown *>(screen.navigator->top());
        QVERIFY(page);
        QCOMPARE(page->list()->model()->rowCount(), 0);
    }

    // A history that could not be fetched is not shown as zero totals: the tab says what went
    // wrong, and "Try again" fetches again.
    void aFailedHistoryShowsTheFailure_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("reason");
        // The body is a valid history, so only the status can cause this failure. In the rows
        // below the status is 200 and the body is at fault.
        QTest::newRow("status 500") << 500 << historyBody()
                                    << "The service answered with an error (500). Try again later.";
        QTest::newRow("not JSON") << 200 << QByteArray("oops")
                                  << "The service's answer could not be read. Try again later.";
        // Valid JSON, but the record lacks a date and an amount and its biller is a number. One
        // such record fails the whole answer, with the same message as text that is not JSON.
        QTest::newRow("bad record") << 200 << QByteArray(R"({"payment_history":[{"biller":1}]})")
                                    << "The service's answer could not be read. Try again later.";
    }
    void aFailedHistoryShowsTheFailure()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, reason);
        OverviewScreen screen;
        SessionStore::setUserToken("tok");
        screen.service.on("GET", "/orvo-api/get-payment-history/", status, body);
        screen.open();
        auto *area = screen.tab->findChild<FetchArea *>();
        QTRY_COMPARE(area->showing(), FetchArea::Showing::Failure);
        QVERIFY(!screen.card("totalPaidCard"));
        QCOMPARE(area->failureReason()->text(), reason);
        // Registering the same path again replaces the failing answer, so the retry receives a
        // good history and the tab has to recover without being reopened.
        screen.service.on("GET", "/orvo-api/get-payment-history/", 200, historyBody());
        QTest::mouseClick(area->retryButton(), Qt::LeftButton);
        QTRY_VERIFY(screen.card("totalPaidCard"));
        QCOMPARE(screen.value("totalPaidCard"), QString("$ 30.60"));
    }

    // A payment id too long for its column ends in an ellipsis on one line, and hovering it shows
    // the whole id; a cell that fits has no tooltip.
    void aLongPaymentIdIsCutWithASignAndShownWholeOnHover()
    {
        const QString longId = "ch_3PxQ9aLkdF8b2T1c0mZ7yR4uW6vN5sE2hJ8gK1pD";
        const QString wordyBiller = "Metropolitan Water and Sewer Authority of the Greater Valley District";
        QWidget window;
        window.resize(855, 645);
        // Each payment is given as date, amount, biller, id, which is not the order of the columns
        // on screen: id, biller, date, amount.
        auto *page =
            new OverviewBreakdown({{"2024-05-01", "12.5", wordyBiller, longId}, {"2024-05-02", "3", "Skyway", "ch_a"}},
                                  "Payment History", "All Payments", &window);
        page->resize(window.size());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QListView *list = page->list();
        // Sends the tooltip event straight to the viewport, without moving the mouse or waiting
        // for the hover delay. All columns have the same width, so the point is the middle of the
        // cell: for column 1 it lies one and a half column widths from the row's left edge.
        const auto hover = [&](int row, int column) {
            const QRect rect = list->visualRect(list->model()->index(row, 0));
            const QPoint at(rect.left() + column * OverviewBreakdown::columnWidth + OverviewBreakdown::columnWidth / 2,
                            rect.center().y());
            QHelpEvent event(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
            QApplication::sendEvent(list->viewport(), &event);
        };
        hover(0, 0);
        QTRY_COMPARE(QToolTip::text(), plainToolTip(longId));
        hover(0, 1); // the biller wraps onto two lines and still needs an ellipsis
        QTRY_COMPARE(QToolTip::text(), plainToolTip(wordyBiller));
        // Hovered last on purpose: a tooltip from the previous cell is still up, so this checks
        // that a cell that fits takes it away. Hiding may take a moment, hence the polling.
        hover(1, 0);
        QTRY_VERIFY(!QToolTip::isVisible());
        saveShot(&window, "payment_history_long_id");
    }

    // A selected row is copied as one tab-separated line of its four cells, as shown ("May 1, 2024",
    // "12,345.50"), by Ctrl+C
    // and by the context menu's "Copy".
    void aSelectedRowIsCopiedToTheClipboard_data()
    {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("Ctrl+C") << false;
        QTest::newRow("context menu") << true;
    }
    void aSelectedRowIsCopiedToTheClipboard()
    {
        QFETCH(bool, byMenu);
        QWidget window;
        window.resize(855, 645);
        // The second payment has a tab and a line break in its biller and markup in its id. The
        // copy must turn the former into spaces and leave the latter as literal text.
        auto *page = new OverviewBreakdown(
            {{"2024-05-01", "12345.5", "Skyway Fiber", "ch_a"}, {"2024-05-02", "3", "Oak\tWood\nHomes", "ch_<b>b</b>"}},
            "Payment History", "All Payments", &window);
        page->resize(window.size());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QListView *list = page->list();
        // A known text on the clipboard makes it possible to tell "nothing was copied" from
        // "something empty was copied".
        QGuiApplication::clipboard()->setText("before");

        // Nothing selected: nothing copied.
        list->setFocus();
        QTest::keySequence(list, QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));

        // visualRect() is in viewport coordinates, so the click goes to the viewport and not to
        // the list widget around it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
        QVERIFY(list->selectionModel()->isRowSelected(1, {}));
        QAction *copy = page->copyAction();
        QCOMPARE(copy->text(), QString("Copy"));
        // With this policy Qt builds the context menu from the widget's own actions. Together with
        // the check that the list holds the action, triggering it below stands for choosing
        // "Copy", with no popup to drive.
        QCOMPARE(list->contextMenuPolicy(), Qt::ActionsContextMenu);
        QVERIFY(list->actions().contains(copy));
        if (byMenu)
            copy->trigger();
        else
            QTest::keySequence(list, QKeySequence::Copy);
        // Tabs and line breaks inside a cell would make other cells or rows where it is pasted.
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QString("ch_<b>b</b>\tOak Wood Homes\tMay 2, 2024\t3.00"));

        // The keyboard moves the selection, and the next copy follows it.
        QTest::keyClick(list, Qt::Key_Up);
        // Runs for both data rows, so the shortcut is also checked after a copy made through the
        // menu. Moving up from row 1 selects row 0, whose 12345.5 is copied as shown, with a
        // thousands separator and two decimals.
        QTest::keySequence(list, QKeySequence::Copy);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QString("ch_a\tSkyway Fiber\tMay 1, 2024\t12,345.50"));
        saveShot(&window, "payment_history_selected");
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(tst_payment_overview)
#include "tst_payment_overview.moc"

/*
 * Drives the bill profile page against a fake HTTP service and checks its rows, total, sort
 * orders, deletes, failure messages, keyboard focus and the pages it opens. A typical test builds
 * a Profile, registers answers on its service, calls open(), waits with waitUntilShown(), and then
 * looks widgets up by object name. Answers have to be registered before the request they serve,
 * and the lookups have no page to search until open() has run. Results are compared in three
 * places: the widgets, the requests the service recorded, and the number of billers held by
 * SessionStore. The restart test uses no Profile; it starts the whole client twice over one store
 * and signs in each time.
 */
#include "accounts/login_page.h"
#include "accounts/password_field.h"
#include "biller_fixtures.h"
#include "billers/add_billers.h"
#include "billers/bills_profile.h"
#include "billers/edit_biller.h"
#include "billers/lazy_list.h"
#include "client_start.h"
#include "core/app_settings.h"
#include "core/desktop_preferences.h"
#include "payments/make_payment.h"
#include "platform/main_window.h"
#include "screen_harness.h"
#include "shell/bottom_bar.h"
#include "shell/main_screen_frame.h"
#include "toolkit/fetch_area.h"
#include "toolkit/modal_layer.h"
#include "toolkit/network_image.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// One biller without a due date and one with a date, so that tests sharing this answer have both
// kinds of row. Row 0 is id 17 and row 1 is id 18 in the order received.
const QByteArray twoBillers = jsonBody(QJsonArray{profileEntry(17, "City Water", "Not Set"),
                                                  profileEntry(18, "Volt Power", "2023-04-30", "no_media", "EL-4")});

// The body of a delete answer, {"verdict": ...}. It is returned as text, so callers turn it back
// into bytes with toUtf8() before handing it to the service.
QString deleteAnswer(const QString &verdict)
{
    return QString(jsonBody(QJsonObject{{"verdict", verdict}}));
}

// The names the built rows show, top to bottom.
QStringList rowNames(LazyList *list)
{
    // Covers just the rows the list has built, so the result can be shorter than list->count().
    // Tests that need the complete order read shownList() on the page instead.
    QStringList names;
    for (int index : list->builtRows())
        names << findWidget<QLabel>(list->row(index), "billerName")->text();
    return names;
}

QStringList namesOf(const QList<BillerRecord> &billers)
{
    // Takes the names from the records behind the list, so rows scrolled out of sight are
    // included, unlike in rowNames().
    QStringList names;
    for (const BillerRecord &biller : billers)
        names << biller.biller_name;
    return names;
}

// An ISO date counted from the current day, negative for the past: on 2026-03-01, -2 gives
// "2026-02-27". Data built this way stays overdue or upcoming whatever day the tests run.
QString daysFromToday(int days)
{
    return QDate::currentDate().addDays(days).toString(Qt::ISODate);
}

// A fixture for one page at a time. It inherits the base constructors, so a test can pass its own
// token, as Profile signedOut("") does.
struct Profile : BillerScreenFixture {
    using BillerScreenFixture::BillerScreenFixture;

    // Null until open() sets it. The lookups below search inside it, so they are meant for use
    // after open().
    BillsProfile *screen = nullptr;

    BillsProfile *open()
    {
        screen = new BillsProfile(&client);
        navigator->push(screen);
        return screen;
    }
    FetchArea *area() const { return findWidget<FetchArea>(screen, "billersArea"); }
    // Waits for the first fetch to end, whichever way it ends: a failure also leaves Pending and
    // returns true. Tests that care which one it was compare showing() afterwards. False means
    // that the wait timed out.
    bool waitUntilShown() const
    {
        return QTest::qWaitFor([this] { return area()->showing() != FetchArea::Showing::Pending; });
    }
    LazyList *list() const { return findWidget<LazyList>(screen, "billersList"); }
    QString total() const { return findWidget<QLabel>(screen, "billersTotal")->text(); }
    QComboBox *order() const { return findWidget<QComboBox>(screen, "billOrder"); }
    // Finds the entry by its stored value, so tests don't depend on the positions in the box.
    // Setting the index the box already has emits no change signal, so choosing the current order
    // again triggers nothing. The parameter hides the method of the same name, hence this->.
    void choose(BillOrder order) const { this->order()->setCurrentIndex(this->order()->findData(int(order))); }
    // Looks the widget up anew on each call, because rows come and go with scrolling, sorting and
    // deletes. The index is the position in the order now shown, not a biller id, and the row must
    // be one the list has built.
    template <typename W>
    W *inRow(int index, const QString &name) const
    {
        return findWidget<W>(list()->row(index), name);
    }

    // The question the bin asks, while it is showing.
    ModalLayer *question() const
    {
        // A layer can be among the overlays while hidden, so visibility decides whether a question
        // counts as open. The result is null when none is showing, which tests use to see that it
        // has closed.
        for (QWidget *overlay : navigator->overlays())
            if (auto *layer = qobject_cast<ModalLayer *>(overlay); layer && layer->isVisible())
                return layer;
        return nullptr;
    }
    QPushButton *answer(const QString &text) const
    {
        ModalLayer *layer = question();
        // With no question open this loops over an empty list and returns null, so it can be
        // polled while the question is still on its way. The button text has to match exactly.
        for (QPushButton *button : layer ? layer->findChildren<QPushButton *>() : QList<QPushButton *>())
            if (button->text() == text)
                return button;
        return nullptr;
    }
    // The two billers shown, and every delete confirmed.
    bool openTwoBillersThatDelete()
    {
        // Both answers are in place before open(), so the first fetch already finds its list. The
        // return value is that of waitUntilShown() and still has to be verified by the caller.
        service.on("GET", "/orvo-api/bill-profile/", 200, twoBillers);
        service.on("POST", "/orvo-api/delete-biller/", 200, deleteAnswer("delete successful").toUtf8());
        open();
        return waitUntilShown();
    }
    // A click on the row's bin, and "Remove" in the question it asks.
    void remove(int row) const
    {
        // The row's bin sends nothing by itself; the request follows the answer to the question.
        // This returns once "Remove" is clicked, before the service has replied, so callers poll
        // for the outcome.
        QTest::mouseClick(inRow<QToolButton>(row, "deleteButton"), Qt::LeftButton);
        // On failure QVERIFY records it and returns from this helper alone; the calling test goes
        // on. It expands to a bare return, which is why the helper returns void.
        QVERIFY(QTest::qWaitFor([this] { return answer("Remove") != nullptr; }));
        QTest::mouseClick(answer("Remove"), Qt::LeftButton);
    }
};

} // namespace

// Lets BillOrder travel through the QVariant-based test tables, addColumn<BillOrder>() and QFETCH.
// The macro has to stand at global scope, outside the unnamed namespace, and before the first use.
Q_DECLARE_METATYPE(BillOrder)

class tst_bills_profile : public QObject {
    Q_OBJECT
private slots:
    void loadShowsRowsAndStoresTheirNumber()
    {
        Profile f;
        // The logo address is built from the fake service's own base URL, so the picture request
        // also ends up there and can be counted.
        const QString logo = f.service.baseUrl().toString() + "/media/volt.png";
        f.service.on("GET", "/media/volt.png", [](const FakeService::Request &) {
            return FakeService::Response{200, pngBytes(), "image/png"};
        });
        f.service.on("GET", "/orvo-api/bill-profile/", 200,
                     jsonBody(QJsonArray{profileEntry(17, "City Water", "Not Set"),
                                         profileEntry(18, "Volt Power", "2023-04-30", logo),
                                         profileEntry(19, "Volt Gas", "2023-05-02", logo)}));
        f.open();
        // Read before any waiting, so this is the total the page shows while its fetch is still
        // pending. It becomes "3 Billers" once the answer has been handled.
        QCOMPARE(f.total(), QString("0 Billers")); // nothing stored yet
        QVERIFY(f.waitUntilShown());
        QCOMPARE(f.area()->showing(), FetchArea::Showing::Content);
        QCOMPARE(f.service.requestsTo("/orvo-api/bill-profile/").first().header("authorization"),
                 QByteArray("Token tok-123"));
        QCOMPARE(SessionStore::getNumberOfBillers(), std::optional<int>(3));
        QCOMPARE(f.total(), QString("3 Billers"));

        QCOMPARE(f.list()->count(), 3);
        // The same button has two faces: without a date it carries an icon and invites the user to
        // set one, and with a date it shows the formatted day and no icon.
        auto *notSet = f.inRow<QToolButton>(0, "nextDue");
        QCOMPARE(notSet->text(), QString("Set Date"));
        QVERIFY(!notSet->icon().isNull());
        auto *dated = f.inRow<QToolButton>(1, "nextDue");
        QCOMPARE(dated->text(), QString("Apr 30, 2023"));
        QCOMPARE(dated->accessibleName(), QString("Next due Apr 30, 2023"));
        QVERIFY(dated->icon().isNull());
        QCOMPARE(f.inRow<QLabel>(1, "billerName")->text(), QString("Volt Power"));

        // "no_media" keeps the packaged picture; a logo address is loaded once for both rows.
        QVERIFY(f.inRow<NetworkImage>(0, "billerLogo")->showsPlaceholder());
        // Pictures arrive by requests of their own after the list is shown, so these checks poll
        // while the placeholder check above does not.
        QTRY_VERIFY(!f.inRow<NetworkImage>(1, "billerLogo")->showsPlaceholder());
        QTRY_VERIFY(!f.inRow<NetworkImage>(2, "billerLogo")->showsPlaceholder());
        QCOMPARE(f.inRow<NetworkImage>(1, "billerLogo")->size(), QSize(120, 60));
        QCOMPARE(f.service.requestsTo("/media/volt.png").size(), 1);
        saveShot(f.screen, "bills_profile");

        // The keyboard walks the header, the order choice, then the rows, then "Add Biller".
        auto *add = findWidget<QToolButton>(f.screen, "addAction");
        add->setFocus();
        QTest::keyClick(add, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), findWidget<QComboBox>(f.screen, "billOrder"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The list itself may be a stop in the focus chain. If so, one more Tab is needed to get
        // from it into the first row.
        if (QApplication::focusWidget() == f.list())
            QTest::keyClick(f.list(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.inRow<QToolButton>(0, "nextDue"));
        // Jumps to the last control of the last row. The next Tab has to leave the list for the
        // button below it, not wrap round to row 0.
        f.inRow<QToolButton>(2, "deleteButton")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), findWidget<QPushButton>(f.screen, "addBillerButton"));
    }

    // Beside each date, how near it is in words; no words where there is no readable date.
    // A due date saved (or a bill paid) on a page opened from here: Back shows the list as it is now.
    void backFetchesTheListAgain()
    {
        Profile f;
        f.service.on("GET", "/orvo-api/bill-profile/", 200, twoBillers);
        f.open();
        QVERIFY(f.waitUntilShown());
        QCOMPARE(f.inRow<QLabel>(1, "billerName")->text(), QString("Volt Power"));
        // A plain label is enough to cover the profile; what matters is that another page lies on
        // top when the answer changes.
        f.navigator->push(new QLabel("the biller editor"));
        // Registering the same method and path again replaces the earlier answer. It is done after
        // the first load, so the new name can reach the page only through a second fetch.
        f.service.on("GET", "/orvo-api/bill-profile/", 200,
                     jsonBody(QJsonArray{profileEntry(17, "City Water", "Not Set"),
                                         profileEntry(18, "Volt Power Renamed", "2023-05-30", "no_media", "EL-4")}));
        f.navigator->back();
        QTRY_COMPARE(f.service.requestsTo("/orvo-api/bill-profile/").size(), 2);
        // While the second answer is being handled the list or its row 1 may be absent. An empty
        // string then stands for "not yet", and the comparison below keeps polling without
        // touching a null row.
        const auto secondName = [&f] {
            QLabel *name = f.list() && f.list()->row(1) ? f.inRow<QLabel>(1, "billerName") : nullptr;
            return name ? name->text() : QString();
        };
        QTRY_COMPARE(secondName(), QString("Volt Power Renamed"));
    }

    // Five rows cover the wording: three days ahead, the day itself, two days past, no date, and
    // 2023-02-30, which is no calendar day. The last two give empty words. Dates are counted from
    // today, so the sentences hold on any day.
    void rowsSayHowNearTheDueDateIs()
    {
        Profile f;
        const QDate today = QDate::currentDate();
        f.service.on("GET", "/orvo-api/bill-profile/", 200,
                     jsonBody(QJsonArray{profileEntry(1, "A", today.addDays(3).toString(Qt::ISODate)),
                                         profileEntry(2, "B", today.toString(Qt::ISODate)),
                                         profileEntry(3, "C", today.addDays(-2).toString(Qt::ISODate)),
                                         profileEntry(4, "D", "Not Set"), profileEntry(5, "E", "2023-02-30")}));
        f.open();
        QVERIFY(f.waitUntilShown());
        const QStringList expected{"Due in 3 days", "Due today", "Overdue by 2 days", "", ""};
        for (int row = 0; row < expected.size(); ++row) {
            // A row without the label is treated like one with an empty label, so either form
            // satisfies the two rows that expect no words.
            auto *words = f.inRow<QLabel>(row, "dueStatus");
            QCOMPARE(words ? words->text() : QString(), expected.at(row));
        }
        saveShot(f.screen, "bills_profile_due_status");
    }

    // The order chosen sorts the billers by their values: the day a due date names (not its
    // text), and the name as the language orders it, without regard to case or accents.
    void billsSortByDueDateOrName_data()
    {
        QTest::addColumn<BillOrder>("order");
        QTest::addColumn<QJsonArray>("answer");
        QTest::addColumn<QStringList>("expected");
        // Offsets in days are 3, none, -2, invalid, 0, -400 and 300. Sorted by due date they run
        // -400, -2, 0, 3, 300, and then the two without a usable date by name: "Alpha Water",
        // whose 2023-02-30 does not exist, before "Zed Gas".
        const QJsonArray dated{
            profileEntry(1, "Soon", daysFromToday(3)),       profileEntry(2, "Zed Gas", "Not Set"),
            profileEntry(3, "Late", daysFromToday(-2)),      profileEntry(4, "Alpha Water", "2023-02-30"),
            profileEntry(5, "Today", daysFromToday(0)),      profileEntry(6, "Longest overdue", daysFromToday(-400)),
            profileEntry(7, "Next year", daysFromToday(300))};
        QTest::newRow("due date: overdue first, then soonest, undated last by name")
            << BillOrder::DueDate << dated
            << QStringList{"Longest overdue", "Late", "Today", "Soon", "Next year", "Alpha Water", "Zed Gas"};
        // 2026-02-28 puts "Early" first. The other three share 2026-03-01, so the name decides,
        // with "apex" before "City" despite its small letter. The two "City Water" entries tie on
        // both keys and are told apart by id in the test body.
        QTest::newRow("due date: one day by name, then as received")
            << BillOrder::DueDate
            << QJsonArray{profileEntry(1, "City Water", "2026-03-01"), profileEntry(2, "apex power", "2026-03-01"),
                          profileEntry(3, "City Water", "2026-03-01", "no_media", "second"),
                          profileEntry(4, "Early", "2026-02-28")}
            << QStringList{"Early", "apex power", "City Water", "City Water"};
        // With accents and case set aside, "Émile" precedes "Emma" because i comes before m in the
        // third letter; comparing character codes would put É after Z. Digits count as numbers, so
        // "Biller 2" precedes "Biller 10".
        QTest::newRow("name: accents and case as the language orders them")
            << BillOrder::Name << QJsonArray{profileEntry(1, "Zeta Gas", "Not Set"),
                                             profileEntry(2, "Émile Energy", "Not Set"),
                                             profileEntry(3, "apple Broadband", "Not Set"),
                                             profileEntry(4, "Emma Power", "Not Set"),
                                             profileEntry(5, "eau municipale", "Not Set"),
                                             profileEntry(6, "Électricité de Ville", "Not Set"),
                                             profileEntry(7, "Biller 10", "Not Set"),
                                             profileEntry(8, "Biller 2", "Not Set")}
            << QStringList{"apple Broadband",      "Biller 2",     "Biller 10",  "eau municipale",
                           "Électricité de Ville", "Émile Energy", "Emma Power", "Zeta Gas"};
        // Volt and volt count as one name, so the due date orders them: 2026-04-01, 2026-05-01,
        // then the one not set. The small-letter entry landing in the middle shows that case did
        // not decide. "Aqua" leads by name although its date is the latest.
        QTest::newRow("name: one name by due date, undated last")
            << BillOrder::Name
            << QJsonArray{profileEntry(1, "Volt", "Not Set"), profileEntry(2, "volt", "2026-05-01"),
                          profileEntry(3, "Volt", "2026-04-01"), profileEntry(4, "Aqua", "2027-01-01")}
            << QStringList{"Aqua", "Volt", "volt", "Volt"};
        // The expected names repeat the order in which the entries of dated were written, so no
        // sorting may touch them.
        QTest::newRow("order added: as received")
            << BillOrder::Received << dated
            << QStringList{"Soon", "Zed Gas", "Late", "Alpha Water", "Today", "Longest overdue", "Next year"};
    }
    void billsSortByDueDateOrName()
    {
        QFETCH(BillOrder, order);
        QFETCH(QJsonArray, answer);
        QFETCH(QStringList, expected);
        Profile f;
        f.service.on("GET", "/orvo-api/bill-profile/", 200, jsonBody(answer));
        f.open();
        QVERIFY(f.waitUntilShown());
        QCOMPARE(f.order()->currentData().toInt(), int(BillOrder::Received)); // nothing chosen yet
        f.choose(order);
        // The complete order is checked on the records, since the list may have built just the top
        // rows.
        QCOMPARE(namesOf(f.screen->shownList()), expected);
        const QStringList rows = rowNames(f.list()); // the rows in sight
        // Guards the prefix comparison below, which an empty list of rows would pass. Four is the
        // size of the smallest table entry.
        QVERIFY(rows.size() >= 4);
        QCOMPARE(rows, expected.first(rows.size()));
        QCOMPARE(DesktopPreferences::billOrder(), order);
        // What both keys leave tied keeps the order received.
        if (expected.count("City Water") == 2) {
            // "Early" and "apex power" take indexes 0 and 1, so the equal entries stand at 2 and
            // 3, and id 1 was received before id 3. No other table entry has two "City Water"
            // billers.
            QCOMPARE(f.screen->shownList().at(2).biller_id, 1);
            QCOMPARE(f.screen->shownList().at(3).biller_id, 3);
        }
        QCOMPARE(f.service.requestsTo("/orvo-api/bill-profile/").size(), 1); // sorted, not fetched again
    }

    // A biller removed from a sorted list stays removed whatever order is chosen next, and the
    // list keeps the order chosen.
    void aRemovedBillerStaysRemovedInEveryOrder()
    {
        Profile f;
        f.service.on("GET", "/orvo-api/bill-profile/", 200,
                     jsonBody(QJsonArray{profileEntry(17, "Water", "Not Set"), profileEntry(18, "Power", "2026-01-01"),
                                         profileEntry(19, "Gas", "2026-06-01")}));
        f.service.on("POST", "/orvo-api/delete-biller/", 200, deleteAnswer("delete successful").toUtf8());
        f.open();
        QVERIFY(f.waitUntilShown());
        f.choose(BillOrder::Name);
        QCOMPARE(rowNames(f.list()), (QStringList{"Gas", "Power", "Water"}));
        // By name the rows are Gas 19, Power 18 and Water 17, so row 1 has to send billId 18.
        f.remove(1);
        QTRY_COMPARE(rowNames(f.list()), (QStringList{"Gas", "Water"}));
        QCOMPARE(f.service.requestsTo("/orvo-api/delete-biller/").first().field("billId"), QString("18"));
        QCOMPARE(f.total(), QString("2 Billers"));
        f.choose(BillOrder::Received);
        QCOMPARE(rowNames(f.list()), (QStringList{"Water", "Gas"}));
        // Power, with 2026-01-01, would lead this order if it had come back. Gas has a date and
        // Water has none, so Gas comes first.
        f.choose(BillOrder::DueDate);
        QCOMPARE(rowNames(f.list()), (QStringList{"Gas", "Water"}));
    }

    // The choice is the desktop's own: kept in the store file at once, never sent, and the client
    // started again over the same store lists the bills that way.
    void theChosenOrderIsKeptAcrossARestart()
    {
        // Declared ahead of the windows, so the store and the service outlive both client runs and
        // the second run reads what the first one wrote.
        ScratchStore store;
        FakeService service;
        service.on(
            "GET", "/orvo-api/bill-profile/", 200,
            jsonBody(QJsonArray{profileEntry(1, "Soon", daysFromToday(2)), profileEntry(2, "Alpha Gas", "Not Set"),
                                profileEntry(3, "Late", daysFromToday(-5))}));
        service.on("POST", "/orvo-api/login/", 200, R"({"token":"tok-789"})");
        service.on("POST", "/orvo-api/get-verification-status/", 200, R"({"verified":"true","userPK":"7"})");
        // Both flags are stored before the client starts, and waitFor() sees each write through
        // first. openProfile then expects the login page on top.
        waitFor(SessionStore::setUserRegistered());
        waitFor(SessionStore::setUserEmailVerified());
        AppSettings settings = AppSettings::buildDefaults();
        settings.serviceBaseUrl = service.baseUrl();
        settings.storeDir = store.dir.path();
        settings.useKeychain = false;
        // Started, signed in, and on the bill profile from the bottom bar.
        const auto openProfile = [&](std::unique_ptr<MainWindow> &window) -> BillsProfile * {
            // Any step that times out makes the lambda return null, and the caller's
            // QVERIFY(profile) turns that into a failure. QVERIFY can't be used in here, because
            // its bare return doesn't fit a lambda that returns a pointer.
            window = startClient(settings);
            if (!QTest::qWaitFor([&] { return qobject_cast<LoginPage *>(window->navigator()->top()); }, 15000))
                return nullptr;
            auto *login = qobject_cast<LoginPage *>(window->navigator()->top());
            login->emailField()->edit()->setText("ada@orvo.test");
            login->passwordField()->edit()->setText("secret");
            QTest::mouseClick(login->loginButton(), Qt::LeftButton);
            // Searched again on each call, since the page on top changes when the login succeeds.
            // Until then no frame is found and the wait goes on.
            const auto frame = [&] { return window->navigator()->top()->findChild<MainScreenFrame *>(); };
            if (!QTest::qWaitFor([&] { return frame() && frame()->isVisible(); }, 10000))
                return nullptr;
            QTest::mouseClick(frame()->bottomBar()->button("bill"), Qt::LeftButton);
            BillsProfile *profile = nullptr;
            // The wait assigns profile as a side effect. It can be set while the list is still
            // hidden or incomplete, so the result depends on listed and not on the pointer alone.
            const bool listed = QTest::qWaitFor([&] {
                profile = qobject_cast<BillsProfile *>(window->navigator()->top());
                auto *list = profile ? findWidget<LazyList>(profile, "billersList") : nullptr;
                return list && list->isVisible() && list->count() == 3;
            });
            return listed ? profile : nullptr;
        };

        std::unique_ptr<MainWindow> window;
        BillsProfile *profile = openProfile(window);
        QVERIFY(profile);
        auto *order = findWidget<QComboBox>(profile, "billOrder");
        QCOMPARE(order->currentText(), QString("Order added"));
        QCOMPARE(order->accessibleName(), QString("Sort billers by"));
        // From the keyboard: the choice takes the focus with Tab and changes with the arrows.
        order->setFocus(Qt::TabFocusReason);
        // Down moves from "Order added" to "Due date", the second Down to "Name", and the later Up
        // back to "Due date". That last choice is the one the store and the second start must
        // show.
        QTest::keyClick(order, Qt::Key_Down);
        QCOMPARE(order->currentText(), QString("Due date"));
        auto *list = findWidget<LazyList>(profile, "billersList");
        // Late is five days past and Soon two days ahead, while Alpha Gas has no date and so comes
        // last. No polling is needed, because the rows are reordered within the key event.
        QCOMPARE(rowNames(list), (QStringList{"Late", "Soon", "Alpha Gas"}));
        saveShot(window.get(), "bills_profile_by_due_date");
        QTest::keyClick(order, Qt::Key_Down);
        QCOMPARE(order->currentText(), QString("Name"));
        QCOMPARE(rowNames(list), (QStringList{"Alpha Gas", "Late", "Soon"}));
        saveShot(window.get(), "bills_profile_by_name");
        QTest::keyClick(order, Qt::Key_Up);
        // Reads the store through a separate QSettings object while the client is still running,
        // so the choice must have been written when it was made and not at exit. It is kept as the
        // word "dueDate", not as a number.
        QCOMPARE(QSettings(SessionStore::storeFilePath(), QSettings::IniFormat).value("desktop/billOrder").toString(),
                 QString("dueDate"));
        // Looks through the requests of the first run, login included: no path or form field name
        // may contain "order" in any case, and no field may carry the stored word.
        for (const FakeService::Request &request : service.requests()) {
            QVERIFY2(!request.path.contains("order", Qt::CaseInsensitive), qPrintable(request.path));
            for (const auto &[name, value] : request.form)
                QVERIFY2(value != "dueDate" && !name.contains("order", Qt::CaseInsensitive), qPrintable(name));
        }
        // Closes the first client before the second starts. Left to the assignment in openProfile,
        // the new window would be created before the old one was destroyed, and two clients would
        // share the store for a while.
        window.reset();

        profile = openProfile(window);
        QVERIFY(profile);
        QCOMPARE(findWidget<QComboBox>(profile, "billOrder")->currentText(), QString("Due date"));
        QCOMPARE(rowNames(findWidget<LazyList>(profile, "billersList")), (QStringList{"Late", "Soon", "Alpha Gas"}));
    }

    // The singular belongs to exactly 1; zero takes the plural. 1001 is written without a
    // thousands separator.
    void totalWording_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << "0 Billers";
        QTest::newRow("one") << 1 << "1 Biller";
        QTest::newRow("two") << 2 << "2 Billers";
        QTest::newRow("many") << 1001 << "1001 Billers";
    }
    void totalWording()
    {
        QFETCH(int, count);
        QFETCH(QString, text);
        // Calls the wording function directly, so no page or service is needed.
        QCOMPARE(AddBillers::billersTotal(count), text);
    }

    // Three kinds of bad answer: an error status, a body that is not JSON, and JSON of the wrong
    // shape. The first kind names the status in its reason, while the other two share one
    // sentence.
    void answersOtherThanAGoodListKeepTheStoredNumber_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("reason");
        const QString unreadable = "The service's answer could not be read. Try again later.";
        QTest::newRow("500") << 500 << QByteArray(R"({"error": "boom"})")
                             << "The service answered with an error (500). Try again later.";
        // The body would pass as an empty list, yet the status decides: the list counts as failed
        // and the stored number is not set to 0.
        QTest::newRow("403") << 403 << QByteArray("[]") << "The service answered with an error (403). Try again later.";
        QTest::newRow("id as text") << 200 << QByteArray(R"([{"biller_id": "17"}])") << unreadable;
        // Takes a normal entry and changes one flag from a boolean to the text "false". The value
        // is not converted, and one such entry makes the whole answer unreadable.
        QTest::newRow("flag as text") << 200 << jsonBody(QJsonArray{[] {
            auto e = profileEntry(1, "A", "Not Set");
            e["due_date_set"] = "false";
            return e;
        }()}) << unreadable;
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << unreadable;
        // This is valid JSON, but the list has to be an array at the top level.
        QTest::newRow("an object") << 200 << QByteArray("{}") << unreadable;
    }
    void answersOtherThanAGoodListKeepTheStoredNumber()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, reason);
        Profile f;
        // Stored before open(), so the page has an earlier number to fall back on. Seeing 4
        // afterwards shows that the failed fetch neither cleared nor replaced it.
        waitFor(SessionStore::setNumberOfBillers(4));
        f.service.on("GET", "/orvo-api/bill-profile/", status, body);
        f.open();
        QVERIFY(f.waitUntilShown());
        QCOMPARE(f.area()->showing(), FetchArea::Showing::Failure);
        QCOMPARE(findWidget<QLabel>(f.area(), "fetchFailure")->text(),
                 QString("Unable to load biller profile. Try Again!"));
        QCOMPARE(f.area()->failureReason()->text(), reason);
        QCOMPARE(SessionStore::getNumberOfBillers(), std::optional<int>(4));
        QCOMPARE(f.total(), QString("4 Billers"));

        // "Try again" fetches again, and a good answer shows the list.
        f.service.on("GET", "/orvo-api/bill-profile/", 200, twoBillers);
        QVERIFY(f.area()->retryButton()->isVisible());
        QTest::mouseClick(f.area()->retryButton(), Qt::LeftButton);
        QTRY_COMPARE(f.area()->showing(), FetchArea::Showing::Content);
        QCOMPARE(f.list()->count(), 2);
        // One request failed and one came from the button, so the page did not retry by itself.
        QCOMPARE(f.service.requestsTo("/orvo-api/bill-profile/").size(), 2);
        // The header stays usable.
        QTest::mouseClick(findWidget<QPushButton>(f.screen, "addBillerButton"), Qt::LeftButton);
        QVERIFY(f.top<AddBillers>());
    }

    // An empty array is a good answer and replaces the stored 2 with 0, unlike a failure, which
    // keeps the old number. With an empty token the page still leaves Pending and shows an empty
    // list, though no request was sent.
    void emptyListStoresZeroAndNoTokenSendsNothing()
    {
        Profile f;
        waitFor(SessionStore::setNumberOfBillers(2));
        f.service.on("GET", "/orvo-api/bill-profile/", 200, "[]");
        f.open();
        QVERIFY(f.waitUntilShown());
        QCOMPARE(SessionStore::getNumberOfBillers(), std::optional<int>(0));
        QCOMPARE(f.total(), QString("0 Billers"));

        Profile signedOut("");
        signedOut.service.on("GET", "/orvo-api/bill-profile/", 200, twoBillers);
        signedOut.open();
        QVERIFY(signedOut.waitUntilShown());
        QCOMPARE(signedOut.list()->count(), 0);
        QVERIFY(signedOut.service.requests().isEmpty());
    }

    // The page updates its own records after a confirmed delete. The list, the stored number and
    // the total all drop by one, while the profile is still fetched just once, as the last check
    // counts.
    void confirmedDeleteRedrawsWithoutAFetch()
    {
        Profile f;
        QVERIFY(f.openTwoBillersThatDelete());
        f.remove(0);
        QTRY_COMPARE(f.list()->count(), 1);
        const auto deletes = f.service.requestsTo("/orvo-api/delete-biller/");
        QCOMPARE(deletes.size(), 1);
        QCOMPARE(deletes.first().form, (QList<QPair<QString, QString>>{{"billId", "17"}}));
        QCOMPARE(deletes.first().header("authorization"), QByteArray("Token tok-123"));
        QCOMPARE(f.screen->shownList().first().biller_name, QString("Volt Power"));
        // Volt Power moved up from row 1 to row 0. The check polls because the row widget may
        // settle after the count has changed.
        QTRY_COMPARE(f.inRow<QLabel>(0, "billerName")->text(), QString("Volt Power"));
        QCOMPARE(SessionStore::getNumberOfBillers(), std::optional<int>(1));
        QCOMPARE(f.total(), QString("1 Biller"));

        // The last one leaves an empty list.
        f.remove(0);
        QTRY_COMPARE(f.list()->count(), 0);
        QCOMPARE(SessionStore::getNumberOfBillers(), std::optional<int>(0));
        QCOMPARE(f.total(), QString("0 Billers"));
        QCOMPARE(f.service.requestsTo("/orvo-api/bill-profile/").size(), 1);
    }

    void withoutATokenADeleteIsNotSent()
    {
        Profile f;
        QVERIFY(f.openTwoBillersThatDelete());
        // The token is cleared after the list has loaded, so it is the delete and not the fetch
        // that finds it missing.
        waitFor(SessionStore::setUserToken(""));
        f.remove(0);
        // There is no event to wait for when nothing should happen, so a short fixed wait gives an
        // unwanted request time to reach the service.
        QTest::qWait(150);
        QVERIFY(f.service.requestsTo("/orvo-api/delete-biller/").isEmpty());
        QCOMPARE(f.list()->count(), 2);
    }

    // A delete the service did not confirm keeps the biller and says why over the profile, so the
    // user knows to try again.
    void aDeleteNotConfirmedKeepsTheBillerAndSaysWhy_data()
    {
        QTest::addColumn<FakeService::Response>("answer");
        QTest::addColumn<QString>("reason");
        const QString notConfirmed = "The service did not confirm the removal.";
        const QByteArray confirmed = deleteAnswer("delete successful").toUtf8();
        // The verdict is compared letter by letter: "Delete Successful" with capitals does not
        // count as "delete successful".
        QTest::newRow("other case") << FakeService::Response{200, deleteAnswer("Delete Successful").toUtf8()}
                                    << notConfirmed;
        QTest::newRow("refused") << FakeService::Response{200, deleteAnswer("delete failed").toUtf8()} << notConfirmed;
        // The body holds the confirming verdict, but a 404 status still means that the delete
        // failed.
        QTest::newRow("404") << FakeService::Response{404, confirmed}
                             << "The service answered with an error (404). Try again later.";
        QTest::newRow("not JSON") << FakeService::Response{200, "ok"}
                                  << "The service's answer could not be read. Try again later.";
        // Status and body are both those of a success, and just the delivery is cut short. A
        // partly received answer must therefore be reported as a connection problem.
        FakeService::Response broken{200, confirmed};
        broken.delivery = FakeService::Delivery::CutShort;
        QTest::newRow("connection broken") << broken << "Can't reach Orvotally. Check your connection and try again.";
    }
    void aDeleteNotConfirmedKeepsTheBillerAndSaysWhy()
    {
        QFETCH(FakeService::Response, answer);
        QFETCH(QString, reason);
        Profile f;
        f.service.on("GET", "/orvo-api/bill-profile/", 200, twoBillers);
        f.service.on("POST", "/orvo-api/delete-biller/", answer);
        f.open();
        QVERIFY(f.waitUntilShown());
        f.remove(1);
        QTRY_COMPARE(failureShown(topDialog(f.navigator)),
                     QStringList({"Could not remove Volt Power. Try again.", reason}));
        QCOMPARE(f.list()->count(), 2);
        QCOMPARE(SessionStore::getNumberOfBillers(), std::optional<int>(2));
        QCOMPARE(f.total(), QString("2 Billers"));
        // The bin is disabled while its delete is under way, so it has to be enabled again after a
        // failure or the user could not retry.
        QVERIFY(f.inRow<QToolButton>(1, "deleteButton")->isEnabled());
        saveShot(f.navigator, "bills_profile_delete_failed");
    }

    // The bin asks first; Escape and "Cancel" keep the biller, Enter removes it.
    void theBinAsksBeforeItRemoves()
    {
        Profile f;
        QVERIFY(f.openTwoBillersThatDelete());
        // Clicks the bin of row 0 and reports whether the question appeared. It serves three
        // times, because each way of closing the question needs a fresh one.
        const auto ask = [&f] {
            QTest::mouseClick(f.inRow<QToolButton>(0, "deleteButton"), Qt::LeftButton);
            return QTest::qWaitFor([&f] { return f.question() != nullptr; });
        };
        QVERIFY(ask());
        QCOMPARE(f.question()->accessibleName(), QString("Remove City Water from your bill profile?"));
        saveShot(f.navigator, "bills_profile_remove_question");
        QVERIFY(f.navigator->escape());
        QTRY_VERIFY(!f.question());
        QVERIFY(ask());
        QTest::mouseClick(f.answer("Cancel"), Qt::LeftButton);
        QTRY_VERIFY(!f.question());
        // Counted after both dismissals, so neither Escape nor "Cancel" let a request out.
        QCOMPARE(f.service.requestsTo("/orvo-api/delete-biller/").size(), 0);

        QVERIFY(ask());
        // "Remove" holds the focus as soon as the question is shown, which is why Return confirms
        // it without any Tab.
        QCOMPARE(QApplication::focusWidget(), f.answer("Remove"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(f.list()->count(), 1);
        QCOMPARE(f.service.requestsTo("/orvo-api/delete-biller/").size(), 1);
    }

    // A double click deletes at most one biller: the row takes no clicks while its delete is under
    // way, and the row that slides under the pointer once it is answered is not hit by the rest of
    // the same click sequence.
    void aDoubleClickDeletesOneBiller()
    {
        Profile f;
        QVERIFY(f.openTwoBillersThatDelete());
        // Held only after the list has loaded, since the fetch needs its answer. From here the
        // delete stays unanswered, so the row can be examined while it waits.
        f.service.hold();
        f.remove(0);
        // Waits until the delete has reached the service. From that point the bin must be
        // disabled, and the click below must not bring up another question.
        QVERIFY(f.waitForCalls("/orvo-api/delete-biller/", 1));
        QToolButton *bin = f.inRow<QToolButton>(0, "deleteButton");
        QVERIFY(!bin->isEnabled());
        QTest::mouseClick(bin, Qt::LeftButton);
        QVERIFY(!f.question());

        // The first delete is answered before the second click of the sequence lands.
        f.service.release();
        QTRY_COMPARE(f.list()->count(), 1);
        // Row 0 is now a different biller, id 18, so the button is looked up again; the earlier
        // pointer belonged to the removed biller's row.
        QToolButton *slid = f.inRow<QToolButton>(0, "deleteButton");
        QVERIFY(slid->isEnabled());
        // The bin is enabled, so what keeps this double click from sending a second delete is the
        // page's handling of it and not a disabled button.
        QTest::mouseDClick(slid, Qt::LeftButton);
        QCOMPARE(f.service.requestsTo("/orvo-api/delete-biller/").size(), 1);
        QCOMPARE(f.screen->shownList().first().biller_id, 18);
        QCOMPARE(SessionStore::getNumberOfBillers(), std::optional<int>(1));
    }

    void eachActionOpensItsScreen()
    {
        Profile f;
        f.service.on("GET", "/orvo-api/bill-profile/", 200, twoBillers);
        f.open();
        QVERIFY(f.waitUntilShown());
        // Each pair holds a way to find the button and a check that the right page opened. Buttons
        // are found at the moment of the click, because returning to the profile can rebuild the
        // rows and leave an earlier pointer dangling.
        const QList<std::pair<std::function<QAbstractButton *()>, std::function<bool()>>> actions{
            {[&] { return f.inRow<QToolButton>(0, "nextDue"); }, [&] { return f.top<EditBiller>() != nullptr; }},
            {[&] { return f.inRow<QToolButton>(1, "nextDue"); }, [&] { return f.top<EditBiller>() != nullptr; }},
            {[&] { return f.inRow<QPushButton>(1, "payButton"); }, [&] { return f.top<MakePayment>() != nullptr; }},
            {[&] { return findWidget<QToolButton>(f.screen, "addAction"); },
             [&] { return f.top<AddBillers>() != nullptr; }},
            {[&] { return findWidget<QPushButton>(f.screen, "addBillerButton"); },
             [&] { return f.top<AddBillers>() != nullptr; }},
        };
        for (const auto &[button, opened] : actions) {
            QTest::mouseClick(button(), Qt::LeftButton);
            QVERIFY(opened());
            // Two pages deep means that the new page lies on top of the profile and has not
            // replaced it, so one pop() leads back.
            QCOMPARE(f.navigator->depth(), 2);
            f.navigator->pop();
            QTRY_COMPARE(f.navigator->top(), f.screen);
        }
        QCOMPARE(f.top<BillsProfile>()->findChild<QLabel *>("billerName")->text(), QString("City Water"));
    }

    void longListsBuildOnlyTheRowsInSightAndTabWalksThemAll()
    {
        Profile f;
        QJsonArray many;
        for (int i = 0; i < 10000; ++i)
            many.append(profileEntry(i, QString("Biller %1").arg(i), "Not Set"));
        f.service.on("GET", "/orvo-api/bill-profile/", 200, jsonBody(many));
        f.open();
        QVERIFY(f.waitUntilShown());
        LazyList *list = f.list();
        QCOMPARE(list->count(), 10000);
        QCOMPARE(f.total(), QString("10000 Billers"));
        // Whole rows that fit, plus one cut off at the top and one at the bottom. For example, a
        // view 500 high over rows of 120 gives 4 + 2 = 6: scrolled by 110 it shows 110 to 610 and
        // touches rows 0 to 5.
        const int inSight = list->viewport()->height() / BillsProfile::rowHeight + 2;
        QVERIFY2(list->builtRows().size() <= inSight, qPrintable(QString::number(list->builtRows().size())));

        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        // Row 9999 must be there straight after the jump and row 0 must be gone, with no event
        // loop in between. The number of built rows is polled below, as it may take longer to
        // settle.
        QVERIFY(list->row(9999));
        QVERIFY(!list->row(0));
        QCOMPARE(f.inRow<QLabel>(9999, "billerName")->text(), QString("Biller 9999"));
        QTRY_VERIFY(list->builtRows().size() <= inSight);

        // From the last row in sight, Tab goes on into the next row.
        list->verticalScrollBar()->setValue(0);
        // The last built row has no neighbour below it yet. Tab from its final button therefore
        // has to make the list build row last + 1 before the focus can move there.
        const int last = list->builtRows().last();
        f.inRow<QToolButton>(last, "deleteButton")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(list->row(last + 1));
        QCOMPARE(QApplication::focusWidget(), f.inRow<QToolButton>(last + 1, "nextDue"));
        // Going back must find the earlier row still in place, with the focus on its last button
        // and not its first.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), f.inRow<QToolButton>(last, "deleteButton"));
        saveShot(f.screen, "bills_profile_many");

        // A row pressed with the mouse stays where it is, so that the release still lands on it.
        f.service.on("POST", "/orvo-api/delete-biller/", 200, deleteAnswer("delete successful").toUtf8());
        // Half a row of scrolling puts the row edges out of line with the view, a position that
        // would visibly change if a press made the list scroll.
        list->verticalScrollBar()->setValue(BillsProfile::rowHeight / 2);
        const int partlyHidden = list->builtRows().last();
        QToolButton *bin = f.inRow<QToolButton>(partlyHidden, "deleteButton");
        QTest::mousePress(bin, Qt::LeftButton);
        QCOMPARE(list->verticalScrollBar()->value(), BillsProfile::rowHeight / 2);
        QTest::mouseRelease(bin, Qt::LeftButton);
        QTRY_VERIFY(f.answer("Remove"));
        QTest::mouseClick(f.answer("Remove"), Qt::LeftButton);
        QTRY_COMPARE(list->count(), 9999);
    }
};

// Generates main() with a QApplication, which the widgets need, and runs the private slots. The
// .moc file is included below because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_MAIN(tst_bills_profile)
#include "tst_bills_profile.moc"

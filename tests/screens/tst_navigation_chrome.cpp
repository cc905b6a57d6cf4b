/*
 * Exercises the frame around the main screens (app bar badges, inbox popups, drawer and bottom
 * bar) in the application's window against a scripted service. Host sets up storage, service,
 * client and window; a test scripts the answers, stores a token, opens a frame and then clicks its
 * controls. A frame's app bar asks for both unread counts as soon as it opens, so token and
 * answers have to be in place before that. Answers, animations and deferred deletions arrive
 * through the event loop, which is why many checks poll. The service's request log shows what was
 * asked, and how often.
 */
#include "core/app_settings.h"
#include "core/display_language.h"
#include "core/network_transport.h"
#include "core/service_client.h"
#include "fake_service.h"
#include "inbox_answers.h"
#include "platform/main_window.h"
#include "shell/app_bar.h"
#include "shell/bottom_bar.h"
#include "shell/count_badge.h"
#include "shell/main_screen_frame.h"
#include "shell/navigation_drawer.h"
#include "shell/notification_card.h"
#include "shell/side_sheet.h"
#include "test_support.h"
#include "toolkit/elided_label.h"
#include "toolkit/navigator.h"
#include "toolkit/popup_card_route.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QAbstractButton>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// The real window; open() puts a main screen frame (with a plain body) on its navigator.
struct Host {
    // Members are built in this order and destroyed in reverse. The scratch store comes before the
    // window reads the settings, the service before the client that needs its address, and the
    // client outlives the window whose screens use it.
    ScratchStore store;
    FakeService service;
    ServiceClient client{service.baseUrl()};
    MainWindow window{AppSettings::current()};

    Host()
    {
        window.present();
        // Clicks and focus checks need a window that is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    Navigator *navigator() const { return window.navigator(); }
    // Compares screens by class name, so tests need not include the header of each screen they
    // expect.
    QString topClass() const { return QString::fromLatin1(navigator()->top()->metaObject()->className()); }

    // The frame becomes the navigator's first route, so the depth is 1 after the first call.
    // `current` is the key of the bottom bar button to mark.
    MainScreenFrame *open(const QString &current = QStringLiteral("calendar"))
    {
        auto *scaffold = new MainScreenFrame(&client, current, new QLabel("body"));
        navigator()->push(scaffold);
        return scaffold;
    }
    // Clicks the menu button and waits up to a second for the drawer to reach x = 0, since a click
    // during the slide could miss its target. Returns null if no drawer appears or it does not
    // arrive in time.
    NavigationDrawer *openDrawer(MainScreenFrame *scaffold)
    {
        QTest::mouseClick(scaffold->appBar()->menuButton(), Qt::LeftButton);
        auto *drawer = navigator()->findChild<NavigationDrawer *>();
        if (drawer && !QTest::qWaitFor([drawer] { return drawer->x() == 0; }, 1000)) // slid in
            return nullptr;
        return drawer;
    }
    // The status applies to the messages inbox alone; notifications answer 200, so one inbox can
    // fail beside a working one.
    void scriptInboxes(const QStringList &messages, const QStringList &notifications, int messagesStatus = 200)
    {
        service.on("POST", inboxPath("message"), messagesStatus, inboxAnswer("message", messages));
        service.on("POST", inboxPath("notification"), 200, inboxAnswer("notification", notifications));
    }
    // Both inboxes answer "getCount" with the read states of `counts` in turn, the last one from
    // then on, breaking off half-way through the turns marked in `cutShort`; "display" lists
    // two entries.
    void scriptChangingCounts(const QList<QStringList> &counts, const QList<bool> &cutShort = {})
    {
        for (const QString kind : {"message", "notification"}) {
            // Shared, so that copies of the handler advance the same counter; each inbox has a
            // counter of its own.
            auto asked = std::make_shared<int>(0);
            service.on("POST", inboxPath(kind), [kind, counts, cutShort, asked](const FakeService::Request &request) {
                // Listing the entries does not use up a turn, so opening a popup leaves the
                // sequence of counts where it was.
                if (request.field("action") != "getCount")
                    return FakeService::Response{200, inboxAnswer(kind, {"false", "true"})};
                // With two entries in `counts` the turns run 0, 1, 1, 1. The list must hold at
                // least one entry, or the index would be -1.
                const int turn = qMin(int((*asked)++), int(counts.size()) - 1);
                FakeService::Response response{200, inboxAnswer(kind, counts[turn])};
                // `cutShort` may be shorter than `counts`; turns beyond its end are delivered
                // whole. A mark on the last turn holds for the later requests too, as they repeat
                // that turn.
                if (turn < cutShort.size() && cutShort[turn]) {
                    response.delivery = FakeService::Delivery::CutShort;
                    response.cutAfter = response.body.size() / 2;
                }
                return response;
            });
        }
    }
    // Counts the requests of both inboxes together, so one refresh of the badges adds 2.
    int countRequests() const
    {
        int n = 0;
        for (const auto &request : service.requests())
            n += request.field("action") == "getCount";
        return n;
    }
};

QStringList states(const QString &joined)
{
    // Splitting an empty string would give one empty entry, an inbox with one item instead of
    // none. Empty parts in the middle are kept: "False,,false" gives three states.
    return joined.isEmpty() ? QStringList() : joined.split(',');
}

} // namespace

// A slot whose name ends in _data supplies the rows for the test of the same name, which runs once
// per row with a new Host. No badge, drawer or stack carries over from one row to the next.
class tst_navigation_chrome : public QObject {
    Q_OBJECT
private slots:
    void badgesCountUnreadEntries_data()
    {
        QTest::addColumn<int>("messagesStatus");
        QTest::addColumn<QString>("messages");
        QTest::addColumn<QString>("notifications");
        QTest::addColumn<QString>("blue");
        QTest::addColumn<QString>("amber");
        // The three "false" states make 3 on the blue badge; the single "true" leaves the amber
        // one at 0.
        QTest::newRow("three unread, two read") << 200 << "false,true,false,true,false"
                                                << "true"
                                                << "3"
                                                << "0";
        // Only the exact lowercase "false" is unread: the first list has one of those and the
        // second has two, next to "FALSE".
        QTest::newRow("False and empty count as read") << 200 << "False,,false"
                                                       << "FALSE,false,false"
                                                       << "1"
                                                       << "2";
        QTest::newRow("empty inboxes") << 200 << ""
                                       << ""
                                       << "0"
                                       << "0";
        // The messages list holds an unread entry, but its status of 500 makes the badge show 0
        // while notifications still count 2.
        QTest::newRow("one inbox failing leaves the other") << 500 << "false"
                                                            << "false,false"
                                                            << "0"
                                                            << "2";
    }
    void badgesCountUnreadEntries()
    {
        QFETCH(int, messagesStatus);
        QFETCH(QString, messages);
        QFETCH(QString, notifications);
        QFETCH(QString, blue);
        QFETCH(QString, amber);
        Host host;
        // Stored before the frame opens, because without a token the app bar sends no request.
        waitFor(SessionStore::setUserToken("tok"));
        host.scriptInboxes(states(messages), states(notifications), messagesStatus);
        // Holds the answers back while requests still arrive, which gives the test a stable moment
        // to see the badges before any count is known.
        host.service.hold();
        AppBar *bar = host.open()->appBar();
        // One request for each inbox.
        QVERIFY(host.service.waitForRequests(2));
        QCOMPARE(bar->messagesBadge()->count(), QString("0")); // while the answers are awaited
        QCOMPARE(bar->notificationsBadge()->count(), QString("0"));
        host.service.release();
        QTRY_COMPARE(bar->messagesBadge()->count(), blue);
        QTRY_COMPARE(bar->notificationsBadge()->count(), amber);
        for (const auto &request : host.service.requests())
            QCOMPARE(request.field("action"), QString("getCount"));
        QCOMPARE(bar->messagesBadge()->badgeColor(), Theme::link());
        QCOMPARE(bar->notificationsBadge()->badgeColor(), Theme::warningFill());
    }

    void withoutATokenBothShowZeroAndNothingIsSent()
    {
        Host host;
        // Both inboxes would count 1 if they were asked, so a request sent by mistake could show
        // on the badges as well as in the log.
        host.scriptInboxes({"false"}, {"false"});
        AppBar *bar = host.open()->appBar();
        // A request that must not happen cannot be polled for, so the test gives it time to
        // appear.
        QTest::qWait(100);
        QVERIFY(host.service.requests().isEmpty());
        QCOMPARE(bar->messagesBadge()->count(), QString("0"));
        QCOMPARE(bar->notificationsBadge()->count(), QString("0"));
    }

    void aRefusedConnectionShowsZero()
    {
        ScratchStore store;
        waitFor(SessionStore::setUserToken("tok"));
        ServiceClient refused(refusingServiceUrl());
        // The bar stands alone, without window or frame: building it is enough to start the
        // requests.
        AppBar bar(&refused);
        // Set before the event loop runs, hence before the failure can come in. No count has
        // succeeded yet, so there is no good answer to keep and the badge falls back to 0.
        bar.messagesBadge()->setCount("9"); // so that the failure must set it back
        QTest::qWait(200);
        QCOMPARE(bar.messagesBadge()->count(), QString("0"));
        QCOMPARE(bar.notificationsBadge()->count(), QString("0"));
    }

    // Each new host asks again; a resize only lays the screen out anew.
    void countsAreFetchedPerHostAndNotOnResize()
    {
        Host host;
        waitFor(SessionStore::setUserToken("tok"));
        host.scriptInboxes({"false"}, {});
        MainScreenFrame *first = host.open("bill");
        QVERIFY(host.service.waitForRequests(2));
        QTRY_COMPARE(first->appBar()->messagesBadge()->count(), QString("1"));
        // Two separate sizes with time between them, so that each resize is laid out and any extra
        // request would reach the service before the check.
        host.window.resize(1000, 800);
        QTest::qWait(50);
        host.window.resize(900, 700);
        QTest::qWait(150);
        QCOMPARE(host.service.requests().size(), 2);
        QCOMPARE(first->appBar()->height(), AppBar::preferredHeight);

        // The button pushes another main screen, whose own app bar asks for its two counts: 2 + 2
        // = 4.
        QTest::mouseClick(first->bottomBar()->button("pay"), Qt::LeftButton);
        QVERIFY(host.service.waitForRequests(4));
    }

    void inboxButtonsOpenTheirCardInAPopupRoute_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("messages") << "message";
        QTest::newRow("notifications") << "notification";
    }
    void inboxButtonsOpenTheirCardInAPopupRoute()
    {
        QFETCH(QString, kind);
        Host host;
        AppBar *bar = host.open()->appBar();
        QTest::mouseClick(kind == "message" ? bar->messagesBadge() : bar->notificationsBadge(), Qt::LeftButton);
        // The popup is a route on the navigator, so it is found on top of the stack and leaves the
        // way a page does.
        auto *route = qobject_cast<PopupCardRoute *>(host.navigator()->top());
        QVERIFY(route);
        auto *card = qobject_cast<NotificationCard *>(route->card());
        QVERIFY(card);
        QCOMPARE(card->kind(), kind);
        QVERIFY(!route->heroSource()); // nothing on a main screen carries the tag: no flight
        const QRect place = card->geometry();
        // The card takes 90% of the route's width and 70% of its height, rounded to whole pixels.
        QCOMPARE(place.width(), qRound(route->width() * 0.9));
        QCOMPARE(place.height(), qRound(route->height() * 0.7));
        // Allows for the rounding of centres to whole pixels, about one on each axis.
        QVERIFY((place.center() - route->rect().center()).manhattanLength() <= 2);
        QVERIFY(host.navigator()->escape());
        QTRY_COMPARE(host.topClass(), QString("MainScreenFrame"));
    }

    // What the user read in the popup is no longer unread: however the popup closes, both counts
    // are asked for again and the badges show the new answer.
    void badgesAreFetchedAgainWhenTheInboxCloses_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("how");
        QTest::newRow("messages, close button") << "message"
                                                << "button";
        QTest::newRow("notifications, Escape") << "notification"
                                               << "escape";
        QTest::newRow("notifications, back action") << "notification"
                                                    << "back";
        QTest::newRow("messages, tap beside the card") << "message"
                                                       << "barrier";
    }
    void badgesAreFetchedAgainWhenTheInboxCloses()
    {
        QFETCH(QString, kind);
        QFETCH(QString, how);
        Host host;
        waitFor(SessionStore::setUserToken("tok"));
        // Three unread at first, then one for every later count, so the change from 3 to 1 can
        // only come from a second request.
        host.scriptChangingCounts({{"false", "false", "false"}, {"true", "false", "true"}});
        AppBar *bar = host.open()->appBar();
        QTRY_COMPARE(bar->messagesBadge()->count(), QString("3"));
        QTRY_COMPARE(bar->notificationsBadge()->count(), QString("3"));

        QTest::mouseClick(kind == "message" ? bar->messagesBadge() : bar->notificationsBadge(), Qt::LeftButton);
        auto *route = qobject_cast<PopupCardRoute *>(host.navigator()->top());
        QVERIFY(route);
        auto *card = qobject_cast<NotificationCard *>(route->card());
        // The list answers with two entries whatever the counts say. Waiting for them makes sure
        // that the list request is done before the requests are counted.
        QTRY_COMPARE(card->findChildren<QWidget *>("inboxEntry").size(), 2);
        QCOMPARE(host.countRequests(), 2); // opening asks for nothing but the list
        saveShot(&host.window, "inbox_popup_" + kind);

        // Each branch closes the popup by another path. The tap at (3, 3) lands beside the card,
        // which leaves 5% of the width free on either side.
        if (how == "button")
            QTest::mouseClick(card->closeButton(), Qt::LeftButton);
        else if (how == "escape")
            QTest::keyClick(&host.window, Qt::Key_Escape);
        else if (how == "back")
            QVERIFY(host.navigator()->back());
        else
            QTest::mouseClick(route, Qt::LeftButton, {}, QPoint(3, 3));
        QTRY_COMPARE(host.topClass(), QString("MainScreenFrame"));
        QTRY_COMPARE(bar->messagesBadge()->count(), QString("1"));
        QTRY_COMPARE(bar->notificationsBadge()->count(), QString("1"));
        // Two counts when the frame opened and two after the popup closed.
        QCOMPARE(host.countRequests(), 4);
        QCOMPARE(bar->messagesBadge()->accessibleDescription(), QString("1 unread"));

        // Only the popup's closing asks: another route coming and going on top of it does not.
        auto *other = new QLabel("other page");
        host.navigator()->push(other);
        QVERIFY(host.navigator()->back());
        QCOMPARE(host.countRequests(), 4);
    }

    // A later count that fails leaves the last one shown; an answer overtaken by a later round
    // is dropped, so the badge never goes back to a count from before the last reading.
    void laterCountsKeepTheLastGoodAnswer()
    {
        Host host;
        waitFor(SessionStore::setUserToken("tok"));
        // In the order of answering, the turns give 2, 1 and 4 unread, and from the fourth on an
        // answer that breaks off.
        host.scriptChangingCounts({{"false", "false"}, {"false"}, {"false", "false", "false", "false"}, {}},
                                  {false, false, false, true});
        // Finished replies are counted on the client's side, failed ones included, so the test can
        // tell when an answer has arrived and not merely been sent.
        QSignalSpy replies(host.client.transport()->manager(), &QNetworkAccessManager::finished);
        AppBar *bar = host.open()->appBar();
        QTRY_COMPARE(bar->messagesBadge()->count(), QString("2"));
        QTRY_COMPARE(bar->notificationsBadge()->count(), QString("2"));
        // One round: opening sends a list request, and closing asks for both counts again.
        const auto openAndClose = [&] {
            QTest::mouseClick(bar->messagesBadge(), Qt::LeftButton);
            QVERIFY(qobject_cast<PopupCardRoute *>(host.navigator()->top()));
            QVERIFY(host.navigator()->escape());
        };
        // Waits until the service has received this many requests in total and the client has
        // finished as many replies. Without it, a check that a badge has not changed could pass
        // before the late answer arrives.
        const auto settle = [&](int requests) {
            QVERIFY(host.service.waitForRequests(requests));
            QTRY_COMPARE(replies.count(), requests);
            for (int i = 0; i < 5; ++i) // the answers' listeners take their turns in the event loop
                QCoreApplication::processEvents();
        };

        // Two rounds held back, then answered newest first: the newest round gets one unread,
        // the older one, coming in last, four.
        host.service.hold();
        openAndClose();
        // Waits for the first round's two counts before starting the second, so that the order of
        // the rounds is fixed: 2 + 2 = 4, then 6.
        QTRY_COMPARE(host.countRequests(), 4);
        openAndClose();
        QTRY_COMPARE(host.countRequests(), 6);
        host.service.releaseNewestFirst();
        settle(8); // 2 counts at the start, then twice a list and 2 counts
        // The newest round, answered first, brought 1. The older round's 4 came in last and must
        // not replace it.
        QCOMPARE(bar->messagesBadge()->count(), QString("1"));
        QCOMPARE(bar->notificationsBadge()->count(), QString("1"));

        // The next answers break off: the badges keep what they show.
        openAndClose();
        // 8 so far, plus one list and two counts; the two broken replies are among the 11.
        settle(11);
        // Four rounds of two counts, which proves that the last round did ask and that its failure
        // was what left the badges alone.
        QCOMPARE(host.countRequests(), 8);
        QCOMPARE(bar->messagesBadge()->count(), QString("1"));
        QCOMPARE(bar->notificationsBadge()->count(), QString("1"));
    }

    void drawerShowsTheStoredEmail()
    {
        Host host;
        NavigationDrawer *drawer = host.openDrawer(host.open());
        QVERIFY(drawer);
        // No address has been stored yet, so the label is empty.
        QCOMPARE(drawer->emailLabel()->text(), QString(""));
        QVERIFY(drawer->isAncestorOf(QApplication::focusWidget())); // the keyboard goes into the drawer
        QVERIFY(host.navigator()->escape());                        // Escape closes the drawer, never the screen
        // Waits until the old drawer is gone: openDrawer looks it up by type and could otherwise
        // find the one that is closing.
        QTRY_VERIFY(!host.navigator()->findChild<NavigationDrawer *>());

        // Stored after the frame was built, so the drawer has to read the address when it opens.
        waitFor(SessionStore::setUserEmail("ann@example.test"));
        drawer = host.openDrawer(qobject_cast<MainScreenFrame *>(host.navigator()->top()));
        QCOMPARE(drawer->emailLabel()->text(), QString("ann@example.test"));
        // The header takes a fixed band; the entries fill the rest of the window's height.
        auto *sheet = qobject_cast<SideSheet *>(drawer->parentWidget());
        QCOMPARE(drawer->height(), host.navigator()->height());
        // The last entry ends within 60 pixels of the drawer's lower edge, so no large gap is left
        // beneath the entries.
        QVERIFY(drawer->entry("Logout")->geometry().bottom() > drawer->height() - 60);
        // Five pixels from the sheet's right edge lies beyond the drawer itself, where a click
        // closes it.
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(sheet->width() - 5, 100)); // the barrier
        QTRY_VERIFY(!host.navigator()->findChild<NavigationDrawer *>());
        // Opening and closing the drawer twice leaves the screen beneath it as the one route.
        QCOMPARE(host.navigator()->depth(), 1);
    }

    // A long address ends in an ellipsis within the drawer's width; the whole of it stays the
    // label's text and its tooltip.
    void aLongEmailIsCutWithASign()
    {
        Host host;
        const QString email = "maximilian.alexander.featherstonehaugh-worthington@accounts.example-utilities.test";
        waitFor(SessionStore::setUserEmail(email));
        NavigationDrawer *drawer = host.openDrawer(host.open());
        QVERIFY(drawer);
        auto *label = qobject_cast<ElidedLabel *>(drawer->emailLabel());
        QVERIFY(label);
        QCOMPARE(label->text(), email);
        // Plain text, so that characters in an address cannot be taken for markup.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(label->isElided());
        QVERIFY(label->shownText().endsWith(QChar(0x2026)));
        // An ellipsis alone would pass the check above; a useful part of the address has to remain
        // in front of it.
        QVERIFY(label->shownText().size() > 10);
        QCOMPARE(label->toolTip(), plainToolTip(email));
        // Checks the drawer against the window and the label against the drawer, so the long text
        // widens neither.
        QVERIFY(drawer->geometry().right() < host.navigator()->width());
        QVERIFY(label->geometry().right() <= drawer->width());
        saveShot(&host.window, "drawer_long_email");
    }

    void drawerEntriesCloseTheDrawerThenPush_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("keepsBeneath");
        QTest::newRow("Manage Profile") << "Manage Profile"
                                        << "ManageProfile" << true;
        QTest::newRow("FAQs") << "FAQs"
                              << "Faqs" << true;
        QTest::newRow("How it Works") << "How it Works"
                                      << "HowItWorks" << true;
        QTest::newRow("Support") << "Support"
                                 << "Support" << true;
        QTest::newRow("Settings") << "Settings"
                                  << "SettingsPage" << true;
        // Logging out leaves nothing signed-in beneath it to go back to.
        QTest::newRow("Logout") << "Logout"
                                << "LogOutSplash" << false;
    }
    void drawerEntriesCloseTheDrawerThenPush()
    {
        QFETCH(QString, entry);
        QFETCH(QString, screen);
        QFETCH(bool, keepsBeneath);
        Host host;
        MainScreenFrame *scaffold = host.open();
        NavigationDrawer *drawer = host.openDrawer(scaffold);
        // Turns null by itself once the sheet is deleted, so it can be tested after the click
        // without touching a dead widget.
        QPointer<QWidget> sheet = drawer->parentWidget();
        QAbstractButton *button = drawer->entry(entry);
        QVERIFY(button);
        QCOMPARE(button->accessibleName(), entry);
        QTest::mouseClick(button, Qt::LeftButton);
        // Right after the click the sheet may still exist, waiting for deletion, but it must no
        // longer be visible over the new screen.
        QVERIFY(!sheet || !sheet->isVisible());
        QCOMPARE(host.topClass(), screen);
        if (keepsBeneath) {
            QCOMPARE(host.navigator()->depth(), 2);
            QCOMPARE(host.navigator()->routes().first(), scaffold); // pushed over, not replaced
        } else {
            // The splash is the single route left, so there is no screen to go back to.
            QCOMPARE(host.navigator()->depth(), 1);
        }
        // The deletion happens later in the event loop, hence the polling.
        QTRY_VERIFY(sheet.isNull());
    }

    void bottomBarMarksTheCurrentScreenAndAlwaysPushesAFreshOne_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("screen");
        QTest::newRow("pay") << "pay"
                             << "Payments"
                             << "Payments";
        QTest::newRow("wallet") << "wallet"
                                << "Orvo Wallet"
                                << "OrvoWallet";
        QTest::newRow("bill") << "bill"
                              << "Bill Profile"
                              << "BillsProfile";
        QTest::newRow("calendar") << "calendar"
                                  << "Calendar"
                                  << "CalendarBills";
    }
    void bottomBarMarksTheCurrentScreenAndAlwaysPushesAFreshOne()
    {
        QFETCH(QString, key);
        QFETCH(QString, toolTip);
        QFETCH(QString, screen);
        Host host;
        BottomBar *bar = host.open(key)->bottomBar();
        // Checks all four buttons, so that exactly the one for the given key is marked.
        for (const QString other : {"pay", "wallet", "bill", "calendar"})
            QCOMPARE(bar->button(other)->property("current").toBool(), other == key);
        QAbstractButton *button = bar->button(key);
        QCOMPARE(button->toolTip(), toolTip);
        QCOMPARE(button->accessibleName(), toolTip);
        // The button of the current screen stays usable, because pressing it is meant to push
        // another copy.
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(host.topClass(), screen);
        QWidget *first = host.navigator()->top();
        // The opened frame plus the pushed screen.
        QCOMPARE(host.navigator()->depth(), 2);
        // The same button once more (on a frame of that screen) stacks another copy.
        QTest::mouseClick(bar->button(key), Qt::LeftButton);
        QCOMPARE(host.navigator()->depth(), 3);
        // A second widget of the same class, not the first one brought forward again.
        QVERIFY(host.navigator()->top() != first);
        QCOMPARE(host.topClass(), screen);
    }

    // Main screens reached through the bottom bar are rebuilt when the user comes back to one that
    // lay deep in the stack, so a long walk does not keep every screen it passed.
    void screensLeftFarBehindAreBuiltAgainOnTheWayBack()
    {
        Host host;
        host.open("calendar");
        // Watches the Payments widget without owning it, so its deletion during the walk shows as
        // null.
        QPointer<QWidget> payments;
        for (const QString key : {"pay", "wallet", "bill", "calendar"}) {
            // The first screen is a bare frame, while the ones pushed later contain their frame as
            // a child; both cases are handled here.
            QWidget *top = host.navigator()->top();
            auto *scaffold = qobject_cast<MainScreenFrame *>(top) ? qobject_cast<MainScreenFrame *>(top)
                                                                  : top->findChild<MainScreenFrame *>();
            QVERIFY(scaffold);
            QTest::mouseClick(scaffold->bottomBar()->button(key), Qt::LeftButton);
            if (key == "pay")
                payments = host.navigator()->top();
        }
        // The widget has been freed although its route remains: the depth is still 5, the opened
        // frame and four pushes.
        QTRY_VERIFY(payments.isNull());
        QCOMPARE(host.navigator()->depth(), 5);
        // Takes calendar, bill and wallet off the stack, from depth 5 to 2, which brings the freed
        // Payments screen back to the top.
        for (int i = 0; i < 3; ++i)
            QVERIFY(host.navigator()->back());
        QCOMPARE(host.topClass(), QString("Payments"));
        // The screen built again must also be shown, not merely be in its place on the stack.
        QVERIFY(host.navigator()->top()->isVisible());
    }

    // The drawer's entries and the bottom bar's tooltips are tables of English words, translated
    // where each is shown: in Spanish not one of them is left in English.
    void theDrawerAndTheBottomBarSpeakTheLanguageInUse()
    {
        // Switched before the window and its screens are built, so their texts are made in Spanish
        // from the start.
        useLanguage(Language::Spanish);
        // A failing check returns early, and the guard restores English even then, so later tests
        // see the texts they expect. Declared before the host, it runs after the host is gone.
        const auto backToEnglish = qScopeGuard([] { useLanguage(Language::English); });
        Host host;
        MainScreenFrame *scaffold = host.open();
        NavigationDrawer *drawer = host.openDrawer(scaffold);
        QVERIFY(drawer);
        for (const QString entry : {"Administrar perfil", "Preguntas frecuentes", "Cómo funciona", "Soporte",
                                    "Configuración", "Cerrar sesión"}) {
            // Entries are looked up by the text they show, so a label left in English gives null
            // here.
            QAbstractButton *button = drawer->entry(entry);
            QVERIFY2(button, qPrintable(entry));
            QCOMPARE(button->accessibleName(), entry);
        }
        // The wallet's tooltip reads the same in both languages; the other three differ.
        const QList<std::pair<QString, QString>> toolTips{
            {"pay", "Pagos"}, {"wallet", "Orvo Wallet"}, {"bill", "Perfil de facturas"}, {"calendar", "Calendario"}};
        for (const auto &[key, toolTip] : toolTips) {
            QCOMPARE(scaffold->bottomBar()->button(key)->toolTip(), toolTip);
            QCOMPARE(scaffold->bottomBar()->button(key)->accessibleName(), toolTip);
        }
    }

    void everyControlIsNamedAndReachedWithTab()
    {
        Host host;
        MainScreenFrame *scaffold = host.open("pay");
        QCOMPARE(scaffold->appBar()->menuButton()->accessibleName(), QString("Open navigation menu"));
        QCOMPARE(scaffold->appBar()->messagesBadge()->accessibleName(), QString("Messages"));
        QCOMPARE(scaffold->appBar()->notificationsBadge()->accessibleName(), QString("Notifications"));
        QSet<QWidget *> reached;
        // Notes the widget in focus and then sends Tab to it, twelve times. The set ignores
        // repeats, so it does no harm if the focus comes round to a widget again.
        for (int i = 0; i < 12; ++i) {
            reached.insert(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QVERIFY(reached.contains(scaffold->appBar()->menuButton()));
        QVERIFY(reached.contains(scaffold->appBar()->notificationsBadge()));
        // A bottom bar button in the set shows that the Tab order leads from the app bar through
        // the body to the other end of the frame.
        QVERIFY(reached.contains(scaffold->bottomBar()->button("calendar")));
    }
};

// Supplies main() with an application object and runs the slots. The include below is needed
// because the test class is declared in this source file and not in a header.
QTEST_MAIN(tst_navigation_chrome)
#include "tst_navigation_chrome.moc"

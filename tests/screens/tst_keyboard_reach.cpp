/*
 * Walks through a screen with the Tab key and checks what a keyboard user meets at each stop. A
 * table row supplies a function that makes the screen; the test pushes it into a real window fed
 * by a fake service, waits for it to settle, collects the stops, and then checks them one by one.
 * Collecting comes first because the checks move the focus themselves and would disturb the walk.
 */
#include "accounts/login_page.h"
#include "accounts/manage_profile.h"
#include "accounts/register_page.h"
#include "biller_fixtures.h"
#include "billers/add_billers.h"
#include "billers/bills_profile.h"
#include "calendar/calendar_bills.h"
#include "core/app_settings.h"
#include "core/service_client.h"
#include "fake_service.h"
#include "payments/make_payment.h"
#include "payments/orvo_wallet.h"
#include "payments/payments.h"
#include "platform/main_window.h"
#include "screen_harness.h"
#include "test_support.h"
#include "toolkit/navigator.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QTest>

#include <functional>

// Every screen a user reaches with Tab alone: each stop is a control on show, with a name a screen
// reader can say, and it looks different while it has the focus (a visible focus ring).
namespace {

using ScreenMaker = std::function<QWidget *(ServiceClient *)>;

struct Window {
    ScratchStore store;
    FakeService service;
    ServiceClient client{service.baseUrl()};
    MainWindow window{AppSettings::current()};

    Window()
    {
        // The token is stored and the answers are set before a screen exists, so its first fetches
        // already find them.
        waitFor(UserSimplePreferences::setUserToken(QStringLiteral("tok")));
        service.on("GET", "/orvo-api/bill-profile/", 200,
                   jsonBody(QJsonArray{profileEntry(1, "Metro Power", "2026-12-20", "no_media", "1234567890")}));
        service.on("GET", "/orvo-api/get-orvo-wallet-balance/", 200, R"({"wallet_balance": "12.50"})");
        window.present();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

QImage pictureOf(QWidget *widget)
{
    return widget->grab().toImage();
}

} // namespace

// Lets a std::function travel through the test table as a column type. The macro has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(ScreenMaker)

class tst_keyboard_reach : public QObject {
    Q_OBJECT
private slots:
    void everyTabStopIsShownNamedAndRinged_data()
    {
        // The rows hold functions and not screens, because the client a screen needs exists only
        // once the test has built its Window.
        QTest::addColumn<ScreenMaker>("make");
        QTest::newRow("sign-in") << ScreenMaker([](ServiceClient *c) { return new LoginPage(c); });
        QTest::newRow("registration") << ScreenMaker([](ServiceClient *c) { return new RegisterPage(c); });
        QTest::newRow("payments") << ScreenMaker([](ServiceClient *c) { return new Payments(c); });
        QTest::newRow("wallet") << ScreenMaker([](ServiceClient *c) { return new OrvoWallet(c); });
        QTest::newRow("bill profile") << ScreenMaker([](ServiceClient *c) { return new BillsProfile(c); });
        QTest::newRow("calendar") << ScreenMaker([](ServiceClient *c) { return new CalendarBills(c); });
        QTest::newRow("catalogue") << ScreenMaker([](ServiceClient *c) { return new AddBillers(c); });
        QTest::newRow("profile") << ScreenMaker([](ServiceClient *c) { return new ManageProfile(c); });
        QTest::newRow("make payment") << ScreenMaker([](ServiceClient *c) {
            return new MakePayment(c, "Metro Power", 1, "no_media", "Utilities", "1234567890");
        });
    }

    void everyTabStopIsShownNamedAndRinged()
    {
        QFETCH(ScreenMaker, make);
        Window w;
        QWidget *screen = make(&w.client);
        w.window.navigator()->push(screen);
        // Let the screen's first fetches settle, so the stops are the ones a user meets.
        QTRY_VERIFY(screenSettled(screen));

        QWidget *first = QApplication::focusWidget();
        QVERIFY(first);
        QList<QWidget *> stops;
        QWidget *current = first;
        // The walk ends when Tab returns to the first stop. A circle that leaves the first one out
        // ends at the repeated stop, and 80 is the upper bound.
        do {
            if (stops.contains(current))
                break;
            stops << current;
            QTest::keyClick(current, Qt::Key_Tab);
            current = QApplication::focusWidget();
            QVERIFY(current);
        } while (current != first && stops.size() < 80);

        // A screen that traps the focus in one control ends the walk after a single stop and fails
        // here.
        QVERIFY(stops.size() > 1);
        for (QWidget *stop : stops) {
            const QString what = QString::fromLatin1(stop->metaObject()->className()) + " " + stop->objectName();
            // isVisible() stays true for a widget clipped away by its parent, so the visible
            // region is checked as well.
            QVERIFY2(stop->isVisible() && !stop->visibleRegion().isEmpty(), qPrintable("hidden stop: " + what));
            QVERIFY2(!accessibleText(stop, QAccessible::Name).trimmed().isEmpty(),
                     qPrintable("nameless stop: " + what));
            // The Tab reason matters, as a style may draw its ring for keyboard focus only.
            stop->setFocus(Qt::TabFocusReason);
            const QImage focused = pictureOf(stop);
            w.window.setFocus(Qt::OtherFocusReason);
            // Covers a stop that still has the focus, so that the second picture is taken without
            // it.
            stop->clearFocus();
            const QImage unfocused = pictureOf(stop);
            QVERIFY2(focused != unfocused, qPrintable("no focus ring: " + what));
        }
    }
};

QTEST_MAIN(tst_keyboard_reach)
#include "tst_keyboard_reach.moc"

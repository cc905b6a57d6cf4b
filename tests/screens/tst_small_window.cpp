/*
 * Shows each main screen in a real window, against a fake service with sound answers, and shrinks
 * the window below its usual size. After each resize it walks the screen's widgets and compares
 * the room they have with the least their layouts ask for. A screen passes when no visible widget
 * falls short, which it can manage only by scrolling.
 */
#include "biller_fixtures.h"
#include "billers/bills_profile.h"
#include "calendar/calendar_bills.h"
#include "core/app_settings.h"
#include "core/service_client.h"
#include "fake_service.h"
#include "payments/orvo_wallet.h"
#include "payments/payments.h"
#include "platform/main_window.h"
#include "screen_harness.h"
#include "test_support.h"
#include "toolkit/navigator.h"

#include <QLayout>
#include <QTest>

#include <functional>

// A window shorter than a main screen's content: the screen scrolls instead of squeezing its
// parts below the room they need (where they would overlap or be cut off).
namespace {

using ScreenMaker = std::function<QWidget *(ServiceClient *)>;

// A history of `count` payments alike in all but the id, which runs from "tx-0"; 3 gives "tx-0" to
// "tx-2", and 0 an empty list.
QByteArray payments(int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{"biller", "Metro Power"},
                                {"paid_amount", "10.00"},
                                {"date_paid", "2026-11-02"},
                                {"transaction_id", QString("tx-%1").arg(i)}});
    return jsonBody(QJsonObject{{"payment_history", list}});
}

// Widgets whose layout needs more height (or width) than they were given.
QStringList squeezed(QWidget *screen)
{
    QStringList found;
    for (QWidget *widget : screen->findChildren<QWidget *>()) {
        // Hidden widgets may never have been laid out, and one without a layout states no need to
        // compare with.
        if (!widget->isVisible() || !widget->layout())
            continue;
        const QSize needed = widget->layout()->minimumSize();
        // Falling short in one direction is enough. A widget of 300x40 whose layout needs 280x52
        // is listed as "300x40 < 280x52".
        if (widget->height() < needed.height() || widget->width() < needed.width())
            found << QStringLiteral("%1 %2: %3x%4 < %5x%6")
                         .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName())
                         .arg(widget->width())
                         .arg(widget->height())
                         .arg(needed.width())
                         .arg(needed.height());
    }
    return found;
}

} // namespace

// Lets QtTest carry the maker in a QVariant, as a table column has to.
Q_DECLARE_METATYPE(ScreenMaker)

class tst_small_window : public QObject {
    Q_OBJECT
private slots:
    void mainScreensScrollInASmallWindow_data()
    {
        QTest::addColumn<ScreenMaker>("make");
        // The rows hold makers and not screens, because the client a screen needs exists only once
        // the test body runs.
        QTest::newRow("payments") << ScreenMaker([](ServiceClient *c) { return new Payments(c); });
        QTest::newRow("wallet") << ScreenMaker([](ServiceClient *c) { return new OrvoWallet(c); });
        QTest::newRow("bill profile") << ScreenMaker([](ServiceClient *c) { return new BillsProfile(c); });
        QTest::newRow("calendar") << ScreenMaker([](ServiceClient *c) { return new CalendarBills(c); });
    }
    void mainScreensScrollInASmallWindow()
    {
        QFETCH(ScreenMaker, make);
        ScratchStore store;
        FakeService service;
        // Declared before the window, so it outlives the window and the screens in it, which are
        // given its address.
        ServiceClient client{service.baseUrl()};
        // The token is stored before any screen is made, so the first requests already find a
        // signed-in user.
        waitFor(SessionStore::setUserToken(QStringLiteral("tok")));
        service.on("GET", "/orvo-api/bill-profile/", 200,
                   jsonBody(QJsonArray{profileEntry(1, "Metro Power", "2026-12-20", "no_media", "1234567890")}));
        service.on("GET", "/orvo-api/get-orvo-wallet-balance/", 200, R"({"wallet_balance": "12.50"})");
        service.on("GET", "/orvo-api/get-payment-history/", 200, payments(3));
        service.on("GET", "/orvo-api/get-biller-calendar/", 200,
                   R"([{"due_date":"2026-12-20","bill_name":[{"name":"Metro Power"}]}])");
        AppSettings small = AppSettings::current();
        small.windowSize = QSize(520, 360); // as set for a small screen
        MainWindow window{small};
        window.present();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget *screen = make(&client);
        window.navigator()->push(screen);
        // Measured only once the answers are in, since the rows they add are what takes up the
        // height.
        QTRY_VERIFY(screenSettled(screen));
        // The first size is short but wide, the second small both ways.
        for (const QSize size : {QSize(855, 420), QSize(520, 360)}) {
            window.resize(size);
            QTRY_COMPARE(window.size(), size);
            // Layouts catch up with a resize over several events, so the check is repeated; on
            // failure the message lists the widgets that are too small.
            QTRY_VERIFY2(squeezed(screen).isEmpty(), qPrintable(squeezed(screen).join(QLatin1Char('\n'))));
            // Spaces in a tag become underscores, as in "small_window_bill_profile_420".
            saveShot(
                &window,
                QStringLiteral("small_window_%1_%2").arg(QTest::currentDataTag()).arg(size.height()).replace(' ', '_'));
        }
    }
};

QTEST_MAIN(tst_small_window)
#include "tst_small_window.moc"

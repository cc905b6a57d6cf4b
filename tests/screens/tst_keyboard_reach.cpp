/*
 * Drives real screens with synthetic Tab presses and grabbed pictures, so the keyboard path is
 * checked as it is drawn. A test row carries a function that makes a screen or finds a control,
 * because neither can exist before the test body has built its Window and client. The body pushes
 * the screen on the window's navigator, waits until it has settled, and only then moves the focus.
 * Two tests walk one round of Tab stops; the third measures the focus mark's contrast pixel by
 * pixel. Rows may switch the colour scheme, which is put back to light after each one.
 */
#include "accounts/login_page.h"
#include "accounts/manage_profile.h"
#include "accounts/register_page.h"
#include "biller_fixtures.h"
#include "billers/add_billers.h"
#include "billers/bills_profile.h"
#include "calendar/calendar_bills.h"
#include "colour_contrast.h"
#include "core/app_settings.h"
#include "core/service_client.h"
#include "fake_service.h"
#include "payments/make_payment.h"
#include "payments/orvo_wallet.h"
#include "payments/payments.h"
#include "platform/main_window.h"
#include "screen_harness.h"
#include "shell/app_bar.h"
#include "shell/bottom_bar.h"
#include "shell/main_screen_frame.h"
#include "test_support.h"
#include "toolkit/app_style.h"
#include "toolkit/navigator.h"
#include "toolkit/theme.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <functional>

// Every screen a user reaches with Tab alone: each stop is a control on show, with a name a screen
// reader can say, and it looks different while it has the focus (a visible focus ring).
namespace {

using ScreenMaker = std::function<QWidget *(ServiceClient *)>;

// The order of the members matters: the client's address is read from the service, so the service
// is declared first. Destruction runs backwards, so the window goes while the client and the store
// still exist.
struct Window {
    ScratchStore store;
    FakeService service;
    ServiceClient client{service.baseUrl()};
    MainWindow window{AppSettings::current()};

    Window()
    {
        waitFor(SessionStore::setUserToken(QStringLiteral("tok")));
        service.on("GET", "/orvo-api/bill-profile/", 200,
                   jsonBody(QJsonArray{profileEntry(1, "Metro Power", "2026-12-20", "no_media", "1234567890")}));
        service.on("GET", "/orvo-api/get-orvo-wallet-balance/", 200, R"({"wallet_balance": "12.50"})");
        // The calendar entry and the payment carry the date of the run, so they fall in the
        // current month on whatever day the test runs.
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        service.on("GET", "/orvo-api/get-biller-calendar/", 200,
                   jsonBody(QJsonArray{QJsonObject{{"due_date", today},
                                                   {"bill_name", QJsonArray{QJsonObject{{"name", "Metro Power"}}}}}}));
        service.on("GET", "/orvo-api/get-payment-history/", 200,
                   jsonBody(QJsonObject{{"payment_history", QJsonArray{QJsonObject{{"date_paid", today},
                                                                                   {"paid_amount", "10.50"},
                                                                                   {"biller", "Metro Power"},
                                                                                   {"transaction_id", "ch_a"}}}}}));
        // The window is on show before a screen is pushed, since the visibility checks and the
        // focus depend on it.
        window.present();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

// Renders the widget with its children into an image, whatever window lies over it on the desktop.
// Two such images can be compared pixel for pixel.
QImage pictureOf(QWidget *widget)
{
    return widget->grab().toImage();
}

// The controls that Tab reaches, one round from the one with the focus.
QList<QWidget *> tabStops()
{
    // The walk ends when nothing has the focus, when a control comes round again, or at 80 stops,
    // which bounds a round that never closes. With the focus on A and Tab leading to B, C and A
    // again, the list is A, B, C. With no focus at the start it is empty, so callers check what
    // they got.
    QList<QWidget *> stops;
    QWidget *current = QApplication::focusWidget();
    while (current && !stops.contains(current) && stops.size() < 80) {
        stops << current;
        QTest::keyClick(current, Qt::Key_Tab);
        current = QApplication::focusWidget();
    }
    return stops;
}

QString named(QWidget *widget)
{
    return QString::fromLatin1(widget->metaObject()->className()) + " " + widget->objectName();
}

using ControlFinder = std::function<QWidget *(QWidget *screen)>;

// Gives null when the screen has no frame, so a caller can ask again until there is a button.
QWidget *bottomBarButton(QWidget *screen, const QString &key)
{
    auto *scaffold = screen->findChild<MainScreenFrame *>();
    return scaffold ? scaffold->bottomBar()->button(key) : nullptr;
}

// The focus mark met on a line walked into a picture from `from`, a pixel at a time: the contrast
// of the focus ring's colour with the pixel just before the mark and the one just after it.
struct MarkSides {
    // While this is false the two ratios are only the zeros they start with, so it is tested
    // before them.
    bool found = false;
    double outside = 0;
    double inside = 0;
};

// Steps to the first ring pixel, keeps the one before it, goes on to the last ring pixel and takes
// the one after. On a row white, white, ring, ring, teal, walked from x = 0, the mark is met at 2
// and ends at 3; `outside` compares the ring with pixel 1, `inside` with pixel 4.
MarkSides focusMarkSides(const QImage &picture, QPoint from, QPoint step)
{
    const QColor ring = Theme::focusRing();
    // Each channel may differ by up to 8: a ring value of 100 accepts 92 to 108. A pixel blended
    // further than that counts as surroundings.
    const auto isRing = [&](QPoint at) {
        const QColor c = picture.pixelColor(at);
        return qAbs(c.red() - ring.red()) <= 8 && qAbs(c.green() - ring.green()) <= 8
               && qAbs(c.blue() - ring.blue()) <= 8;
    };
    QPoint at = from;
    while (picture.rect().contains(at) && !isRing(at))
        at += step;
    // A walk that starts on the ring has no pixel before it to compare, and one that leaves the
    // picture has met no mark.
    if (at == from || !picture.rect().contains(at))
        return {};
    const QColor before = picture.pixelColor(at - step);
    while (picture.rect().contains(at + step) && isRing(at + step))
        at += step;
    // A mark that runs to the edge of the picture has no pixel after it, so it counts as not
    // found.
    if (!picture.rect().contains(at + step))
        return {};
    return {true, contrastRatio(ring, before), contrastRatio(ring, picture.pixelColor(at + step))};
}

} // namespace

// Lets QTest carry these function types in its data columns and QFETCH them. The macro specialises
// a Qt template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(ScreenMaker)
Q_DECLARE_METATYPE(ControlFinder)

class tst_keyboard_reach : public QObject {
    Q_OBJECT
private slots:
    // QTest runs this after every row, failed ones too; without it a dark row would leave its
    // scheme to the next.
    void cleanup() { applyColourScheme(Theme::Scheme::Light); }

    void everyTabStopIsShownNamedAndRinged_data()
    {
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
        // Each row gets its own window, store and service, so no focus or stored state carries
        // over from the row before.
        Window w;
        QWidget *screen = make(&w.client);
        w.window.navigator()->push(screen);
        // Let the screen's first fetches settle, so the stops are the ones a user meets.
        QTRY_VERIFY(screenSettled(screen));

        const QList<QWidget *> stops = tabStops();
        // An empty list would let the loop below pass with nothing checked, and a single stop
        // would mean that Tab leads nowhere.
        QVERIFY(stops.size() > 1);
        for (QWidget *stop : stops) {
            const QString what = named(stop);
            // isVisible() stays true for a control its parents clip away entirely, for instance
            // one scrolled out of view; the empty visible region catches that case.
            QVERIFY2(stop->isVisible() && !stop->visibleRegion().isEmpty(), qPrintable("hidden stop: " + what));
            QVERIFY2(!accessibleText(stop, QAccessible::Name).trimmed().isEmpty(),
                     qPrintable("nameless stop: " + what));
            // The focus is given as Tab gives it, since a control may draw its mark for keyboard
            // focus only.
            stop->setFocus(Qt::TabFocusReason);
            const QImage focused = pictureOf(stop);
            // The focus moves to the window, and clearFocus() covers a stop that still holds it.
            // Without this both pictures would show the focused state and every stop would fail.
            w.window.setFocus(Qt::OtherFocusReason);
            stop->clearFocus();
            const QImage unfocused = pictureOf(stop);
            // One differing pixel is enough here; how well the mark can be seen is measured in
            // focusMarkShowsAgainstItsSurroundings.
            QVERIFY2(focused != unfocused, qPrintable("no focus ring: " + what));
        }
    }

    // On a main screen Tab goes from the app bar through the page's own controls, those built once
    // its answer came included, and only then to the bottom bar.
    void pageControlsComeBeforeTheBottomBar_data()
    {
        // Only screens with a MainScreenFrame belong in this table, as the test fails a row
        // without one.
        QTest::addColumn<ScreenMaker>("make");
        QTest::newRow("payments") << ScreenMaker([](ServiceClient *c) { return new Payments(c); });
        QTest::newRow("calendar") << ScreenMaker([](ServiceClient *c) { return new CalendarBills(c); });
        QTest::newRow("bill profile") << ScreenMaker([](ServiceClient *c) { return new BillsProfile(c); });
        QTest::newRow("wallet") << ScreenMaker([](ServiceClient *c) { return new OrvoWallet(c); });
    }

    void pageControlsComeBeforeTheBottomBar()
    {
        QFETCH(ScreenMaker, make);
        Window w;
        QWidget *screen = make(&w.client);
        w.window.navigator()->push(screen);
        QTRY_VERIFY(screenSettled(screen));
        auto *scaffold = screen->findChild<MainScreenFrame *>();
        QVERIFY(scaffold);

        QList<QWidget *> stops = tabStops();
        const auto inAppBar = [scaffold](QWidget *stop) { return scaffold->appBar()->isAncestorOf(stop); };
        const auto start = std::find_if(stops.begin(), stops.end(), inAppBar);
        QVERIFY(start != stops.end());
        // The round starts wherever the focus happened to be, so it is turned to begin in the app
        // bar. Page 2, bottom bar, app bar, page 1 becomes app bar, page 1, page 2, bottom bar;
        // unturned, page 1 would seem to come after the bottom bar.
        std::rotate(stops.begin(), start, stops.end());
        QStringList order;
        // Both start at values no stop can have, -1 and the list's size, which mean "none met".
        // The loop then keeps the highest index on the page and the lowest on the bar.
        int lastOnPage = -1;
        int firstOnBar = int(stops.size());
        for (int i = 0; i < stops.size(); ++i) {
            order << named(stops.at(i));
            if (scaffold->body()->isAncestorOf(stops.at(i)))
                lastOnPage = i;
            else if (scaffold->bottomBar()->isAncestorOf(stops.at(i)))
                firstOnBar = std::min(firstOnBar, i);
        }
        // Both groups must have been met: with no page stop, -1 would be below any index and the
        // order check would pass on nothing.
        QVERIFY2(lastOnPage >= 0 && firstOnBar < int(stops.size()), qPrintable(order.join(", ")));
        QVERIFY2(lastOnPage < firstOnBar, qPrintable(order.join(", ")));
    }

    // The mark of the control that has the keyboard reads at 3:1 against what lies on either side
    // of it, walking in from the left and from above, in both schemes: on the teal of the current
    // bottom-bar button as on a bill row's white.
    void focusMarkShowsAgainstItsSurroundings_data()
    {
        QTest::addColumn<Theme::Scheme>("scheme");
        QTest::addColumn<ControlFinder>("control");
        // Finders, not pointers: a bill row exists only once the service's answer has come, long
        // after this table is built.
        const QList<QPair<const char *, ControlFinder>> controls{
            {"current bottom-bar button", [](QWidget *s) { return bottomBarButton(s, "bill"); }},
            {"another bottom-bar button", [](QWidget *s) { return bottomBarButton(s, "pay"); }},
            {"bill row: due date", [](QWidget *s) { return shown<QWidget>(s, "nextDue"); }},
            {"bill row: Pay", [](QWidget *s) { return shown<QWidget>(s, "payButton"); }},
            {"bill row: bin", [](QWidget *s) { return shown<QWidget>(s, "deleteButton"); }},
        };
        // Two schemes by five controls give ten rows, with tags such as "dark, bill row: Pay".
        for (const Theme::Scheme scheme : {Theme::Scheme::Light, Theme::Scheme::Dark}) {
            for (const auto &[name, find] : controls)
                QTest::addRow("%s, %s", scheme == Theme::Scheme::Light ? "light" : "dark", name) << scheme << find;
        }
    }

    void focusMarkShowsAgainstItsSurroundings()
    {
        QFETCH(Theme::Scheme, scheme);
        QFETCH(ControlFinder, control);
        // Set before the window and the screen are built, so that they are drawn in this scheme
        // from the start.
        applyColourScheme(scheme);
        Window w;
        auto *screen = new BillsProfile(&w.client);
        w.window.navigator()->push(screen);
        QTRY_VERIFY(screenSettled(screen));
        // The finder gives null until its control is there, so it is asked repeatedly before the
        // pointer is taken.
        QTRY_VERIFY(control(screen));
        QWidget *target = control(screen);
        target->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(target->hasFocus());
        saveShot(&w.window, QStringLiteral("focus-mark %1").arg(QString::fromLatin1(QTest::currentDataTag())));

        // The picture is taken from the parent with a strip of 4 pixels round the control, so a
        // walk starts outside it and has a pixel before a ring drawn at the very edge. A control
        // of 40 by 20 gives a picture of 48 by 28, and the walk from the left starts at (0, 14).
        constexpr int margin = 4;
        const QRect around = target->geometry().adjusted(-margin, -margin, margin, margin);
        const QImage picture = target->parentWidget()->grab(around).toImage().convertToFormat(QImage::Format_RGB32);
        const QSize size = picture.size();
        // Each walk starts at the middle of a side, and so crosses the mark at a right angle, away
        // from the corners.
        const struct {
            const char *way;
            QPoint from;
            QPoint step;
        } walks[] = {{"from the left", {0, size.height() / 2}, {1, 0}}, {"from above", {size.width() / 2, 0}, {0, 1}}};
        for (const auto &walk : walks) {
            const MarkSides sides = focusMarkSides(picture, walk.from, walk.step);
            QVERIFY2(sides.found, qPrintable(QStringLiteral("no focus mark met %1").arg(walk.way)));
            QVERIFY2(sides.outside >= 3.0 && sides.inside >= 3.0,
                     qPrintable(QStringLiteral("%1: %2:1 outside, %3:1 inside")
                                    .arg(walk.way)
                                    .arg(sides.outside, 0, 'f', 2)
                                    .arg(sides.inside, 0, 'f', 2)));
        }
    }
};

QTEST_MAIN(tst_keyboard_reach)
#include "tst_keyboard_reach.moc"

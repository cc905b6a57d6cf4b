#include "accounts/login_page.h"
#include "accounts/password_field.h"
#include "biller_fixtures.h"
#include "client_start.h"
#include "core/app_settings.h"
#include "core/desktop_preferences.h"
#include "core/readable.h"
#include "core/sign_in_state.h"
#include "destinations.h"
#include "payments/make_payment.h"
#include "platform/desktop_notifications.h"
#include "platform/main_window.h"
#include "private_bus.h"
#include "reminders/bill_reminders.h"
#include "shell/tray_icon.h"
#include "toolkit/theme.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingCall>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>

#include <algorithm>

// Reminders are told through a private D-Bus session bus that this test starts, never the
// desktop's: a stand-in notification service on a second connection records what it is told and
// plays the user's clicks.

namespace {

const QString kProfilePath = QStringLiteral("/orvo-api/bill-profile/");
const QString kFakeConnection = QStringLiteral("fake-notification-service");

// The freedesktop notification service, as far as the client uses it.
class FakeNotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Notified {
        uint id;
        QString appName;
        QString icon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int timeout;
    };

    QList<Notified> notified;
    QList<uint> closeAsked;

    const Notified *withSummary(const QString &summary) const
    {
        for (const Notified &n : notified)
            if (n.summary == summary)
                return &n;
        return nullptr;
    }
    QStringList summaries() const
    {
        QStringList all;
        for (const Notified &n : notified)
            all << n.summary;
        all.sort();
        return all;
    }

public slots:
    uint Notify(const QString &appName, uint replacesId, const QString &icon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int timeout)
    {
        Q_UNUSED(replacesId);
        const uint id = uint(notified.size()) + 100;
        notified.append({id, appName, icon, summary, body, actions, hints, timeout});
        return id;
    }
    void CloseNotification(uint id) { closeAsked.append(id); }
    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }

signals:
    void ActionInvoked(uint id, const QString &actionKey);
    void NotificationClosed(uint id, uint reason);
};

// The client's connection to the private bus.
QDBusConnection clientBus()
{
    return QDBusConnection::sessionBus();
}
QDBusConnection fakeBus()
{
    return QDBusConnection(kFakeConnection);
}

// Waits until the stand-in has read everything the client sent before now: the bus keeps the
// order of one sender's messages, so an answered call means every earlier message has arrived.
bool serviceCaughtUp()
{
    QDBusMessage ping = QDBusMessage::createMethodCall(
        QString::fromLatin1(DesktopNotifications::kService), QString::fromLatin1(DesktopNotifications::kPath),
        QString::fromLatin1(DesktopNotifications::kService), QStringLiteral("GetCapabilities"));
    QDBusPendingCall call = clientBus().asyncCall(ping);
    return QTest::qWaitFor([&] { return call.isFinished(); }) && !call.isError();
}

QString isoDay(int fromToday)
{
    return QDate::currentDate().addDays(fromToday).toString(Qt::ISODate);
}

QString dayInWords(int fromToday)
{
    return readableDate(QDate::currentDate().addDays(fromToday));
}

const QString kWaterAccount = QStringLiteral("WTR-00451234");

// Five billers: two days ahead, due today, three days overdue, not set, ten days ahead, and one
// with a date that does not read.
QByteArray profile()
{
    return jsonBody(QJsonArray{profileEntry(17, "City Water", isoDay(2), "no_media", kWaterAccount),
                               profileEntry(18, "Volt Power", isoDay(0), "no_media", "EL-4"),
                               profileEntry(19, "Gas <b>&</b> Co", isoDay(-3), "no_media", "GAS998877665"),
                               profileEntry(20, "Net Fast", "Not Set"), profileEntry(21, "Far Away", isoDay(10)),
                               profileEntry(22, "Bad Date", "2026-02-30")});
}

const QStringList kFirstTitles{"City Water is due in 2 days", "Gas <b>&</b> Co is overdue by 3 days",
                               "Volt Power is due today"};

struct Reminders : BillerScreenFixture {
    QPointer<BillReminders> reminders;
    std::unique_ptr<QSignalSpy> dueSoon;

    Reminders()
    {
        service.on("GET", kProfilePath, 200, profile());
        SignInState::signIn();
    }
    ~Reminders() { delete reminders; }

    BillReminders *start(DesktopNotifications *notifications = nullptr)
    {
        delete reminders;
        reminders = new BillReminders(&client, navigator,
                                      notifications ? notifications : new DesktopNotifications(clientBus()));
        dueSoon = std::make_unique<QSignalSpy>(reminders.data(), &BillReminders::dueSoon);
        return reminders;
    }
    // Waits for a read of the bill profile to be told, after `reads` earlier ones.
    bool readDone(qsizetype reads = 0)
    {
        return QTest::qWaitFor([&] { return dueSoon->size() > reads; });
    }
    QList<BillerRecord> lastDueSoon() const { return dueSoon->last().at(0).value<QList<BillerRecord>>(); }
    int profileReads() const { return int(service.requestsTo(kProfilePath).size()); }
    bool paymentOnTop() const { return Destinations::isFor(navigator->top(), Destination::MakePayment); }
    // Heard by the reminders once this has counted `count` actions.
    std::unique_ptr<QSignalSpy> actionsHeard() const
    {
        return std::make_unique<QSignalSpy>(reminders->notifications(), &DesktopNotifications::actionInvoked);
    }
};

void signInOn(LoginPage *page)
{
    page->emailField()->edit()->setText("ada@orvo.test");
    page->passwordField()->edit()->setText("secret");
    QTest::mouseClick(page->loginButton(), Qt::LeftButton);
}

// The client as start-up builds it (window, tray, reminders), over a store that kept the token
// of an earlier run: the welcome, then the sign-in.
struct StartedClient {
    ScratchStore store;
    FakeService service;
    std::unique_ptr<MainWindow> window;

    StartedClient()
    {
        service.on("GET", kProfilePath, 200, profile());
        service.on("POST", "/orvo-api/login/", 200, R"({"token":"tok-789"})");
        service.on("POST", "/orvo-api/get-verification-status/", 200, R"({"verified":"true","userPK":"7"})");
        waitFor(SessionStore::setUserRegistered());
        waitFor(SessionStore::setUserEmailVerified());
        waitFor(SessionStore::setUserToken("tok-kept"));
        AppSettings settings = AppSettings::buildDefaults();
        settings.serviceBaseUrl = service.baseUrl();
        settings.storeDir = store.dir.path();
        settings.useKeychain = false;
        window = startClient(settings);
    }

    Navigator *navigator() const { return window->navigator(); }
    TrayIcon *tray() const { return window->findChild<TrayIcon *>(); }
    BillReminders *reminders() const { return window->findChild<BillReminders *>(); }
    bool onTop(Destination where) const
    {
        return Destinations::isFor(navigator()->top(), where) && navigator()->top()->isVisible();
    }
    bool holds(Destination where) const
    {
        const QList<QWidget *> routes = navigator()->routes();
        return std::any_of(routes.begin(), routes.end(),
                           [where](QWidget *route) { return Destinations::isFor(route, where); });
    }
    QStringList trayMenu() const
    {
        QStringList texts;
        for (QAction *action : tray()->menu()->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }
    // With ORVO_SHOTS_DIR set, a picture of the tray's menu as it pops up (a tray host need not
    // be there).
    void shootTrayMenu(const QString &name) const
    {
        if (qEnvironmentVariableIsEmpty("ORVO_SHOTS_DIR"))
            return;
        QMenu *menu = tray()->menu();
        menu->popup(QPoint(40, 40));
        if (QTest::qWaitForWindowExposed(menu))
            saveShot(menu, name);
        menu->hide();
    }
};

const QStringList kTrayOfNobody{"Open Orvotally", "Quit"};

QString toastText(Navigator *navigator)
{
    for (QWidget *overlay : navigator->overlays()) {
        if (overlay->objectName() == QLatin1String("toast"))
            return static_cast<QLabel *>(overlay)->text();
    }
    return {};
}

QList<qint64> idsOf(const QList<BillerRecord> &billers)
{
    QList<qint64> ids;
    for (const BillerRecord &b : billers)
        ids << b.biller_id;
    return ids;
}

} // namespace

class tst_bill_reminders : public QObject {
    Q_OBJECT

    PrivateSessionBus m_bus;
    FakeNotificationService m_fake;

    // Where the stand-in is: on the bus, or gone (no notification service at all).
    void setServicePresent(bool present)
    {
        const QString name = QString::fromLatin1(DesktopNotifications::kService);
        if (present)
            QVERIFY(fakeBus().registerService(name));
        else
            QVERIFY(fakeBus().unregisterService(name));
    }

private slots:
    void initTestCase()
    {
        // Nothing may have reached the desktop's session bus before the private one is set.
        QVERIFY(!QDBusConnection(QStringLiteral("qt_default_session_bus")).isConnected());
        QString error;
        const QByteArray address = m_bus.start(&error);
        QVERIFY2(!address.isEmpty(), qPrintable(error));

        QDBusConnection fake = QDBusConnection::connectToBus(QString::fromUtf8(address), kFakeConnection);
        QVERIFY(fake.isConnected());
        QVERIFY(fake.registerObject(QString::fromLatin1(DesktopNotifications::kPath), &m_fake,
                                    QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        setServicePresent(true);
        // The client's session bus is the private one.
        QVERIFY(clientBus().isConnected());
        QVERIFY(clientBus().interface()->isServiceRegistered(fake.baseService()));
    }

    void init()
    {
        QVERIFY(serviceCaughtUp()); // with whatever the last test sent
        m_fake.notified.clear();
        m_fake.closeAsked.clear();
        // Any warning fails, but the headless platform's own about what it cannot do (raise a
        // window, host a tray).
        QTest::failOnWarning(QRegularExpression(
            "^(?!This plugin does not support|QObject::connect: No such signal QPlatformNativeInterface).*"));
    }

    void cleanup()
    {
        // A test that failed without the service must not take it from the next one.
        if (!fakeBus().interface()->isServiceRegistered(QString::fromLatin1(DesktopNotifications::kService)))
            setServicePresent(true);
    }

    void cleanupTestCase() { QDBusConnection::disconnectFromBus(kFakeConnection); }

    void raisesEachDueBillOnceAcrossChecksAndRestarts()
    {
        Reminders f;
        f.start();
        QVERIFY(f.readDone());
        QVERIFY(serviceCaughtUp());
        QCOMPARE(m_fake.summaries(), kFirstTitles);
        QCOMPARE(idsOf(f.lastDueSoon()), QList<qint64>({19, 18, 17}));

        const auto *water = m_fake.withSummary("City Water is due in 2 days");
        QCOMPARE(water->body, "Due on " + dayInWords(2) + ", account ending 1234");
        QCOMPARE(m_fake.withSummary("Volt Power is due today")->body, "Due on " + dayInWords(0));
        QCOMPARE(water->appName, QString("Orvotally"));
        QCOMPARE(water->actions, QStringList({"default", "Open", "pay", "Pay now", "dismiss", "Dismiss"}));
        QCOMPARE(water->hints.value("urgency").value<uchar>(), uchar(1));
        QCOMPARE(water->timeout, -1);
        for (const auto &n : std::as_const(m_fake.notified)) {
            const QString all =
                n.summary + n.body + n.icon + n.actions.join(' ') + n.hints.value("desktop-entry").toString();
            for (const QString &secret : {QStringLiteral("tok-123"), kWaterAccount, QStringLiteral("00451234"),
                                          QStringLiteral("GAS998877665"), QStringLiteral("EL-4")})
                QVERIFY2(!all.contains(secret), qPrintable(all));
        }

        // A second check and a restart over the same store raise nothing new.
        QTRY_VERIFY(DesktopPreferences::reminderRaised("17/ahead", QDate::currentDate().addDays(2)));
        f.reminders->check();
        QVERIFY(f.readDone(1));
        f.start();
        QVERIFY(f.readDone());
        QCOMPARE(f.profileReads(), 3);
        QVERIFY(serviceCaughtUp());
        QCOMPARE(m_fake.notified.size(), 3);

        // A new due date is a new bill to be reminded of.
        f.service.on("GET", kProfilePath, 200,
                     jsonBody(QJsonArray{profileEntry(17, "City Water", isoDay(1), "no_media", kWaterAccount)}));
        f.reminders->check();
        QVERIFY(f.readDone(1));
        QVERIFY(serviceCaughtUp());
        QCOMPARE(m_fake.notified.size(), 4);
        QCOMPARE(m_fake.notified.last().summary, QString("City Water is due tomorrow"));
    }

    void readsWhenSignedInAndOnlyWhileRemindersAreOn()
    {
        Reminders f;
        waitFor(SignInState::signOut());
        f.start();
        f.reminders->check(); // not signed in: nothing read

        waitFor(SessionStore::setUserToken("tok-456"));
        SignInState::signIn();
        QVERIFY(f.readDone());
        QCOMPARE(f.profileReads(), 1);
        QCOMPARE(f.service.requestsTo(kProfilePath).last().header("authorization"), QByteArray("Token tok-456"));
        QVERIFY(serviceCaughtUp());
        QCOMPARE(m_fake.notified.size(), 3);

        // Off: changing the window reads nothing; on again: read with the new window.
        DesktopPreferences::setRemindersOn(false);
        DesktopPreferences::setReminderDaysAhead(10);
        f.reminders->check();
        DesktopPreferences::setRemindersOn(true);
        QVERIFY(f.readDone(1));
        QCOMPARE(f.profileReads(), 2);
        QVERIFY(serviceCaughtUp());
        QCOMPARE(m_fake.notified.size(), 4);
        QCOMPARE(m_fake.notified.last().summary, QString("Far Away is due in 10 days"));

        // Another choice is no reason to read.
        DesktopPreferences::setKeepRunningInTray(true);
        DesktopPreferences::setReminderDaysAhead(10);
        f.reminders->check(); // the one read that follows
        QVERIFY(f.readDone(2));
        QCOMPARE(f.profileReads(), 3);

        // Every few hours: here, every few milliseconds.
        f.reminders->setCheckInterval(20);
        QTRY_VERIFY(f.profileReads() >= 5);
        f.reminders->setCheckInterval(BillReminders::kDefaultIntervalMs);

        // Signed out, the bills due soon are forgotten and every reminder on show is withdrawn.
        const qsizetype told = f.dueSoon->size();
        waitFor(SignInState::signOut());
        QTRY_VERIFY(f.dueSoon->size() > told && f.lastDueSoon().isEmpty());
        QVERIFY(serviceCaughtUp());
        QCOMPARE(m_fake.notified.size(), 4);
        QList<uint> closed = m_fake.closeAsked;
        std::sort(closed.begin(), closed.end());
        QCOMPARE(closed, QList<uint>({100, 101, 102, 103}));
    }

    void aFailedReadIsTriedAgainAtTheNextCheck()
    {
        Reminders f;
        f.service.on("GET", kProfilePath, 500, "{}");
        f.start();
        QVERIFY(f.waitForCalls(kProfilePath, 1));
        f.service.on("GET", kProfilePath, 200, profile());
        f.reminders->check();
        QVERIFY(f.readDone());
        QCOMPARE(f.dueSoon->size(), 1); // nothing told of the failed read
        QVERIFY(f.navigator->overlays().isEmpty());
        QVERIFY(serviceCaughtUp());
        QCOMPARE(m_fake.summaries(), kFirstTitles);
    }

    void payNowOpensThatBillsPayment()
    {
        Reminders f;
        f.root.showMinimized();
        f.start();
        QVERIFY(f.readDone());
        QVERIFY(serviceCaughtUp());
        const uint water = m_fake.withSummary("City Water is due in 2 days")->id;
        const uint volt = m_fake.withSummary("Volt Power is due today")->id;

        // Someone else on the bus cannot act for the service.
        QDBusConnection intruder =
            QDBusConnection::connectToBus(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), "intruder");
        QDBusMessage forged = QDBusMessage::createSignal(QString::fromLatin1(DesktopNotifications::kPath),
                                                         QString::fromLatin1(DesktopNotifications::kService),
                                                         QStringLiteral("ActionInvoked"));
        forged << water << QStringLiteral("pay");
        QVERIFY(intruder.send(forged));
        QVERIFY(intruder.interface()->isServiceRegistered(intruder.baseService())); // routed by now
        QDBusConnection::disconnectFromBus("intruder");

        // "Dismiss" opens nothing; "Pay now" opens the payment of that bill in the window.
        emit m_fake.ActionInvoked(volt, "dismiss");
        QTRY_COMPARE(m_fake.closeAsked, QList<uint>({volt}));
        QVERIFY(!f.paymentOnTop());
        emit m_fake.ActionInvoked(water, "pay");
        QTRY_VERIFY(f.paymentOnTop());
        auto *payment = f.top<MakePayment>();
        QCOMPARE(payment->accountField()->text(), kWaterAccount);
        QVERIFY(f.root.isVisible() && !f.root.isMinimized());
        QTRY_COMPARE(m_fake.closeAsked, QList<uint>({volt, water}));
        QCOMPARE(f.navigator->depth(), 1);

        // Once closed, a notification is no longer ours to act on.
        emit m_fake.NotificationClosed(water, 2);
        emit m_fake.ActionInvoked(water, "pay");
        emit m_fake.ActionInvoked(volt, "pay"); // still on show
        QTRY_COMPARE(f.navigator->depth(), 2);
        QCOMPARE(f.top<MakePayment>()->accountField()->text(), QString("EL-4"));
        QVERIFY(serviceCaughtUp());
    }

    // A token is stored, but the window asks for a sign-in (as at every start).
    void payNowWhileAskedToSignInSignsInFirst()
    {
        Reminders f;
        f.service.on("POST", "/orvo-api/login/", 200, R"({"token":"tok-789"})");
        f.service.on("POST", "/orvo-api/get-verification-status/", 200, R"({"verified":"true","userPK":"7"})");
        SignInState::askToSignIn();
        f.start();
        QVERIFY(f.readDone());
        QVERIFY(serviceCaughtUp());

        emit m_fake.ActionInvoked(m_fake.withSummary("City Water is due in 2 days")->id, "pay");
        QTRY_VERIFY(Destinations::isFor(f.navigator->top(), Destination::SignIn));
        signInOn(f.top<LoginPage>());

        // Signed in, the payment opens over the screen the sign-in led to.
        QTRY_VERIFY(f.paymentOnTop());
        QCOMPARE(f.top<MakePayment>()->accountField()->text(), kWaterAccount);
        const QList<QWidget *> routes = f.navigator->routes();
        QCOMPARE(routes.size(), 2);
        QVERIFY(Destinations::isFor(routes[0], Destination::Payments));
    }

    void leavingTheSignInForgetsThePayment()
    {
        Reminders f;
        waitFor(SignInState::signOut());
        f.navigator->push(new QWidget);
        f.start();
        BillerRecord bill;
        bill.biller_id = 17;
        bill.biller_name = "City Water";
        f.reminders->openPayment(bill);
        QVERIFY(Destinations::isFor(f.navigator->top(), Destination::SignIn));
        QPointer<QWidget> signIn = f.navigator->top();
        f.navigator->pop();
        QTRY_VERIFY(signIn.isNull());
        waitFor(SessionStore::setUserToken("tok-later"));
        SignInState::signIn();
        QVERIFY(f.readDone());
        QCOMPARE(f.navigator->depth(), 1);
        QVERIFY(!f.paymentOnTop());
    }

    // A biller removed since its reminder was raised: the next read of the profile withdraws the
    // reminder, and a "Pay now" already on its way opens the bill profile, saying why, not a payment.
    void aBillerGoneFromTheProfileTakesItsReminderBack()
    {
        Reminders f;
        f.start();
        QVERIFY(f.readDone());
        QVERIFY(serviceCaughtUp());
        const uint water = m_fake.withSummary("City Water is due in 2 days")->id;

        f.service.on("GET", kProfilePath, 200,
                     jsonBody(QJsonArray{profileEntry(18, "Volt Power", isoDay(0), "no_media", "EL-4"),
                                         profileEntry(19, "Gas <b>&</b> Co", isoDay(-3))}));
        f.reminders->check();
        QVERIFY(f.readDone(1));
        QTRY_COMPARE(m_fake.closeAsked, QList<uint>({water}));
        QCOMPARE(idsOf(f.lastDueSoon()), QList<qint64>({19, 18}));

        const auto heard = f.actionsHeard();
        emit m_fake.ActionInvoked(water, "pay");
        QTRY_COMPARE(heard->size(), 1);
        QVERIFY(!f.paymentOnTop());
        QVERIFY(Destinations::isFor(f.navigator->top(), Destination::BillProfile));
        QCOMPARE(toastText(f.navigator), QString("City Water is no longer in your bill profile."));
        QCOMPARE(f.navigator->depth(), 1);
        QVERIFY(serviceCaughtUp());
    }

    // Started with a token kept from an earlier run, the window asks for a sign-in. Until it has
    // one, the tray shows nothing of the user, and "Pay now" opens the sign-in, the payment after
    // it. Logging out empties the tray again and withdraws every reminder on show.
    void aStoredTokenIsNoSignInUntilTheWindowSignsIn()
    {
        StartedClient c;
        // Raised while the welcome plays.
        QTRY_COMPARE(m_fake.summaries(), kFirstTitles);
        const uint water = m_fake.withSummary("City Water is due in 2 days")->id;
        emit m_fake.ActionInvoked(water, "pay");
        QTRY_VERIFY_WITH_TIMEOUT(c.onTop(Destination::SignIn), 10000);
        QCOMPARE(c.navigator()->depth(), 1);
        QCOMPARE(c.tray()->icon()->toolTip(), QString("Orvotally"));
        QCOMPARE(c.trayMenu(), kTrayOfNobody);
        // Again, on the sign-in: still only the sign-in.
        const auto heard =
            std::make_unique<QSignalSpy>(c.reminders()->notifications(), &DesktopNotifications::actionInvoked);
        emit m_fake.ActionInvoked(water, "pay");
        QTRY_COMPARE(heard->size(), 1);
        QCOMPARE(c.navigator()->depth(), 1);
        QVERIFY(!c.holds(Destination::MakePayment));

        signInOn(qobject_cast<LoginPage *>(c.navigator()->top()));
        QTRY_VERIFY(c.onTop(Destination::MakePayment));
        QCOMPARE(qobject_cast<MakePayment *>(c.navigator()->top())->accountField()->text(), kWaterAccount);
        QCOMPARE(c.navigator()->depth(), 2);
        QVERIFY(Destinations::isFor(c.navigator()->routes().first(), Destination::Payments));
        // Signed in, the tray lists the bills, the overdue one counted apart.
        QTRY_COMPARE(c.tray()->icon()->toolTip(), QString("Orvotally: 1 overdue, 2 due this week"));
        QCOMPARE(c.trayMenu().size(), 6);
        c.shootTrayMenu("tray-menu-signed-in");

        auto *client = c.window->findChild<ServiceClient *>();
        c.navigator()->push(Destinations::build(Destination::LogOut, client));
        QTRY_COMPARE(c.tray()->icon()->toolTip(), QString("Orvotally"));
        QCOMPARE(c.trayMenu(), kTrayOfNobody);
        c.shootTrayMenu("tray-menu-signed-out");
        const auto idOf = [this](const char *summary) { return m_fake.withSummary(summary)->id; };
        QTRY_VERIFY(m_fake.closeAsked.contains(idOf("Volt Power is due today")));
        QTRY_VERIFY(m_fake.closeAsked.contains(idOf("Gas <b>&</b> Co is overdue by 3 days")));
        // A "Pay now" that was on its way opens nothing: the window ends on the sign-in.
        emit m_fake.ActionInvoked(idOf("Volt Power is due today"), "pay");
        QTRY_COMPARE(heard->size(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(c.onTop(Destination::SignIn), 10000);
        QCOMPARE(c.navigator()->depth(), 1);
        QVERIFY(serviceCaughtUp());
    }

    void withoutANotificationServiceTheTrayOrNothing()
    {
        setServicePresent(false);
        Reminders f;
        auto *notifications = new DesktopNotifications(clientBus());
        QSignalSpy shown(notifications, &DesktopNotifications::shown);
        QSignalSpy notShown(notifications, &DesktopNotifications::notShown);
        f.start(notifications);
        QVERIFY(f.readDone());
        QTRY_COMPARE(notShown.size(), 3);
        QCOMPARE(shown.size(), 0);
        // Nothing shown is nothing remembered: the next check tries again, here in the tray.
        QVERIFY(!DesktopPreferences::reminderRaised("17/ahead", QDate::currentDate().addDays(2)));

        QPixmap picture(16, 16);
        picture.fill(Theme::focusRing());
        QSystemTrayIcon tray{QIcon(picture)};
        tray.show();
        notifications->setTrayIcon(&tray);
        f.reminders->check();
        QTRY_COMPARE(shown.size(), 3);
        for (const auto &told : std::as_const(shown))
            QCOMPARE(told.at(1).value<DesktopNotifications::Route>(), DesktopNotifications::Route::Tray);
        QVERIFY(DesktopPreferences::reminderRaised("17/ahead", QDate::currentDate().addDays(2)));
        // A click on the tray's message pays the last bill told there.
        emit tray.messageClicked();
        QTRY_VERIFY(f.paymentOnTop());
        const QString lastKey = shown.last().at(0).toString();
        QCOMPARE(f.top<MakePayment>()->accountField()->text(), lastKey.startsWith("17/")   ? kWaterAccount
                                                               : lastKey.startsWith("18/") ? "EL-4"
                                                                                           : "GAS998877665");

        // With the service back, what the tray told is not told again.
        setServicePresent(true);
        f.reminders->check();
        QVERIFY(f.readDone(f.dueSoon->size()));
        QVERIFY(serviceCaughtUp());
        QCOMPARE(m_fake.summaries(), QStringList());
    }

    void noBusAtAllIsQuiet()
    {
        Reminders f;
        auto *notifications = new DesktopNotifications(QDBusConnection(QStringLiteral("no-such-bus")));
        QSignalSpy notShown(notifications, &DesktopNotifications::notShown);
        f.start(notifications);
        QVERIFY(f.readDone());
        QTRY_COMPARE(notShown.size(), 3);
    }
};

QTEST_MAIN(tst_bill_reminders)
#include "tst_bill_reminders.moc"

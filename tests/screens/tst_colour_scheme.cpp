// Light and dark: the client follows what the desktop's settings portal says, on a private bus
// with a stand-in portal, unless Settings says Light or Dark.

#include "core/desktop_preferences.h"
#include "platform/colour_scheme_follower.h"
#include "private_bus.h"
#include "screen_harness.h"
#include "settings/settings_page.h"
#include "stand_in_portal.h"
#include "toolkit/app_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

namespace {

// Qt keeps open connections in a table by name. initTestCase opens one under this name, portalBus
// looks it up, and cleanupTestCase drops it.
const QString kPortalConnection = QStringLiteral("stand-in-portal");

QDBusConnection portalBus()
{
    // Finds the open connection by name and opens none itself, so it is of use only between
    // initTestCase and the disconnect in cleanupTestCase.
    return QDBusConnection(kPortalConnection);
}

using Preference = ColourSchemePortal::Preference;
using Choice = DesktopPreferences::ColourScheme;

} // namespace

// One bus and one portal serve all the tests. Between tests only the portal's value, its wrapping,
// its name on the bus and the theme in force are put back.
class tst_colour_scheme : public QObject {
    Q_OBJECT

    PrivateSessionBus m_bus;
    // The portal answers from a thread of its own, as a separate program would: the client waits
    // for its first answer.
    QThread m_portalThread;
    // Has no parent, since Qt does not move an object with a parent to another thread.
    // cleanupTestCase deletes it.
    StandInPortal *m_portal = new StandInPortal; // ends in its own thread

    // Takes or gives up only the service name; the object stays registered on the connection, so
    // the portal can come back without being set up again. A failed QVERIFY here ends this helper
    // and is recorded, but the caller's own lines still run.
    void setPortalPresent(bool present)
    {
        const QString name = QString::fromLatin1(ColourSchemePortal::kService);
        QVERIFY(present ? portalBus().registerService(name) : portalBus().unregisterService(name));
    }

private slots:
    void initTestCase()
    {
        QString error;
        // Has to come first, since everything below needs the bus address. An empty address means
        // the bus did not start, and the error says why.
        const QByteArray address = m_bus.start(&error);
        QVERIFY2(!address.isEmpty(), qPrintable(error));
        QDBusConnection portal = QDBusConnection::connectToBus(QString::fromUtf8(address), kPortalConnection);
        QVERIFY(portal.isConnected());
        // The object is in place before setPortalPresent takes the name, so whoever sees the name
        // on the bus finds the object behind it. Only members marked scriptable are exported.
        QVERIFY(portal.registerObject(QString::fromLatin1(ColourSchemePortal::kPath), m_portal,
                                      QDBusConnection::ExportScriptableContents));
        m_portal->moveToThread(&m_portalThread); // with what registering gave it
        m_portalThread.start();
        setPortalPresent(true);
    }

    void init()
    {
        // 0 states no preference, so a follower made in a test that sets nothing else starts
        // light.
        m_portal->value = 0;
        m_portal->wrapTwice = false;
    }

    void cleanup()
    {
        // The theme belongs to the whole process, so a dark left by one test would reach the next.
        // cleanup runs after a failed test too, which is why the portal's name is restored here
        // and not at the end of lightWithoutAPortal.
        applyColourScheme(Theme::Scheme::Light);
        if (!portalBus().interface()->isServiceRegistered(QString::fromLatin1(ColourSchemePortal::kService)))
            setPortalPresent(true);
    }

    void cleanupTestCase()
    {
        portalBus().unregisterObject(QString::fromLatin1(ColourSchemePortal::kPath));
        QDBusConnection::disconnectFromBus(kPortalConnection);
        // Posts the deletion to the portal's own thread, which carries it out at the latest as it
        // finishes. Waiting for that thread matters because a QThread must not be destroyed while
        // it runs.
        m_portal->deleteLater();
        m_portalThread.quit();
        m_portalThread.wait();
    }

    void readsWhatTheDesktopPrefers_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<Preference>("expected");
        QTest::newRow("1 asks for dark") << QVariant(uint(1)) << Preference::Dark;
        QTest::newRow("2 asks for light") << QVariant(uint(2)) << Preference::Light;
        QTest::newRow("0 says nothing") << QVariant(uint(0)) << Preference::None;
        QTest::newRow("a value past the three") << QVariant(uint(7)) << Preference::None;
        // The type counts as well as the number: a signed 1 is no preference, while an unsigned 1
        // is dark.
        QTest::newRow("a signed number") << QVariant(int(1)) << Preference::None;
        QTest::newRow("text") << QVariant(QStringLiteral("1")) << Preference::None;
        // One variant inside another must be opened down to the number, here to an unsigned 1.
        QTest::newRow("wrapped twice") << QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(uint(1)))))
                                       << Preference::Dark;
        QTest::newRow("nothing") << QVariant() << Preference::None;
    }

    void readsWhatTheDesktopPrefers()
    {
        QFETCH(QVariant, value);
        QFETCH(Preference, expected);
        QCOMPARE(ColourSchemePortal::fromValue(value), expected);
    }

    void followsTheDesktopUnlessTheChoiceIsLightOrDark()
    {
        ScreenHarness h;
        // The choice and the portal's answer are set before the follower exists, because it reads
        // both while it is being constructed.
        DesktopPreferences::setColourScheme(Choice::System);
        m_portal->value = 1;
        m_portal->wrapTwice = true;
        ColourSchemeFollower follower;
        QCOMPARE(Theme::scheme(), Theme::Scheme::Dark); // before anything is drawn
        QCOMPARE(Theme::text(), Theme::colour(Colour::text, Theme::Scheme::Dark));

        // A change arrives as a signal through the event loop, so these checks retry, unlike the
        // one right after construction.
        m_portal->say(2);
        QTRY_COMPARE(Theme::scheme(), Theme::Scheme::Light);
        m_portal->say(1);
        QTRY_COMPARE(Theme::scheme(), Theme::Scheme::Dark);

        // Settings says Light: the desktop's dark is not followed, until Settings says the desktop's.
        auto *page = h.push(new SettingsPage);
        auto *choice = page->findChild<QComboBox *>(QStringLiteral("colourScheme"));
        QVERIFY(choice && !choice->accessibleName().isEmpty());
        // The entries of the box stand in the order of the enum, so an index can be compared with
        // a choice directly.
        QCOMPARE(choice->currentIndex(), int(Choice::System));
        choice->setCurrentIndex(int(Choice::Light));
        QCOMPARE(DesktopPreferences::colourScheme(), Choice::Light);
        QCOMPARE(Theme::scheme(), Theme::Scheme::Light);
        // The follower emits applied even when the scheme stays the same. Waiting for it shows
        // that the portal's dark was handled; without it the check for Light could pass merely
        // because the signal had not come yet.
        QSignalSpy applied(&follower, &ColourSchemeFollower::applied);
        m_portal->say(1);
        QTRY_COMPARE(applied.size(), 1);
        QCOMPARE(Theme::scheme(), Theme::Scheme::Light);

        choice->setCurrentIndex(int(Choice::Dark));
        QCOMPARE(Theme::scheme(), Theme::Scheme::Dark);
        saveShot(&h.root, "settings_page_dark");
        // A page made in one scheme is redrawn in the next: Qt's own controls on it too.
        auto *reminders = page->findChild<QCheckBox *>(QStringLiteral("remindersOn"));
        QCOMPARE(reminders->palette().color(QPalette::WindowText), Theme::colour(Colour::text, Theme::Scheme::Dark));
        // Nothing new comes from the portal here: the dark it announced last takes effect within
        // this call.
        choice->setCurrentIndex(int(Choice::System));
        QCOMPARE(Theme::scheme(), Theme::Scheme::Dark); // the desktop still says dark
    }

    void lightWithoutAPortal()
    {
        ScreenHarness h;
        DesktopPreferences::setColourScheme(Choice::System);
        setPortalPresent(false);
        // Starts from dark, so that light afterwards is the follower's doing and not what was
        // there before.
        applyColourScheme(Theme::Scheme::Dark);
        ColourSchemeFollower follower;
        QCOMPARE(Theme::scheme(), Theme::Scheme::Light);
    }

    void onlyThePortalIsHeard()
    {
        ScreenHarness h;
        DesktopPreferences::setColourScheme(Choice::System);
        ColourSchemeFollower follower;
        QCOMPARE(Theme::scheme(), Theme::Scheme::Light);
        QSignalSpy applied(&follower, &ColourSchemeFollower::applied);

        // Another program sends the portal's signal from its own connection.
        QDBusConnection other =
            QDBusConnection::connectToBus(QString::fromUtf8(qgetenv("DBUS_SESSION_BUS_ADDRESS")), "another-program");
        // Path, interface, member and arguments are those of a real change to dark; only the
        // sender differs.
        QDBusMessage forged = QDBusMessage::createSignal(QString::fromLatin1(ColourSchemePortal::kPath),
                                                         QString::fromLatin1(ColourSchemePortal::kInterface),
                                                         QStringLiteral("SettingChanged"));
        forged << StandInPortal::kGroup << StandInPortal::kKey << QVariant::fromValue(QDBusVariant(uint(1)));
        QVERIFY(other.send(forged));
        // The bus handles one connection's messages in order, so an answer to this call means that
        // the signal sent before it has been dealt with.
        QVERIFY(other.interface()->isServiceRegistered(other.baseService())); // the bus has taken it in
        QDBusConnection::disconnectFromBus(QStringLiteral("another-program"));

        // The portal speaks last. Had the other program's 1 been followed, the first applied would
        // carry Dark, or there would be two of them.
        m_portal->say(2);
        QTRY_COMPARE(applied.size(), 1);
        QCOMPARE(applied.first().first().value<Theme::Scheme>(), Theme::Scheme::Light);
        QCOMPARE(Theme::scheme(), Theme::Scheme::Light);
    }
};

QTEST_MAIN(tst_colour_scheme)
#include "tst_colour_scheme.moc"

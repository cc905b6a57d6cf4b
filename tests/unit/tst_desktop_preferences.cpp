/*
 * Exercises the desktop preferences through their static getters and setters, with a fresh
 * ScratchStore at the start of every test. Values are written, the store is reopened where
 * persistence matters, and the getters must then give the same values back. Where the raw contents
 * matter, a test opens the same INI file with QSettings, either to inspect the keys or to plant a
 * value that the setters would not write.
 */
#include "core/desktop_preferences.h"
#include "core/session_store.h"
#include "test_support.h"

#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

// The desktop choices live beside the six stored values without touching them, survive a reopen,
// and read back safely whatever the file holds.
class TestDesktopPreferences : public QObject {
    Q_OBJECT

private slots:
    void defaultsOnAFreshStore()
    {
        ScratchStore store;
        QCOMPARE(DesktopPreferences::remindersOn(), true);
        QCOMPARE(DesktopPreferences::reminderDaysAhead(), 3);
        QCOMPARE(DesktopPreferences::keepRunningInTray(), false);
        QCOMPARE(DesktopPreferences::startAtLogin(), false);
        QCOMPARE(DesktopPreferences::colourScheme(), DesktopPreferences::ColourScheme::System);
        QCOMPARE(DesktopPreferences::billOrder(), DesktopPreferences::BillOrder::Received);
        QCOMPARE(DesktopPreferences::languageChoice(), DesktopPreferences::LanguageChoice::System);
    }

    void choicesSurviveAReopenAndLeaveTheSixValuesAlone()
    {
        ScratchStore store;
        waitFor(SessionStore::setUserEmail(QStringLiteral("a@b.test")));
        waitFor(SessionStore::setNumberOfBillers(4));
        // The spy starts after the two session writes, so it counts only what the preference
        // setters below announce.
        QSignalSpy changed(DesktopPreferences::notifier(), &DesktopPreferences::changed);

        DesktopPreferences::setRemindersOn(false);
        DesktopPreferences::setReminderDaysAhead(7);
        DesktopPreferences::setKeepRunningInTray(true);
        DesktopPreferences::setStartAtLogin(true);
        DesktopPreferences::setColourScheme(DesktopPreferences::ColourScheme::Dark);
        DesktopPreferences::setBillOrder(DesktopPreferences::BillOrder::Name);
        DesktopPreferences::setLanguageChoice(DesktopPreferences::LanguageChoice::Spanish);
        // Each of the seven setters moves its value away from the default and must signal exactly
        // once; a value equal to its default would break this count.
        QCOMPARE(changed.count(), 7);
        DesktopPreferences::setReminderDaysAhead(7);
        QCOMPARE(changed.count(), 7); // no change, no signal

        store.reopen();
        QCOMPARE(DesktopPreferences::remindersOn(), false);
        QCOMPARE(DesktopPreferences::reminderDaysAhead(), 7);
        QCOMPARE(DesktopPreferences::keepRunningInTray(), true);
        QCOMPARE(DesktopPreferences::startAtLogin(), true);
        QCOMPARE(DesktopPreferences::colourScheme(), DesktopPreferences::ColourScheme::Dark);
        QCOMPARE(DesktopPreferences::billOrder(), DesktopPreferences::BillOrder::Name);
        QCOMPARE(DesktopPreferences::languageChoice(), DesktopPreferences::LanguageChoice::Spanish);
        QCOMPARE(SessionStore::getUserEmail(), QStringLiteral("a@b.test"));
        QCOMPARE(SessionStore::getNumberOfBillers(), 4);

        QSettings file(SessionStore::storeFilePath(), QSettings::IniFormat);
        // QSettings joins group and key with a slash. A key must therefore sit in the desktop
        // group or have no group at all, as the session values do.
        for (const QString &key : file.allKeys())
            QVERIFY2(key.startsWith(QLatin1String("desktop/")) || !key.contains(QLatin1Char('/')), qPrintable(key));
    }

    void daysAheadStayWithinTheirRange_data()
    {
        // The rows are strings because an INI file holds text. A stored value outside the range,
        // or one that is no number, reads as the default 3 and is not moved to the nearest limit:
        // 15 gives 3.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("read");
        QTest::newRow("in range") << QVariant(QStringLiteral("10")) << 10;
        QTest::newRow("zero") << QVariant(QStringLiteral("0")) << 0;
        QTest::newRow("too many") << QVariant(QStringLiteral("15")) << 3;
        QTest::newRow("negative") << QVariant(QStringLiteral("-1")) << 3;
        QTest::newRow("not a number") << QVariant(QStringLiteral("soon")) << 3;
    }

    void daysAheadStayWithinTheirRange()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, read);
        ScratchStore store;
        {
            // The inner scope matters: the QSettings destructor writes pending changes to the
            // file, so the planted value is there before the getter looks for it.
            QSettings file(SessionStore::storeFilePath(), QSettings::IniFormat);
            file.setValue(QStringLiteral("desktop/reminderDaysAhead"), stored);
        }
        QCOMPARE(DesktopPreferences::reminderDaysAhead(), read);
        // The setter behaves differently from the getter: it limits 40 to the maximum instead of
        // falling back to the default.
        DesktopPreferences::setReminderDaysAhead(40);
        QCOMPARE(DesktopPreferences::reminderDaysAhead(), DesktopPreferences::kMaxDaysAhead);
    }

    void raisedRemindersAreRememberedPerDueDateAndForgottenLongAfter()
    {
        ScratchStore store;
        const QDate today = QDate::currentDate();
        DesktopPreferences::rememberReminder(QStringLiteral("7/ahead"), today.addDays(2));
        DesktopPreferences::rememberReminder(QStringLiteral("8/overdue"), today.addDays(-200));
        store.reopen();
        // A reminder counts as raised only if both key and due date agree. The same key 32 days
        // ahead, as for a next bill, and another key on the same date are both still open.
        QVERIFY(DesktopPreferences::reminderRaised(QStringLiteral("7/ahead"), today.addDays(2)));
        QVERIFY(!DesktopPreferences::reminderRaised(QStringLiteral("7/ahead"), today.addDays(32)));
        QVERIFY(!DesktopPreferences::reminderRaised(QStringLiteral("7/due"), today.addDays(2)));

        // The next remembered reminder drops the ones whose due date is long past.
        DesktopPreferences::rememberReminder(QStringLiteral("9/due"), today);
        // The entry 200 days overdue is gone after the call above, while the one due in two days
        // must survive the same clean-up.
        QVERIFY(!DesktopPreferences::reminderRaised(QStringLiteral("8/overdue"), today.addDays(-200)));
        QVERIFY(DesktopPreferences::reminderRaised(QStringLiteral("7/ahead"), today.addDays(2)));
    }
};

QTEST_GUILESS_MAIN(TestDesktopPreferences)
#include "tst_desktop_preferences.moc"

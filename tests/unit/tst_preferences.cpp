#include "test_support.h"
#include "user_simple_preferences.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTest>

class tst_preferences : public QObject {
    Q_OBJECT
private slots:
    void firstStartHasNothing()
    {
        ScratchStore store;
        QVERIFY(!UserSimplePreferences::getUserToken());
        QVERIFY(!UserSimplePreferences::getUserEmail());
        QVERIFY(!UserSimplePreferences::getUserRegistered());
        QVERIFY(!UserSimplePreferences::getUserEmailVerified());
        QVERIFY(!UserSimplePreferences::getNumberOfBillers());
    }

    void readsSeeAWriteBeforeItCompletes()
    {
        ScratchStore store;
        Task<Unit> write = UserSimplePreferences::setNumberOfBillers(4);
        QCOMPARE(UserSimplePreferences::getNumberOfBillers(), std::optional<int>(4));
        Task<Unit> token = UserSimplePreferences::setUserToken("tok-1");
        QCOMPARE(UserSimplePreferences::getUserToken(), std::optional<QString>("tok-1"));
        QVERIFY(waitFor(write));
        QVERIFY(waitFor(token));
        // Overlapping writes land in the order they were made.
        UserSimplePreferences::setNumberOfBillers(5);
        QVERIFY(waitFor(UserSimplePreferences::setNumberOfBillers(6)));
        QCOMPARE(UserSimplePreferences::getNumberOfBillers(), std::optional<int>(6));
    }

    void valuesSurviveARestartUnderTheirExactKeys()
    {
        ScratchStore store;
        QVERIFY(waitFor(UserSimplePreferences::setUserEmail("ada@orvotally.test")));
        QVERIFY(waitFor(UserSimplePreferences::setUserRegistered()));
        QVERIFY(waitFor(UserSimplePreferences::setUserEmailVerified()));
        QVERIFY(waitFor(UserSimplePreferences::setUserPk("42")));
        QVERIFY(waitFor(UserSimplePreferences::setUserToken("secret-token")));
        QVERIFY(waitFor(UserSimplePreferences::setNumberOfBillers(3)));

        QSettings file(UserSimplePreferences::storeFilePath(), QSettings::IniFormat);
        QCOMPARE(file.allKeys().size(), 6);
        for (const char *key : {"userToken", "userEmail", "userPK", "isUserRegistered", "isEmailVerified", "numberOfBillers"})
            QVERIFY2(file.contains(key), key);

        store.reopen();
        QCOMPARE(UserSimplePreferences::getUserEmail(), std::optional<QString>("ada@orvotally.test"));
        QCOMPARE(UserSimplePreferences::getUserRegistered(), std::optional<bool>(true));
        QCOMPARE(UserSimplePreferences::getUserEmailVerified(), std::optional<bool>(true));
        QCOMPARE(UserSimplePreferences::getUserToken(), std::optional<QString>("secret-token"));
        QCOMPARE(UserSimplePreferences::getNumberOfBillers(), std::optional<int>(3));
    }

    void storeFileIsOwnerOnly()
    {
        ScratchStore store;
        QVERIFY(waitFor(UserSimplePreferences::setUserToken("secret-token")));
        const auto permissions = QFile::permissions(UserSimplePreferences::storeFilePath());
        QCOMPARE(permissions & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
    }

    void valuesOfTheWrongKindCountAsAbsent()
    {
        ScratchStore store;
        {
            QSettings file(UserSimplePreferences::storeFilePath(), QSettings::IniFormat);
            file.setValue("isUserRegistered", "maybe");
            file.setValue("numberOfBillers", "many");
        }
        store.reopen();
        QVERIFY(!UserSimplePreferences::getUserRegistered());
        QVERIFY(!UserSimplePreferences::getNumberOfBillers());
    }

    void removingTheTokenLeavesTheOtherValues()
    {
        ScratchStore store;
        QVERIFY(waitFor(UserSimplePreferences::setUserEmail("ada@orvotally.test")));
        QVERIFY(waitFor(UserSimplePreferences::setUserRegistered()));
        QVERIFY(waitFor(UserSimplePreferences::setUserToken("secret-token")));
        Task<Unit> removed = UserSimplePreferences::removeUserToken();
        QVERIFY(!UserSimplePreferences::getUserToken()); // at once
        QVERIFY(waitFor(removed));
        QSettings file(UserSimplePreferences::storeFilePath(), QSettings::IniFormat);
        QVERIFY(!file.contains("userToken"));
        store.reopen();
        QVERIFY(!UserSimplePreferences::getUserToken());
        QCOMPARE(UserSimplePreferences::getUserEmail(), std::optional<QString>("ada@orvotally.test"));
        QCOMPARE(UserSimplePreferences::getUserRegistered(), std::optional<bool>(true));
        // Removing what is not there is harmless, and a new sign-in stores a token again.
        QVERIFY(waitFor(UserSimplePreferences::removeUserToken()));
        QVERIFY(waitFor(UserSimplePreferences::setUserToken("next-token")));
        QCOMPARE(UserSimplePreferences::getUserToken(), std::optional<QString>("next-token"));
    }

    // Without a session bus the keychain answers with an error at once; a locked keyring would
    // never answer. Either way the store opens quickly and keeps the token in its own file.
    void keychainThatDoesNotAnswerFallsBackQuickly()
    {
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        QTemporaryDir dir;
        PreferencesOptions options;
        options.storeDir = dir.path();
        options.useKeychain = true;
        options.keychainTimeoutMs = 500;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(waitFor(UserSimplePreferences::init(options), 3000));
        QVERIFY(clock.elapsed() < 1500);
        QVERIFY(!UserSimplePreferences::tokenInKeychain());
        QVERIFY(waitFor(UserSimplePreferences::setUserToken("fallback-token"), 3000));
        QSettings file(UserSimplePreferences::storeFilePath(), QSettings::IniFormat);
        QCOMPARE(file.value("userToken").toString(), QString("fallback-token"));
    }
};

QTEST_GUILESS_MAIN(tst_preferences)
#include "tst_preferences.moc"

/*
 * Checks that SessionStore shows a new value at once, keeps values across a reopen and keeps the
 * token where other users cannot get at it. Some tests build a ScratchStore first; those on folder
 * modes and the keychain call SessionStore::init with a folder of their own. All then go through
 * static functions, so the store is state shared by the whole process and each test has to set it
 * up before use. Setters return a Task, which a test waits for before it looks at the file through
 * its own QSettings or QFile.
 */
#include "core/session_store.h"
#include "test_support.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

#include <sys/stat.h>

namespace {
// Keeps only the permission, set-id and sticky bits, so a folder whose st_mode is 040700 gives
// 0700 and compares directly with a chmod value. A path that cannot be examined gives 0, which
// fails a comparison with 0700.
mode_t modeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// With the keychain off the token can only go to the file, where the tests look for it, whatever
// desktop they run on.
PreferencesOptions fileOnly(const QString &dir)
{
    PreferencesOptions options;
    options.storeDir = dir;
    options.useKeychain = false;
    return options;
}
} // namespace

class tst_preferences : public QObject {
    Q_OBJECT
private slots:
    void firstStartHasNothing()
    {
        ScratchStore store;
        // The negation asks whether the optional is empty, so a stored false or 0 would fail here:
        // absent has to stay distinct from both.
        QVERIFY(!SessionStore::getUserToken());
        QVERIFY(!SessionStore::getUserEmail());
        QVERIFY(!SessionStore::getUserRegistered());
        QVERIFY(!SessionStore::getUserEmailVerified());
        QVERIFY(!SessionStore::getNumberOfBillers());
    }

    void readsSeeAWriteBeforeItCompletes()
    {
        ScratchStore store;
        // The task is not waited for before the read below, so the getter has to answer from what
        // the setter noted, not from the finished write.
        Task<Unit> write = SessionStore::setNumberOfBillers(4);
        QCOMPARE(SessionStore::getNumberOfBillers(), std::optional<int>(4));
        Task<Unit> token = SessionStore::setUserToken("tok-1");
        QCOMPARE(SessionStore::getUserToken(), std::optional<QString>("tok-1"));
        QVERIFY(waitFor(write));
        QVERIFY(waitFor(token));
        // Overlapping writes land in the order they were made.
        SessionStore::setNumberOfBillers(5);
        QVERIFY(waitFor(SessionStore::setNumberOfBillers(6)));
        QCOMPARE(SessionStore::getNumberOfBillers(), std::optional<int>(6));
    }

    void valuesSurviveARestartUnderTheirExactKeys()
    {
        ScratchStore store;
        QVERIFY(waitFor(SessionStore::setUserEmail("ada@orvotally.test")));
        QVERIFY(waitFor(SessionStore::setUserRegistered()));
        QVERIFY(waitFor(SessionStore::setUserEmailVerified()));
        QVERIFY(waitFor(SessionStore::setUserPk("42")));
        QVERIFY(waitFor(SessionStore::setUserToken("secret-token")));
        QVERIFY(waitFor(SessionStore::setNumberOfBillers(3)));

        // A second, independent view of the file checks the key names as they stand on disk. A
        // renamed key would leave values saved under the old name unread. The size check also
        // catches a key that should not be there.
        QSettings file(SessionStore::storeFilePath(), QSettings::IniFormat);
        QCOMPARE(file.allKeys().size(), 6);
        for (const char *key :
             {"userToken", "userEmail", "userPK", "isUserRegistered", "isEmailVerified", "numberOfBillers"})
            QVERIFY2(file.contains(key), key);

        store.reopen();
        QCOMPARE(SessionStore::getUserEmail(), std::optional<QString>("ada@orvotally.test"));
        QCOMPARE(SessionStore::getUserRegistered(), std::optional<bool>(true));
        QCOMPARE(SessionStore::getUserEmailVerified(), std::optional<bool>(true));
        QCOMPARE(SessionStore::getUserToken(), std::optional<QString>("secret-token"));
        QCOMPARE(SessionStore::getNumberOfBillers(), std::optional<int>(3));
    }

    void storeFileIsOwnerOnly()
    {
        ScratchStore store;
        QVERIFY(waitFor(SessionStore::setUserToken("secret-token")));
        const auto permissions = QFile::permissions(SessionStore::storeFilePath());
        // Masks out the owner and execute bits and expects nothing to remain. A file of mode 0640,
        // for example, would leave ReadGroup and fail.
        QCOMPARE(permissions & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
    }

    void valuesOfTheWrongKindCountAsAbsent()
    {
        ScratchStore store;
        {
            // The inner block matters: the QSettings destructor writes the pending values, so they
            // are in the file before the store is reopened.
            QSettings file(SessionStore::storeFilePath(), QSettings::IniFormat);
            // Plain QVariant conversion would turn "maybe" into true and "many" into 0. The store
            // has to check the text and report no value instead.
            file.setValue("isUserRegistered", "maybe");
            file.setValue("numberOfBillers", "many");
        }
        store.reopen();
        QVERIFY(!SessionStore::getUserRegistered());
        QVERIFY(!SessionStore::getNumberOfBillers());
    }

    void removingTheTokenLeavesTheOtherValues()
    {
        ScratchStore store;
        QVERIFY(waitFor(SessionStore::setUserEmail("ada@orvotally.test")));
        QVERIFY(waitFor(SessionStore::setUserRegistered()));
        QVERIFY(waitFor(SessionStore::setUserToken("secret-token")));
        Task<Unit> removed = SessionStore::removeUserToken();
        QVERIFY(!SessionStore::getUserToken()); // at once
        QVERIFY(waitFor(removed));
        QSettings file(SessionStore::storeFilePath(), QSettings::IniFormat);
        // The key itself has to be gone, not merely hold an empty value.
        QVERIFY(!file.contains("userToken"));
        store.reopen();
        QVERIFY(!SessionStore::getUserToken());
        QCOMPARE(SessionStore::getUserEmail(), std::optional<QString>("ada@orvotally.test"));
        QCOMPARE(SessionStore::getUserRegistered(), std::optional<bool>(true));
        // Removing what is not there is harmless, and a new sign-in stores a token again.
        QVERIFY(waitFor(SessionStore::removeUserToken()));
        QVERIFY(waitFor(SessionStore::setUserToken("next-token")));
        QCOMPARE(SessionStore::getUserToken(), std::optional<QString>("next-token"));
    }

    void aMissingStoreFolderIsMadeOwnerOnlyWhateverTheUmask_data()
    {
        QTest::addColumn<int>("umask");
        // The two rows are opposite hazards. With 000 nothing is taken from the mode a folder is
        // created with; with 0277 even a request for 0700 gives 0500, and the owner could create
        // nothing inside.
        QTest::newRow("umask 000: everyone everything") << 0;
        QTest::newRow("umask 277: not even the owner may write") << 0277;
    }
    void aMissingStoreFolderIsMadeOwnerOnlyWhateverTheUmask()
    {
        QFETCH(int, umask);
        QTemporaryDir root;
        // Both levels are missing, so the folder made on the way has to be owner-only as well, not
        // just the last one.
        const QString parent = root.filePath("profiles");
        const QString dir = parent + "/work";
        // The umask belongs to the whole process. It is put back before the first QVERIFY, because
        // a failing QVERIFY returns from the function and would leave the odd umask to later
        // tests.
        const mode_t umaskBefore = ::umask(mode_t(umask));
        const bool opened = waitFor(SessionStore::init(fileOnly(dir)));
        ::umask(umaskBefore);
        QVERIFY(opened);
        QCOMPARE(modeOf(parent), mode_t(0700));
        QCOMPARE(modeOf(dir), mode_t(0700));
        QVERIFY(waitFor(SessionStore::setUserToken("secret-token")));
        QCOMPARE(QSettings(SessionStore::storeFilePath(), QSettings::IniFormat).value("userToken").toString(),
                 QString("secret-token"));
    }

    // A folder the user already had keeps its mode. The file is replaced on every write, so only
    // the folder guards it: where others may read or write the folder, the token stays out of it.
    void anExistingStoreFolderKeepsItsMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("tokenInFile");
        // The token is kept when neither group nor others have a read or write bit, that is when
        // mode & 066 is 0: 0711 gives 0, 0750 gives 040 and 0733 gives 022. Passing through alone
        // does not count.
        QTest::newRow("0700") << 0700 << true;
        QTest::newRow("0711: others may only pass") << 0711 << true;
        QTest::newRow("0750: the group may read") << 0750 << false;
        QTest::newRow("0755") << 0755 << false;
        QTest::newRow("0733: others may write") << 0733 << false;
    }
    void anExistingStoreFolderKeepsItsMode()
    {
        QFETCH(int, mode);
        QFETCH(bool, tokenInFile);
        QTemporaryDir root;
        const QString dir = root.filePath("store");
        QVERIFY(QDir().mkdir(dir));
        // The mode given by mkdir depends on the umask; chmod sets exactly the one in the row.
        QCOMPARE(::chmod(QFile::encodeName(dir).constData(), mode_t(mode)), 0);
        const QRegularExpression refusal("other users");
        if (!tokenInFile)
            QTest::ignoreMessage(QtWarningMsg, refusal); // said once, however often the token is set
        // ignoreMessage accepts one matching warning and fails the test if it never comes; any
        // further match fails here. Together they demand exactly one warning over both init calls
        // and both token writes, and none when the token is kept.
        QTest::failOnWarning(refusal);

        QVERIFY(waitFor(SessionStore::init(fileOnly(dir))));
        const std::optional<TokenNotKept> notKept = SessionStore::tokenNotKept();
        QCOMPARE(notKept.has_value(), !tokenInFile);
        if (notKept)
            QCOMPARE(notKept->folder, dir);
        QVERIFY(waitFor(SessionStore::setUserEmail("ada@orvotally.test")));
        QVERIFY(waitFor(SessionStore::setUserToken("secret-token")));
        QVERIFY(waitFor(SessionStore::setUserToken("secret-token-2")));
        QCOMPARE(SessionStore::getUserToken(), std::optional<QString>("secret-token-2")); // for this run
        QCOMPARE(modeOf(dir), mode_t(mode));

        QFile file(SessionStore::storeFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The text is a prefix of both tokens, so a trace of either would be found.
        QCOMPARE(file.readAll().contains("secret-token"), tokenInFile);
        // Opening the same folder again plays a restart: the email comes back from the file, the
        // token only if it was written there.
        QVERIFY(waitFor(SessionStore::init(fileOnly(dir))));
        QCOMPARE(SessionStore::getUserEmail(), std::optional<QString>("ada@orvotally.test"));
        QCOMPARE(SessionStore::getUserToken().has_value(), tokenInFile);
    }

    // Without a session bus the keychain answers with an error at once; a locked keyring would
    // never answer. Either way the store opens quickly and keeps the token in its own file.
    void keychainThatDoesNotAnswerFallsBackQuickly()
    {
        // This holds for the rest of the process, so a test added after this one would run without
        // a session bus too.
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        QTemporaryDir dir;
        PreferencesOptions options;
        options.storeDir = dir.path();
        options.useKeychain = true;
        options.keychainTimeoutMs = 500;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(waitFor(SessionStore::init(options), 3000));
        // The bound leaves a second above the 500 ms keychain time-out, yet lies under the 3000 ms
        // wait, so a slow fallback fails here even though the task finished.
        QVERIFY(clock.elapsed() < 1500);
        QVERIFY(!SessionStore::tokenInKeychain());
        QVERIFY(waitFor(SessionStore::setUserToken("fallback-token"), 3000));
        QSettings file(SessionStore::storeFilePath(), QSettings::IniFormat);
        QCOMPARE(file.value("userToken").toString(), QString("fallback-token"));
    }
};

QTEST_GUILESS_MAIN(tst_preferences)
#include "tst_preferences.moc"

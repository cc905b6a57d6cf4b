// The sign-in token against a real Secret Service: gnome-keyring-daemon on a private session bus,
// with a home folder of the test's own, so the user's own keyring is never touched. The client's
// store runs in a process of its own for each run (token_keyring_client), because a process keeps
// the session bus it first connects to; the keyring is read back here over D-Bus, the way any
// Secret Service client reads it, so the check does not go through the code it checks.

#include "private_bus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <sys/prctl.h>
#include <sys/stat.h>

namespace {

// Long enough for a busy machine; nothing here waits for it unless something is wrong.
constexpr int kWaitMs = 30'000;
// The store gives up on a keychain job after 800 ms. A save that took this long waited for
// something other than its own guard (D-Bus gives up on a call after 25 s).
constexpr qint64 kGuardedSaveMs = 10'000;

const QString kSecrets = QStringLiteral("org.freedesktop.secrets");
const QString kServicePath = QStringLiteral("/org/freedesktop/secrets");
const QString kService = QStringLiteral("org.freedesktop.Secret.Service");
const QString kToken = QStringLiteral("token-4f7c2a9e");
const QString kLaterToken = QStringLiteral("token-b81d3e05");

// What one run of the client printed (see token_keyring_client.cpp).
struct ClientRun {
    bool finished = false;
    QStringList lines;
    QByteArray errors;

    // The first line that starts with `word`, so a comparison shows what came instead.
    QString line(const QString &word) const
    {
        for (const QString &line : lines) {
            if (line.section(QLatin1Char(' '), 0, 0) == word)
                return line;
        }
        return QStringLiteral("(no \"%1\" line)").arg(word);
    }
    QStringList savedTo() const
    {
        QStringList places;
        for (const QString &line : lines) {
            if (line.startsWith(QLatin1String("saved ")))
                places << line.section(QLatin1Char(' '), 2);
        }
        return places;
    }
    qint64 firstSaveMs() const { return line(QStringLiteral("saved")).section(QLatin1Char(' '), 1, 1).toLongLong(); }
    // How often the store's debug log said the token went to (or stays in) the store file.
    int toldStoreFile() const
    {
        int count = 0;
        for (const QString &line : lines) {
            if (line.startsWith(QLatin1String("log\torvotally.preferences\tdebug\t"))
                && line.contains(QLatin1String("store file")))
                ++count;
        }
        return count;
    }
    QByteArray transcript() const { return lines.join(QLatin1Char('\n')).toUtf8() + "\nstderr:\n" + errors; }
};

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int fileMode(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

} // namespace

// Skips the test where the Secret Service cannot be started on this machine.
#define START_KEYRING()                                                                                                \
    do {                                                                                                               \
        const QString why = startKeyring();                                                                            \
        if (!why.isEmpty())                                                                                            \
            QSKIP(qPrintable(why));                                                                                    \
    } while (false)

class tst_token_keyring : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<PrivateSessionBus> m_bus;
    QByteArray m_address;
    std::unique_ptr<QProcess> m_keyring;
    const QString m_connection = QStringLiteral("tst_token_keyring");

    QString storeDir() const { return m_home->filePath(QStringLiteral("config/Orvotally")); }
    QString storeFile() const { return storeDir() + QStringLiteral("/preferences.ini"); }
    QDBusConnection bus() const { return QDBusConnection(m_connection); }

    // The keyring and the client see only the test's home and bus: no desktop of the machine's
    // (which could steer QtKeychain to KWallet) and no keyring of the user's.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"GNOME_KEYRING_CONTROL", "SSH_AUTH_SOCK", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                                 "KDE_FULL_SESSION", "KDE_SESSION_VERSION", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("HOME"), m_home->path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home->filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home->filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home->filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home->filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromUtf8(m_address));
        return env;
    }

    // Starts gnome-keyring-daemon with a login keyring made (and unlocked) with a password given
    // on stdin; "" once the keyring answers on the bus unlocked, else why it could not start.
    QString startKeyring()
    {
        const QString runDir = m_home->filePath(QStringLiteral("run"));
        QDir().mkpath(runDir);
        QFile::setPermissions(runDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_keyring = std::make_unique<QProcess>();
        m_keyring->setProcessEnvironment(environment());
        m_keyring->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_keyring->start(QStringLiteral("gnome-keyring-daemon"),
                         {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                          QStringLiteral("--components=secrets"),
                          QStringLiteral("--control-directory=") + runDir + QStringLiteral("/keyring")});
        if (!m_keyring->waitForStarted())
            return QStringLiteral("gnome-keyring-daemon (package gnome-keyring) is needed: ")
                   + m_keyring->errorString();
        m_keyring->write("keyring-password");
        m_keyring->closeWriteChannel();
        const bool ready = QTest::qWaitFor(
            [this] { return m_keyring->state() != QProcess::Running || defaultCollectionLocked() == false; }, kWaitMs);
        if (!ready || m_keyring->state() != QProcess::Running)
            return QStringLiteral("gnome-keyring-daemon offered no unlocked keyring on the bus: ")
                   + QString::fromLocal8Bit(m_keyring->readAllStandardError());
        return {};
    }

    void pauseKeyring(bool paused) { ::kill(pid_t(m_keyring->processId()), paused ? SIGSTOP : SIGCONT); }

    QDBusMessage callSecrets(const QString &path, const QString &interface, const QString &method,
                             const QVariantList &arguments = {}) const
    {
        QDBusMessage call = QDBusMessage::createMethodCall(kSecrets, path, interface, method);
        call.setArguments(arguments);
        return bus().call(call, QDBus::Block, kWaitMs);
    }

    QString defaultCollection() const
    {
        const QDBusMessage alias =
            callSecrets(kServicePath, kService, QStringLiteral("ReadAlias"), {QStringLiteral("default")});
        return alias.type() == QDBusMessage::ReplyMessage ? alias.arguments().value(0).value<QDBusObjectPath>().path()
                                                          : QString();
    }

    // Empty when there is no keyring (yet) to ask.
    std::optional<bool> defaultCollectionLocked() const
    {
        const QString collection = defaultCollection();
        if (collection.isEmpty() || collection == QLatin1String("/"))
            return std::nullopt;
        const QDBusMessage locked =
            callSecrets(collection, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                        {QStringLiteral("org.freedesktop.Secret.Collection"), QStringLiteral("Locked")});
        if (locked.type() != QDBusMessage::ReplyMessage)
            return std::nullopt;
        return locked.arguments().value(0).value<QDBusVariant>().variant().toBool();
    }

    bool lockKeyring() const
    {
        const QList<QDBusObjectPath> collections{QDBusObjectPath(defaultCollection())};
        callSecrets(kServicePath, kService, QStringLiteral("Lock"), {QVariant::fromValue(collections)});
        return defaultCollectionLocked() == true;
    }

    static QString dbusError(const QDBusMessage &reply)
    {
        return QStringLiteral("(Secret Service: %1 %2)").arg(reply.errorName(), reply.errorMessage());
    }

    // Every item in the keyring, locked or not (a failure shows as its words).
    QStringList keyringItems(QList<QDBusObjectPath> *unlocked = nullptr) const
    {
        const QDBusMessage found = callSecrets(kServicePath, kService, QStringLiteral("SearchItems"),
                                               {QVariant::fromValue(QMap<QString, QString>())});
        if (found.type() != QDBusMessage::ReplyMessage)
            return {dbusError(found)};
        const auto open = qdbus_cast<QList<QDBusObjectPath>>(found.arguments().value(0));
        const auto locked = qdbus_cast<QList<QDBusObjectPath>>(found.arguments().value(1));
        if (unlocked)
            *unlocked = open;
        QStringList paths;
        for (const QDBusObjectPath &path : open + locked)
            paths << path.path();
        return paths;
    }

    // Every secret the unlocked keyring holds, whatever its attributes.
    QStringList keyringSecrets() const
    {
        QList<QDBusObjectPath> items;
        const QStringList all = keyringItems(&items);
        if (all.size() != items.size())
            return {QStringLiteral("(locked or unreadable items: %1)").arg(all.join(QLatin1Char(' ')))};
        const QDBusMessage session =
            callSecrets(kServicePath, kService, QStringLiteral("OpenSession"),
                        {QStringLiteral("plain"), QVariant::fromValue(QDBusVariant(QString()))});
        if (session.type() != QDBusMessage::ReplyMessage)
            return {dbusError(session)};
        const QDBusObjectPath sessionPath = session.arguments().value(1).value<QDBusObjectPath>();
        const QDBusMessage got = callSecrets(kServicePath, kService, QStringLiteral("GetSecrets"),
                                             {QVariant::fromValue(items), QVariant::fromValue(sessionPath)});
        callSecrets(sessionPath.path(), QStringLiteral("org.freedesktop.Secret.Session"), QStringLiteral("Close"));
        if (got.type() != QDBusMessage::ReplyMessage)
            return {dbusError(got)};
        // a{o(oayays)}: item -> (session, parameters, value, content type)
        QStringList secrets;
        const QDBusArgument map = got.arguments().value(0).value<QDBusArgument>();
        map.beginMap();
        while (!map.atEnd()) {
            QDBusObjectPath item, itemSession;
            QByteArray parameters, value;
            QString contentType;
            map.beginMapEntry();
            map >> item;
            map.beginStructure();
            map >> itemSession >> parameters >> value >> contentType;
            map.endStructure();
            map.endMapEntry();
            secrets << QString::fromUtf8(value);
        }
        map.endMap();
        return secrets;
    }

    // Runs the client with `steps`; whenPaused runs when the client reaches a "pause" step.
    ClientRun runClient(const QStringList &steps, const std::function<void()> &whenPaused = {}) const
    {
        ClientRun run;
        QProcess client;
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("orvotally.preferences.debug=true"));
        client.setProcessEnvironment(env);
        client.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        client.start(QStringLiteral(TOKEN_KEYRING_CLIENT), QStringList{storeDir()} + steps);
        if (!client.waitForStarted()) {
            run.errors = client.errorString().toUtf8();
            return run;
        }
        QByteArray out;
        const auto paused = [&] {
            out += client.readAllStandardOutput();
            return out.contains("paused\n");
        };
        if (whenPaused && QTest::qWaitFor(paused, kWaitMs)) {
            whenPaused();
            client.write("\n");
        }
        run.finished =
            client.waitForFinished(kWaitMs) && client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0;
        if (client.state() != QProcess::NotRunning) {
            client.kill();
            client.waitForFinished();
        }
        out += client.readAllStandardOutput();
        run.lines = QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        run.errors = client.readAllStandardError();
        return run;
    }

    void tearDown()
    {
        QDBusConnection::disconnectFromBus(m_connection);
        if (m_keyring) {
            m_keyring->kill(); // a stopped process ends on SIGKILL too
            m_keyring->waitForFinished();
            m_keyring.reset();
        }
        m_bus.reset();
        m_home.reset();
    }

private slots:
    void initTestCase() { qDBusRegisterMetaType<QMap<QString, QString>>(); }

    // Each test has a fresh home, bus and keyring; the keyring is started by the test, as one
    // of them runs the client before there is any.
    void init()
    {
        tearDown();
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        m_bus = std::make_unique<PrivateSessionBus>();
        QString error;
        m_address = m_bus->start(&error);
        if (m_address.isEmpty())
            QSKIP(qPrintable(error));
        QVERIFY(QDBusConnection::connectToBus(QString::fromUtf8(m_address), m_connection).isConnected());
    }
    void cleanup() { tearDown(); }

    void tokenIsKeptInTheKeyringUntilLogout()
    {
        START_KEYRING();
        const ClientRun signIn = runClient({QStringLiteral("save"), kToken});
        QVERIFY2(signIn.finished, signIn.transcript().constData());
        QCOMPARE(signIn.line(QStringLiteral("opened")), QStringLiteral("opened keychain -"));
        QCOMPARE(signIn.savedTo(), QStringList{QStringLiteral("keychain")});
        QCOMPARE(keyringSecrets(), QStringList{kToken});
        QVERIFY2(!fileBytes(storeFile()).contains(kToken.toUtf8()), fileBytes(storeFile()).constData());

        const ClientRun nextStart = runClient({QStringLiteral("logout")});
        QVERIFY2(nextStart.finished, nextStart.transcript().constData());
        QCOMPARE(nextStart.line(QStringLiteral("opened")), QStringLiteral("opened keychain ") + kToken);
        QCOMPARE(keyringItems(), QStringList());
        QVERIFY2(!fileBytes(storeFile()).contains(kToken.toUtf8()), fileBytes(storeFile()).constData());
    }

    void keyringThatCannotStoreLeavesTheTokenInAnOwnerOnlyFile_data()
    {
        QTest::addColumn<QString>("trouble");
        QTest::newRow("locked keyring") << QStringLiteral("locked");
        QTest::newRow("service stopped before the store opens") << QStringLiteral("stopped early");
        QTest::newRow("service stopped after the store opened") << QStringLiteral("stopped late");
    }
    void keyringThatCannotStoreLeavesTheTokenInAnOwnerOnlyFile()
    {
        QFETCH(QString, trouble);
        START_KEYRING();
        if (trouble == QLatin1String("locked"))
            QVERIFY(lockKeyring());
        if (trouble == QLatin1String("stopped early"))
            pauseKeyring(true);
        const QStringList saves{QStringLiteral("save"), kToken, QStringLiteral("save"), kLaterToken};
        const ClientRun run =
            trouble == QLatin1String("stopped late")
                ? runClient(QStringList{QStringLiteral("pause")} + saves, [this] { pauseKeyring(true); })
                : runClient(saves);
        pauseKeyring(false);

        QVERIFY2(run.finished, run.transcript().constData());
        QCOMPARE(run.savedTo(), (QStringList{QStringLiteral("file"), QStringLiteral("file")}));
        QVERIFY2(run.firstSaveMs() < kGuardedSaveMs, run.transcript().constData());
        QCOMPARE(QSettings(storeFile(), QSettings::IniFormat).value("userToken").toString(), kLaterToken);
        QCOMPARE(fileMode(storeFile()), 0600);
        QVERIFY2(run.toldStoreFile() == 1, run.transcript().constData());
        if (trouble == QLatin1String("locked")) {
            QCOMPARE(keyringItems(), QStringList());
            return;
        }

        // Once it goes on, the stopped service may still store the first token, from a write it
        // was sent before the store gave up; the next start puts the file's newer one in its place.
        const ClientRun nextStart = runClient({});
        QVERIFY2(nextStart.finished, nextStart.transcript().constData());
        QCOMPARE(nextStart.line(QStringLiteral("opened")), QStringLiteral("opened keychain ") + kLaterToken);
        QCOMPARE(keyringSecrets(), QStringList{kLaterToken});
        QVERIFY2(!fileBytes(storeFile()).contains(kLaterToken.toUtf8()), fileBytes(storeFile()).constData());
    }

    // In a folder other users may read, the file is no fallback: once the keyring stops answering
    // a save, the store tells that the token is kept for this run only (the screens say so).
    void keyringThatStopsInASharedFolderIsTold()
    {
        START_KEYRING();
        QVERIFY(QDir().mkpath(storeDir()));
        QVERIFY(QFile::setPermissions(storeDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                      | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                      | QFile::ExeOther));
        const ClientRun run =
            runClient({QStringLiteral("pause"), QStringLiteral("save"), kToken}, [this] { pauseKeyring(true); });
        pauseKeyring(false);
        QVERIFY2(run.finished, run.transcript().constData());
        QCOMPARE(run.line(QStringLiteral("opened")), QStringLiteral("opened keychain -"));
        QVERIFY2(run.lines.indexOf(QStringLiteral("opened keychain -"))
                     < run.lines.indexOf(QStringLiteral("not-kept ") + storeDir()),
                 run.transcript().constData());
        QVERIFY2(!fileBytes(storeFile()).contains(kToken.toUtf8()), fileBytes(storeFile()).constData());
    }

    void tokenLeftInTheFileMovesIntoTheKeyring_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::newRow("keyring open") << false;
        QTest::newRow("keyring locked: the file keeps it") << true;
    }
    void tokenLeftInTheFileMovesIntoTheKeyring()
    {
        QFETCH(bool, locked);
        // An earlier run on a bus without a Secret Service.
        const ClientRun earlier = runClient({QStringLiteral("save"), kToken});
        QVERIFY2(earlier.finished, earlier.transcript().constData());
        QCOMPARE(earlier.savedTo(), QStringList{QStringLiteral("file")});
        QVERIFY(fileBytes(storeFile()).contains(kToken.toUtf8()));

        START_KEYRING();
        if (locked)
            QVERIFY(lockKeyring());
        const ClientRun withKeyring = runClient({});
        QVERIFY2(withKeyring.finished, withKeyring.transcript().constData());
        QCOMPARE(withKeyring.line(QStringLiteral("opened")),
                 QStringLiteral("opened %1 %2").arg(QLatin1String(locked ? "file" : "keychain"), kToken));
        QCOMPARE(fileBytes(storeFile()).contains(kToken.toUtf8()), locked);
        if (locked) {
            QCOMPARE(fileMode(storeFile()), 0600);
            QCOMPARE(keyringItems(), QStringList());
        } else {
            QCOMPARE(keyringSecrets(), QStringList{kToken});
        }

        const ClientRun logout = runClient({QStringLiteral("logout")});
        QVERIFY2(logout.finished, logout.transcript().constData());
        QCOMPARE(logout.line(QStringLiteral("opened")).section(QLatin1Char(' '), 2), kToken);
        QCOMPARE(keyringItems(), QStringList());
        QVERIFY2(!fileBytes(storeFile()).contains(kToken.toUtf8()), fileBytes(storeFile()).constData());
    }

    void cleanupTestCase() { tearDown(); }
};

QTEST_GUILESS_MAIN(tst_token_keyring)
#include "tst_token_keyring.moc"

// The executable as run.sh and the end-to-end tests start it.
#include "demo_data.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#ifndef SANDBOX_EXE
#error "SANDBOX_EXE must name the orvotally-sandbox executable"
#endif

namespace {

// What one HTTP call gave back. The status is 0 when no HTTP answer came, because a missing status
// attribute converts to 0, so comparing it with 200 or 403 also catches a lost connection or a
// timeout.
struct Answer {
    int status = 0;
    QByteArray body;
};

// Runs one sandbox process for the length of a scope and talks to it in two ways: stdout and
// stderr through QProcess, the endpoints over HTTP. The base address must be set, by
// waitUntilListening() or setBase(), before call() or login(), because both put it in front of a
// bare path.
class Child {
public:
    explicit Child(const QStringList &arguments)
    {
        m_process.setProgram(QStringLiteral(SANDBOX_EXE));
        m_process.setArguments(arguments);
        // A program that cannot be started shows up later, as a wait that fails in the test.
        m_process.start();
    }
    ~Child()
    {
        // A process already seen to end is left alone. Otherwise it is asked to stop, given three
        // seconds to do so and then killed; the last wait collects it, so that a following Child
        // can open the same database file.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(3000))
                m_process.kill();
            m_process.waitForFinished(3000);
        }
    }

    // Reads stdout until a line matches; returns that line's match, empty when none came.
    QRegularExpressionMatch waitForLine(const QRegularExpression &pattern, int timeoutMs = 5000)
    {
        // Lines are consumed as they are read, so a later call sees only what came after the last
        // match, and the order of calls must follow the order of printing. Skipped lines are kept
        // in m_output for allOutput().
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                m_output += line + '\n';
                const QRegularExpressionMatch m = pattern.match(line);
                if (m.hasMatch())
                    return m;
            }
            // The wait is cut into slices of 100 ms so that the total time is checked again. A
            // process that has ended stops the loop early instead of using up the timeout.
            if (!m_process.waitForReadyRead(100) && m_process.state() == QProcess::NotRunning)
                break;
        }
        return {};
    }

    // Sends one request and blocks in a local event loop until it finishes or five seconds pass.
    // The loop also lets QProcess take in the child's output meanwhile, which stays buffered for
    // the next waitForLine(). An empty token sends no authorization header.
    Answer call(const QByteArray &method, const QString &path, const QByteArray &body = {},
                const QByteArray &token = {})
    {
        QNetworkRequest request(QUrl(m_base + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        if (!token.isEmpty())
            request.setRawHeader("authorization", "Token " + token);
        QNetworkReply *reply = m_network.sendCustomRequest(request, method, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // The loop is the timer's context object, so a timer still pending when the loop goes out
        // of scope never fires.
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
        delete reply;
        return answer;
    }

    // Gives the token, or an empty array when the answer holds none, so a refusal and no answer at
    // all look the same to the caller. Percent-encoding turns @ into %40 and keeps a + or & in a
    // password from being read as a space or a field separator.
    QByteArray login(const QString &email, const QString &password)
    {
        const QByteArray body =
            "username=" + QUrl::toPercentEncoding(email) + "&password=" + QUrl::toPercentEncoding(password);
        return QJsonDocument::fromJson(call("POST", "/orvo-api/login/", body).body)
            .object()
            .value("token")
            .toString()
            .toLatin1();
    }

    // Waits for the "Listening on" line and remembers the address.
    bool waitUntilListening()
    {
        static const QRegularExpression listening(QStringLiteral("^Listening on (http://127\\.0\\.0\\.1:(\\d+))$"));
        const QRegularExpressionMatch m = waitForLine(listening);
        m_base = m.captured(1);
        // The tests pass --port 0, so a port above 0 shows that the line names the port in use and
        // does not echo the argument.
        return m.hasMatch() && m.captured(2).toInt() > 0;
    }

    // Drains both channels into m_output, which keeps everything gathered so far, so this can be
    // polled. Text from stderr goes after that from stdout whatever the order of printing, and
    // lines taken here can no longer be found by waitForLine().
    QString allOutput()
    {
        m_output += QString::fromUtf8(m_process.readAllStandardOutput());
        m_output += QString::fromUtf8(m_process.readAllStandardError());
        return m_output;
    }

    QProcess &process() { return m_process; }
    QString base() const { return m_base; }
    void setBase(const QString &base) { m_base = base; }

private:
    QProcess m_process;
    QNetworkAccessManager m_network;
    // Scheme, host and port without a closing slash, since the paths given to call() begin with
    // one.
    QString m_base;
    // Lines that a test reads straight from process() are not in here.
    QString m_output;
};

} // namespace

// A test that needs a running sandbox starts its own with --port 0, which lets the system pick a
// free port, so that two runs on one machine do not collide.
class TestSandboxCli : public QObject {
    Q_OBJECT

private slots:
    void printsItsAddressFirst();
    void registrationPrintsAVerificationLink();
    void autoVerifyPrintsNoLink();
    void databaseFileKeepsDataUntilReset();
    void newDatabaseFilesAreTheOwnersAlone();
    void refusesADatabaseThatIsALink();
    // Qt Test runs the slot of the same name without _data once for each row added here.
    void refusesBadArguments_data();
    void refusesBadArguments();
};

void TestSandboxCli::printsItsAddressFirst()
{
    // How fast it starts is measured by hand (docs/performance.md), not asserted here.
    Child child({"--memory", "--port", "0"});
    // The first line is read directly, because waitForLine() would skip anything printed before
    // the address and so hide it.
    QVERIFY(child.process().waitForReadyRead(5000));
    const QString first = QString::fromUtf8(child.process().readLine()).trimmed();
    QVERIFY2(first.startsWith("Listening on http://127.0.0.1:"), qPrintable(first));
    // Both values are escaped, since a dot or another special character in them would otherwise
    // act as pattern syntax.
    QVERIFY(child
                .waitForLine(QRegularExpression("^Demo account: " + QRegularExpression::escape(sandbox::kDemoEmail)
                                                + " / " + QRegularExpression::escape(sandbox::kDemoPassword) + "$"))
                .hasMatch());

    // The demo account is ready to use.
    child.setBase(first.mid(QStringLiteral("Listening on ").size()));
    const QByteArray token = child.login(sandbox::kDemoEmail, sandbox::kDemoPassword);
    QVERIFY(!token.isEmpty());
    const Answer billers = child.call("GET", "/orvo-api/bill-profile/", {}, token);
    QCOMPARE(billers.status, 200);
    QVERIFY(!QJsonDocument::fromJson(billers.body).array().isEmpty());
}

void TestSandboxCli::registrationPrintsAVerificationLink()
{
    Child child({"--memory", "--port", "0"});
    QVERIFY(child.waitUntilListening());
    const Answer registered = child.call("POST", "/orvo-api/register/",
                                         "username=new%40example.com&email=new%40example.com&password=Secret-pass1");
    QCOMPARE(registered.status, 200);
    // Group 1 is the whole address, to compare with the base; group 2 is only the path, because
    // call() adds the base itself.
    const QRegularExpressionMatch link = child.waitForLine(QRegularExpression(
        "^Verification link for new@example\\.com: (http://127\\.0\\.0\\.1:\\d+(/verify/[0-9a-f]{64}/))$"));
    QVERIFY(link.hasMatch());
    QVERIFY(link.captured(1).startsWith(child.base()));

    // An unverified account can sign in and gets a token, but that token is answered with 403
    // until the link is visited. The same token then works, so no second login is needed.
    const QByteArray token = child.login("new@example.com", "Secret-pass1");
    QCOMPARE(child.call("GET", "/orvo-api/bill-profile/", {}, token).status, 403);
    QCOMPARE(child.call("GET", link.captured(2)).status, 200);
    QCOMPARE(child.call("GET", "/orvo-api/bill-profile/", {}, token).status, 200);

    // Neither the card number nor its code is ever printed.
    const QByteArray demo = child.login(sandbox::kDemoEmail, sandbox::kDemoPassword);
    // A charge that succeeds and one that fails are both tried, as each may print something
    // different.
    const Answer paid =
        child.call("POST", "/orvo-api/top-up-wallet-via-card-desktop/",
                   "paidAmount=5&cardNumber=4242424242424242&expiryMonth=12&expiryYear=40&cardCVC=739", demo);
    QVERIFY(paid.body.contains("succeeded"));
    const Answer declined =
        child.call("POST", "/orvo-api/top-up-wallet-via-card-desktop/",
                   "paidAmount=5&cardNumber=4000000000000002&expiryMonth=12&expiryYear=40&cardCVC=739", demo);
    QVERIFY(declined.body.contains("charge failed"));
    // The process is ended first, so that its output is complete before it is searched.
    child.process().terminate();
    child.process().waitForFinished(3000);
    QString output = child.allOutput();
    QVERIFY(!output.contains("4242424242424242"));
    QVERIFY(!output.contains("4000000000000002"));
    // The port and the link's token are random and may hold any three digits: the code is looked
    // for in everything else.
    output.remove(QRegularExpression(QStringLiteral("http://127\\.0\\.0\\.1:\\d+(/verify/[0-9a-f]{64}/)?")));
    QVERIFY(!output.contains("739"));
    QVERIFY(!output.contains(QString::fromLatin1(demo)));
}

void TestSandboxCli::autoVerifyPrintsNoLink()
{
    Child child({"--memory", "--port", "0", "--auto-verify"});
    QVERIFY(child.waitUntilListening());
    QCOMPARE(
        child
            .call("POST", "/orvo-api/register/", "username=a%40example.com&email=a%40example.com&password=Secret-pass1")
            .status,
        200);
    const QByteArray token = child.login("a@example.com", "Secret-pass1");
    QCOMPARE(child.call("GET", "/orvo-api/bill-profile/", {}, token).status, 200);
    // That no line comes can only be shown by waiting, so a passing run spends the full 300 ms
    // here.
    QVERIFY(!child.waitForLine(QRegularExpression("^Verification link"), 300).hasMatch());
}

void TestSandboxCli::databaseFileKeepsDataUntilReset()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString db = dir.filePath("sandbox.sqlite");
    const QByteArray form = "username=keep%40example.com&email=keep%40example.com&password=Secret-pass1";
    {
        // Each block ends its process before the next one opens the file. This run verifies
        // accounts by itself, so registering is enough.
        Child child({"--db", db, "--port", "0", "--auto-verify"});
        QVERIFY(child.waitUntilListening());
        QCOMPARE(child.call("POST", "/orvo-api/register/", form).status, 200);
    }
    {
        Child child({"--db", db, "--port", "0"});
        QVERIFY(child.waitUntilListening());
        QVERIFY(!child.login("keep@example.com", "Secret-pass1").isEmpty());
        QVERIFY(!child.login(sandbox::kDemoEmail, sandbox::kDemoPassword).isEmpty());
    }
    {
        Child child({"--db", db, "--port", "0", "--reset"});
        QVERIFY(child.waitUntilListening());
        // An empty token means that the sign-in failed: the account went with the old data, while
        // the demo account is there again.
        QVERIFY(child.login("keep@example.com", "Secret-pass1").isEmpty());
        const QByteArray demo = child.login(sandbox::kDemoEmail, sandbox::kDemoPassword);
        QVERIFY(!demo.isEmpty());
        // Compared as bytes, so the amount has to be a JSON string with two decimals; the number
        // 125.5 would fail.
        QCOMPARE(child.call("GET", "/orvo-api/get-orvo-wallet-balance/", {}, demo).body,
                 QByteArray(R"({"wallet_balance":"125.50"})"));
    }
}

void TestSandboxCli::newDatabaseFilesAreTheOwnersAlone()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString db = dir.filePath("private.sqlite");
    const auto groupOrOthers =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    {
        // With no umask at all, SQLite alone would create the files readable by everyone.
        const mode_t umaskBefore = ::umask(0);
        // The child inherits the umask when start() forks inside the constructor, so the old value
        // can be put back on the next line, before the test creates files of its own.
        Child child({"--db", db, "--port", "0"});
        ::umask(umaskBefore);
        QVERIFY(child.waitUntilListening());
        // The files are inspected after a write and while the process still runs, as SQLite
        // removes the -wal and -shm files when the last connection closes cleanly.
        QCOMPARE(child
                     .call("POST", "/orvo-api/register/",
                           "username=p%40example.com&email=p%40example.com&password=Secret-pass1")
                     .status,
                 200);
        int checked = 0;
        // Files that are not there are skipped, so the count after the loop keeps it from passing
        // with nothing checked.
        for (const char *suffix : {"", "-wal", "-shm", "-journal"}) {
            const QFileInfo file(db + suffix);
            if (!file.exists())
                continue;
            ++checked;
            QVERIFY2(!(file.permissions() & groupOrOthers), qPrintable(file.fileName()));
            QVERIFY(file.permissions() & QFileDevice::WriteOwner);
        }
        QVERIFY(checked >= 2); // the database and its write-ahead log
        QVERIFY(!child.allOutput().contains("warning"));
    }

    // A file that exists keeps the mode its owner gave it; the sandbox says it is readable.
    const QString shared = dir.filePath("shared.sqlite");
    // To SQLite an empty file is a valid, empty database, so the sandbox can start on it.
    QFile file(shared);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // This is 0644 in octal: everyone may read, only the owner may write.
    const auto mode =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QVERIFY(file.setPermissions(mode));
    Child child({"--db", shared, "--port", "0"});
    QVERIFY(child.waitUntilListening());
    // Polled, because the warning may arrive after the address line.
    QTRY_VERIFY(child.allOutput().contains("warning: other users can read or change " + shared));
    // The mask drops the flags for the current user, which Qt reports on Unix besides those for
    // the owner, and still shows a group or other bit that was added.
    QCOMPARE(QFileInfo(shared).permissions() & (mode | groupOrOthers), mode);
}

// A link, dangling or not, is never followed: nothing is created or opened at its target.
void TestSandboxCli::refusesADatabaseThatIsALink()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString existing = dir.filePath("existing.sqlite");
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const struct {
        QString link;
        QString target;
    } links[] = {{dir.filePath("dangling.sqlite"), dir.filePath("absent.sqlite")},
                 {dir.filePath("to-existing.sqlite"), existing}};
    for (const auto &link : links) {
        QVERIFY(QFile::link(link.target, link.link));
        Child child({"--db", link.link, "--port", "0"});
        // The process has to end by itself; if it kept running, this wait would time out and the
        // destructor would stop it.
        QVERIFY(child.process().waitForFinished(5000));
        QVERIFY(child.process().exitCode() != 0);
        const QString output = child.allOutput();
        QVERIFY2(output.contains("is a symbolic link"), qPrintable(output));
        QVERIFY(!output.contains("Listening on"));
    }
    // After both runs the dangling link's target must still be absent, and the existing target
    // still empty with no write-ahead log beside it.
    QVERIFY(!QFileInfo::exists(dir.filePath("absent.sqlite")));
    QCOMPARE(QFileInfo(existing).size(), 0);
    QVERIFY(!QFileInfo::exists(existing + "-wal"));
}

void TestSandboxCli::refusesBadArguments_data()
{
    // 70000 is a number but lies above 65535, the highest TCP port. The last row joins two options
    // that contradict each other.
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("port in words") << QStringList{"--port", "eighty"};
    QTest::newRow("port too large") << QStringList{"--port", "70000"};
    QTest::newRow("memory and a file") << QStringList{"--memory", "--db", "x.sqlite"};
}

void TestSandboxCli::refusesBadArguments()
{
    QFETCH(QStringList, arguments);
    Child child(arguments);
    // A refusal is three things together: the process ends by itself, its exit code is not 0, and
    // it never announced an address.
    QVERIFY(child.process().waitForFinished(5000));
    QVERIFY(child.process().exitCode() != 0);
    QVERIFY(!child.allOutput().contains("Listening on"));
}

QTEST_GUILESS_MAIN(TestSandboxCli)
#include "tst_sandbox_cli.moc"

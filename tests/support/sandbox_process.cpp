/*
 * Runs the sandbox as a child process and talks to it in two ways: its standard output gives the
 * address and the verification links, and HTTP requests do the rest. start() has to succeed first,
 * since get, post and signIn build their URLs on the address it reads. Output lines gather in one
 * list that is never emptied, so later lookups see everything read so far. The waits for output
 * and replies keep the event loop running, so a test can call these methods as if they were
 * synchronous.
 */
#include "sandbox_process.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTest>

bool SandboxProcess::available()
{
    return QFileInfo(QStringLiteral(ORVO_SANDBOX_EXECUTABLE)).isExecutable();
}

SandboxProcess::~SandboxProcess()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000))
        m_process.kill();
}

QString SandboxProcess::start(const QStringList &options)
{
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    // Port 0 lets the system choose a free port, which is why the address has to be read from the
    // output.
    m_process.start(QStringLiteral(ORVO_SANDBOX_EXECUTABLE), QStringList{"--memory", "--port", "0"} + options);
    if (!m_process.waitForStarted(10000))
        return QStringLiteral("the sandbox did not start: ") + m_process.errorString();
    (void)QTest::qWaitFor(
        [this] {
            readOutput();
            return !m_lines.isEmpty() || m_process.state() == QProcess::NotRunning;
        },
        10000);
    // Standard error has a channel of its own, so it can be quoted here and does not end up in
    // m_lines.
    if (m_lines.isEmpty())
        return QStringLiteral("the sandbox said nothing: ") + QString::fromLocal8Bit(m_process.readAllStandardError());
    static const QString prefix = QStringLiteral("Listening on ");
    if (!m_lines.first().startsWith(prefix))
        return QStringLiteral("unexpected first line: ") + m_lines.first();
    m_base = QUrl(m_lines.first().mid(prefix.size()));
    return m_base.isValid() ? QString() : QStringLiteral("unreadable address: ") + m_lines.first();
}

void SandboxProcess::readOutput()
{
    // A line whose end has not arrived stays in the process's buffer for a later call.
    while (m_process.canReadLine())
        m_lines << QString::fromUtf8(m_process.readLine()).trimmed();
}

QUrl SandboxProcess::verificationLink(const QString &email, int timeoutMs)
{
    const QString prefix = QStringLiteral("Verification link for %1: ").arg(email);
    QUrl link;
    (void)QTest::qWaitFor(
        [&] {
            m_process.waitForReadyRead(0);
            readOutput();
            // The loop runs to the end, so of several links for one address the last printed wins.
            // One printed before this call counts too and is returned at once.
            for (const QString &line : std::as_const(m_lines)) {
                if (line.startsWith(prefix))
                    link = QUrl(line.mid(prefix.size()));
            }
            return link.isValid();
        },
        timeoutMs);
    return link;
}

SandboxProcess::Answer SandboxProcess::send(const QUrl &url, const QByteArray &method, const QByteArray &body,
                                            const QString &token)
{
    QNetworkRequest request(url);
    // Shorter than the 15-second wait below, so a stalled request ends with an error before that
    // wait gives up.
    request.setTransferTimeout(10000);
    if (!token.isEmpty())
        request.setRawHeader("authorization", "Token " + token.toUtf8());
    if (method == "POST")
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    QNetworkReply *reply = method == "POST" ? m_network.post(request, body) : m_network.get(request);
    (void)QTest::qWaitFor([reply] { return reply->isFinished(); }, 15000);
    Answer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.json = QJsonDocument::fromJson(reply->readAll());
    reply->deleteLater();
    return answer;
}

SandboxProcess::Answer SandboxProcess::get(const QString &endpoint, const QString &token)
{
    return send(QUrl(m_base.toString() + QStringLiteral("/orvo-api/") + endpoint), "GET", {}, token);
}

SandboxProcess::Answer SandboxProcess::post(const QString &endpoint, const Fields &fields, const QString &token)
{
    QByteArrayList form;
    // Encoding keeps '&' and '=' inside a value from splitting the form: a&b is sent as a%26b.
    for (const auto &[name, value] : fields)
        form << QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    return send(QUrl(m_base.toString() + QStringLiteral("/orvo-api/") + endpoint), "POST", form.join('&'), token);
}

SandboxProcess::Answer SandboxProcess::open(const QUrl &url)
{
    return send(url, "GET", {}, {});
}

QString SandboxProcess::signIn(const QString &email, const QString &password)
{
    const Answer answer = post(QStringLiteral("login/"), {{"username", email}, {"password", password}});
    // A 200 without a token gives "" as well.
    return answer.status == 200 ? answer.json.object().value(QStringLiteral("token")).toString() : QString();
}

/*
 * Runs a sandbox service inside the test process and talks to it over HTTP, turning asynchronous
 * network calls into blocking ones that return a plain Reply. Form posts and gets add their
 * headers and pass through send, which prefixes the service address and waits in a nested event
 * loop. A separate path writes bytes to a bare socket and parses the answer by hand. Account
 * helpers build on post, and the service's link signal feeds the last verification link that they
 * open.
 */
#include "sandbox_harness.h"

#include "demo_data.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace {
constexpr int kTimeoutMs = 5000;
}

QByteArray Reply::header(const QByteArray &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

// The signal is connected before start, and a failed start ends the process, so a constructed
// harness has a running service.
SandboxHarness::SandboxHarness(bool autoVerify)
{
    sandbox::ServiceOptions options;
    options.autoVerify = autoVerify;
    m_service = std::make_unique<sandbox::SandboxService>(options);
    // The harness is no QObject, so the service itself is the context. The captured this stays
    // good because the harness can be neither copied nor moved.
    QObject::connect(m_service.get(), &sandbox::SandboxService::verificationLinkIssued, m_service.get(),
                     [this](const QString &, const QUrl &link) { m_lastLink = link; });
    QString error;
    if (!m_service->start(0, &error))
        qFatal("sandbox did not start: %s", qPrintable(error));
}

SandboxHarness::~SandboxHarness() = default;

QString SandboxHarness::base() const
{
    return m_service->baseUrl().toString();
}

// Escapes both halves of a pair, so "+1202" goes out as "%2B1202" and a space as "%20", not as a
// plus.
QByteArray SandboxHarness::encodeForm(const Fields &fields)
{
    QByteArray body;
    for (const auto &field : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(field.first) + '=' + QUrl::toPercentEncoding(field.second);
    }
    return body;
}

Reply SandboxHarness::wait(QNetworkReply *reply)
{
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kTimeoutMs, &loop, &QEventLoop::quit);
    // A reply that has already finished will not signal again, so entering the loop then would
    // last until the timeout.
    if (!reply->isFinished())
        loop.exec();
    Reply result;
    // On a timeout the result keeps status 0. An HTTP error such as 404 is a finished reply and
    // keeps its status and body.
    if (!reply->isFinished()) {
        reply->abort();
    } else {
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.body = reply->readAll();
        result.headers = reply->rawHeaderPairs();
    }
    reply->deleteLater();
    return result;
}

Reply SandboxHarness::get(const QString &path, const QByteArray &token)
{
    QList<QPair<QByteArray, QByteArray>> headers;
    // A null token leaves the header out; an empty but non-null one would still send it.
    if (!token.isNull())
        headers.append({"authorization", "Token " + token});
    return send("GET", path, {}, headers);
}

Reply SandboxHarness::post(const QString &path, const Fields &fields, const QByteArray &token)
{
    QList<QPair<QByteArray, QByteArray>> headers{{"content-type", "application/x-www-form-urlencoded; charset=UTF-8"}};
    if (!token.isNull())
        headers.append({"authorization", "Token " + token});
    return send("POST", path, encodeForm(fields), headers);
}

Reply SandboxHarness::send(const QByteArray &method, const QString &path, const QByteArray &body,
                           const QList<QPair<QByteArray, QByteArray>> &headers)
{
    // The path counts as already encoded, so an escape such as %2F is not encoded twice.
    QNetworkRequest request(QUrl::fromEncoded((base() + path).toUtf8()));
    for (const auto &h : headers)
        request.setRawHeader(h.first, h.second);
    return wait(m_network.sendCustomRequest(request, method, body));
}

Reply SandboxHarness::raw(const QByteArray &bytes)
{
    QTcpSocket socket;
    QByteArray received;
    QEventLoop loop;
    QObject::connect(&socket, &QTcpSocket::connected, &loop, [&] { socket.write(bytes); });
    QObject::connect(&socket, &QTcpSocket::readyRead, &loop, [&] {
        received += socket.readAll();
        const qsizetype end = received.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        // Lower-casing keeps the offsets. With the blank line at 40 and a length of 5, the answer
        // is complete at 49 bytes; without a length the loop runs until close, error or timeout.
        const qsizetype lengthAt = received.toLower().indexOf("content-length: ");
        if (lengthAt < 0 || lengthAt > end)
            return;
        const qsizetype length =
            received.mid(lengthAt + 16, received.indexOf('\r', lengthAt) - lengthAt - 16).toLongLong();
        if (received.size() >= end + 4 + length)
            loop.quit();
    });
    QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(kTimeoutMs, &loop, &QEventLoop::quit);
    socket.connectToHost(QHostAddress::LocalHost, m_service->port());
    loop.exec();
    received += socket.readAll();

    Reply result;
    const qsizetype end = received.indexOf("\r\n\r\n");
    if (!received.startsWith("HTTP/1.") || end < 0)
        return result;
    const QList<QByteArray> lines = received.left(end).split('\n');
    result.status = lines.first().split(' ').value(1).toInt();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        result.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
    }
    result.body = received.mid(end + 4);
    return result;
}

QByteArray SandboxHarness::login(const QString &email, const QString &password)
{
    const Reply reply = post(QStringLiteral("/orvo-api/login/"),
                             {{QStringLiteral("username"), email}, {QStringLiteral("password"), password}});
    return reply.object().value(QStringLiteral("token")).toString().toLatin1();
}

QByteArray SandboxHarness::demoToken()
{
    return login(sandbox::kDemoEmail, sandbox::kDemoPassword);
}

QByteArray SandboxHarness::newVerifiedUser(const QString &email, const QString &password)
{
    // Forgets any earlier link, so that a registration that issues none does not open an old one.
    m_lastLink = QUrl();
    const Reply registered = post(QStringLiteral("/orvo-api/register/"), {{QStringLiteral("username"), email},
                                                                          {QStringLiteral("email"), email},
                                                                          {QStringLiteral("password"), password}});
    if (registered.object().value(QStringLiteral("error")).toString() != QLatin1String("false"))
        return {};
    if (m_lastLink.isValid())
        get(m_lastLink.path());
    return login(email, password);
}

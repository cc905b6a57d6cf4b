/*
 * Serves scripted HTTP answers over real loopback sockets. Bytes from each connection gather in a
 * buffer of its own until readFrom() can parse a whole request, which is recorded and then either
 * held or passed to answer(). That looks up the handler by method and path and writes the
 * response, or leaves the socket open for the silent and endless kinds. Reading runs from signals,
 * so a test must let the event loop turn before a request can arrive.
 */
#include "fake_service.h"

#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QTest>
#include <QUrlQuery>

#include <algorithm>

// When a name was sent twice, the first value wins. An absent field reads as empty, like one sent
// empty; fieldNames() tells them apart.
QString FakeService::Request::field(const QString &name) const
{
    for (const auto &[key, value] : form) {
        if (key == name)
            return value;
    }
    return {};
}

QStringList FakeService::Request::fieldNames() const
{
    QStringList names;
    for (const auto &pair : form)
        names << pair.first;
    return names;
}

FakeService::FakeService(QObject *parent) : QObject(parent)
{
    // Port 0 lets the system pick a free port, which baseUrl() then reads from the server.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QObject::destroyed, this, [this, socket] { m_buffers.remove(socket); });
        }
    });
}

FakeService::~FakeService()
{
    for (const QPointer<QTcpSocket> &socket : std::as_const(m_silent)) {
        if (socket)
            socket->abort();
    }
}

QUrl FakeService::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()));
}

void FakeService::on(const QString &method, const QString &path, int status, const QByteArray &body)
{
    on(method, path, [status, body](const Request &) { return Response{status, body, "application/json"}; });
}

void FakeService::on(const QString &method, const QString &path, const Response &response)
{
    on(method, path, [response](const Request &) { return response; });
}

// The other overloads end here. Scripting the same method and path again replaces the earlier
// handler.
void FakeService::on(const QString &method, const QString &path, Handler handler)
{
    m_handlers.insert(method + QLatin1Char(' ') + path, std::move(handler));
}

void FakeService::release()
{
    // Both members are reset before answering, so requests arriving later are answered directly
    // and no held one is answered twice.
    m_holding = false;
    const auto held = std::exchange(m_held, {});
    for (const auto &[socket, request] : held) {
        if (socket)
            answer(socket, request);
    }
}

void FakeService::releaseNewestFirst()
{
    std::reverse(m_held.begin(), m_held.end());
    release();
}

QList<FakeService::Request> FakeService::requestsTo(const QString &path) const
{
    QList<Request> matching;
    for (const Request &r : m_requests) {
        if (r.path == path)
            matching << r;
    }
    return matching;
}

bool FakeService::waitForRequests(int count, int timeoutMs)
{
    return QTest::qWaitFor([&] { return m_requests.size() >= count; }, timeoutMs);
}

void FakeService::readFrom(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    Request request;
    const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
    request.method = QString::fromLatin1(start.value(0));
    // The request target is kept whole, so a query string is part of the path that scripts and
    // requestsTo() must match.
    request.path = QString::fromLatin1(start.value(1));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0) {
            // Only the line end and the space after the colon go: "Token " must arrive as sent.
            QByteArray value = lines[i].mid(colon + 1);
            if (value.endsWith('\r'))
                value.chop(1);
            while (value.startsWith(' '))
                value.remove(0, 1);
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), value);
        }
    }
    const int length = request.headers.value("content-length").toInt();
    // Data can arrive in pieces, so an incomplete request stays buffered for the next readyRead.
    // With headerEnd at 100 and a length of 20, parsing waits for 124 bytes; a missing
    // Content-Length counts as 0.
    if (buffer.size() < headerEnd + 4 + length)
        return;
    request.body = buffer.mid(headerEnd + 4, length);
    buffer.clear();
    // Forms write a space as +, which QUrlQuery leaves alone. Replacing it before decoding keeps a
    // real plus: a+b%2Bc becomes "a b+c".
    QByteArray plusAsSpace = request.body;
    plusAsSpace.replace('+', ' ');
    for (const auto &[key, value] : QUrlQuery(QString::fromLatin1(plusAsSpace)).queryItems(QUrl::FullyDecoded))
        request.form.append({key, value});
    m_requests.append(request);
    // The request is recorded before this choice, so waitForRequests() also sees held ones.
    if (m_holding)
        m_held.append({socket, request});
    else
        answer(socket, request);
}

void FakeService::answer(QTcpSocket *socket, const Request &request)
{
    Response response{404, R"({"detail":"not scripted"})", "application/json"};
    if (const auto it = m_handlers.constFind(request.method + QLatin1Char(' ') + request.path);
        it != m_handlers.constEnd())
        response = (*it)(request);
    if (response.delivery == Delivery::Never) {
        m_silent.append(socket);
        return;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + " Scripted\r\n";
    out += "Content-Type: " + response.contentType + "\r\n";
    // A cut-short answer still announces its full size: with a 100-byte body and cutAfter at 50,
    // the client is promised 100 bytes and gets 50.
    if (response.delivery != Delivery::Endless && response.delivery != Delivery::UntilClosed)
        out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    else if (response.announcedLength > 0)
        out += "Content-Length: " + QByteArray::number(response.announcedLength) + "\r\n";
    for (const auto &[name, value] : response.headers)
        out += name + ": " + value + "\r\n";
    out += "Connection: close\r\n\r\n";
    if (response.delivery == Delivery::Endless) {
        socket->write(out);
        stream(socket, response.body.isEmpty() ? QByteArray(64 * 1024, 'x') : response.body);
        return;
    }
    out += response.delivery == Delivery::CutShort ? response.body.left(response.cutAfter) : response.body;
    socket->write(out);
    // Bytes still queued are sent before the connection closes.
    socket->disconnectFromHost();
}

void FakeService::stream(QTcpSocket *socket, const QByteArray &chunk)
{
    m_silent.append(socket);
    // Topped up as the client takes it, so the fake itself holds little while the client reads.
    auto topUp = [this, socket, chunk] {
        // With 64 KiB chunks, writing stops once at least 256 KiB is queued and resumes on the
        // next bytesWritten.
        while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * chunk.size()) {
            socket->write(chunk);
            m_endlessBytes += chunk.size();
        }
    };
    connect(socket, &QTcpSocket::bytesWritten, this, topUp);
    // While the service lives, only the client ends an endless answer.
    connect(socket, &QTcpSocket::disconnected, this, [this] { ++m_endlessClosed; });
    // abort() drops the chunks still queued instead of waiting for them to be written.
    connect(socket, &QAbstractSocket::errorOccurred, socket, [socket] { socket->abort(); });
    topUp();
}

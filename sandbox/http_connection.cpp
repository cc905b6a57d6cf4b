#include "http_connection.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

namespace sandbox {

namespace {

bool isTokenChar(char c)
{
    static const QByteArray extra = "!#$%&'*+-.^_`|~";
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || extra.contains(c);
}

bool isToken(const QByteArray &s)
{
    if (s.isEmpty())
        return false;
    for (char c : s) {
        if (!isTokenChar(c))
            return false;
    }
    return true;
}

// Header values may hold visible ASCII, spaces, tabs and (obsolete but legal) bytes >= 0x80.
bool isFieldValue(const QByteArray &s)
{
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && u != '\t') || u == 0x7f)
            return false;
    }
    return true;
}

// Qt's read buffer for one socket: a request head and body fit in a few chunks.
constexpr qint64 kReadChunkBytes = 64 * 1024;
// Requests answered in one go before the other connections get a turn: one client pipelining
// small requests would otherwise hold the only thread for a whole read chunk of them.
constexpr int kRequestsPerTurn = 16;

} // namespace

HttpConnection::HttpConnection(QTcpSocket *socket, const HttpServer::Handler &handler, const HttpServer::Limits &limits,
                               QObject *parent)
    : QObject(parent), m_socket(socket), m_handler(handler), m_limits(limits)
{
    m_socket->setParent(this);
    // A bounded read buffer is what lets a pause hold the peer back: once it is full, Qt stops
    // reading and TCP tells the peer to wait. Without it Qt would read everything sent.
    m_socket->setReadBufferSize(kReadChunkBytes);
    // Linux lets a socket's send buffer grow to 4 MiB: for a peer that reads nothing, thousands
    // of answers computed before the limit on unsent answers is even reached. A fixed one the
    // size of that limit keeps such a peer to its share; loopback needs no more at full speed.
    m_socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, QVariant::fromValue(limits.maxUnsentBytes));
    m_idle.setSingleShot(true);
    m_idle.setInterval(m_limits.idleTimeoutMs);
    m_requestDeadline.setSingleShot(true);
    m_requestDeadline.setInterval(m_limits.requestTimeoutMs);
    connect(&m_idle, &QTimer::timeout, this, &HttpConnection::onIdleTimeout);
    connect(&m_requestDeadline, &QTimer::timeout, this, [this] {
        fail(408, "the request did not arrive whole within " + QByteArray::number(m_limits.requestTimeoutMs / 1000.0)
                      + " s");
    });
    connect(m_socket, &QTcpSocket::readyRead, this, &HttpConnection::onReadyRead);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &HttpConnection::onBytesWritten);
    connect(m_socket, &QTcpSocket::disconnected, this, &HttpConnection::close);
}

void HttpConnection::start()
{
    updateTimers();
    if (m_socket->bytesAvailable() > 0)
        onReadyRead();
}

qint64 HttpConnection::bufferedBytes() const
{
    return m_buffer.size() + m_socket->bytesAvailable() + m_socket->bytesToWrite();
}

void HttpConnection::onReadyRead()
{
    if (m_closing) {
        m_socket->readAll(); // discard what follows a refused request
        return;
    }
    if (m_paused || m_yielded)
        return; // left in the socket's bounded buffer, so that TCP holds the peer back
    m_buffer.append(m_socket->readAll());
    processBuffer();
}

void HttpConnection::readMore()
{
    // What arrived while the connection held back brings no new readyRead.
    if (!m_paused && !m_yielded && !m_closing && m_socket->bytesAvailable() > 0)
        onReadyRead();
}

void HttpConnection::onBytesWritten()
{
    if (!m_paused || m_closing)
        return;
    m_idle.start(); // the peer is taking its answers: not stalled
    // Half the limit, so that a peer reading steadily does not flip the pause on every answer.
    if (m_socket->bytesToWrite() > m_limits.maxUnsentBytes / 2)
        return;
    m_paused = false;
    processBuffer();
    readMore();
}

void HttpConnection::onIdleTimeout()
{
    if (m_paused)
        drop(); // the peer has taken none of its answers for a whole idle period
    else
        close();
}

void HttpConnection::processBuffer()
{
    int answered = 0;
    while (!m_closing && !m_paused && !m_yielded) {
        if (!m_headParsed) {
            const Parse result = parseHead();
            if (result != Parse::Done)
                break;
        }
        if (m_buffer.size() < m_contentLength)
            break;
        m_request.body = m_buffer.left(m_contentLength);
        m_buffer.remove(0, m_contentLength);

        const QByteArray connection = m_request.header("connection").toLower();
        const bool keepAlive = m_http10 ? connection.contains("keep-alive") : !connection.contains("close");
        HttpResponse response;
        try {
            response = m_handler(m_request);
        } catch (const std::exception &e) {
            // The message names the failing statement or constraint, never a value.
            const QByteArray path =
                m_request.rawPath.startsWith("/verify/") ? QByteArray("/verify/...") : m_request.rawPath.left(80);
            qWarning("orvotally-sandbox: %s %s failed: %s", m_request.method.constData(), path.constData(), e.what());
            response.status = 500;
            response.body = R"({"error":"internal error"})";
        } catch (...) {
            response.status = 500;
            response.body = R"({"error":"internal error"})";
        }
        m_headParsed = false;
        m_sentContinue = false;
        m_request = HttpRequest();
        m_requestDeadline.stop(); // the next request, if one has begun, gets its own time
        emit served();
        respond(response, keepAlive);
        if (m_closing)
            break;
        if (m_socket->bytesToWrite() > m_limits.maxUnsentBytes) {
            // The peer sends requests faster than it reads the answers.
            m_paused = true;
            m_idle.start();
        } else if (++answered == kRequestsPerTurn) {
            yieldTurn();
        }
    }
    updateTimers();
}

void HttpConnection::yieldTurn()
{
    // The rest comes after the events waiting for the other connections; meanwhile this
    // socket is not read, as in a pause.
    m_yielded = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_yielded = false;
            processBuffer();
            readMore();
        },
        Qt::QueuedConnection);
}

void HttpConnection::updateTimers()
{
    if (m_closing || m_paused) {
        // m_idle times the drain or the stall; a request waiting behind a pause is not late.
        m_requestDeadline.stop();
        return;
    }
    if (m_headParsed || !m_buffer.isEmpty()) {
        m_idle.stop();
        if (!m_requestDeadline.isActive())
            m_requestDeadline.start();
    } else {
        m_requestDeadline.stop();
        m_idle.start();
    }
}

HttpConnection::Parse HttpConnection::parseHead()
{
    const qsizetype end = m_buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        if (m_buffer.size() > HttpServer::kMaxHeaderBytes)
            fail(431, "request head too large");
        return Parse::NeedMore;
    }
    if (end > HttpServer::kMaxHeaderBytes) {
        fail(431, "request head too large");
        return Parse::Failed;
    }
    // Every line of the head, the last one included, ends in CRLF; the empty line follows.
    const QByteArray head = m_buffer.left(end + 2);
    m_buffer.remove(0, end + 4);

    QList<QByteArray> lines = head.split('\n');
    lines.removeLast(); // the empty text after the final LF
    const QList<QByteArray> requestLine = lines.first().chopped(lines.first().endsWith('\r') ? 1 : 0).split(' ');
    if (requestLine.size() != 3 || !isToken(requestLine[0]) || !requestLine[1].startsWith('/')) {
        fail(400, "malformed request line");
        return Parse::Failed;
    }
    if (requestLine[2] == "HTTP/1.0") {
        m_http10 = true;
    } else if (requestLine[2] == "HTTP/1.1") {
        m_http10 = false;
    } else {
        fail(505, "only HTTP/1.0 and HTTP/1.1 are spoken here");
        return Parse::Failed;
    }
    for (char c : std::as_const(requestLine[1])) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f) {
            fail(400, "malformed request target");
            return Parse::Failed;
        }
    }

    m_request = HttpRequest();
    m_request.method = requestLine[0];
    const QByteArray &target = requestLine[1];
    const qsizetype question = target.indexOf('?');
    m_request.rawPath = question < 0 ? target : target.left(question);
    m_request.hasQuery = question >= 0;
    m_request.rawQuery = question < 0 ? QByteArray() : target.mid(question + 1);

    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (!line.endsWith('\r')) {
            fail(400, "header lines must end in CRLF");
            return Parse::Failed;
        }
        line.chop(1);
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0 || !isToken(line.left(colon))) {
            fail(400, "malformed header line");
            return Parse::Failed;
        }
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (!isFieldValue(value)) {
            fail(400, "malformed header value");
            return Parse::Failed;
        }
        m_request.headers.append({line.left(colon).toLower(), value});
    }

    if (m_request.hasHeader("transfer-encoding")) {
        fail(501, "chunked bodies are not accepted; send Content-Length");
        return Parse::Failed;
    }
    m_contentLength = 0;
    bool seenLength = false;
    for (const auto &h : std::as_const(m_request.headers)) {
        if (h.first != "content-length")
            continue;
        bool ok = !h.second.isEmpty() && h.second.size() <= 18;
        for (char c : h.second)
            ok = ok && c >= '0' && c <= '9';
        const qsizetype length = ok ? h.second.toLongLong(&ok) : 0;
        if (!ok || (seenLength && length != m_contentLength)) {
            fail(400, "malformed Content-Length");
            return Parse::Failed;
        }
        seenLength = true;
        m_contentLength = length;
    }
    if (m_contentLength > HttpServer::kMaxBodyBytes) {
        fail(413, "request body larger than 64 KiB");
        return Parse::Failed;
    }
    if (m_contentLength > m_buffer.size() && !m_sentContinue && !m_http10
        && m_request.header("expect").toLower() == "100-continue") {
        m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
        m_sentContinue = true;
    }
    m_headParsed = true;
    return Parse::Done;
}

void HttpConnection::respond(const HttpResponse &response, bool keepAlive)
{
    QByteArray out;
    out.reserve(256);
    out += m_http10 ? "HTTP/1.0 " : "HTTP/1.1 ";
    out += QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    out += "Content-Type: " + response.contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    bool cacheControlSet = false;
    for (const auto &h : response.extraHeaders) {
        out += h.first + ": " + h.second + "\r\n";
        cacheControlSet = cacheControlSet || h.first.toLower() == "cache-control";
    }
    if (!cacheControlSet)
        out += "Cache-Control: no-store\r\n";
    out += "X-Content-Type-Options: nosniff\r\n";
    out += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    m_socket->write(out);
    // Apart from the head: the socket keeps a reference to a body written whole rather than a
    // copy, which for a 14 MB answer is a copy less.
    m_socket->write(response.body);
    if (!keepAlive) {
        m_closing = true;
        m_requestDeadline.stop();
        m_idle.start();
        m_socket->disconnectFromHost();
    }
}

void HttpConnection::fail(int status, const QByteArray &message)
{
    HttpResponse response;
    response.status = status;
    response.body = QJsonDocument(QJsonObject{{"error", QString::fromLatin1(message)}}).toJson(QJsonDocument::Compact);
    m_buffer.clear();
    respond(response, false);
}

void HttpConnection::close()
{
    if (m_finished)
        return;
    if (m_socket->state() != QAbstractSocket::UnconnectedState && !m_closing) {
        // Let pending answers drain first; the idle timer aborts a peer that never reads.
        m_closing = true;
        m_requestDeadline.stop();
        m_idle.start();
        m_socket->disconnectFromHost(); // may come back here through disconnected()
        return;
    }
    drop();
}

void HttpConnection::drop()
{
    if (m_finished)
        return;
    m_finished = true;
    m_closing = true;
    m_idle.stop();
    m_requestDeadline.stop();
    // Cut before abort(), which emits disconnected(): the server must hear finished() once only,
    // or it would count the connection out twice.
    disconnect(m_socket, nullptr, this, nullptr);
    m_socket->abort();
    emit finished();
}

} // namespace sandbox

/*
 * Accepts HTTP requests on loopback, gathers each until it is complete, and then either answers it
 * directly or relays it to the service over a second socket. The service's answer is collected
 * until that socket closes, and only then does the mode decide what the client gets. The mode is
 * therefore looked at twice, once when a request is complete and once when its answer is in, and a
 * setMode call in between changes the outcome. Everything runs on signals, so the thread's event
 * loop has to be running.
 */
#include "stand_in_gateway.h"

#include <QTcpSocket>
#include <QTimer>

namespace {

// Where the head of a request ends, or -1 while it has not all arrived.
qsizetype headEnd(const QByteArray &bytes)
{
    const qsizetype end = bytes.indexOf("\r\n\r\n");
    // The 4 covers the blank line's own bytes, so the result is where the body starts: a head with
    // "\r\n\r\n" at 14 ends at 18.
    return end < 0 ? -1 : end + 4;
}

qsizetype contentLength(const QByteArray &head)
{
    for (const QByteArray &line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
            return line.mid(colon + 1).trimmed().toLongLong();
    }
    // Without the header the request has no body and is complete as soon as its head is.
    return 0;
}

// The request as the service gets it: every header kept but the connection's, which becomes
// "close", so the service's answer ends where its connection does.
QByteArray forService(const QByteArray &head, const QByteArray &body)
{
    QByteArray out;
    // Trimming drops the blank line that ends the head, so the new Connection header can still
    // follow. The request line passes through the same loop unchanged, since its part before a
    // colon is not "connection".
    for (const QByteArray &line : head.trimmed().split('\n')) {
        const QByteArray name = line.left(line.indexOf(':')).trimmed().toLower();
        if (name != "connection")
            out += line.trimmed() + "\r\n";
    }
    return out + "Connection: close\r\n\r\n" + body;
}

} // namespace

StandInGateway::StandInGateway(QUrl service, QObject *parent) : QObject(parent), m_service(std::move(service))
{
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *client = m_server.nextPendingConnection()) {
            client->setParent(this);
            connect(client, &QTcpSocket::readyRead, this, [this, client] { readFrom(client); });
            connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            // Drops what a client left half sent; otherwise a later socket at the same address
            // would start with those bytes.
            connect(client, &QObject::destroyed, this, [this, client] { m_pending.remove(client); });
        }
    });
}

QUrl StandInGateway::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()));
}

void StandInGateway::setMode(Mode mode, int status)
{
    m_mode = mode;
    m_status = status;
}

void StandInGateway::readFrom(QTcpSocket *client)
{
    QByteArray &pending = m_pending[client];
    pending += client->readAll();
    const qsizetype end = headEnd(pending);
    if (end < 0)
        return;
    const QByteArray head = pending.left(end);
    const qsizetype length = contentLength(head);
    if (pending.size() < end + length)
        return;
    const QByteArray body = pending.mid(end, length);
    // `pending` refers into the hash and is invalid after this, so the head and body are copied
    // out first.
    m_pending.remove(client);
    const QList<QByteArray> requestLine = head.left(head.indexOf('\r')).split(' ');
    // The key is the request target as sent, query included: "GET /a/?x=1 HTTP/1.1" counts under
    // "/a/?x=1".
    const QString path = QString::fromLatin1(requestLine.value(1));
    ++m_arrived[path];

    // Decided after the arrival is counted but before the passing on, so such a request raises
    // only the first count.
    if (m_mode == Mode::StatusInstead) {
        answer(client, m_status, "application/json", R"({"detail":"refused by the gateway"})");
        return;
    }
    ++m_passedOn[path];
    auto *service = new QTcpSocket(client);
    // On the heap because it outlives this call; the disconnected handler deletes it.
    auto *answerBytes = new QByteArray;
    connect(service, &QTcpSocket::readyRead, service, [service, answerBytes] { *answerBytes += service->readAll(); });
    connect(service, &QTcpSocket::disconnected, client, [this, client, service, answerBytes] {
        const QByteArray whole = *answerBytes + service->readAll();
        delete answerBytes;
        service->deleteLater();
        actOnAnswer(client, whole);
    });
    // The service's URL has to name its port: QUrl gives -1 for a missing one, which is no usable
    // port here.
    service->connectToHost(m_service.host(), quint16(m_service.port()));
    // The socket holds these bytes until the connection is made.
    service->write(forService(head, body));
}

// The service has answered (and the payment has been made or refused): now the client hears what
// the mode says.
void StandInGateway::actOnAnswer(QTcpSocket *client, const QByteArray &serviceAnswer)
{
    switch (m_mode) {
    case Mode::PassOn:
        client->write(serviceAnswer);
        client->disconnectFromHost();
        break;
    case Mode::DropAfterPassing:
        // Unlike disconnectFromHost, abort closes at once without waiting for anything to be sent.
        client->abort();
        break;
    case Mode::StatusAfterPassing:
        answer(client, m_status, "text/html", "<html><body>Bad gateway</body></html>");
        break;
    case Mode::SilentAfterPassing:
        break;
    case Mode::RedirectAfterPassing:
        answer(client, 302, "text/html", "", "Location: http://127.0.0.1:9/elsewhere/\r\n");
        break;
    case Mode::GarbageAfterPassing:
        answer(client, 200, "application/json", "<html>not what you asked for");
        break;
    case Mode::TrickleAfterPassing: {
        // Never still long enough for a time-out that waits for a pause.
        client->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1000000\r\n\r\n");
        // A child of the client's socket, so it stops when that goes. At 5 bytes a second the
        // promised 1000000 would take 200000 seconds.
        auto *trickle = new QTimer(client);
        connect(trickle, &QTimer::timeout, client, [client] { client->write(" "); });
        trickle->start(200);
        break;
    }
    // Reached only if the mode was changed to this while the service was answering; the client
    // then gets no answer.
    case Mode::StatusInstead:
        break;
    }
}

void StandInGateway::answer(QTcpSocket *client, int status, const QByteArray &contentType, const QByteArray &body,
                            const QByteArray &extraHeaders)
{
    // `extraHeaders` goes in as it is, so each header in it must bring its own "\r\n".
    client->write("HTTP/1.1 " + QByteArray::number(status) + " Gateway\r\nContent-Type: " + contentType
                  + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n" + extraHeaders
                  + "Connection: close\r\n\r\n" + body);
    // Closes only after the bytes written above have gone out.
    client->disconnectFromHost();
}

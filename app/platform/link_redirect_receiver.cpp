/*
 * Serves just enough HTTP on a loopback port to turn a browser's GET into a reported signal. The
 * bytes readFrom gathers go, once the head is complete, as a request line to answer, which checks
 * the path against m_secret and splits the query with formFields. beginAttempt has to run first:
 * until then nothing listens, and an empty m_secret refuses every request. A connection gets one
 * response and is then closed.
 */
#include "platform/link_redirect_receiver.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTcpSocket>

namespace {

// A request head larger than this is not a Link report.
constexpr qsizetype kMaxHead = 16 * 1024;

QByteArray response(int status, const char *reason, const QByteArray &body = {})
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    out += "Content-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\nConnection: close\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    return out;
}

// The page the browser shows once bank linking has reported back, in the client's language.
QByteArray donePage()
{
    const QString words =
        QCoreApplication::translate("LinkRedirectReceiver", "You can close this page and return to Orvotally.");
    return "<!doctype html><html><head><meta charset=\"utf-8\"><title>Orvotally</title></head>"
           "<body style=\"font-family: sans-serif; text-align: center; margin-top: 80px\"><p>"
           + words.toHtmlEscaped().toUtf8() + "</p></body></html>";
}

} // namespace

LinkRedirectReceiver::LinkRedirectReceiver(QObject *parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        }
    });
}

QUrl LinkRedirectReceiver::beginAttempt()
{
    // Port 0 lets the system pick a free port; a server already listening keeps its port, and only
    // the secret changes.
    if (!m_server.isListening() && !m_server.listen(QHostAddress::LocalHost, 0))
        return {};
    // Four 32-bit words make 16 random bytes, written as 32 hex digits that need no escaping in a
    // path.
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    m_secret = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
    return QUrl(QStringLiteral("http://127.0.0.1:%1/%2/").arg(m_server.serverPort()).arg(m_secret));
}

// Cuts each pair at its first "=": "a&b=1=2&a=3" gives a null value for a and "1=2" for b, and the
// later a=3 is ignored.
QHash<QString, QString> LinkRedirectReceiver::formFields(const QByteArray &query)
{
    QHash<QString, QString> fields;
    for (const QByteArray &pair : query.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype equals = pair.indexOf('=');
        // Plus signs become spaces before percent decoding, so an encoded plus survives: "x+y%2B"
        // becomes "x y+".
        auto decode = [](QByteArray text) { return QUrl::fromPercentEncoding(text.replace('+', ' ')); };
        const QString name = decode(pair.left(equals < 0 ? pair.size() : equals));
        if (!fields.contains(name))
            fields.insert(name, equals < 0 ? QString() : decode(pair.mid(equals + 1)));
    }
    return fields;
}

void LinkRedirectReceiver::readFrom(QTcpSocket *socket)
{
    // A head may arrive in pieces; the part read so far is kept on the socket and goes with it.
    QByteArray head = socket->property("head").toByteArray() + socket->readAll();
    const qsizetype end = head.indexOf("\r\n\r\n");
    if (end < 0) {
        if (head.size() > kMaxHead) {
            socket->write(response(431, "Request Header Fields Too Large"));
            socket->disconnectFromHost();
        } else {
            socket->setProperty("head", head);
        }
        return;
    }
    answer(socket, head.left(head.indexOf("\r\n")));
    // The socket closes only after the response already written has been sent.
    socket->disconnectFromHost();
}

void LinkRedirectReceiver::answer(QTcpSocket *socket, const QByteArray &requestLine)
{
    const QList<QByteArray> parts = requestLine.split(' ');
    if (parts.size() != 3 || parts[0] != "GET") {
        socket->write(response(405, "Method Not Allowed"));
        return;
    }
    // The raw target, so that the fields are decoded once, as the page encoded them.
    const QByteArray target = parts[1];
    const qsizetype mark = target.indexOf('?');
    const QList<QByteArray> segments = target.left(mark < 0 ? target.size() : mark).split('/');
    // "/<secret>/<kind>": the empty segment before the first slash, the secret, the kind.
    if (m_secret.isEmpty() || segments.size() != 3 || !segments[0].isEmpty() || segments[1] != m_secret.toLatin1()
        || segments[2].isEmpty()) {
        // Without an open attempt the secret is empty, and "//exit" splits into "", "" and "exit",
        // which would match it; hence the isEmpty test.
        socket->write(response(404, "Not Found"));
        return;
    }
    const QString kind = QString::fromLatin1(segments[2]);
    const bool outcome = kind == QLatin1String("connected") || kind == QLatin1String("exit");
    if (!outcome && kind != QLatin1String("event")) {
        socket->write(response(404, "Not Found"));
        return;
    }
    // Events come while Link is still open; an outcome ends the attempt.
    if (outcome) {
        socket->write(response(200, "OK", donePage()));
        // The attempt ends before the signal goes out, so a handler that calls beginAttempt at
        // once keeps its new secret.
        endAttempt();
    } else {
        socket->write(response(204, "No Content"));
    }
    emit reported(kind, formFields(mark < 0 ? QByteArray() : target.mid(mark + 1)));
}

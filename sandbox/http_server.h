#pragma once

#include "http_message.h"

#include <QHostAddress>
#include <QList>
#include <QObject>

#include <functional>

class QTcpServer;
class QTcpSocket;

namespace sandbox {

class HttpConnection;

// A deliberately small HTTP/1.1 server on QTcpServer: one request at a time per connection,
// keep-alive, Content-Length bodies only. It enforces the transport limits itself (header
// size, body size, request and idle time, unread answers, open connections) before a request
// reaches the handler, and hands the handler the raw target so that routing and decoding stay
// strict.
class HttpServer : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<HttpResponse(const HttpRequest &)>;

    static constexpr qsizetype kMaxHeaderBytes = 16 * 1024;
    static constexpr qsizetype kMaxBodyBytes = 64 * 1024;

    // The limits that are a matter of time or of load; tests shorten them.
    struct Limits {
        int idleTimeoutMs = 15000;    // a keep-alive connection with no request under way
        int requestTimeoutMs = 10000; // from the first byte of a request to its last
        int maxConnections = 512;
        // Answers written but not yet taken by the peer; above this the connection stops
        // reading requests until the peer has taken half of them.
        qint64 maxUnsentBytes = 256 * 1024;
    };

    explicit HttpServer(Handler handler, QObject *parent = nullptr);

    // Applies to connections accepted from now on.
    void setLimits(const Limits &limits);
    const Limits &limits() const { return m_limits; }

    // Listens on 127.0.0.1 only; port 0 lets the system pick one.
    bool listen(quint16 port);
    quint16 port() const;
    QString errorString() const;

    int connectionCount() const { return int(m_connections.size()); }
    // What the open connections hold in memory: requests read and not yet answered, answers
    // not yet taken by their peers.
    qint64 bufferedBytes() const;

private:
    void acceptConnections();

    Handler m_handler;
    Limits m_limits;
    QTcpServer *m_server = nullptr;
    // Least recently served first: the one to drop when a new connection needs the room.
    QList<HttpConnection *> m_connections;
};

} // namespace sandbox

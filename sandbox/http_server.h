#pragma once

#include "http_message.h"

#include <QHostAddress>
#include <QObject>
#include <QPointer>

#include <functional>

class QTcpServer;
class QTcpSocket;

namespace sandbox {

// A deliberately small HTTP/1.1 server on QTcpServer: one request at a time per connection,
// keep-alive, Content-Length bodies only. It enforces the transport limits itself (header
// size, body size, idle time) before a request reaches the handler, and hands the handler
// the raw target so that routing and decoding stay strict.
class HttpServer : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<HttpResponse(const HttpRequest &)>;

    static constexpr qsizetype kMaxHeaderBytes = 16 * 1024;
    static constexpr qsizetype kMaxBodyBytes = 64 * 1024;
    static constexpr int kIdleTimeoutMs = 15000;
    static constexpr int kMaxConnections = 512;

    explicit HttpServer(Handler handler, QObject *parent = nullptr);

    // Listens on 127.0.0.1 only; port 0 lets the system pick one.
    bool listen(quint16 port);
    quint16 port() const;
    QString errorString() const;

private:
    void acceptConnections();

    Handler m_handler;
    QTcpServer *m_server = nullptr;
    int m_openConnections = 0;
};

} // namespace sandbox

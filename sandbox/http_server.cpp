#include "http_server.h"

#include "http_connection.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>

namespace sandbox {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 100:
        return "Continue";
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 409:
        return "Conflict";
    case 411:
        return "Length Required";
    case 413:
        return "Content Too Large";
    case 415:
        return "Unsupported Media Type";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 503:
        return "Service Unavailable";
    case 505:
        return "HTTP Version Not Supported";
    default:
        return "Unknown";
    }
}

HttpServer::HttpServer(Handler handler, QObject *parent)
    : QObject(parent), m_handler(std::move(handler)), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &HttpServer::acceptConnections);
}

void HttpServer::setLimits(const Limits &limits)
{
    m_limits = limits;
    m_limits.maxConnections = std::max(1, m_limits.maxConnections);
}

bool HttpServer::listen(quint16 port)
{
    // Qt's default backlog of 50 overflows when hundreds of clients connect at once (as when a
    // wave of slow clients is cut off at its deadline and comes back): the kernel then drops
    // SYNs and an ordinary client waits a second for its retry. Connections are accepted as
    // fast as they come, and room made at the cap, so the queue may be as long as the cap.
    m_server->setListenBacklogSize(m_limits.maxConnections);
    return m_server->listen(QHostAddress::LocalHost, port);
}

quint16 HttpServer::port() const
{
    return m_server->serverPort();
}

QString HttpServer::errorString() const
{
    return m_server->errorString();
}

qint64 HttpServer::bufferedBytes() const
{
    qint64 total = 0;
    for (const HttpConnection *connection : m_connections)
        total += connection->bufferedBytes();
    return total;
}

void HttpServer::acceptConnections()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // At the cap, the connection that has gone longest without an answer makes room: a
        // client trickling its request, or an idle keep-alive one. Refusing the newcomer instead
        // would let a few hundred slow clients lock everyone else out.
        if (m_connections.size() >= m_limits.maxConnections)
            m_connections.first()->drop(); // leaves the list at once, through finished()
        auto *connection = new HttpConnection(socket, m_handler, m_limits, this);
        m_connections.append(connection);
        connect(connection, &HttpConnection::served, this, [this, connection] {
            if (m_connections.removeOne(connection))
                m_connections.append(connection);
        });
        connect(connection, &HttpConnection::finished, this, [this, connection] {
            m_connections.removeOne(connection);
            connection->deleteLater();
        });
        connection->start();
    }
}

} // namespace sandbox

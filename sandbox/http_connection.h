#pragma once

#include "http_server.h"

#include <QTimer>

namespace sandbox {

// Reads requests from one socket, answers them in order and closes the socket on a
// protocol error, an oversized message, "Connection: close" or a long idle time.
class HttpConnection : public QObject
{
    Q_OBJECT

public:
    HttpConnection(QTcpSocket *socket, const HttpServer::Handler &handler, QObject *parent);

signals:
    void finished();

private:
    enum class Parse { NeedMore, Done, Failed };

    void onReadyRead();
    Parse parseHead();
    void processBuffer();
    void respond(const HttpResponse &response, bool keepAlive);
    void fail(int status, const QByteArray &message);
    void close();

    QTcpSocket *m_socket;
    const HttpServer::Handler &m_handler;
    QTimer m_idle;
    QByteArray m_buffer;
    HttpRequest m_request;
    bool m_headParsed = false;
    bool m_http10 = false;
    bool m_closing = false;
    bool m_finished = false;
    bool m_sentContinue = false;
    qsizetype m_contentLength = 0;
};

} // namespace sandbox

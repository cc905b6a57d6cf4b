#pragma once

#include "http_server.h"

#include <QTimer>

namespace sandbox {

// Reads requests from one socket, answers them in order and closes the socket on a
// protocol error, an oversized message, "Connection: close", a request that does not arrive
// whole in time, or a long idle time. It stops reading while its peer leaves too many answers
// unread, and answers a few pipelined requests at a time so that other connections get their
// turn on the one thread.
class HttpConnection : public QObject {
    Q_OBJECT

public:
    HttpConnection(QTcpSocket *socket, const HttpServer::Handler &handler, const HttpServer::Limits &limits,
                   QObject *parent);

    // Begins the work; separate from the constructor so that the owner's connections to the
    // signals are in place before the first one can be emitted.
    void start();
    // Closes at once, without letting pending answers drain.
    void drop();

    qint64 bufferedBytes() const;

signals:
    void served(); // an answer has been queued
    void finished();

private:
    enum class Parse { NeedMore, Done, Failed };

    void onReadyRead();
    void readMore();
    void onBytesWritten();
    void onIdleTimeout();
    Parse parseHead();
    void processBuffer();
    void yieldTurn();
    void updateTimers();
    void respond(const HttpResponse &response, bool keepAlive);
    void fail(int status, const QByteArray &message);
    void close();

    QTcpSocket *m_socket;
    const HttpServer::Handler &m_handler;
    const HttpServer::Limits m_limits;
    // No request under way on a keep-alive connection; a paused peer taking no answers; or a
    // close waiting for the answers to drain.
    QTimer m_idle;
    QTimer m_requestDeadline; // started by a request's first byte, never by the later ones
    QByteArray m_buffer;
    HttpRequest m_request;
    bool m_headParsed = false;
    bool m_http10 = false;
    bool m_paused = false;  // too many unread answers: requests wait in the socket
    bool m_yielded = false; // its turn is over: the rest waits for the next one
    bool m_closing = false;
    bool m_finished = false;
    bool m_sentContinue = false;
    qsizetype m_contentLength = 0;
};

} // namespace sandbox

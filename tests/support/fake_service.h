#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QUrl>

#include <functional>

class QTcpSocket;

// A scriptable stand-in for the REST service on a loopback port. It records every request and
// answers with what the test scripted for its method and path (404 otherwise).
class FakeService : public QObject {
    Q_OBJECT
public:
    struct Request {
        QString method;
        QString path;
        QHash<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
        QList<QPair<QString, QString>> form; // decoded form fields, in the order sent

        bool hasHeader(const char *name) const { return headers.contains(QByteArray(name).toLower()); }
        QByteArray header(const char *name) const { return headers.value(QByteArray(name).toLower()); }
        QString field(const QString &name) const;
        QStringList fieldNames() const;
    };
    // How an answer leaves: whole; whole without its length (the body ends where the connection
    // closes); cut short (the status line, the headers announcing the whole body, `cutAfter`
    // bytes of it, then the connection closed); never (the request is read and the connection
    // stays open and silent, for the client's time-out); or endless (the headers, announcing
    // `announcedLength` bytes or no length at all when it is 0, then `body` over and over until
    // the client closes the connection).
    enum class Delivery { Whole, UntilClosed, CutShort, Never, Endless };
    struct Response {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        Delivery delivery = Delivery::Whole;
        qsizetype cutAfter = 0;
        qint64 announcedLength = 0;
        QList<QPair<QByteArray, QByteArray>> headers = {}; // more headers, after the usual ones
    };
    using Handler = std::function<Response(const Request &)>;

    explicit FakeService(QObject *parent = nullptr);
    ~FakeService() override;

    QUrl baseUrl() const;

    // Answers every request to method + path (path as in "/orvo-api/login/").
    void on(const QString &method, const QString &path, int status, const QByteArray &body);
    void on(const QString &method, const QString &path, Handler handler);
    void on(const QString &method, const QString &path, const Response &response);
    // While held, answers wait until release() is called.
    void hold() { m_holding = true; }
    void release();
    // Like release(), but answers the latest request first: answers that overtake each other.
    void releaseNewestFirst();

    const QList<Request> &requests() const { return m_requests; }
    QList<Request> requestsTo(const QString &path) const;
    void clearRequests() { m_requests.clear(); }
    // Waits (spinning the event loop) until `count` requests have arrived.
    bool waitForRequests(int count, int timeoutMs = 5000);

    // Endless answers the client has closed, and the bytes of body sent in all of them.
    int endlessClosedByClient() const { return m_endlessClosed; }
    qint64 endlessBytesSent() const { return m_endlessBytes; }

private:
    void readFrom(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Request &request);
    void stream(QTcpSocket *socket, const QByteArray &chunk);

    QHash<QString, Handler> m_handlers;
    QList<Request> m_requests;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<QPointer<QTcpSocket>> m_silent; // answered never or endlessly; closed when the service goes
    int m_endlessClosed = 0;
    qint64 m_endlessBytes = 0;
    bool m_holding = false;
    QList<QPair<QPointer<QTcpSocket>, Request>> m_held;
    QTcpServer m_server; // last, so its sockets go while the buffers above still exist
};

// A response in a test table (QFETCH).
Q_DECLARE_METATYPE(FakeService::Response)

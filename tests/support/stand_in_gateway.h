#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A gateway on a loopback port in front of a real service (the sandbox). It reads each request
// whole, and then, by its mode, passes it on and hands back the answer, passes it on and loses the
// connection before any answer, passes it on and answers a status of its own, or answers without
// passing it on. It counts what arrived and what it passed on, per path, so a test sees whether
// the client sent a request again on its own.
class StandInGateway : public QObject {
    Q_OBJECT
public:
    enum class Mode {
        PassOn,               // the service's answer, as it came
        DropAfterPassing,     // passed on, then the connection closed without a byte of answer
        StatusAfterPassing,   // passed on, then `status` with a small HTML body (a 502 or 504)
        StatusInstead,        // `status` with a JSON body, never passed on (a 400 or 401)
        SilentAfterPassing,   // passed on, then nothing at all: the client's time-out ends it
        RedirectAfterPassing, // passed on, then a 302 to another address
        GarbageAfterPassing,  // passed on, then 200 with a body that is not JSON
        TrickleAfterPassing,  // passed on, then 200 and a long body one byte every 200 ms, forever
    };

    StandInGateway(QUrl service, QObject *parent = nullptr);

    QUrl baseUrl() const;
    void setMode(Mode mode, int status = 0);

    int arrived(const QString &path) const { return m_arrived.value(path); }
    int passedOn(const QString &path) const { return m_passedOn.value(path); }

private:
    void readFrom(QTcpSocket *client);
    void actOnAnswer(QTcpSocket *client, const QByteArray &serviceAnswer);
    void answer(QTcpSocket *client, int status, const QByteArray &contentType, const QByteArray &body,
                const QByteArray &extraHeaders = {});

    QUrl m_service;
    QTcpServer m_server;
    Mode m_mode = Mode::PassOn;
    int m_status = 0;
    QHash<QTcpSocket *, QByteArray> m_pending; // what has arrived of each client's request
    QHash<QString, int> m_arrived;
    QHash<QString, int> m_passedOn;
};

#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// Where a Link page in the system's browser reports back: a listener on the loopback interface
// that takes GET requests to <address>/<kind>?<fields> and hands on (kind, fields). The fields are
// read as a browser writes a form, "+" for a space. Its address
// carries a fresh secret for each attempt, so another program or web page on this machine cannot
// make up an outcome, and a report for an earlier attempt is refused.
class LinkRedirectReceiver : public QObject {
    Q_OBJECT
public:
    explicit LinkRedirectReceiver(QObject *parent = nullptr);

    // Starts listening if need be and returns the address of a new attempt (ending in "/"); the
    // address of the attempt before stops working. Empty when no loopback port could be had.
    QUrl beginAttempt();
    // Refuses every report until the next attempt.
    void endAttempt() { m_secret.clear(); }
    bool isListening() const { return m_server.isListening(); }

signals:
    // A report of the current attempt.
    void reported(const QString &kind, const QHash<QString, QString> &fields);

public:
    // Decodes "a=1&b=x+y%21" into its fields; a field given twice keeps its first value.
    static QHash<QString, QString> formFields(const QByteArray &query);

private:
    void readFrom(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QByteArray &requestLine);

    QString m_secret;
    QTcpServer m_server;
};

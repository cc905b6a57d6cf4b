#pragma once

#include "platform/link_receiver.h"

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
class LinkRedirectReceiver : public QObject, public LinkReceiver {
    Q_OBJECT
public:
    explicit LinkRedirectReceiver(QObject *parent = nullptr);

    QUrl beginAttempt() override;
    void endAttempt() override { m_secret.clear(); }
    void onReport(Report report) override;
    bool isListening() const { return m_server.isListening(); }

signals:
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

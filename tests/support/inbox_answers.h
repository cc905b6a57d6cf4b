#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

// A 200 answer of get-messages/ ("message") or get-notifications/ (any other kind) with one entry
// per read state, the bodies numbered "<kind> 1", "<kind> 2", ...
inline QByteArray inboxAnswer(const QString &kind, const QStringList &readStates)
{
    const bool messages = kind == QLatin1String("message");
    QJsonArray entries;
    for (qsizetype i = 0; i < readStates.size(); ++i) {
        entries.append(QJsonObject{
            {messages ? "message_body" : "notification_body", QStringLiteral("%1 %2").arg(kind).arg(i + 1)},
            {messages ? "message_read" : "notification_read", readStates[i]},
        });
    }
    return QJsonDocument(QJsonObject{{messages ? "my_messages" : "my_notifications", entries}})
        .toJson(QJsonDocument::Compact);
}

inline QString inboxPath(const QString &kind)
{
    return kind == QLatin1String("message") ? QStringLiteral("/orvo-api/get-messages/")
                                            : QStringLiteral("/orvo-api/get-notifications/");
}

#pragma once

#include "core/async_result.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <algorithm>

class ServiceClient;

// One notification of the user's inbox, as the service reports it.
struct MyNotificationsResponse {
    QString myNotifications;
    QString readStatus; // "true" or "false"; only exactly "false" is unread

    bool isUnread() const { return readStatus == QLatin1String("false"); }
    static AsyncResult<MyNotificationsResponse> fromJson(const QJsonObject &object);
};

// One message of the user's inbox.
struct MyMessagesResponse {
    QString myMessages;
    QString readStatus;

    bool isUnread() const { return readStatus == QLatin1String("false"); }
    static AsyncResult<MyMessagesResponse> fromJson(const QJsonObject &object);
};

// The two inboxes, fetched with an action the service reads ("getCount" for the app bar's
// counters, "display" for the card that lists them). Without a stored token nothing is sent and
// the list is empty; a status other than 200 also yields an empty list. The task fails on a
// transport failure and on a 200 answer that cannot be read.
Task<QList<MyNotificationsResponse>> getMyNotifications(ServiceClient *client, const QString &action);
Task<QList<MyMessagesResponse>> getMyMessages(ServiceClient *client, const QString &action);

// Reads a 200 answer's body: an object whose "my_notifications" / "my_messages" lists the entries.
AsyncResult<QList<MyNotificationsResponse>> readNotifications(const QByteArray &body);
AsyncResult<QList<MyMessagesResponse>> readMessages(const QByteArray &body);

// How many entries are unread, for a badge.
template <typename Entry>
int unreadCount(const QList<Entry> &entries)
{
    return int(std::count_if(entries.begin(), entries.end(), [](const Entry &e) { return e.isUnread(); }));
}

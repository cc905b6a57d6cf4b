#include "inbox.h"

#include "record_reader.h"
#include "service_client.h"

AsyncResult<myNotificationsResponse> myNotificationsResponse::fromJson(const QJsonObject &object)
{
    RecordReader reader(object);
    myNotificationsResponse record{reader.string("notification_body"), reader.string("notification_read")};
    if (!reader.ok())
        return AsyncResult<myNotificationsResponse>::failed(reader.error());
    return AsyncResult<myNotificationsResponse>::done(record);
}

AsyncResult<myMessagesResponse> myMessagesResponse::fromJson(const QJsonObject &object)
{
    RecordReader reader(object);
    myMessagesResponse record{reader.string("message_body"), reader.string("message_read")};
    if (!reader.ok())
        return AsyncResult<myMessagesResponse>::failed(reader.error());
    return AsyncResult<myMessagesResponse>::done(record);
}

namespace {

template <typename Record>
Task<QList<Record>> fetchInbox(ServiceClient *client, const QString &endpoint, const char *member, const QString &action)
{
    Task<QList<Record>> inbox;
    const QString what = endpoint;
    client->post(endpoint, {{QStringLiteral("action"), action}}, TokenRule::Stored)
        .onFinished(client, [inbox, member, what](const AsyncResult<ServiceReply> &reply) {
            if (reply.isFailed()) {
                inbox.fail(reply.error());
                return;
            }
            if (!reply.value().ok()) { // also a call not sent for want of a token
                inbox.succeed({});
                return;
            }
            const AsyncResult<QJsonObject> body = decodeJsonObject(reply.value().body);
            if (body.isFailed()) {
                qCDebug(lcService) << what << "unreadable answer:" << body.error();
                inbox.fail(body.error());
                return;
            }
            RecordReader reader(body.value());
            const QJsonArray entries = reader.array(member);
            const AsyncResult<QList<Record>> records =
                reader.ok() ? readRecords<Record>(entries) : AsyncResult<QList<Record>>::failed(reader.error());
            if (records.isFailed()) {
                qCDebug(lcService) << what << "unreadable answer:" << records.error();
                inbox.fail(records.error());
                return;
            }
            inbox.succeed(records.value());
        });
    return inbox;
}

} // namespace

Task<QList<myNotificationsResponse>> getMyNotifications(ServiceClient *client, const QString &action)
{
    return fetchInbox<myNotificationsResponse>(client, QStringLiteral("get-notifications/"), "my_notifications", action);
}

Task<QList<myMessagesResponse>> getMyMessages(ServiceClient *client, const QString &action)
{
    return fetchInbox<myMessagesResponse>(client, QStringLiteral("get-messages/"), "my_messages", action);
}

/*
 * Fetches the user's two inboxes and turns each answer into a list of records. Both getters go
 * through one template that posts the action, sorts out failed and refused replies, and hands a
 * good body to the reader passed in as a function pointer. The readers share a second template and
 * differ only in record type and member name. They are declared in the header, so other code can
 * also parse a body without a request.
 */
#include "models/inbox.h"

#include "core/failure_words.h"
#include "core/record_reader.h"
#include "core/service_client.h"

AsyncResult<MyNotificationsResponse> MyNotificationsResponse::fromJson(const QJsonObject &object)
{
    RecordReader reader(object);
    // The values fill the struct by position and both are QString, so reordering its fields would
    // still compile but swap text and read status.
    MyNotificationsResponse record{reader.string("notification_body"), reader.string("notification_read")};
    if (!reader.ok())
        return AsyncResult<MyNotificationsResponse>::failed(reader.error());
    return AsyncResult<MyNotificationsResponse>::done(record);
}

AsyncResult<MyMessagesResponse> MyMessagesResponse::fromJson(const QJsonObject &object)
{
    RecordReader reader(object);
    MyMessagesResponse record{reader.string("message_body"), reader.string("message_read")};
    if (!reader.ok())
        return AsyncResult<MyMessagesResponse>::failed(reader.error());
    return AsyncResult<MyMessagesResponse>::done(record);
}

namespace {

template <typename Record>
AsyncResult<QList<Record>> readInbox(const QByteArray &body, const char *member)
{
    // Each stage returns its own error before the next one uses the result, so readRecords() runs
    // only on an array that was really there.
    const AsyncResult<QJsonObject> object = decodeJsonObject(body);
    if (object.isFailed())
        return AsyncResult<QList<Record>>::failed(object.error());
    RecordReader reader(object.value());
    const QJsonArray entries = reader.array(member);
    return reader.ok() ? readRecords<Record>(entries) : AsyncResult<QList<Record>>::failed(reader.error());
}

template <typename Record>
Task<QList<Record>> fetchInbox(ServiceClient *client, const QString &endpoint,
                               AsyncResult<QList<Record>> (*read)(const QByteArray &), const QString &action)
{
    Task<QList<Record>> inbox;
    const QString what = endpoint;
    // The reply comes after this function has returned, so the lambda holds copies of the task and
    // texts, not references to the caller's strings.
    client->post(endpoint, {{QStringLiteral("action"), action}}, TokenRule::Stored)
        .onFinished(client, [inbox, read, what, action](const AsyncResult<ServiceReply> &reply) {
            if (reply.isFailed()) {
                inbox.fail(reply.error());
                return;
            }
            // For example, a refused "getCount" ends as an empty list, which unreadCount() turns
            // into 0, while a refused "display" fails the task.
            if (!reply.value().ok()) {
                // What is shown says that the service refused; a count (and a call not sent for
                // want of a token) reads as nothing.
                if (action == QLatin1String("display") && !reply.value().skipped)
                    inbox.fail(FailureWords::serviceError(reply.value().status));
                else
                    inbox.succeed({});
                return;
            }
            const AsyncResult<QList<Record>> records = read(reply.value().body);
            if (records.isFailed())
                qCDebug(lcService) << what << "unreadable answer:" << records.error();
            // An unreadable body fails the task whatever the action, so a count can fail here too.
            inbox.finish(records);
        });
    return inbox;
}

} // namespace

Task<QList<MyNotificationsResponse>> getMyNotifications(ServiceClient *client, const QString &action)
{
    return fetchInbox<MyNotificationsResponse>(client, QStringLiteral("get-notifications/"), readNotifications, action);
}

Task<QList<MyMessagesResponse>> getMyMessages(ServiceClient *client, const QString &action)
{
    return fetchInbox<MyMessagesResponse>(client, QStringLiteral("get-messages/"), readMessages, action);
}

AsyncResult<QList<MyNotificationsResponse>> readNotifications(const QByteArray &body)
{
    return readInbox<MyNotificationsResponse>(body, "my_notifications");
}

AsyncResult<QList<MyMessagesResponse>> readMessages(const QByteArray &body)
{
    return readInbox<MyMessagesResponse>(body, "my_messages");
}

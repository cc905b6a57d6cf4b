// The two inboxes: notifications and messages.
#include "api.h"
#include "store.h"

namespace sandbox {

HttpResponse Api::notifications(Call &call)
{
    return inbox(call, "notification", "my_notifications", "notification_body", "notification_read");
}

HttpResponse Api::messages(Call &call)
{
    return inbox(call, "message", "my_messages", "message_body", "message_read");
}

// "getCount" answers the unread entries only (the badge counts them); "display" answers every
// entry as it stood and then marks them read, as an inbox does once it has been opened.
HttpResponse Api::inbox(Call &call, const char *kind, const char *listKey, const char *bodyKey, const char *readKey)
{
    if (auto missing = requireFields(call, {"action"}))
        return *missing;
    const QString action = *formField(call, "action");
    const bool display = action == QLatin1String("display");
    if (!display && action != QLatin1String("getCount"))
        return errorAnswer(400, QStringLiteral("\"action\" must be \"getCount\" or \"display\""));

    const QString kindText = QLatin1String(kind);
    QJsonArray entries;
    QSqlQuery &query = m_store.run(
        "SELECT body, is_read FROM inbox WHERE user_id = ? AND kind = ? AND (? OR is_read = 0) ORDER BY id DESC",
        {call.userId, kindText, display ? 1 : 0});
    while (query.next()) {
        entries.append(QJsonObject{{QLatin1String(bodyKey), query.value(0).toString()},
                                   {QLatin1String(readKey), query.value(1).toBool() ? "true" : "false"}});
    }
    query.finish();
    if (display)
        m_store.run("UPDATE inbox SET is_read = 1 WHERE user_id = ? AND kind = ? AND is_read = 0",
                    {call.userId, kindText});
    return jsonAnswer(QJsonObject{{QLatin1String(listKey), entries}});
}

} // namespace sandbox

// The two inboxes: notifications and messages.
#include "api.h"
#include "json_writer.h"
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
    JsonWriter json;
    json.beginObject();
    json.key(QLatin1StringView(listKey));
    json.beginArray();
    {
        Rows rows = m_store.rows("SELECT body, is_read FROM inbox WHERE user_id = ? AND kind = ? AND (? OR is_read = 0)"
                                 " ORDER BY id DESC",
                                 {call.userId, kindText, display ? 1 : 0});
        while (rows.next()) {
            json.beginObject(); // "..._body" sorts before "..._read"
            json.key(QLatin1StringView(bodyKey));
            writeText(json, rows, 0);
            json.key(QLatin1StringView(readKey));
            json.ownUtf8String(rows.integer(1) != 0 ? QByteArrayView("true") : QByteArrayView("false"));
            json.endObject();
        }
    } // the statement is reset before the update below
    json.endArray();
    json.endObject();
    if (display)
        m_store.run("UPDATE inbox SET is_read = 1 WHERE user_id = ? AND kind = ? AND is_read = 0",
                    {call.userId, kindText});
    return jsonAnswer(json.take());
}

} // namespace sandbox

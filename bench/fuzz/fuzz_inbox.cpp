// The two inboxes, and the unread counts worked out from them.
#include "fuzz_common.h"
#include "models/inbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body = inputBytes(data, size);
    if (const auto notifications = readNotifications(body); notifications.isDone())
        (void)unreadCount(notifications.value());
    if (const auto messages = readMessages(body); messages.isDone())
        (void)unreadCount(messages.value());
    return 0;
}

#pragma once

#include "core/async_result.h"
#include "core/failure_words.h"
#include "core/record_reader.h"
#include "core/service_client.h"

#include <QList>

#include <optional>

// How the screens read a service answer: only a 200 answer is read, and it must be what the call
// promises; any other status (or a call not sent for want of a token) reads as "nothing"; a reply
// that never came, a body that is not the expected JSON, or one bad record fails the read.

// For what a screen shows: an answer with another status than 200 is a failure whose words say
// so, rather than "nothing", which would look like an empty account. A call not sent for want of
// a token still reads as nothing.
inline AsyncResult<ServiceReply> shownAnswer(const AsyncResult<ServiceReply> &reply)
{
    if (reply.isDone() && !reply.value().ok() && !reply.value().skipped)
        return AsyncResult<ServiceReply>::failed(FailureWords::serviceError(reply.value().status));
    return reply;
}

// `readBody` reads a 200 answer's body (a large answer's reader, core/json_stream.h).
template <typename Record>
AsyncResult<QList<Record>> readRecordList(const AsyncResult<ServiceReply> &reply,
                                          AsyncResult<QList<Record>> (*readBody)(const QByteArray &))
{
    using Result = AsyncResult<QList<Record>>;
    if (reply.isFailed())
        return Result::failed(reply.error());
    if (!reply.value().ok())
        return Result::done({});
    return readBody(reply.value().body);
}

// The reader of every call that yields one record: the record for a 200 answer, nothing for another
// status (or a call not sent), a failure for a reply that never came or a body that is not the record.
template <typename Record>
AsyncResult<std::optional<Record>> readOneRecord(const AsyncResult<ServiceReply> &reply)
{
    using Result = AsyncResult<std::optional<Record>>;
    if (reply.isFailed())
        return Result::failed(reply.error());
    if (!reply.value().ok())
        return Result::done(std::nullopt);
    const AsyncResult<QJsonObject> object = decodeJsonObject(reply.value().body);
    if (object.isFailed())
        return Result::failed(object.error());
    const AsyncResult<Record> record = Record::fromJson(object.value());
    if (record.isFailed())
        return Result::failed(record.error());
    return Result::done(record.value());
}

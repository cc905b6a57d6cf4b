#pragma once

#include "core/async_result.h"
#include "core/record_reader.h"
#include "core/service_client.h"

#include <optional>

// Reads the answer of a call that yields one record: a 200 answer's body as one Record, nothing
// for any other status (or a call not sent for want of a token), and a failure when a 200 body is
// not the record it should be.
template <typename Record>
AsyncResult<std::optional<Record>> readAnswer(const ServiceReply &reply)
{
    using Result = AsyncResult<std::optional<Record>>;
    if (!reply.ok())
        return Result::done(std::nullopt);
    const AsyncResult<QJsonObject> object = decodeJsonObject(reply.body);
    if (object.isFailed())
        return Result::failed(object.error());
    const AsyncResult<Record> record = Record::fromJson(object.value());
    if (record.isFailed())
        return Result::failed(record.error());
    return Result::done(record.value());
}

// Follows a call's task and finishes with readAnswer() of its reply; a transport failure fails.
template <typename Record>
Task<std::optional<Record>> answerOf(const Task<ServiceReply> &call, QObject *context)
{
    Task<std::optional<Record>> answer;
    call.onFinished(context, [answer](const AsyncResult<ServiceReply> &reply) {
        if (reply.isFailed())
            answer.fail(reply.error());
        else
            answer.finish(readAnswer<Record>(reply.value()));
    });
    return answer;
}

// A record's reading constructor ends here: the record, or the first problem the reader found.
template <typename Record>
AsyncResult<Record> recordOrError(const RecordReader &reader, Record record)
{
    if (!reader.ok())
        return AsyncResult<Record>::failed(reader.error());
    return AsyncResult<Record>::done(std::move(record));
}

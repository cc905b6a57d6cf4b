#pragma once

#include "core/async_result.h"
#include "core/record_reader.h"
#include "core/reply_reading.h"
#include "core/service_client.h"

#include <optional>

// Follows a call's task and finishes with readOneRecord() of its reply.
template <typename Record>
Task<std::optional<Record>> answerOf(const Task<ServiceReply> &call, QObject *context)
{
    Task<std::optional<Record>> answer;
    call.onFinished(context,
                    [answer](const AsyncResult<ServiceReply> &reply) { answer.finish(readOneRecord<Record>(reply)); });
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

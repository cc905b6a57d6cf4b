#pragma once

// What every fuzzer shares: the input as a service answer, read the way the screens read one.
#include "core/reply_reading.h"
#include "models/service_answer.h"

#include <QJsonArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

inline QByteArray inputBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

inline AsyncResult<ServiceReply> answered(const QByteArray &body)
{
    ServiceReply reply;
    reply.status = 200;
    reply.body = body;
    return AsyncResult<ServiceReply>::done(reply);
}

// Reads the body both as a list of Records and as one Record.
template <typename Record>
void readEveryWay(const QByteArray &body)
{
    (void)readOneRecord<Record>(answered(body));
    if (const AsyncResult<QJsonArray> array = decodeJsonArray(body); array.isDone())
        (void)readRecords<Record>(array.value());
}

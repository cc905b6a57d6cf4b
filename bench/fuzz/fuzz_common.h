#pragma once

// What every fuzzer shares: the input as a service answer, read the way the screens read one.
#include "core/reply_body.h"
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

// A large answer's reader comes to one outcome both on a body with nothing allocated after it (the
// reader copies it into a padded buffer) and on the body as a collected reply leaves it, with room
// after it (read where it lies; a read past that room is AddressSanitizer's to catch).
template <typename Record>
AsyncResult<QList<Record>> readWhereItLies(AsyncResult<QList<Record>> (*reader)(const QByteArray &),
                                           const QByteArray &body)
{
    const AsyncResult<QList<Record>> copied = reader(body);
    QByteArray collected;
    collected.reserve(body.size() + kBodyPadding);
    collected.append(body);
    const AsyncResult<QList<Record>> inPlace = reader(collected);
    if (copied.isFailed() != inPlace.isFailed())
        std::abort();
    if (copied.isFailed() ? copied.error() != inPlace.error() : copied.value() != inPlace.value())
        std::abort();
    return copied;
}

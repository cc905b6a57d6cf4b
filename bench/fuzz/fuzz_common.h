#pragma once

// What every fuzzer shares: the input as a service answer, read the way the screens read one.
#include "core/reply_body.h"
#include "core/reply_reading.h"
#include "models/service_answer.h"

#include <QJsonDocument>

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

// Reads the body both as a list of Records and as one Record, as the screens' calls do.
template <typename Record>
void readEveryWay(const QByteArray &body)
{
    const AsyncResult<ServiceReply> reply = answered(body);
    (void)readRecordList<Record>(reply);
    (void)readOneRecord<Record>(reply);
}

// A streamed reader comes to its tree reader's outcome, to the word.
template <typename Record>
void checkSameOutcome(const AsyncResult<QList<Record>> &streamed, const AsyncResult<QList<Record>> &tree)
{
    if (streamed.isFailed() != tree.isFailed())
        std::abort();
    if (streamed.isFailed() ? streamed.error() != tree.error() : streamed.value() != tree.value())
        std::abort();
}

// ... both on a body with nothing allocated after it (the reader copies it into a padded buffer)
// and on the body as a collected reply leaves it, with room after it (read where it lies; a read
// past that room is AddressSanitizer's to catch).
template <typename Record, typename StreamedReader>
void checkSameReading(StreamedReader streamedReader, const QByteArray &body, const AsyncResult<QList<Record>> &tree)
{
    checkSameOutcome(streamedReader(body), tree);
    QByteArray collected;
    collected.reserve(body.size() + kBodyPadding);
    collected.append(body);
    checkSameOutcome(streamedReader(collected), tree);
}

// A record that writes itself back as JSON must read back from what it wrote.
template <typename Record>
void checkRoundTrip(const QList<Record> &records)
{
    for (const Record &record : records) {
        if (Record::fromJson(record.toJson()).isFailed())
            std::abort();
    }
}

#pragma once

#include "core/async_result.h"
#include "core/record_reader.h"

// A record's reading constructor ends here: the record, or the first problem the reader found.
template <typename Record>
AsyncResult<Record> recordOrError(const RecordReader &reader, Record record)
{
    if (!reader.ok())
        return AsyncResult<Record>::failed(reader.error());
    return AsyncResult<Record>::done(std::move(record));
}

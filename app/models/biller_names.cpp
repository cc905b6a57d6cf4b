/*
 * Converts one bill name between a JSON object and a record; reading fails with the reader's error
 * unless "name" is read as a string.
 */
#include "models/biller_names.h"

#include "core/record_reader.h"

AsyncResult<BillerNames> BillerNames::fromJson(const QJsonObject &json)
{
    RecordReader reader(json);
    BillerNames record;
    record.name = reader.string("name");
    if (!reader.ok())
        return AsyncResult<BillerNames>::failed(reader.error());
    return AsyncResult<BillerNames>::done(record);
}

QJsonObject BillerNames::toJson() const
{
    return QJsonObject{{QStringLiteral("name"), name}};
}

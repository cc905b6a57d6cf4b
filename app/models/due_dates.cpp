#include "models/due_dates.h"

#include "core/iso_date.h"
#include "core/record_reader.h"

#include <QJsonArray>

AsyncResult<MyCalendarDataResponse> MyCalendarDataResponse::fromJson(const QJsonObject &json)
{
    RecordReader reader(json);
    MyCalendarDataResponse record;
    record.due_date_text = reader.string("due_date");
    const QJsonArray names = reader.array("bill_name");
    if (!reader.ok())
        return AsyncResult<MyCalendarDataResponse>::failed(reader.error());

    const AsyncResult<QList<BillerNames>> read = readRecords<BillerNames>(names);
    if (read.isFailed())
        return AsyncResult<MyCalendarDataResponse>::failed(QStringLiteral("\"bill_name\" ") + read.error());
    record.bill_name = read.value();
    record.due_date = parseIsoDateTime(record.due_date_text).value_or(QDateTime());
    return AsyncResult<MyCalendarDataResponse>::done(record);
}

QJsonObject MyCalendarDataResponse::toJson() const
{
    QJsonArray names;
    for (const BillerNames &name : bill_name)
        names.append(name.toJson());
    return QJsonObject{{QStringLiteral("due_date"), due_date_text}, {QStringLiteral("bill_name"), names}};
}

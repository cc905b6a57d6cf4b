#include "models/billers.h"

#include "core/record_reader.h"

AsyncResult<MyBillers> MyBillers::fromJson(const QJsonObject &json)
{
    RecordReader reader(json);
    MyBillers record;
    record.biller_id = reader.integer("biller_id");
    record.biller_name = reader.string("biller_name");
    record.biller_logo_url = reader.string("biller_logo_url");
    record.biller_category = reader.string("biller_category");
    record.next_due = reader.string("next_due");
    record.billing_account_number = reader.string("billing_account_number");
    // Never used, but an element without it is not a bill-profile entry.
    reader.requireBoolean("due_date_set");
    return reader.result(record);
}

AsyncResult<Billers> Billers::fromJson(const QJsonObject &json)
{
    RecordReader reader(json);
    Billers record;
    record.biller_name = reader.string("biller_name");
    record.biller_id = reader.string("biller_id");
    record.logo_url = reader.string("logo_url");
    return reader.result(record);
}

QJsonObject Billers::toJson() const
{
    return QJsonObject{{QStringLiteral("biller_name"), biller_name},
                       {QStringLiteral("biller_id"), biller_id},
                       {QStringLiteral("logo_url"), logo_url}};
}

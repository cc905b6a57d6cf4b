#include "models/biller_details.h"

#include "core/record_reader.h"

AsyncResult<BillerPaymentsDetails> BillerPaymentsDetails::fromJson(const QJsonObject &json)
{
    RecordReader reader(json);
    BillerPaymentsDetails record;
    record.next_due_date = reader.string("next_due_date");
    record.billing_frequency = reader.string("billing_frequency");
    record.billing_account_number = reader.string("billing_account_number");
    record.automatic_payments = reader.boolean("automatic_payments");
    record.send_email_reminder = reader.boolean("send_email_reminder");
    return reader.result(record);
}

AsyncResult<PostBiller> PostBiller::fromJson(const QJsonObject &json)
{
    RecordReader reader(json);
    PostBiller record;
    record.actionStatus = reader.string("actionStatus");
    return reader.result(record);
}

AsyncResult<DeletedBiller> DeletedBiller::fromJson(const QJsonObject &json)
{
    RecordReader reader(json);
    DeletedBiller record;
    record.verdict = reader.string("verdict");
    return reader.result(record);
}

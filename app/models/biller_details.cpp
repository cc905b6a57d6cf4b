/*
 * Loads, saves and deletes the payment settings of a biller, and reads the three kinds of answer
 * from JSON. Each call returns its task at once and finishes it when the reply has been read.
 * Loading and saving are bound to the client, so they outlast the screen that asked; deleting is
 * bound to a context given by the caller. The calls also differ in how they treat a missing token.
 */
#include "models/biller_details.h"

#include "core/failure_words.h"
#include "core/record_reader.h"
#include "core/reply_reading.h"
#include "core/service_client.h"

namespace {
Q_LOGGING_CATEGORY(lcDetails, "orvotally.billers")
}

AsyncResult<BillerPaymentsDetails> BillerPaymentsDetails::fromJson(const QJsonObject &json)
{
    RecordReader reader(json);
    BillerPaymentsDetails record;
    record.next_due_date = reader.string("next_due_date");
    record.billing_frequency = reader.string("billing_frequency");
    record.billing_account_number = reader.string("billing_account_number");
    record.automatic_payments = reader.boolean("automatic_payments");
    record.send_email_reminder = reader.boolean("send_email_reminder");
    // One check after all five fields decides between the record and an error.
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

Task<BillerDetailsList> getBillerPaymentDetails(ServiceClient *client, qint64 billerId)
{
    Task<BillerDetailsList> result;
    client->get(QStringLiteral("get-biller-payment-details/"), TokenRule::Stored, billerId)
        .onFinished(client, [result](const AsyncResult<ServiceReply> &reply) {
            const auto read = readOneRecord<BillerPaymentsDetails>(shownAnswer(reply));
            if (read.isFailed()) {
                qCDebug(lcDetails) << "biller details not loaded:" << read.error();
                return result.fail(read.error());
            }
            // No record without a failure means the call was not sent. The list then stays empty;
            // otherwise it holds exactly one entry.
            BillerDetailsList details;
            if (read.value())
                details.append(*read.value());
            result.succeed(details);
        });
    return result;
}

Task<std::optional<PostBiller>> postBillerPaymentDetails(ServiceClient *client, qint64 billerId,
                                                         const BillerPaymentsDetails &details)
{
    // Form fields are texts, so the two switches are written out as "true" or "false".
    auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    // Some form names differ from the record's: next_due_date is sent as "next_due" and
    // billing_account_number as "billing_accnt_number". Renaming one side to match the other would
    // break the save.
    const FormFields form{{QStringLiteral("billing_frequency"), details.billing_frequency},
                          {QStringLiteral("automatic_payments"), flag(details.automatic_payments)},
                          {QStringLiteral("send_email_reminder"), flag(details.send_email_reminder)},
                          {QStringLiteral("next_due"), details.next_due_date},
                          {QStringLiteral("billing_accnt_number"), details.billing_account_number}};
    Task<std::optional<PostBiller>> result;
    // This rule sends the save even when no token is stored, unlike the load above.
    client->post(QStringLiteral("post-biller-payment-details/"), form, TokenRule::StoredEvenEmpty, billerId)
        .onFinished(client, [result](const AsyncResult<ServiceReply> &reply) {
            const auto read = readOneRecord<PostBiller>(shownAnswer(reply));
            if (read.isFailed())
                qCDebug(lcDetails) << "save not confirmed:" << read.error();
            // Hands over the success or failure as it was read; the check above only adds a log
            // entry.
            result.finish(read);
        });
    return result;
}

Task<bool> deleteBiller(ServiceClient *client, QObject *context, const QString &billerId)
{
    Task<bool> deleted;
    client->post(QStringLiteral("delete-biller/"), {{QStringLiteral("billId"), billerId}}, TokenRule::Stored)
        .onFinished(context, [deleted](const AsyncResult<ServiceReply> &reply) {
            // Checked before the status, so that a call never sent is reported as signed out and
            // not as a service error.
            if (reply.isDone() && reply.value().skipped)
                return deleted.fail(FailureWords::signedOut());
            // A call that got no answer passes both checks, as neither applies to it, and fails
            // through the reading below.
            if (reply.isDone() && !reply.value().ok())
                return deleted.fail(FailureWords::serviceError(reply.value().status));
            const auto answer = readOneRecord<DeletedBiller>(reply);
            if (answer.isFailed()) {
                qCDebug(lcDetails) << "delete not confirmed:" << answer.error();
                return deleted.fail(answer.error());
            }
            // Only this exact verdict counts as deleted. Another verdict finishes the task with
            // false, not with a failure.
            deleted.succeed(answer.value() && answer.value()->verdict == QLatin1String("delete successful"));
        });
    return deleted;
}

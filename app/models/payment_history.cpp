#include "models/payment_history.h"

#include "core/failure_words.h"
#include "core/json_stream.h"
#include "core/service_client.h"

Task<QList<PaymentHistory>> getPaymentHistory(ServiceClient *client, QObject *context)
{
    Task<QList<PaymentHistory>> history;
    client->get(QStringLiteral("get-payment-history/"), TokenRule::Stored)
        .onFinished(context, [history](const AsyncResult<ServiceReply> &reply) {
            if (reply.isFailed())
                return history.fail(reply.error());
            if (!reply.value().ok())
                return reply.value().skipped ? history.succeed({})
                                             : history.fail(FailureWords::serviceError(reply.value().status));
            history.finish(readPaymentHistory(reply.value().body));
        });
    return history;
}

namespace {

using namespace JsonStream;

constexpr Key kPaymentKeys[] = {{"date_paid", Type::String},
                                {"paid_amount", Type::String},
                                {"biller", Type::String},
                                {"transaction_id", Type::String}};
constexpr Key kAnswerKeys[] = {{"payment_history", Type::Array}};

// The texts a history repeats: its days (one after another, as it is ordered by day) and billers.
struct HistoryTexts {
    TextPool days;
    TextPool billers;
};

error_code readPayment(od::object object, PaymentHistory &record, QString &problem, HistoryTexts &texts)
{
    return readObject(object, kPaymentKeys, problem, [&](Fields &fields, int slot, od::value value) {
        switch (slot) {
        case 0:
            return fields.take(slot, value, record.date_paid, &texts.days);
        case 1:
            return fields.take(slot, value, record.paid_amount);
        case 2:
            return fields.take(slot, value, record.biller, &texts.billers);
        default:
            return fields.take(slot, value, record.transaction_id);
        }
    });
}

} // namespace

AsyncResult<QList<PaymentHistory>> readPaymentHistory(const QByteArray &body)
{
    QList<PaymentHistory> history;
    HistoryTexts texts;
    const auto readOne = [&texts](od::object element, PaymentHistory &record, QString &problem) {
        return readPayment(element, record, problem, texts);
    };
    const auto readRoot = [&](od::value root, QString &problem) {
        od::object object;
        if (const error_code error = root.get_object().get(object))
            return error;
        // The list's own problem is not prefixed with its key.
        QString listProblem;
        const error_code error =
            readObject(object, kAnswerKeys, problem, [&](Fields &fields, int slot, od::value value) {
                return fields.takeArray(slot, value, [&](od::array array, QString &) {
                    history.clear(); // a key given twice counts with its last value
                    listProblem.clear();
                    return readList(array, history, listProblem, readOne);
                });
            });
        if (problem.isEmpty())
            problem = listProblem;
        return error;
    };
    return JsonStream::read(body, Root::Object, history, readRoot);
}

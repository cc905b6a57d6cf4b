#include "models/payment_history.h"

#include "core/failure_words.h"
#include "core/json_stream.h"
#include "core/record_reader.h"
#include "core/service_client.h"

#include <QDateTime>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QTimeZone>

Q_LOGGING_CATEGORY(lcHistory, "orvotally.history", QtInfoMsg)

AsyncResult<PaymentHistory> PaymentHistory::fromJson(const QJsonObject &object)
{
    RecordReader read(object);
    PaymentHistory record;
    record.date_paid = read.string("date_paid");
    record.paid_amount = read.string("paid_amount");
    record.biller = read.string("biller");
    record.transaction_id = read.string("transaction_id");
    if (!read.ok())
        return AsyncResult<PaymentHistory>::failed(read.error());
    return AsyncResult<PaymentHistory>::done(record);
}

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

error_code readPayment(od::object object, PaymentHistory &record, QString &problem, TextPool &pool)
{
    return readObject(object, kPaymentKeys, problem, [&](Fields &fields, int slot, od::value value) {
        switch (slot) {
        case 0:
            return fields.take(slot, value, record.date_paid);
        case 1:
            return fields.take(slot, value, record.paid_amount);
        case 2:
            return fields.take(slot, value, record.biller, &pool);
        default:
            return fields.take(slot, value, record.transaction_id);
        }
    });
}

} // namespace

AsyncResult<QList<PaymentHistory>> readPaymentHistory(const QByteArray &body)
{
    QList<PaymentHistory> history;
    TextPool pool;
    const auto readOne = [&pool](od::object element, PaymentHistory &record, QString &problem) {
        return readPayment(element, record, problem, pool);
    };
    const auto readRoot = [&](od::value root, QString &problem) {
        od::object object;
        if (const error_code error = root.get_object().get(object))
            return error;
        // The list's own problem is not prefixed with its key, as readRecords() words it.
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
    return JsonStream::read(body, Root::Object, history, readRoot, &readPaymentHistoryTree);
}

AsyncResult<QList<PaymentHistory>> readPaymentHistoryTree(const QByteArray &body)
{
    const auto object = decodeJsonObject(body);
    if (object.isFailed())
        return AsyncResult<QList<PaymentHistory>>::failed(object.error());
    RecordReader read(object.value());
    const QJsonArray array = read.array("payment_history");
    if (!read.ok())
        return AsyncResult<QList<PaymentHistory>>::failed(read.error());
    return readRecords<PaymentHistory>(array);
}

std::optional<QDate> paidDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (const QDate date = QDate::fromString(trimmed, Qt::ISODate); date.isValid() && trimmed.size() == 10)
        return date;
    QString normalised = trimmed;
    if (normalised.size() > 10 && normalised.at(10) == QLatin1Char(' '))
        normalised[10] = QLatin1Char('T');
    const QDateTime moment = QDateTime::fromString(normalised, Qt::ISODateWithMs);
    if (!moment.isValid())
        return std::nullopt;
    // Only a written offset (or "Z") moves the date; a bare date-time is taken as written.
    if (moment.timeSpec() == Qt::OffsetFromUTC || moment.timeSpec() == Qt::UTC)
        return moment.toUTC().date();
    return moment.date();
}

PaymentTotals workOutTotals(const QList<PaymentHistory> &history, const QDate &today)
{
    const QDate previous = QDate(today.year(), today.month(), 1).addMonths(-1);
    PaymentTotals totals;
    for (const PaymentHistory &payment : history) {
        const auto amount = Money::fromText(payment.paid_amount);
        const auto date = paidDate(payment.date_paid);
        const bool lastMonth = date && date->year() == previous.year() && date->month() == previous.month();
        const auto total = amount ? totals.totalPaid.plus(*amount) : std::nullopt;
        const auto monthTotal = amount && lastMonth ? totals.lastMonthTotal.plus(*amount) : std::nullopt;
        if (!amount || !date || !total || (lastMonth && !monthTotal)) {
            qCDebug(lcHistory) << "payment" << payment.transaction_id << "left out of the totals:"
                               << (!amount ? "unreadable amount"
                                   : !date ? "unreadable date"
                                           : "total too large");
            totals.unreadable.append(payment);
            continue;
        }
        totals.totalPaid = *total;
        if (lastMonth) {
            totals.lastMonth.append(payment);
            totals.lastMonthTotal = *monthTotal;
        }
    }
    return totals;
}

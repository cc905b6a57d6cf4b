#include "models/payment_history.h"

#include "core/failure_words.h"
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

AsyncResult<QList<PaymentHistory>> readPaymentHistory(const QByteArray &body)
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

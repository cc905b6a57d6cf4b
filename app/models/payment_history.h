#pragma once

#include "core/async_result.h"

#include <QByteArrayView>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>

class ServiceClient;

// One payment of the user as the service reports it; every text is shown exactly as received. Its
// day and amount are read by paidDay() and paidAmount() (models/paid_figures.h) wherever they count.
struct PaymentHistory {
    QString date_paid;
    QString paid_amount;
    QString biller;
    QString transaction_id;

    static AsyncResult<PaymentHistory> fromJson(const QJsonObject &object);

    bool operator==(const PaymentHistory &) const = default;
};
// Four shared texts: a long history's list grows by moving its memory, not each payment.
Q_DECLARE_TYPEINFO(PaymentHistory, Q_RELOCATABLE_TYPE);

// GET get-payment-history/. No token, or an answer other than 200: an empty history. A transport
// failure, a body that is not JSON or a record that breaks the reading rules: a failed task.
Task<QList<PaymentHistory>> getPaymentHistory(ServiceClient *client, QObject *context);
// Reads a 200 answer's body: an object whose "payment_history" lists the payments. The body is
// read as it streams past, without a JSON tree (core/json_stream.h).
AsyncResult<QList<PaymentHistory>> readPaymentHistory(const QByteArray &body);
// Reads a history answer while it is still arriving, a run of payments at a time, so that little is
// left to read after its last byte; it comes to readPaymentHistory()'s outcome, to the word.
class PaymentHistoryFeed {
public:
    PaymentHistoryFeed();
    // `runBytes`: how much of the body a run takes before it is read.
    explicit PaymentHistoryFeed(qsizetype runBytes);
    ~PaymentHistoryFeed();
    PaymentHistoryFeed(const PaymentHistoryFeed &) = delete;
    PaymentHistoryFeed &operator=(const PaymentHistoryFeed &) = delete;

    // `soFar` is the body as far as it has arrived, `announced` its announced length (or -1).
    void feed(QByteArrayView soFar, qint64 announced);
    // The history in the whole `body`: the payments read as it arrived, or, where the feed
    // stopped (a shape it does not read, or a problem), readPaymentHistory(body).
    AsyncResult<QList<PaymentHistory>> finish(const QByteArray &body);
    // How many payments have been read so far.
    qsizetype paymentsRead() const;

private:
    struct Reading;
    std::unique_ptr<Reading> m_reading;
};
// The same reading through Qt's JSON tree: the rules the streamed reader keeps to the word, and
// the reader of a body that simdjson does not take.
AsyncResult<QList<PaymentHistory>> readPaymentHistoryTree(const QByteArray &body);

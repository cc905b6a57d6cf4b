#pragma once

#include "core/async_result.h"

#include <QByteArray>
#include <QList>
#include <QString>

class ServiceClient;

// One payment of the user as the service reports it; every text is shown exactly as received. Its
// day and amount are read by paidDay() and paidAmount() (models/paid_figures.h) wherever they count.
struct PaymentHistory {
    QString date_paid;
    QString paid_amount;
    QString biller;
    QString transaction_id;

    bool operator==(const PaymentHistory &) const = default;
};
// Four shared texts: a long history's list grows by moving its memory, not each payment.
Q_DECLARE_TYPEINFO(PaymentHistory, Q_RELOCATABLE_TYPE);

// GET get-payment-history/. No token, or an answer other than 200: an empty history. A transport
// failure, a body that is not JSON or a record that breaks the reading rules: a failed task.
Task<QList<PaymentHistory>> getPaymentHistory(ServiceClient *client, QObject *context);
// Reads a 200 answer's body: an object whose "payment_history" lists the payments. The body is
// read as it streams past, without a JSON tree (core/json_stream.h); a body that is not JSON, or a
// payment that breaks the reading rules, fails the read.
AsyncResult<QList<PaymentHistory>> readPaymentHistory(const QByteArray &body);

#pragma once

#include "core/async_result.h"
#include "core/money.h"

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>

class ServiceClient;

// One payment of the user as the service reports it; every text is shown exactly as received.
struct PaymentHistory {
    QString date_paid;
    QString paid_amount;
    QString biller;
    QString transaction_id;

    static AsyncResult<PaymentHistory> fromJson(const QJsonObject &object);

    bool operator==(const PaymentHistory &) const = default;
};

// GET get-payment-history/. No token, or an answer other than 200: an empty history. A transport
// failure, a body that is not JSON or a record that breaks the reading rules: a failed task.
Task<QList<PaymentHistory>> getPaymentHistory(ServiceClient *client, QObject *context);
// Reads a 200 answer's body: an object whose "payment_history" lists the payments. The body is
// read as it streams past, without a JSON tree (core/json_stream.h).
AsyncResult<QList<PaymentHistory>> readPaymentHistory(const QByteArray &body);
// The same reading through Qt's JSON tree: the rules the streamed reader keeps to the word, and
// the reader of a body that simdjson does not take.
AsyncResult<QList<PaymentHistory>> readPaymentHistoryTree(const QByteArray &body);

// What the overview shows, worked out from one history.
struct PaymentTotals {
    Money totalPaid;
    Money lastMonthTotal;
    QList<PaymentHistory> lastMonth; // in the history's order
    // Listed, but left out of both totals: an amount that is not a plain decimal number (or would
    // carry a total past what can be shown), or a date that cannot be read.
    QList<PaymentHistory> unreadable;
};

// `today` is the current local date: "last month" is the calendar month before it.
PaymentTotals workOutTotals(const QList<PaymentHistory> &history, const QDate &today);

// The year and month of a paid date "as written"; a date-time with an offset is taken in UTC.
std::optional<QDate> paidDate(const QString &text);

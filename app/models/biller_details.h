#pragma once

#include "core/async_result.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

class QObject;
class ServiceClient;

// The payment settings of one of the user's billers. The editor writes the user's changes into
// the record and saves from it.
struct BillerPaymentsDetails {
    QString next_due_date; // "Not Set" or "yyyy-MM-dd"
    QString billing_frequency;
    QString billing_account_number; // "" when not set
    bool automatic_payments = false;
    bool send_email_reminder = false;

    static AsyncResult<BillerPaymentsDetails> fromJson(const QJsonObject &json);
};

// The answer to a save of payment details: "Ok" or "Failed".
struct PostBiller {
    QString actionStatus;

    static AsyncResult<PostBiller> fromJson(const QJsonObject &json);
};

// The answer to a delete: "delete successful" when the biller left the bill profile.
struct DeletedBiller {
    QString verdict;

    static AsyncResult<DeletedBiller> fromJson(const QJsonObject &json);
};

// The details of one biller as the editor holds them: one record, or none.
using BillerDetailsList = QList<BillerPaymentsDetails>;

// GET get-biller-payment-details/<id>/: the biller's details. A call not sent for want of a token
// gives no record; another status fails with the words for it, as do a transport failure and an
// answer that cannot be read.
Task<BillerDetailsList> getBillerPaymentDetails(ServiceClient *client, qint64 billerId);

// POST post-biller-payment-details/<id>/ with the record, sent even without a stored token. The
// answer for a 200; another status fails with the words for it, as do a transport failure and an
// answer that is not the expected object.
Task<std::optional<PostBiller>> postBillerPaymentDetails(ServiceClient *client, qint64 billerId,
                                                         const BillerPaymentsDetails &details);

// POST delete-biller/ with the biller's id, bound to `context`. True when the service answered
// "delete successful"; false for another verdict, another status or a call not sent. A transport
// failure or an unreadable answer fails the task.
Task<bool> deleteBiller(ServiceClient *client, QObject *context, const QString &billerId);

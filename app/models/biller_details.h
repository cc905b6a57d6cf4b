#pragma once

#include "core/async_result.h"

#include <QJsonObject>
#include <QString>

// The payment settings of one of the user's billers. The editor writes the user's changes into
// the record and saves from it.
struct BillerPaymentsDetails {
    QString next_due_date;          // "Not Set" or "yyyy-MM-dd"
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

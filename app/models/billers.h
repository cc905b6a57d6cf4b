#pragma once

#include "core/async_result.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class ServiceClient;

// One biller in the user's bill profile.
struct BillerRecord {
    qint64 biller_id = 0;
    QString biller_name;
    QString biller_logo_url; // an absolute address, or "no_media"
    QString biller_category;
    QString next_due;               // "Not Set" or "yyyy-MM-dd"
    QString billing_account_number; // "" when not set

    // The day `next_due` names (isoDay); none for "Not Set" or a text that is not a date.
    std::optional<QDate> dueDate() const;

    bool operator==(const BillerRecord &) const = default;
};

// One biller of the catalogue. Its identifier is a text here, unlike in the bill profile.
struct Billers {
    QString biller_name;
    QString biller_id;
    QString logo_url; // an absolute address, or "no_media"

    bool operator==(const Billers &) const = default;
};

// GET bill-profile/: the user's billers, in the order received. A 200 answer also stores how many
// were read, and the task finishes only once that is stored. A call not sent for want of a token
// gives an empty list and keeps the stored number; another status fails with the words for it, as
// do a transport failure and an answer that cannot be read.
Task<QList<BillerRecord>> getBillerProfile(ServiceClient *client);
// Reads a 200 answer's body, a JSON array of bill-profile entries, as it streams past
// (core/json_stream.h); a body that is not JSON, or an entry that breaks the reading rules, fails.
AsyncResult<QList<BillerRecord>> readBillerProfile(const QByteArray &body);

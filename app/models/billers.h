#pragma once

#include "core/async_result.h"

#include <QJsonObject>
#include <QString>

// One biller in the user's bill profile.
struct MyBillers {
    qint64 biller_id = 0;
    QString biller_name;
    QString biller_logo_url;        // an absolute address, or "no_media"
    QString biller_category;
    QString next_due;               // "Not Set" or "yyyy-MM-dd"
    QString billing_account_number; // "" when not set

    static AsyncResult<MyBillers> fromJson(const QJsonObject &json);

    bool operator==(const MyBillers &) const = default;
};

// One biller of the catalogue. Its identifier is a text here, unlike in the bill profile.
struct Billers {
    QString biller_name;
    QString biller_id;
    QString logo_url; // an absolute address, or "no_media"

    static AsyncResult<Billers> fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    bool operator==(const Billers &) const = default;
};

#pragma once

#include "core/async_result.h"

#include <QJsonObject>
#include <QString>

// One bill name inside a calendar entry.
struct BillerNames {
    QString name;

    static AsyncResult<BillerNames> fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    bool operator==(const BillerNames &) const = default;
};

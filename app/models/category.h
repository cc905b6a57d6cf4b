#pragma once

#include "models/billers.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// One category of the catalogue with its billers. Only `category_billers` changes after reading:
// a search or an addition replaces it with what the service answers.
struct Category {
    QString category_name;
    QString category_id;
    QList<Billers> category_billers;

    static AsyncResult<Category> fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    bool operator==(const Category &) const = default;
};

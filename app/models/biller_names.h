#pragma once

#include <QString>

// One bill name inside a calendar entry.
struct BillerNames {
    QString name;

    bool operator==(const BillerNames &) const = default;
};

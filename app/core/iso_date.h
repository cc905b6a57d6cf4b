#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// Reads an ISO 8601 date, with or without a time of day: "2023-04-30", "2023-04-30T10:00:00",
// "2023-04-30 10:00:00.250", "2023-04-30T10:00:00Z", "2023-04-30T23:00:00-05:00".
// A text with a zone (Z or an offset) gives the moment in UTC; one without gives local time, so
// its calendar day is the one written. Anything else, or an impossible date such as 2023-02-30,
// gives nothing.
std::optional<QDateTime> parseIsoDateTime(const QString &text);

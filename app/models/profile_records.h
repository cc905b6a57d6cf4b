#pragma once

#include "core/async_result.h"
#include "core/service_client.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The profile as "get-profile-details/" returns it.
struct ProfileData {
    QString phone;     // "phone": with its country code, e.g. "+1" and ten digits
    QString time_zone; // "timezone": the value of one entry of the time-zone list
    QString zip_code;  // "zipCode"

    static AsyncResult<ProfileData> fromJson(const QJsonObject &object);
};

// The answer of "edit-profile-details/"; "ok" means saved.
struct PostProfile {
    QString verdict;

    static AsyncResult<PostProfile> fromJson(const QJsonObject &object);
};

// One entry of the time-zone list: the value the service knows and the text the list shows.
struct TimeZones {
    QString value;
    QString display;

    // The eight United States zones, in the order the list shows them, in the language of the
    // moment.
    static QList<TimeZones> all();
};

// "get-profile-details/" with the stored token. Nothing when no token is stored (no request is
// made) or the status is not 200; fails when no answer came or it is not a profile.
Task<std::optional<ProfileData>> getProfile(ServiceClient *client, QObject *context);

// "edit-profile-details/" with the three form fields; the stored token is sent even when empty.
// The caller reads a 200 answer as a PostProfile (readOneRecord), since it reacts to the status
// before the body.
Task<ServiceReply> saveProfile(ServiceClient *client, const QString &phoneNumber, const QString &timeZone,
                               const QString &zipCode);

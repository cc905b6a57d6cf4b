#include "models/profile_records.h"

#include "core/reply_reading.h"
#include "models/service_answer.h"

#include <QCoreApplication>

AsyncResult<ProfileData> ProfileData::fromJson(const QJsonObject &object)
{
    RecordReader reader(object);
    ProfileData record;
    record.phone = reader.string("phone");
    record.time_zone = reader.string("timezone");
    record.zip_code = reader.string("zipCode");
    return recordOrError(reader, record);
}

AsyncResult<PostProfile> PostProfile::fromJson(const QJsonObject &object)
{
    RecordReader reader(object);
    PostProfile record{reader.string("verdict")};
    return recordOrError(reader, record);
}

QList<TimeZones> TimeZones::all()
{
    static const std::pair<const char *, const char *> zones[]{
        {"Hawaii", QT_TRANSLATE_NOOP("TimeZones", "(GMT-10:00) Hawaii")},
        {"Alaska", QT_TRANSLATE_NOOP("TimeZones", "(GMT-09:00) Alaska")},
        {"Pacific_Time", QT_TRANSLATE_NOOP("TimeZones", "(GMT-08:00) Pacific Time (US & Canada)")},
        {"Arizona", QT_TRANSLATE_NOOP("TimeZones", "(GMT-07:00) Arizona")},
        {"Mountain_Time", QT_TRANSLATE_NOOP("TimeZones", "(GMT-07:00) Mountain Time (US & Canada)")},
        {"Central_Time", QT_TRANSLATE_NOOP("TimeZones", "(GMT-06:00) Central Time (US & Canada)")},
        {"Eastern_Time", QT_TRANSLATE_NOOP("TimeZones", "(GMT-05:00) Eastern Time (US & Canada)")},
        {"Indiana", QT_TRANSLATE_NOOP("TimeZones", "(GMT-05:00) Indiana (East)")},
    };
    QList<TimeZones> list;
    for (const auto &[value, display] : zones)
        list.append({QLatin1String(value), QCoreApplication::translate("TimeZones", display)});
    return list;
}

Task<std::optional<ProfileData>> getProfile(ServiceClient *client, QObject *context)
{
    // The callback's copy and the returned task share one outcome, so finishing the copy finishes
    // what the caller holds.
    Task<std::optional<ProfileData>> profile;
    client->get(QStringLiteral("get-profile-details/"), TokenRule::Stored)
        .onFinished(context, [profile](const AsyncResult<ServiceReply> &reply) {
            profile.finish(readOneRecord<ProfileData>(shownAnswer(reply)));
        });
    return profile;
}

Task<ServiceReply> saveProfile(ServiceClient *client, const QString &phoneNumber, const QString &timeZone,
                               const QString &zipCode)
{
    // These names differ from the ones the profile is read with: "timezone" comes in, "time_zone"
    // goes out.
    const FormFields fields{{QStringLiteral("phone_number"), phoneNumber},
                            {QStringLiteral("time_zone"), timeZone},
                            {QStringLiteral("customer_zip_code"), zipCode}};
    return client->post(QStringLiteral("edit-profile-details/"), fields, TokenRule::StoredEvenEmpty);
}

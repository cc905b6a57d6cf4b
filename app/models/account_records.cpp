#include "models/account_records.h"

#include "core/reply_reading.h"
#include "models/service_answer.h"
#include "core/user_simple_preferences.h"

AsyncResult<UserLoggedIn> UserLoggedIn::fromJson(const QJsonObject &object)
{
    RecordReader reader(object);
    UserLoggedIn record{reader.string("token")};
    return recordOrError(reader, record);
}

AsyncResult<UserVerificationandPkResponse> UserVerificationandPkResponse::fromJson(const QJsonObject &object)
{
    RecordReader reader(object);
    UserVerificationandPkResponse record;
    record.verified = reader.string("verified");
    record.userPK = reader.string("userPK");
    return recordOrError(reader, record);
}

AsyncResult<UserRegistrationResponse> UserRegistrationResponse::fromJson(const QJsonObject &object)
{
    RecordReader reader(object);
    UserRegistrationResponse record;
    record.error = reader.string("error");
    record.user_id = reader.string("user_id");
    return recordOrError(reader, record);
}

Task<UserVerificationandPkResponse> fetchVerificationStatus(ServiceClient *client, const QString &token,
                                                            QObject *context)
{
    const QString email = UserSimplePreferences::getUserEmail().value_or(QString());
    Task<UserVerificationandPkResponse> status;
    client->postWithToken(QStringLiteral("get-verification-status/"), {{QStringLiteral("email"), email}}, token)
        .onFinished(context, [status](const AsyncResult<ServiceReply> &reply) {
            const auto read = readOneRecord<UserVerificationandPkResponse>(shownAnswer(reply));
            if (read.isFailed())
                status.fail(FailureWords::of(read.error()));
            else if (!read.value()) // a call with a token of its own is always sent
                status.fail(FailureWords::unreachable());
            else
                status.succeed(*read.value());
        });
    return status;
}

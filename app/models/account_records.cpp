/*
 * Turns the answers about signing in, registering and e-mail verification into records and writes
 * what they establish to SessionStore. Each request function creates its Task first, returns it at
 * once and settles it later from a callback bound to the caller's `context`; the callbacks hold
 * copies of the Task, which stand for the same pending result. logIn and registerAccount post
 * without a token and store the address, which fetchVerificationStatus later reads back.
 * checkEmailVerified builds on fetchVerificationStatus and adds the writes that follow a "true".
 * Where there is something to store, the task succeeds from the last argument of runInOrder, after
 * the writes.
 */
#include "models/account_records.h"

#include "core/failure_words.h"
#include "core/reply_reading.h"
#include "core/session_store.h"
#include "core/task_chain.h"
#include "models/service_answer.h"

AsyncResult<UserLoggedIn> UserLoggedIn::fromJson(const QJsonObject &object)
{
    // The fields are read first and the reader is handed on with the record, so a text that could
    // not be read ends as a failed result instead of a half-filled record. The other fromJson
    // functions here follow the same order.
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
    // With no stored address the request still goes out, carrying an empty "email"; the service's
    // answer then decides how the task ends.
    const QString email = SessionStore::getUserEmail().value_or(QString());
    Task<UserVerificationandPkResponse> status;
    client->postWithToken(QStringLiteral("get-verification-status/"), {{QStringLiteral("email"), email}}, token)
        .onFinished(context, [status](const AsyncResult<ServiceReply> &reply) {
            // shownAnswer comes before the reading so that a refused status arrives here as a
            // failure with its words, not as a missing record.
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

Task<std::optional<QString>> logIn(ServiceClient *client, QObject *context, const QString &email,
                                   const QString &password)
{
    Task<std::optional<QString>> signedIn;
    const FormFields fields{{QStringLiteral("username"), email}, {QStringLiteral("password"), password}};
    client->post(QStringLiteral("login/"), fields, TokenRule::None)
        .onFinished(context, [context, signedIn, email](const AsyncResult<ServiceReply> &reply) {
            // The reply is read without shownAnswer, unlike in registerAccount. A status such as
            // 401 therefore comes out as an answer without a record and ends in std::nullopt
            // below, which callers can tell apart from a failure. Wrapping the reply would turn
            // refused credentials into an error.
            const auto answer = readOneRecord<UserLoggedIn>(reply);
            if (answer.isFailed()) {
                // The read also fails when the call itself failed. Only an answer that did arrive
                // is logged as unreadable.
                if (reply.isDone())
                    qCDebug(lcService) << "login answer unreadable:" << answer.error();
                signedIn.fail(FailureWords::of(answer.error()));
                return;
            }
            if (!answer.value()) {
                signedIn.succeed(std::nullopt);
                return;
            }
            // A token this short cannot be one the service issued.
            const QString token = answer.value()->token;
            // Lengths 0 and 1 are refused and 2 is the shortest accepted. The check stands before
            // the writes, so a refused token leaves the stored session as it was.
            if (token.size() <= 1) {
                signedIn.fail(FailureWords::unreadable());
                return;
            }
            // The steps are functions, not writes already under way, so each can wait for its
            // turn. With the token last, a `context` that goes away midway can leave an address
            // without a token, but not a new token whose address was never written. The values are
            // captured by copy because `answer` is gone by the time the later steps run.
            runInOrder(context,
                       {[email] { return SessionStore::setUserEmail(email); },
                        [] { return SessionStore::setUserRegistered(); },
                        [token] { return SessionStore::setUserToken(token); }},
                       [signedIn, token] { signedIn.succeed(token); });
        });
    return signedIn;
}

Task<UserRegistrationResponse> registerAccount(ServiceClient *client, QObject *context, const QString &email,
                                               const QString &password)
{
    Task<UserRegistrationResponse> registration;
    const FormFields fields{
        {QStringLiteral("username"), email}, {QStringLiteral("email"), email}, {QStringLiteral("password"), password}};
    client->post(QStringLiteral("register/"), fields, TokenRule::None)
        .onFinished(context, [context, registration, email](const AsyncResult<ServiceReply> &reply) {
            const auto answer = readOneRecord<UserRegistrationResponse>(shownAnswer(reply));
            if (answer.isFailed()) {
                qCDebug(lcService) << "registration failed:" << answer.error();
                registration.fail(FailureWords::of(answer.error()));
                return;
            }
            if (!answer.value()) { // not sent: cannot happen for a call without a token
                registration.fail(FailureWords::unreachable());
                return;
            }
            const UserRegistrationResponse response = *answer.value();
            // Only the exact text "false" counts as success; "False" or an empty text is taken as
            // a refusal. A refusal still succeeds the task, so callers have to look at `error`
            // before treating the account as created. Nothing is stored on this path.
            if (response.error != QLatin1String("false")) {
                registration.succeed(response);
                return;
            }
            // The user's key is stored here but no token, since this answer carries none; a token
            // is stored by logIn.
            runInOrder(context,
                       {[email] { return SessionStore::setUserEmail(email); },
                        [] { return SessionStore::setUserRegistered(); },
                        [userId = response.user_id] { return SessionStore::setUserPk(userId); }},
                       [registration, response] { registration.succeed(response); });
        });
    return registration;
}

Task<bool> checkEmailVerified(ServiceClient *client, const QString &token, QObject *context)
{
    Task<bool> verified;
    fetchVerificationStatus(client, token, context)
        .onFinished(context, [context, verified](const AsyncResult<UserVerificationandPkResponse> &answer) {
            if (answer.isFailed()) {
                // The error already holds words for the user, put there by
                // fetchVerificationStatus, so it is passed on without another FailureWords::of.
                verified.fail(answer.error());
                return;
            }
            const UserVerificationandPkResponse status = answer.value();
            if (status.verified == QLatin1String("false")) {
                verified.succeed(false);
                return;
            }
            // "false" has been dealt with above, so this catches the texts that are neither
            // answer, such as "True" or an empty one. Treating them as unverified would hide an
            // answer that was not understood.
            if (status.verified != QLatin1String("true")) {
                verified.fail(FailureWords::unreadable());
                return;
            }
            runInOrder(context,
                       {[] { return SessionStore::setUserEmailVerified(); },
                        [pk = status.userPK] { return SessionStore::setUserPk(pk); }},
                       [verified] { verified.succeed(true); });
        });
    return verified;
}

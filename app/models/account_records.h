#pragma once

#include "core/async_result.h"

#include <QJsonObject>
#include <QString>

#include <optional>

class QObject;
class ServiceClient;

// The answer of "login/".
struct UserLoggedIn {
    QString token;

    static AsyncResult<UserLoggedIn> fromJson(const QJsonObject &object);
};

// The answer of "get-verification-status/": both members are texts, "verified" being "true" or
// "false".
struct UserVerificationandPkResponse {
    QString verified;
    QString userPK;

    static AsyncResult<UserVerificationandPkResponse> fromJson(const QJsonObject &object);
};

// The answer of "register/": "error" is "false" on success and otherwise a message for the user.
struct UserRegistrationResponse {
    QString error;
    QString user_id;

    static AsyncResult<UserRegistrationResponse> fromJson(const QJsonObject &object);
};

// Asks "get-verification-status/" about the stored e-mail address, authorised with `token` (the
// one a sign-in has just received, or the stored one). Finishes with the answer; fails when no
// answer came, it could not be read, or the service answered another status than 200 (with the
// words for that status), so that a screen has something to tell the user in every case.
Task<UserVerificationandPkResponse> fetchVerificationStatus(ServiceClient *client, const QString &token,
                                                            QObject *context);

// POST login/ with the address and the password, without a token. For a 200 answer with a token,
// stores the address, the registered flag and the token, in that order, and finishes with the
// token once they are stored. Nothing for another status: the service did not take the address
// and password. Fails with the words for what went wrong when no answer came, the answer could
// not be read, or its token is too short to be one the service issues. Bound to `context`: the
// answer and the writes not yet started are dropped with it.
Task<std::optional<QString>> logIn(ServiceClient *client, QObject *context, const QString &email,
                                   const QString &password);

// POST register/ with the address (as user name and e-mail) and the password, without a token.
// When the service takes it ("error" is "false"), stores the address, the registered flag and the
// user's key, in that order, and finishes with the answer once they are stored; otherwise finishes
// at once with the answer, whose "error" is the service's reason. Fails with the words for what
// went wrong when no answer came, the status is not 200 or the answer could not be read. Bound to
// `context` like logIn.
Task<UserRegistrationResponse> registerAccount(ServiceClient *client, QObject *context, const QString &email,
                                               const QString &password);

// Asks fetchVerificationStatus whether the stored address is verified. True once the answer says
// "true" and the verified flag and the user's key are stored, in that order; false for "false".
// Fails as fetchVerificationStatus does, and with FailureWords::unreadable() for any other answer.
Task<bool> checkEmailVerified(ServiceClient *client, const QString &token, QObject *context);

#pragma once

#include "core/async_result.h"

#include <QJsonObject>
#include <QString>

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

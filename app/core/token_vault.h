#pragma once

#include "core/async_result.h"

#include <QString>

#include <optional>

// The platform's credential storage (Secret Service through QtKeychain), guarded by a short
// time-out on every job: without a session bus a job fails within milliseconds, and with a locked
// keyring it can wait forever for a password prompt. Any answer other than success or
// "entry not found" means there is no usable keychain, and the caller falls back to its own file.
namespace TokenVault {

enum class Outcome { Found, NotFound, Unavailable };

struct ReadAnswer {
    Outcome outcome = Outcome::Unavailable;
    QString secret;
};

Task<ReadAnswer> read(const QString &service, const QString &key, int timeoutMs);
// Succeeds with true when the keychain stored the secret, false when it could not.
Task<bool> write(const QString &service, const QString &key, const QString &secret, int timeoutMs);
// Succeeds with true when the keychain holds no such secret any more (also when it never did).
Task<bool> remove(const QString &service, const QString &key, int timeoutMs);

} // namespace TokenVault

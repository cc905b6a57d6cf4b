#pragma once

#include <QByteArray>
#include <QString>

namespace sandbox {

// PBKDF2-HMAC-SHA256 iterations. High enough that a stolen database is slow to attack,
// low enough that a sign-in stays well under 50 ms on a small machine (the tests sign in
// often). Stored hashes carry their own count, so raising it later keeps old ones valid.
inline constexpr int kPbkdf2Iterations = 12000;

// "pbkdf2_sha256$<iterations>$<salt base64>$<hash base64>"
QByteArray hashPassword(const QString &password);
bool verifyPassword(const QString &password, const QByteArray &stored);

// 32 random bytes from the system's cryptographic source, as 64 lower-case hex digits.
QByteArray newSecretToken();

// What the database keeps instead of a token: its SHA-256, so a copy of the file is not a
// set of working tokens.
QByteArray tokenDigest(const QByteArray &token);

bool constantTimeEquals(const QByteArray &a, const QByteArray &b);

// A 64-digit lower-case hex text, the only shape a token or a verification key can have.
bool looksLikeSecretToken(const QByteArray &text);

} // namespace sandbox

/*
 * Creates and checks password hashes and random tokens. A stored password is one text that carries
 * its own salt and iteration count; checking it derives the key again with those values and
 * compares the results. Tokens get a single plain SHA-256, because 32 random bytes cannot be found
 * by trial as a password can.
 */
#include "credentials.h"

#include <QByteArrayList>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace sandbox {

namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    // Fills whole 32-bit words, so count must be a multiple of 4; the bytes of a remainder would
    // stay uninitialized.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), count / 4);
    return bytes;
}

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              kHashBytes);
}

} // namespace

QByteArray hashPassword(const QString &password)
{
    const QByteArray salt = randomBytes(kSaltBytes);
    // Base64 never contains '$', so verifyPassword can split the text into exactly four parts.
    return "pbkdf2_sha256$" + QByteArray::number(kPbkdf2Iterations) + '$' + salt.toBase64() + '$'
           + derive(password, salt, kPbkdf2Iterations).toBase64();
}

bool verifyPassword(const QString &password, const QByteArray &stored)
{
    const QList<QByteArray> parts = stored.split('$');
    if (parts.size() != 4 || parts[0] != "pbkdf2_sha256")
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    // The count sets the cost of the derivation, so this range bounds the time one stored text can
    // take.
    if (!ok || iterations < 1 || iterations > 10'000'000)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2]);
    const QByteArray expected = QByteArray::fromBase64(parts[3]);
    return constantTimeEquals(derive(password, salt, iterations), expected);
}

QByteArray newSecretToken()
{
    return randomBytes(32).toHex();
}

QByteArray tokenDigest(const QByteArray &token)
{
    return QCryptographicHash::hash(token, QCryptographicHash::Sha256);
}

bool constantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    // The length is not secret (every digest has the same length); the contents are.
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    // Gathers the differences without leaving early, so the time does not tell where the first
    // mismatch lies.
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

bool looksLikeSecretToken(const QByteArray &text)
{
    if (text.size() != 64)
        return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

} // namespace sandbox

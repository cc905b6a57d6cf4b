// Accounts: sign-in, registration with e-mail verification, and the small profile.
#include "api.h"
#include "credentials.h"
#include "store.h"

#include <QDateTime>
#include <QRegularExpression>

namespace sandbox {

namespace {

// Sessions kept per user; signing in more often than this drops the oldest.
constexpr int kMaxTokensPerUser = 20;
// Counted in UTF-16 units, as QString::size() does. Registration and login share it, so raising it
// affects both.
constexpr int kMaxPasswordLength = 256;

// The exact spellings editProfile() accepts, also listed in its error text. Matching is
// case-sensitive: "Pacific_Time" passes, "pacific_time" does not.
const QStringList &timeZones()
{
    static const QStringList zones = {
        QStringLiteral("Hawaii"),       QStringLiteral("Alaska"),        QStringLiteral("Pacific_Time"),
        QStringLiteral("Arizona"),      QStringLiteral("Mountain_Time"), QStringLiteral("Central_Time"),
        QStringLiteral("Eastern_Time"), QStringLiteral("Indiana"),
    };
    return zones;
}

// Addresses are compared without regard to case or surrounding blanks: that is how people
// type them.
QString normalizedEmail(const QString &typed)
{
    return typed.trimmed().toLower();
}

// Expects the result of normalizedEmail(), since the pattern knows lower-case letters only. The
// domain needs at least one dot, so "localhost" fails and "example.org" passes; each label before
// the last has 1 to 63 characters and neither starts nor ends with a hyphen.
bool plausibleEmail(const QString &email)
{
    static const QRegularExpression shape(
        QStringLiteral("^[a-z0-9.!#$%&'*+/=?^_`{|}~-]{1,64}@(?:[a-z0-9](?:[a-z0-9-]{0,61}[a-z0-9])?\\.)+[a-z]{2,63}$"));
    return email.size() <= 254 && shape.match(email).hasMatch();
}

// The client's own rule: 8 characters or more, a digit, a lower-case letter and a character
// that is not a letter, digit or underscore.
QString passwordProblem(const QString &password)
{
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    static const QRegularExpression lower(QStringLiteral("[a-z]"));
    static const QRegularExpression special(QStringLiteral("[^A-Za-z0-9_]"));
    // Length is tested before content, so a short and weak password is reported as short. An empty
    // result means the password is acceptable.
    if (password.size() < 8)
        return QStringLiteral("Password too short. It must be at least 8 characters.");
    if (password.size() > kMaxPasswordLength)
        return QStringLiteral("Password too long. It must be at most %1 characters.").arg(kMaxPasswordLength);
    // "abcdefg1" fails for want of a special character, while "abcdef1@" passes. A blank or an
    // accented letter also counts as special, because the pattern excludes only ASCII letters,
    // digits and the underscore.
    if (!digit.match(password).hasMatch() || !lower.match(password).hasMatch() || !special.match(password).hasMatch()) {
        return QStringLiteral(
            "Password too weak. Use a digit, a lower-case letter and a special character such as '@'.");
    }
    return {};
}

// UTC with whole seconds, so stored times compare correctly as text. Two events within one second
// get the same text, so it cannot settle their order.
QString nowText()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

} // namespace

// Exchanges an e-mail address and password for a new token. Unverified accounts may sign in as
// well; dispatchApi() then limits them to the endpoints marked open to them.
HttpResponse Api::login(Call &call)
{
    if (auto missing = requireFields(call, {"username", "password"}))
        return *missing;
    const QString email = normalizedEmail(*formField(call, "username"));
    const QString password = *formField(call, "password");

    QSqlQuery &query = m_store.run("SELECT id, password_hash FROM users WHERE email = ?", {email});
    const bool found = query.next();
    // Id 0 and an empty hash stand for "no such user" and are not used further, because good is
    // false in that case.
    const qint64 userId = found ? query.value(0).toLongLong() : 0;
    const QByteArray stored = found ? query.value(1).toByteArray() : QByteArray();
    query.finish();

    // An unknown address costs as much as a wrong password, so timing does not tell which.
    static const QByteArray decoy = hashPassword(QStringLiteral("decoy-password-1!"));
    // verifyPassword() has to stay on the left of &&: with found first, an unknown address would
    // skip the hashing.
    const bool good = verifyPassword(password, found ? stored : decoy) && found;
    if (!good || password.size() > kMaxPasswordLength)
        return errorAnswer(401, QStringLiteral("Unable to log in with the credentials given."));

    // The plain token leaves only in this answer; the table gets its digest, which authenticate()
    // recomputes from the header on later calls.
    const QByteArray token = newSecretToken();
    Transaction tx(m_store);
    m_store.run("INSERT INTO tokens (digest, user_id, created_at) VALUES (?, ?, ?)",
                {tokenDigest(token), userId, nowText()});
    // Runs after the insert so that the new token counts among those kept: with 20 stored, the new
    // one makes 21 and the lowest rowid goes. Ordering by rowid avoids ties between tokens created
    // in the same second.
    m_store.run("DELETE FROM tokens WHERE user_id = ? AND digest NOT IN"
                " (SELECT digest FROM tokens WHERE user_id = ? ORDER BY rowid DESC LIMIT ?)",
                {userId, userId, kMaxTokensPerUser});
    tx.commit();
    return jsonAnswer(QJsonObject{{"token", QString::fromLatin1(token)}});
}

// Both values are sent as JSON strings, so "verified" is the text "true" or "false" rather than a
// boolean.
HttpResponse Api::verificationStatus(Call &call)
{
    if (auto missing = requireFields(call, {"email"}))
        return *missing;
    // authenticate() joined the token to this users row just before, which is why the row is
    // expected here. The stored address was normalised at registration, so only the typed one
    // needs it below.
    QSqlQuery &query = m_store.run("SELECT email, verified FROM users WHERE id = ?", {call.userId});
    query.next();
    const QString email = query.value(0).toString();
    const bool verified = query.value(1).toBool();
    query.finish();
    // A token answers for its own account only.
    if (normalizedEmail(*formField(call, "email")) != email)
        return errorAnswer(403, QStringLiteral("this token belongs to another address"));
    return jsonAnswer(QJsonObject{{"verified", verified ? "true" : "false"}, {"userPK", QString::number(call.userId)}});
}

// Creates the account, its welcome message and, unless accounts are verified automatically, a
// verification key. Each answer carries both "error" and "user_id": on success "error" is the text
// "false", on failure "user_id" is empty.
HttpResponse Api::registerUser(Call &call)
{
    if (auto missing = requireFields(call, {"username", "email", "password"}, {{"user_id", ""}}))
        return *missing;
    const QString email = normalizedEmail(*formField(call, "email"));
    const QString password = *formField(call, "password");
    if (normalizedEmail(*formField(call, "username")) != email)
        return errorAnswer(400, QStringLiteral("\"username\" and \"email\" must be the same address"),
                           {{"user_id", ""}});

    // Problems the user can fix are answered with 200 and a text for the form's banner.
    auto refuse = [](const QString &message) { return jsonAnswer(QJsonObject{{"error", message}, {"user_id", ""}}); };
    if (!plausibleEmail(email))
        return refuse(QStringLiteral("Enter a valid email address."));
    if (const QString problem = passwordProblem(password); !problem.isEmpty())
        return refuse(problem);

    // The lookup for an existing address and the inserts share one transaction, so user, message
    // and key are stored together.
    Transaction tx(m_store);
    if (m_store.scalar("SELECT id FROM users WHERE email = ?", {email}).isValid())
        return refuse(QStringLiteral("An account with this email address already exists."));
    m_store.run("INSERT INTO users (email, password_hash, verified, created_at) VALUES (?, ?, ?, ?)",
                {email, hashPassword(password), m_autoVerify ? 1 : 0, nowText()});
    // Must be read before the next insert, which would replace the last id with that of the inbox
    // row.
    const qint64 userId = m_store.lastInsertId();
    m_store.run(
        "INSERT INTO inbox (user_id, kind, body, is_read) VALUES (?, 'message', ?, 0)",
        {userId, QStringLiteral("Welcome to Orvotally! Add your billers to see their due dates on your calendar.")});
    // Stays empty when m_autoVerify is set, and that emptiness later decides whether a link is
    // announced.
    QByteArray key;
    if (!m_autoVerify) {
        key = newSecretToken();
        m_store.run("INSERT INTO verification_keys (digest, user_id) VALUES (?, ?)", {tokenDigest(key), userId});
    }
    tx.commit();

    // Emitted after the commit, so a directly connected slot that opens the link finds the key
    // stored. The link needs its closing slash, because handle() accepts a verification address
    // only with an empty last segment.
    if (!key.isEmpty())
        emit verificationLinkIssued(email,
                                    QUrl(m_base.toString() + QStringLiteral("/verify/%1/").arg(QLatin1String(key))));
    return jsonAnswer(QJsonObject{{"error", "false"}, {"user_id", QString::number(userId)}});
}

// A NULL column is sent as an empty string. The keys differ from the form fields of editProfile():
// "timezone" here is "time_zone" there.
HttpResponse Api::profileDetails(Call &call)
{
    QSqlQuery &query = m_store.run("SELECT phone, time_zone, zip_code FROM users WHERE id = ?", {call.userId});
    query.next();
    const QJsonObject profile{{"phone", query.value(0).toString()},
                              {"timezone", query.value(1).toString()},
                              {"zipCode", query.value(2).toString()}};
    query.finish();
    return jsonAnswer(profile);
}

// Replaces all three values at once, so a client changing one must send the other two as well.
// Every value is checked before the update, so a refused call leaves the profile as it was. The
// zip code is kept as text, which preserves a leading zero such as in "01234".
HttpResponse Api::editProfile(Call &call)
{
    if (auto missing = requireFields(call, {"phone_number", "time_zone", "customer_zip_code"}))
        return *missing;
    static const QRegularExpression usPhone(QStringLiteral("^\\+1[0-9]{10}$"));
    static const QRegularExpression zip(QStringLiteral("^[0-9]{5}$"));
    const QString phone = *formField(call, "phone_number");
    const QString zone = *formField(call, "time_zone");
    const QString zipCode = *formField(call, "customer_zip_code");
    const QJsonObject failed{{"verdict", "failed"}};
    if (!usPhone.match(phone).hasMatch())
        return errorAnswer(400, QStringLiteral("\"phone_number\" must be +1 and ten digits"), failed);
    if (!zip.match(zipCode).hasMatch())
        return errorAnswer(400, QStringLiteral("\"customer_zip_code\" must be five digits"), failed);
    if (!timeZones().contains(zone))
        return errorAnswer(
            400, QStringLiteral("\"time_zone\" must be one of: %1").arg(timeZones().join(QStringLiteral(", "))),
            failed);
    m_store.run("UPDATE users SET phone = ?, time_zone = ?, zip_code = ? WHERE id = ?",
                {phone, zone, zipCode, call.userId});
    return jsonAnswer(QJsonObject{{"verdict", "ok"}});
}

} // namespace sandbox

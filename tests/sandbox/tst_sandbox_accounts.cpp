// Sign-in, registration with e-mail verification, and the profile.
#include "demo_data.h"
#include "sandbox_harness.h"

#include <QRegularExpression>
#include <QTest>

// Tests the account endpoints. Each test function, and each row of a data-driven one, builds its
// own SandboxHarness, so accounts, tokens and profile edits do not carry over. QtTest pairs a slot
// ending in _data with the slot of the same name and runs the latter once per row.
class TestSandboxAccounts : public QObject {
    Q_OBJECT

private slots:
    void registrationThenVerificationLink();
    void autoVerifyVerifiesAtOnce();
    void registrationRefusals_data();
    void registrationRefusals();
    void registrationWithoutFieldsIsMalformed();
    void signIn_data();
    void signIn();
    void everySignInGetsItsOwnToken();
    void verificationStatusAnswersOnlyForTheTokensAddress();
    void profileRoundTrip();
    void profileRefusals_data();
    void profileRefusals();
};

namespace {

// Sends the address twice because the service wants username and email to agree. The order matters
// too: registrationWithoutFieldsIsMalformed drops the first pair to leave out the username.
Fields registration(const QString &email, const QString &password)
{
    return {{"username", email}, {"email", email}, {"password", password}};
}

// Keeps the JSON object and drops the HTTP status, so a refused call shows up as an object whose
// "verified" is not the expected text.
QJsonObject status(SandboxHarness &sandbox, const QByteArray &token, const QString &email)
{
    return sandbox.post("/orvo-api/get-verification-status/", {{"email", email}}, token).object();
}

} // namespace

// Follows one account from registration to its first permitted call, using a single token
// throughout to show that verification takes effect without a new sign-in.
void TestSandboxAccounts::registrationThenVerificationLink()
{
    SandboxHarness sandbox;
    // Registers in mixed case and later signs in with lower case, which holds only if the address
    // is matched without regard to case.
    const Reply registered = sandbox.post("/orvo-api/register/", registration("New.User@Example.com", "Secret-pass1"));
    QCOMPARE(registered.status, 200);
    // The flag is the text "false", not a JSON boolean; comparing QJsonValue objects checks the
    // type along with the value.
    QCOMPARE(registered.object().value("error"), QJsonValue("false"));
    const QJsonValue userId = registered.object().value("user_id");
    QVERIFY(userId.isString());
    QVERIFY(!userId.toString().isEmpty());

    // The link is on the sandbox's own loopback address.
    const QUrl link = sandbox.lastVerificationLink();
    QVERIFY(link.toString().startsWith(sandbox.base() + "/verify/"));

    // Not verified yet: sign-in works, the status says "false", other calls are refused.
    const QByteArray token = sandbox.login("new.user@example.com", "Secret-pass1");
    QVERIFY(!token.isEmpty());
    QJsonObject answer = status(sandbox, token, "new.user@example.com");
    QCOMPARE(answer.value("verified"), QJsonValue("false"));
    // The id must be the same string that registration returned, so a client can match the two
    // answers.
    QCOMPARE(answer.value("userPK"), userId);
    // The token is known but the account is not yet verified, hence 403 rather than the 401 of a
    // call without a token.
    QCOMPARE(sandbox.get("/orvo-api/bill-profile/", token).status, 403);

    // Opening the link needs no token. Just the path is passed, because the harness puts the base
    // address in front.
    QCOMPARE(sandbox.get(link.path()).status, 200);
    answer = status(sandbox, token, "new.user@example.com");
    QCOMPARE(answer.value("verified"), QJsonValue("true"));
    QCOMPARE(answer.value("userPK"), userId);
    const Reply billers = sandbox.get("/orvo-api/bill-profile/", token);
    QCOMPARE(billers.status, 200);
    QCOMPARE(billers.array().size(), 0);

    // A link works once; a made-up one never.
    QCOMPARE(sandbox.get(link.path()).status, 404);
    // A long invented key and a short one get the same 404 as a used link.
    QCOMPARE(sandbox.get("/verify/" + QString(64, 'a') + "/").status, 404);
    QCOMPARE(sandbox.get("/verify/short/").status, 404);
}

// With autoVerify on, registration alone must leave the account verified, with no link to open.
void TestSandboxAccounts::autoVerifyVerifiesAtOnce()
{
    SandboxHarness sandbox(true);
    QCOMPARE(
        sandbox.post("/orvo-api/register/", registration("quick@example.com", "Secret-pass1")).object().value("error"),
        QJsonValue("false"));
    // The harness starts with an invalid QUrl and sets it from the service's signal, so an invalid
    // link here means that no signal came.
    QVERIFY(!sandbox.lastVerificationLink().isValid());
    const QByteArray token = sandbox.login("quick@example.com", "Secret-pass1");
    QCOMPARE(status(sandbox, token, "quick@example.com").value("verified"), QJsonValue("true"));
}

// The password rows from "no special character" on break a single character rule each and share
// the word "special" in the message, so that word cannot tell which rule was broken.
void TestSandboxAccounts::registrationRefusals_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("expected"); // a word the message must hold

    QTest::newRow("address taken") << sandbox::kDemoEmail << "Secret-pass1"
                                   << "already";
    QTest::newRow("address taken, other case") << "DEMO@orvotally.test"
                                               << "Secret-pass1"
                                               << "already";
    QTest::newRow("no at sign") << "someone.example.com"
                                << "Secret-pass1"
                                << "valid email";
    QTest::newRow("no domain dot") << "someone@example"
                                   << "Secret-pass1"
                                   << "valid email";
    // The part before the exclamation mark would pass alone, so this row proves that the whole
    // text is checked and not just its beginning.
    QTest::newRow("junk after address") << "someone@example.com!"
                                        << "Secret-pass1"
                                        << "valid email";
    // "Sec-p1x" has lower case, a digit and a special character, so its length of seven is the one
    // thing left to refuse.
    QTest::newRow("seven characters") << "a@example.com"
                                      << "Sec-p1x"
                                      << "short";
    QTest::newRow("no special character") << "a@example.com"
                                          << "secretpass1"
                                          << "special";
    QTest::newRow("underscore is not special") << "a@example.com"
                                               << "secret_pass1"
                                               << "special";
    QTest::newRow("no lower-case letter") << "a@example.com"
                                          << "SECRET-PASS1"
                                          << "special";
    QTest::newRow("no digit") << "a@example.com"
                              << "secret-pass"
                              << "special";
}

// Posts one bad address or password per row and checks both the message and that no account was
// left behind.
void TestSandboxAccounts::registrationRefusals()
{
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(QString, expected);

    SandboxHarness sandbox;
    const Reply reply = sandbox.post("/orvo-api/register/", registration(email, password));
    // The form shows the text to the user, so the answer is a 200 with both keys as strings.
    QCOMPARE(reply.status, 200);
    const QString error = reply.object().value("error").toString();
    QVERIFY2(error.contains(expected, Qt::CaseInsensitive), qPrintable(error));
    QCOMPARE(reply.object().value("user_id"), QJsonValue(""));
    // A refused registration must not create an account that can sign in. The demo address is
    // excepted because its account exists beforehand.
    QVERIFY(sandbox.login(email, password).isEmpty() || email.toLower() == sandbox::kDemoEmail);
}

// Covers forms that are themselves wrong. These get a 400, unlike bad values typed by a user,
// which registrationRefusals expects as a 200 with a message.
void TestSandboxAccounts::registrationWithoutFieldsIsMalformed()
{
    SandboxHarness sandbox;
    QCOMPARE(sandbox.post("/orvo-api/register/", {{"username", "x@example.com"}, {"email", "x@example.com"}}).status,
             400);
    // Taking the list from index 1 drops the username and leaves the email and password.
    QCOMPARE(sandbox.post("/orvo-api/register/", registration("x@example.com", "Secret-pass1").mid(1)).status, 400);
    QCOMPARE(sandbox
                 .post("/orvo-api/register/",
                       {{"username", "x@example.com"}, {"email", "y@example.com"}, {"password", "Secret-pass1"}})
                 .status,
             400);
}

// The address is trimmed and compared without case, while the password must match exactly. A wrong
// password and an unknown address give the same 401, so the status does not reveal which addresses
// exist.
void TestSandboxAccounts::signIn_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("status");

    QTest::newRow("demo account") << sandbox::kDemoEmail << sandbox::kDemoPassword << 200;
    QTest::newRow("address in other case, blanks around") << " Demo@OrvoTally.test " << sandbox::kDemoPassword << 200;
    QTest::newRow("wrong password") << sandbox::kDemoEmail << "Demo-pass2" << 401;
    QTest::newRow("password in other case") << sandbox::kDemoEmail << "demo-pass1" << 401;
    QTest::newRow("unknown address") << "nobody@orvotally.test" << sandbox::kDemoPassword << 401;
    // Fields that are present but empty count as wrong credentials, so the answer is 401 and not
    // the 400 of a malformed form.
    QTest::newRow("empty fields") << ""
                                  << "" << 401;
}

// Refusals must be JSON objects as well, so a client can parse every sign-in answer in the same
// way.
void TestSandboxAccounts::signIn()
{
    QFETCH(QString, username);
    QFETCH(QString, password);
    QFETCH(int, status);

    SandboxHarness sandbox;
    const Reply reply = sandbox.post("/orvo-api/login/", {{"username", username}, {"password", password}});
    QCOMPARE(reply.status, status);
    QVERIFY(reply.isJsonObject());
    if (status == 200) {
        // Static, so the pattern is built once and shared by the rows. A token is 64 lower-case
        // hex digits.
        static const QRegularExpression hex64("^[0-9a-f]{64}$");
        QVERIFY(hex64.match(reply.object().value("token").toString()).hasMatch());
    } else {
        QVERIFY(!reply.object().contains("token"));
    }
}

// Both tokens are used after the second sign-in, which shows that a new one does not end the
// earlier session.
void TestSandboxAccounts::everySignInGetsItsOwnToken()
{
    SandboxHarness sandbox;
    const QByteArray first = sandbox.demoToken();
    const QByteArray second = sandbox.demoToken();
    QVERIFY(!first.isEmpty());
    QVERIFY(first != second);
    QCOMPARE(sandbox.get("/orvo-api/get-orvo-wallet-balance/", first).status, 200);
    QCOMPARE(sandbox.get("/orvo-api/get-orvo-wallet-balance/", second).status, 200);
}

// Separates three refusals: 403 for someone else's address, 400 for a missing address and 401 for
// a missing token.
void TestSandboxAccounts::verificationStatusAnswersOnlyForTheTokensAddress()
{
    SandboxHarness sandbox;
    const QByteArray other = sandbox.newVerifiedUser("other@example.com");
    QVERIFY(!other.isEmpty());
    QCOMPARE(sandbox.post("/orvo-api/get-verification-status/", {{"email", sandbox::kDemoEmail}}, other).status, 403);
    QCOMPARE(sandbox.post("/orvo-api/get-verification-status/", {}, other).status, 400);
    QCOMPARE(sandbox.post("/orvo-api/get-verification-status/", {{"email", sandbox::kDemoEmail}}).status, 401);
}

// Reads the demo profile, changes it and reads it again, so the final checks rest on what was
// stored and not on the edit's own answer.
void TestSandboxAccounts::profileRoundTrip()
{
    SandboxHarness sandbox;
    const QByteArray token = sandbox.demoToken();
    Reply reply = sandbox.get("/orvo-api/get-profile-details/", token);
    QCOMPARE(reply.status, 200);
    // Passing the key as the message makes a failure name the field that was not a string.
    for (const char *key : {"phone", "timezone", "zipCode"})
        QVERIFY2(reply.object().value(key).isString(), key);
    QVERIFY(reply.object().value("phone").toString().startsWith("+1"));

    // Names differ between writing and reading: phone_number comes back as phone, time_zone as
    // timezone and customer_zip_code as zipCode.
    reply = sandbox.post(
        "/orvo-api/edit-profile-details/",
        {{"phone_number", "+12025550123"}, {"time_zone", "Central_Time"}, {"customer_zip_code", "60601"}}, token);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object().value("verdict"), QJsonValue("ok"));
    const QJsonObject profile = sandbox.get("/orvo-api/get-profile-details/", token).object();
    QCOMPARE(profile.value("phone"), QJsonValue("+12025550123"));
    QCOMPARE(profile.value("timezone"), QJsonValue("Central_Time"));
    QCOMPARE(profile.value("zipCode"), QJsonValue("60601"));

    // A new account starts with an empty profile that still has all three texts.
    const QByteArray fresh = sandbox.newVerifiedUser("fresh@example.com");
    const QJsonObject empty = sandbox.get("/orvo-api/get-profile-details/", fresh).object();
    QCOMPARE(empty.value("phone"), QJsonValue(""));
    QCOMPARE(empty.value("zipCode"), QJsonValue(""));
    // Just the type is checked here, since a new account may start with some zone already chosen.
    QVERIFY(empty.value("timezone").isString());
}

// The rows hold finished form bodies instead of field lists, because encodeForm would escape the
// bare plus that one row depends on. Each row spoils one field and keeps the others valid.
void TestSandboxAccounts::profileRefusals_data()
{
    QTest::addColumn<QByteArray>("body");

    // After the country code 1 come the digits 202555012, one fewer than the ten of an accepted
    // number.
    QTest::newRow("nine digits") << QByteArray("phone_number=%2B1202555012&time_zone=Hawaii&customer_zip_code=60601");
    QTest::newRow("letters in number") << QByteArray(
        "phone_number=%2B1abcdefghij&time_zone=Hawaii&customer_zip_code=60601");
    // In form encoding a bare plus means a space, so the service sees " 12025550123", which has no
    // leading plus.
    QTest::newRow("unencoded plus reads as a space")
        << QByteArray("phone_number=+12025550123&time_zone=Hawaii&customer_zip_code=60601");
    QTest::newRow("four-digit zip") << QByteArray(
        "phone_number=%2B12025550123&time_zone=Hawaii&customer_zip_code=6060");
    QTest::newRow("unknown zone") << QByteArray("phone_number=%2B12025550123&time_zone=Mars&customer_zip_code=60601");
    QTest::newRow("zone in other case") << QByteArray(
        "phone_number=%2B12025550123&time_zone=hawaii&customer_zip_code=60601");
    QTest::newRow("zip missing") << QByteArray("phone_number=%2B12025550123&time_zone=Hawaii");
}

// Uses send rather than post so the body reaches the service exactly as the row spells it.
void TestSandboxAccounts::profileRefusals()
{
    QFETCH(QByteArray, body);
    SandboxHarness sandbox;
    const QByteArray token = sandbox.demoToken();
    const QByteArray before = sandbox.get("/orvo-api/get-profile-details/", token).body;
    const Reply reply =
        sandbox.send("POST", "/orvo-api/edit-profile-details/", body,
                     {{"content-type", "application/x-www-form-urlencoded"}, {"authorization", "Token " + token}});
    QCOMPARE(reply.status, 400);
    QVERIFY(reply.object().value("verdict").toString() != "ok");
    // Comparing the raw bodies byte for byte shows that a refused edit changed none of the fields,
    // including the valid ones sent beside the bad one.
    QCOMPARE(sandbox.get("/orvo-api/get-profile-details/", token).body, before);
}

// Supplies a main with a QCoreApplication, so the event loops work but no display is needed. The
// moc include below is required because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestSandboxAccounts)
#include "tst_sandbox_accounts.moc"

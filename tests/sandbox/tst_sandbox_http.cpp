// What every endpoint shares: the token scheme, addressing, limits and strict decoding, and
// one user's token reaching only that user's data.
#include "demo_data.h"
#include "sandbox_harness.h"

#include <QTest>

// Sends requests to a sandbox built by the harness and checks status, headers and JSON.
// initTestCase() starts one sandbox and signs in the demo user; most tests share both, so whatever
// one of them changes is there for the later ones. aTokenReachesOnlyItsOwnData() counts records
// and so uses a sandbox of its own. Ordinary requests go through send(), get() and post(), while
// raw() takes the exact bytes for addresses and messages that a client library would correct or
// refuse to send.
class TestSandboxHttp : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void tokenIsRequired_data();
    void tokenIsRequired();
    void signInAndRegistrationNeedNoToken();
    void addressing_data();
    void addressing();
    void malformedRequests_data();
    void malformedRequests();
    void oversizedBodiesAreRefused();
    void keepAliveServesSeveralRequests();
    void aTokenReachesOnlyItsOwnData();

private:
    // Held by pointer so that the sandbox starts in initTestCase() and ends in cleanupTestCase(),
    // not with the construction and destruction of the test object.
    std::unique_ptr<SandboxHarness> m_sandbox;
    // The demo user's token without the scheme word; headers built by hand put "Token " in front
    // of it.
    QByteArray m_token;
};

void TestSandboxHttp::initTestCase()
{
    m_sandbox = std::make_unique<SandboxHarness>();
    m_token = m_sandbox->demoToken();
    // A failure here makes Qt Test skip the test functions, so none of them runs with an empty
    // token.
    QVERIFY(!m_token.isEmpty());
}

void TestSandboxHttp::cleanupTestCase()
{
    m_sandbox.reset();
}

void TestSandboxHttp::tokenIsRequired_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");

    // Each endpoint is paired with the method it serves, since a wrong method is answered with 405
    // and could hide the check for a token.
    const QList<QPair<const char *, const char *>> endpoints = {
        {"POST", "get-verification-status/"},
        {"GET", "get-profile-details/"},
        {"POST", "edit-profile-details/"},
        {"GET", "add-biller/"},
        {"POST", "add-single-biller/"},
        {"POST", "search-biller/"},
        {"GET", "bill-profile/"},
        {"POST", "delete-biller/"},
        {"GET", "get-biller-payment-details/1/"},
        {"POST", "post-biller-payment-details/1/"},
        {"GET", "get-biller-calendar/"},
        {"POST", "pay-via-card-desktop/"},
        {"POST", "pay-via-wallet/"},
        {"GET", "get-link-token/"},
        {"GET", "get-orvo-wallet-balance/"},
        {"POST", "top-up-wallet-via-card-desktop/"},
        {"GET", "get-payment-history/"},
        {"POST", "get-notifications/"},
        {"POST", "get-messages/"},
    };
    for (const auto &[method, name] : endpoints)
        QTest::newRow(name) << QByteArray(method) << QStringLiteral("/orvo-api/") + QLatin1String(name);
}

void TestSandboxHttp::tokenIsRequired()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);

    // The same form goes to every POST endpoint, although pay-via-wallet/, for one, takes quite
    // different fields. Getting 401 and not a complaint about fields shows that the token is
    // judged first.
    const QByteArray form = "action=display&email=demo%40orvotally.test";
    const QByteArray body = method == "POST" ? form : QByteArray();
    // Ways to present no token or a wrong one. For "one character off" the last character becomes
    // 0, or 1 if it was 0 already, so the copy always differs: an ending of 7f becomes 70, and a0
    // becomes a1. Cutting at 63 assumes a token of 64 characters.
    const QList<QPair<const char *, QByteArray>> refused = {
        {"no header at all", QByteArray()},
        {"the client's empty-token form", "Token "},
        {"well-formed, unknown", "Token " + QByteArray(64, '0')},
        {"one character off", "Token " + m_token.left(63) + (m_token.endsWith('0') ? "1" : "0")},
        {"upper-case copy", "Token " + m_token.toUpper()},
        {"another scheme", "Bearer " + m_token},
        {"two spaces", "Token  " + m_token},
        {"token alone", m_token},
    };
    for (const auto &[label, authorization] : refused) {
        QList<QPair<QByteArray, QByteArray>> headers{{"content-type", "application/x-www-form-urlencoded"}};
        // The test is for null, not for empty: only the first entry is a default-built array and
        // sends no header, while a scheme word with nothing after it must still go out.
        if (!authorization.isNull())
            headers.append({"authorization", authorization});
        const Reply reply = m_sandbox->send(method, path, body, headers);
        QVERIFY2(reply.status == 401, label);
        // A refused request still gets a JSON object with an error text, not a bare status.
        QVERIFY(reply.object().value("error").isString());
    }
}

void TestSandboxHttp::signInAndRegistrationNeedNoToken()
{
    // The scheme word is read without regard to case, as other token services do.
    const Reply lower = m_sandbox->send("GET", "/orvo-api/bill-profile/", {}, {{"authorization", "token " + m_token}});
    QCOMPARE(lower.status, 200);
    // No token is passed, and registration has to succeed all the same. The new account stays in
    // the shared sandbox.
    const Reply reply =
        m_sandbox->post("/orvo-api/register/",
                        {{"username", "x@example.com"}, {"email", "x@example.com"}, {"password", "Secret-pass1"}});
    QCOMPARE(reply.status, 200);
}

void TestSandboxHttp::addressing_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");

    // Paths are matched exactly: there is no redirect to the form with the closing slash and no
    // folding of case.
    QTest::newRow("closing slash left out") << QByteArray("GET") << "/orvo-api/bill-profile" << 404;
    QTest::newRow("unknown endpoint") << QByteArray("GET") << "/orvo-api/bill-profiles/" << 404;
    QTest::newRow("name in other case") << QByteArray("GET") << "/orvo-api/Bill-Profile/" << 404;
    QTest::newRow("no prefix") << QByteArray("GET") << "/bill-profile/" << 404;
    // A 405 means that the path is known and only the method is wrong, unlike the 404 rows above.
    QTest::newRow("GET to a POST endpoint") << QByteArray("GET") << "/orvo-api/get-notifications/" << 405;
    QTest::newRow("POST to a GET endpoint") << QByteArray("POST") << "/orvo-api/bill-profile/" << 405;
    QTest::newRow("DELETE") << QByteArray("DELETE") << "/orvo-api/bill-profile/" << 405;
    // A query is refused even on a path that is served, instead of being silently ignored.
    QTest::newRow("query string") << QByteArray("GET") << "/orvo-api/bill-profile/?page=2" << 400;
    // The characters zz are not hex digits, so the escape cannot be decoded.
    QTest::newRow("broken escape in the address") << QByteArray("GET") << "/orvo-api/bill%zzprofile/" << 400;
    // Here the escapes are sound but the text is not: C3 opens a two-byte UTF-8 sequence, and 28,
    // an opening bracket, cannot continue it.
    QTest::newRow("invalid UTF-8 in the address") << QByteArray("GET") << "/orvo-api/%C3%28/" << 400;
    // If %2F counted as a slash, this would be the address of bill-profile/ and give 200.
    QTest::newRow("encoded slash cannot forge a path") << QByteArray("GET") << "/orvo-api/bill-profile%2F" << 404;
}

void TestSandboxHttp::addressing()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(int, status);

    // Straight onto the socket, so that no client library tidies the address first.
    const Reply reply = m_sandbox->raw(method + ' ' + path.toLatin1() + " HTTP/1.1\r\nHost: x\r\nAuthorization: Token "
                                       + m_token + "\r\nContent-Length: 0\r\n\r\n");
    QCOMPARE(reply.status, status);
    QVERIFY(reply.isJsonObject());
    // HTTP requires a 405 answer to name the methods that the address does serve.
    if (status == 405)
        QVERIFY(!reply.header("allow").isEmpty());
}

void TestSandboxHttp::malformedRequests_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");

    // malformedRequests() replaces TOKEN with the demo token. The word occurs only in this header,
    // so the swap does not upset Content-Length, which is counted from the body alone.
    const QByteArray auth = "Authorization: Token TOKEN\r\n";
    // Builds a request that is correct except for what the row breaks. The length is taken from
    // the body, so a refusal cannot come from a wrong Content-Length.
    auto post = [&](const QByteArray &path, const QByteArray &type, const QByteArray &body) {
        return "POST " + path + " HTTP/1.1\r\nHost: x\r\n" + auth + "Content-Type: " + type
               + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    };
    const QByteArray form = "application/x-www-form-urlencoded";
    // The escape stops after one hex digit. The next two rows hold the bytes FF, FE and C0, which
    // never occur in UTF-8, once escaped and once raw.
    QTest::newRow("broken escape in the form")
        << post("/orvo-api/search-biller/", form, "catId=1&searchWord=%E") << 400;
    QTest::newRow("invalid UTF-8 in the form")
        << post("/orvo-api/search-biller/", form, "catId=1&searchWord=%FF%FE") << 400;
    QTest::newRow("raw invalid byte in the form")
        << post("/orvo-api/search-biller/", form, "catId=1&searchWord=\xC0") << 400;
    // Neither value wins over the other: a repeated field makes the whole form invalid.
    QTest::newRow("field given twice") << post("/orvo-api/search-biller/", form, "catId=1&catId=2&searchWord=") << 400;
    // The bodies of this row and the next are well formed, so 415 comes from the declared type or
    // charset alone.
    QTest::newRow("JSON body") << post("/orvo-api/search-biller/", "application/json", R"({"catId":"1"})") << 415;
    QTest::newRow("other charset") << post("/orvo-api/search-biller/", form + "; charset=latin1", "catId=1&searchWord=")
                                   << 415;
    // From here on the rows send no token. None expects 401, not even the one for get-messages/,
    // so these errors have to be found before the token is looked at.
    QTest::newRow("garbage request line") << QByteArray("HELLO\r\n\r\n") << 400;
    QTest::newRow("unknown protocol") << QByteArray("GET / HTTP/2.0\r\n\r\n") << 505;
    QTest::newRow("chunked body") << QByteArray(
        "POST /orvo-api/get-messages/ HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n")
                                  << 501;
    QTest::newRow("length in words") << QByteArray("POST /orvo-api/login/ HTTP/1.1\r\nContent-Length: ten\r\n\r\n")
                                     << 400;
    QTest::newRow("negative length") << QByteArray("POST /orvo-api/login/ HTTP/1.1\r\nContent-Length: -1\r\n\r\n")
                                     << 400;
    // Two lengths leave open where the body ends and the next request on the connection begins, so
    // neither is used.
    QTest::newRow("two different lengths")
        << QByteArray("POST /orvo-api/login/ HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab") << 400;
    QTest::newRow("header without colon") << QByteArray("GET / HTTP/1.1\r\nNoColonHere\r\n\r\n") << 400;
    // The head has a limit of its own, much lower than the one for bodies: 20000 bytes would pass
    // as a body but are too many here.
    QTest::newRow("oversized head") << "GET / HTTP/1.1\r\nX-Filler: " + QByteArray(20000, 'a') + "\r\n\r\n" << 431;
}

void TestSandboxHttp::malformedRequests()
{
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    // The search is case-sensitive, so the scheme word Token stays as it is, and rows without the
    // marker are not changed.
    request.replace("TOKEN", m_token);
    QCOMPARE(m_sandbox->raw(request).status, status);
    // The sandbox is still there and answers normally.
    QCOMPARE(m_sandbox->get("/orvo-api/get-orvo-wallet-balance/", m_token).status, 200);
}

void TestSandboxHttp::oversizedBodiesAreRefused()
{
    // Refused on the announced length, before any of the body is read.
    const Reply announced = m_sandbox->raw("POST /orvo-api/login/ HTTP/1.1\r\nContent-Length: 70000\r\n"
                                           "Content-Type: application/x-www-form-urlencoded\r\n\r\n");
    // The announced 70000 is above the limit of 65536. No body follows, so a server that waited
    // for one would not give this answer.
    QCOMPARE(announced.status, 413);

    // A body just under the limit is read; one just over it is not.
    const QByteArray filler = "searchWord=" + QByteArray(64 * 1024 - 20, 'a') + "&catId=1";
    // The sum is 11 bytes for searchWord=, 65516 for the filler and 8 for &catId=1, which makes
    // 65535, one byte below the limit.
    QVERIFY(filler.size() <= 64 * 1024);
    const QList<QPair<QByteArray, QByteArray>> headers{{"content-type", "application/x-www-form-urlencoded"},
                                                       {"authorization", "Token " + m_token}};
    QCOMPARE(m_sandbox->send("POST", "/orvo-api/search-biller/", filler, headers).status, 200);
    // With 200 more bytes the body has 65735, which is 199 over the limit.
    const Reply over = m_sandbox->send("POST", "/orvo-api/search-biller/", filler + QByteArray(200, 'a'), headers);
    // Status 0, meaning no answer, is accepted too: a server that refuses and closes while the
    // client is still sending can cause a reset in which the 413 is lost.
    QVERIFY2(over.status == 413 || over.status == 0, QByteArray::number(over.status).constData());
    QCOMPARE(m_sandbox->get("/orvo-api/get-orvo-wallet-balance/", m_token).status, 200);
}

void TestSandboxHttp::keepAliveServesSeveralRequests()
{
    // This request has no Connection header, so by the HTTP/1.1 default the connection stays open.
    // The second one asks for it to be closed.
    const QByteArray one =
        "GET /orvo-api/get-orvo-wallet-balance/ HTTP/1.1\r\nHost: x\r\nAuthorization: Token " + m_token + "\r\n\r\n";
    const QByteArray last =
        "GET /orvo-api/get-link-token/ HTTP/1.1\r\nHost: x\r\nConnection: close\r\nAuthorization: Token " + m_token
        + "\r\n\r\n";
    // Two requests in one write; the harness reads the first answer, the socket holds the second.
    const Reply first = m_sandbox->raw(one + last);
    // Answers must come in the order of the requests. The balance belongs to the first request,
    // and so does keep-alive, as the second asked for close.
    QCOMPARE(first.status, 200);
    QVERIFY(first.body.contains("wallet_balance"));
    QCOMPARE(first.header("connection"), QByteArray("keep-alive"));
}

void TestSandboxHttp::aTokenReachesOnlyItsOwnData()
{
    // A fresh sandbox makes the counts below exact, whatever the other tests have left in the
    // shared one.
    SandboxHarness sandbox;
    const QByteArray alice = sandbox.newVerifiedUser("alice@example.com");
    const QByteArray bob = sandbox.newVerifiedUser("bob@example.com");
    QVERIFY(!alice.isEmpty() && !bob.isEmpty());

    // Alice adds a biller, dates it, pays it and tops up her wallet.
    QCOMPARE(sandbox.post("/orvo-api/add-single-biller/", {{"catId", "1"}, {"billId", "2"}}, alice).status, 200);
    QCOMPARE(sandbox
                 .post("/orvo-api/post-biller-payment-details/2/",
                       {{"billing_frequency", "Monthly"},
                        {"automatic_payments", "false"},
                        {"send_email_reminder", "false"},
                        {"next_due", "2026-06-01"},
                        {"billing_accnt_number", "A-1"}},
                       alice)
                 .status,
             200);
    // The new wallet starts at 0.00, so 30 paid in here and 5 paid out below leave 25.00.
    const Fields card{{"paidAmount", "30"},
                      {"cardNumber", "4242424242424242"},
                      {"expiryMonth", "12"},
                      {"expiryYear", "40"},
                      {"cardCVC", "123"}};
    const Reply topUp = sandbox.post("/orvo-api/top-up-wallet-via-card-desktop/", card, alice);
    QVERIFY2(topUp.object().value("verdict") == QJsonValue("succeeded"), topUp.body.constData());
    QCOMPARE(sandbox
                 .post("/orvo-api/pay-via-wallet/",
                       {{"product_id", "2"},
                        {"first_name", "A"},
                        {"last_name", "L"},
                        {"account_for_bill", "A-1"},
                        {"amount_total", "5"}},
                       alice)
                 .object()
                 .value("verdict"),
             QJsonValue("payment successful"));

    // Bob sees none of it and can change none of it.
    QCOMPARE(sandbox.get("/orvo-api/bill-profile/", bob).array().size(), 0);
    QCOMPARE(sandbox.get("/orvo-api/get-biller-calendar/", bob).array().size(), 0);
    QCOMPARE(sandbox.get("/orvo-api/get-payment-history/", bob).object().value("payment_history").toArray().size(), 0);
    QCOMPARE(sandbox.get("/orvo-api/get-orvo-wallet-balance/", bob).object().value("wallet_balance"),
             QJsonValue("0.00"));
    // Biller 2 exists, but Bob has not added it. Naming it by number gives him 404, whether he
    // reads, changes, deletes or pays.
    QCOMPARE(sandbox.get("/orvo-api/get-biller-payment-details/2/", bob).status, 404);
    // The form has the same fields that gave Alice 200, so the 404 comes from Bob not having the
    // biller and not from his input.
    QCOMPARE(sandbox
                 .post("/orvo-api/post-biller-payment-details/2/",
                       {{"billing_frequency", "Monthly"},
                        {"automatic_payments", "true"},
                        {"send_email_reminder", "true"},
                        {"next_due", "2030-01-01"},
                        {"billing_accnt_number", "B"}},
                       bob)
                 .status,
             404);
    QCOMPARE(sandbox.post("/orvo-api/delete-biller/", {{"billId", "2"}}, bob).status, 404);
    // Alice's account number in the form does not help: what counts is whether the token's user
    // has the biller.
    QCOMPARE(sandbox
                 .post("/orvo-api/pay-via-wallet/",
                       {{"product_id", "2"},
                        {"first_name", "B"},
                        {"last_name", "B"},
                        {"account_for_bill", "A-1"},
                        {"amount_total", "1"}},
                       bob)
                 .status,
             404);
    // The form names one user and the token another, and this mismatch is answered with 403.
    QCOMPARE(sandbox.post("/orvo-api/get-verification-status/", {{"email", "alice@example.com"}}, bob).status, 403);
    // The catalogue still offers Bob the biller Alice took.
    QCOMPARE(sandbox.post("/orvo-api/search-biller/", {{"catId", "1"}, {"searchWord", "water"}}, bob)
                 .array()
                 .first()
                 .toObject()
                 .value("category_billers")
                 .toArray()
                 .size(),
             1);

    // Alice's data is as she left it.
    const QJsonObject details = sandbox.get("/orvo-api/get-biller-payment-details/2/", alice).object();
    // Had Bob's form been stored over hers, these two would read 2030-01-01 and B.
    QCOMPARE(details.value("next_due_date"), QJsonValue("2026-06-01"));
    QCOMPARE(details.value("billing_account_number"), QJsonValue("A-1"));
    // If Bob's payment of 1 had reached this wallet, 24.00 would be left.
    QCOMPARE(sandbox.get("/orvo-api/get-orvo-wallet-balance/", alice).object().value("wallet_balance"),
             QJsonValue("25.00"));
    // The one entry is the payment from the wallet; the top-up is not listed, and Bob's attempt
    // added nothing.
    QCOMPARE(sandbox.get("/orvo-api/get-payment-history/", alice).object().value("payment_history").toArray().size(),
             1);
}

QTEST_GUILESS_MAIN(TestSandboxHttp)
#include "tst_sandbox_http.moc"

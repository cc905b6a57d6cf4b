/*
 * Runs the wallet calls (balance, link token, payment) against a local fake service and checks
 * both what they return and what they sent. A test stores a token, registers an answer for one
 * path, starts the call and waits through outcome(), then compares the result with the requests
 * the service recorded. Data rows vary the token, status and body. The stored token is shared
 * state outside the client, so it has to be set before a call starts.
 */
#include "core/service_client.h"
#include "fake_service.h"
#include "models/wallet.h"
#include "test_support.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Members are built in this order: the client takes its address from the service, so the service
// must come first. The token is stored in the constructor body, once the scratch store exists.
struct Fixture {
    ScratchStore store;
    FakeService service;
    ServiceClient client{service.baseUrl()};

    explicit Fixture(const QString &token = QStringLiteral("tok")) { SessionStore::setUserToken(token); }
};

template <typename T>
AsyncResult<T> outcome(const Task<T> &task)
{
    // A task that never finishes becomes a failed result, so result() is read only after the wait
    // succeeded and a test expecting an answer stops at its isDone() check.
    if (!waitFor(task))
        return AsyncResult<T>::failed(QStringLiteral("never finished"));
    return task.result();
}

const QString kBalance = QStringLiteral("/orvo-api/get-orvo-wallet-balance/");
const QString kLinkToken = QStringLiteral("/orvo-api/get-link-token/");
const QString kPay = QStringLiteral("/orvo-api/pay-via-wallet/");

} // namespace

// Qt Test calls each slot once per row of its _data partner. QFETCH finds columns by name and
// type, so a renamed column must change in both places.
class tst_wallet : public QObject {
    Q_OBJECT
private slots:
    // Each record has one text read from one key; anything but a string there fails the read.
    void recordsNeedTheirTextKey_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("readable");
        QTest::newRow("string kept as received") << QByteArray(R"({"k": " 12.50 ", "other": 1})") << true;
        QTest::newRow("missing") << QByteArray(R"({"other": "x"})") << false;
        QTest::newRow("null") << QByteArray(R"({"k": null})") << false;
        QTest::newRow("number") << QByteArray(R"({"k": 12.5})") << false;
    }
    void recordsNeedTheirTextKey()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, readable);
        // Puts the record's own key in place of k: {"k": null} becomes {"verdict": null}. The copy
        // is needed because replace() edits in place and the same json serves three reads.
        const auto read = [&](const char *key) {
            QByteArray named = json;
            return QJsonDocument::fromJson(named.replace("\"k\"", QByteArray("\"") + key + "\"")).object();
        };
        const auto balance = WalletBalanceAnswer::fromJson(read("wallet_balance"));
        const auto token = PlaidToken::fromJson(read("link_token"));
        const auto verdict = PayViaWalletResponse::fromJson(read("verdict"));
        QCOMPARE(balance.isDone(), readable);
        QCOMPARE(token.isDone(), readable);
        QCOMPARE(verdict.isDone(), readable);
        if (readable) {
            QCOMPARE(balance.value().wallet_balance, QString(" 12.50 "));
            QCOMPARE(token.value().link_token, QString(" 12.50 "));
            // Readable and successful are separate questions: " 12.50 " parses as a verdict but is
            // not the success text.
            QVERIFY(!verdict.value().succeeded());
        }
    }

    void onlyTheExactVerdictIsASuccess()
    {
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // argument.
        QVERIFY((PayViaWalletResponse{"payment successful", {}}.succeeded()));
        QVERIFY(!(PayViaWalletResponse{"Payment successful", {}}.succeeded()));
        QVERIFY(!(PayViaWalletResponse{"payment successful ", {}}.succeeded()));
        QVERIFY(!(PayViaWalletResponse{"insufficient wallet balance", {}}.succeeded()));
    }

    void balanceWithoutATokenIsZeroAndSendsNothing()
    {
        Fixture f{QString()};
        const auto balance = outcome(getWalletBalance(&f.client));
        QVERIFY(balance.isDone());
        QCOMPARE(balance.value(), QString("0.00"));
        // Leaves the event loop running for a moment, so that a request sent late would still be
        // recorded before the check.
        QTest::qWait(50);
        QVERIFY(f.service.requests().isEmpty());
    }

    void balanceOutcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected"); // empty: the fetch fails
        QTest::newRow("200") << 200 << QByteArray(R"({"wallet_balance": "125.50"})") << "125.50";
        // Same body as the 200 row, so only the status can make this one fail.
        QTest::newRow("500") << 500 << QByteArray(R"({"wallet_balance": "125.50"})") << "";
        QTest::newRow("401") << 401 << QByteArray(R"({"error": "no token"})") << "";
        QTest::newRow("number, not text") << 200 << QByteArray(R"({"wallet_balance": 125.5})") << "";
        QTest::newRow("not JSON") << 200 << QByteArray("oops") << "";
    }
    void balanceOutcomes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        Fixture f;
        f.service.on("GET", kBalance, status, body);
        const auto balance = outcome(getWalletBalance(&f.client));
        QCOMPARE(balance.isDone(), !expected.isEmpty());
        if (balance.isDone())
            QCOMPARE(balance.value(), expected);
        // One request is expected on failing rows too, so a retry would break this. QCOMPARE
        // leaves the test on a mismatch, so [0] is reached only when there is an entry.
        QCOMPARE(f.service.requestsTo(kBalance).size(), 1);
        QCOMPARE(f.service.requestsTo(kBalance)[0].header("authorization"), QByteArray("Token tok"));
    }

    void balanceFailsWhenTheServiceIsUnreachable()
    {
        // Built without Fixture because the client must point at an address that refuses
        // connections. The token is still needed: without one the balance call succeeds with
        // "0.00" and the failure would not be seen.
        ScratchStore store;
        SessionStore::setUserToken("tok");
        ServiceClient client{refusingServiceUrl()};
        QVERIFY(outcome(getWalletBalance(&client)).isFailed());
    }

    // Underscored keys, in this order; the amount is sent as handed over.
    void walletPaymentSendsItsFieldsInOrder_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QByteArray>("header");
        QTest::newRow("stored token") << "tok" << QByteArray("Token tok");
        // Unlike the balance and link token calls, a payment goes out without a token, and the
        // header keeps its trailing space.
        QTest::newRow("no token: sent all the same") << "" << QByteArray("Token ");
    }
    void walletPaymentSendsItsFieldsInOrder()
    {
        QFETCH(QString, token);
        QFETCH(QByteArray, header);
        Fixture f{token};
        f.service.on("POST", kPay, 200, R"({"verdict": "payment successful"})");
        const auto verdict = outcome(payViaWallet(&f.client, {"7", "Jane", "Doe", "EL-448123", "1250.00"}));
        QVERIFY(verdict.isDone());
        QVERIFY(verdict.value().succeeded());
        const auto sent = f.service.requestsTo(kPay);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].header("authorization"), header);
        // A list of pairs rather than a map, so the comparison covers the order of the fields as
        // well as their values.
        const QList<QPair<QString, QString>> expected{{"product_id", "7"},
                                                      {"first_name", "Jane"},
                                                      {"last_name", "Doe"},
                                                      {"account_for_bill", "EL-448123"},
                                                      {"amount_total", "1250.00"}};
        QCOMPARE(sent[0].form, expected);
    }

    // A 4xx is a refusal (a verdict that is not a success); any other status or an answer that
    // cannot be read fails the task, since whether the bill was paid is then unknown.
    void walletPaymentOutcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("known");
        QTest::newRow("500 with a verdict") << 500 << QByteArray(R"({"verdict": "payment successful"})") << false;
        QTest::newRow("a gateway's 504") << 504 << QByteArray("<html>") << false;
        QTest::newRow("201") << 201 << QByteArray(R"({"verdict": "payment successful"})") << false;
        // The body is empty here and in the next row, so the refusal must come from the status
        // alone.
        QTest::newRow("400") << 400 << QByteArray() << true;
        QTest::newRow("401") << 401 << QByteArray() << true;
        QTest::newRow("200 without a verdict") << 200 << QByteArray(R"({"result": "ok"})") << false;
        // Valid JSON containing the success text, but not under a verdict key, so the outcome
        // stays unknown.
        QTest::newRow("200, an array") << 200 << QByteArray(R"(["payment successful"])") << false;
        QTest::newRow("302") << 302 << QByteArray(R"({"verdict": "payment successful"})") << false;
    }
    void walletPaymentOutcomes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, known);
        Fixture f;
        f.service.on("POST", kPay, status, body);
        const auto answer = outcome(payViaWallet(&f.client, {"7", "", "", "", "5"}));
        QCOMPARE(answer.isDone(), known);
        if (known)
            QVERIFY(!answer.value().succeeded());
    }

    void linkTokenOutcomes_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected"); // empty: the fetch fails
        QTest::addColumn<int>("requests");
        QTest::newRow("a token") << "tok" << 200 << QByteArray(R"({"link_token": "link-sandbox-1"})")
                                 << "link-sandbox-1" << 1;
        // A good answer is registered, yet the call must fail with 0 requests: it stops before
        // sending.
        QTest::newRow("no stored token") << "" << 200 << QByteArray(R"({"link_token": "link-sandbox-1"})") << "" << 0;
        QTest::newRow("500") << "tok" << 500 << QByteArray(R"({"link_token": "link-sandbox-1"})") << "" << 1;
        // The value is a string and the status is 200, so this text itself has to be recognised as
        // a failure.
        QTest::newRow("the service's failure word")
            << "tok" << 200 << QByteArray(R"({"link_token": "error creating link token"})") << "" << 1;
        QTest::newRow("unreadable") << "tok" << 200 << QByteArray(R"({"link_token": null})") << "" << 1;
    }
    void linkTokenOutcomes()
    {
        QFETCH(QString, token);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        QFETCH(int, requests);
        Fixture f{token};
        f.service.on("GET", kLinkToken, status, body);
        const auto linkToken = outcome(getLinkToken(&f.client));
        QCOMPARE(linkToken.isDone(), !expected.isEmpty());
        if (linkToken.isDone())
            QCOMPARE(linkToken.value(), expected);
        // Gives a stray or repeated request time to arrive before the count.
        QTest::qWait(20);
        QCOMPARE(f.service.requestsTo(kLinkToken).size(), requests);
    }
};

// The Q_OBJECT class is defined in a .cpp, so its moc output is included below it; without that
// the meta-object code would be missing at link time.
QTEST_MAIN(tst_wallet)
#include "tst_wallet.moc"

/*
 * Checks both card charges, the bill payment and the wallet top-up, against a fake HTTP service:
 * which form fields go out, and how each kind of answer turns into a verdict or a failed task. Qt
 * Test runs a _data slot first and then its test slot once per row. The service tests store a
 * token, tell the fake service what to answer, point a client at it, make the call and wait for
 * the task. A counter raised by the charge's callback shows whether the charge was sent.
 */
#include "core/service_client.h"
#include "fake_service.h"
#include "models/card_payments.h"
#include "test_support.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// The fields expected in fieldsInOrder_data repeat these four values, so the two must change
// together.
const CardDetails card{"4242424242424242", "07", "26", "123"};

// Fixes every bill argument so that both charges fit the Call signature and can share one table.
// The callback keeps the raw sent pointer, so the counter must outlive the task.
Task<ChargeVerdict> payBill(ServiceClient *client, QObject *context, int *sent)
{
    return payViaCardDesktop(client, context, "7", "Doe", "Jane", "EL-44 8123", "1250.00", card, [sent] { ++*sent; });
}

Task<ChargeVerdict> topUp(ServiceClient *client, QObject *context, int *sent)
{
    return topUpWalletViaCardDesktop(client, context, "12.5", card, [sent] { ++*sent; });
}

using Call = Task<ChargeVerdict> (*)(ServiceClient *, QObject *, int *);
using Fields = QList<QPair<QString, QString>>;

} // namespace

// The test table stores its cells by meta type, which a function pointer type has only once it is
// declared. The macro must stand outside any namespace.
Q_DECLARE_METATYPE(Call)

class tst_card_payments : public QObject {
    Q_OBJECT
private slots:
    void recordReadsOnlyAStringVerdict_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("ok");
        QTest::newRow("string") << QByteArray(R"({"verdict": "succeeded", "transaction_id": 4})") << true;
        QTest::newRow("missing") << QByteArray(R"({"result": "succeeded"})") << false;
        QTest::newRow("null") << QByteArray(R"({"verdict": null})") << false;
        QTest::newRow("number") << QByteArray(R"({"verdict": 1})") << false;
    }
    void recordReadsOnlyAStringVerdict()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, ok);
        const auto record = ChargeVerdict::fromJson(QJsonDocument::fromJson(json).object());
        QCOMPARE(record.isDone(), ok);
        if (ok)
            QCOMPARE(record.value().verdict, QString("succeeded"));
    }

    void fieldsInOrder_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("path");
        QTest::addColumn<Fields>("fields");
        const Fields cardFields{{"paidAmount", "1250.00"},
                                {"cardNumber", "4242424242424242"},
                                {"expiryMonth", "07"},
                                {"expiryYear", "26"},
                                {"cardCVC", "123"}};
        QTest::newRow("bill")
            << Call(payBill) << "/orvo-api/pay-via-card-desktop/"
            << (Fields{{"billId", "7"}, {"lastName", "Doe"}, {"firstName", "Jane"}, {"billingAccnt", "EL-44 8123"}}
                + cardFields);
        // Only the amount differs between the two charges' card fields. It is replaced by
        // position, so paidAmount has to stay first in cardFields.
        auto topUpFields = cardFields;
        topUpFields[0].second = "12.5";
        QTest::newRow("top-up") << Call(topUp) << "/orvo-api/top-up-wallet-via-card-desktop/" << topUpFields;
    }
    void fieldsInOrder()
    {
        QFETCH(Call, call);
        QFETCH(QString, path);
        QFETCH(Fields, fields);
        ScratchStore store;
        waitFor(SessionStore::setUserToken("tok"));
        FakeService service;
        service.on("POST", path, 200, R"({"verdict": "succeeded"})");
        ServiceClient client(service.baseUrl());
        int sent = 0;
        const Task<ChargeVerdict> verdict = call(&client, this, &sent);
        // Checked before waiting: the callback must have run by the time the call returns, not
        // when the answer arrives.
        QCOMPARE(sent, 1);
        QVERIFY(waitFor(verdict));
        QCOMPARE(verdict.result().value().verdict, QString("succeeded"));
        QCOMPARE(service.requests().size(), 1);
        const auto &request = service.requests().first();
        QCOMPARE(request.method, QString("POST"));
        QCOMPARE(request.header("authorization"), QByteArray("Token tok"));
        // Compares whole lists of pairs, so a wrong order, an extra field or a repeated one fails
        // just as a wrong value does.
        QCOMPARE(request.form, fields);
    }

    // A charge that was refused (a 4xx) ends in "charge failed" and another verdict passes
    // unchanged; a charge sent without an answer that says what became of it (none, a 5xx, a
    // redirect, an unreadable body) fails the task (empty verdict here): its outcome is unknown.
    void verdicts_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<int>("sent");
        // The service would answer "succeeded", but without a token nothing may reach it: no
        // callback, no request, and a definite "charge failed".
        QTest::newRow("no token") << "" << 200 << QByteArray(R"({"verdict": "succeeded"})") << false << "charge failed"
                                  << 0;
        // The status outranks the body: a 400 is a refusal even when its body claims success.
        QTest::newRow("status 400") << "tok" << 400 << QByteArray(R"({"verdict": "succeeded"})") << false
                                    << "charge failed" << 1;
        QTest::newRow("declined") << "tok" << 200
                                  << QByteArray(R"({"verdict": "charge failed", "reason": "card_declined"})") << false
                                  << "charge failed" << 1;
        QTest::newRow("letter case is kept")
            << "tok" << 200 << QByteArray(R"({"verdict": "Succeeded"})") << false << "Succeeded" << 1;
        QTest::newRow("not json") << "tok" << 200 << QByteArray("<html>") << false << "" << 1;
        QTest::newRow("verdict not a string") << "tok" << 200 << QByteArray(R"({"verdict": true})") << false << "" << 1;
        // Status and body play no part here, as the client is pointed at an address that refuses
        // it. The callback still counts 1, since it runs before the outcome is known.
        QTest::newRow("connection refused") << "tok" << 200 << QByteArray() << true << "" << 1;
        QTest::newRow("redirected") << "tok" << 307 << QByteArray(R"({"verdict": "succeeded"})") << false << "" << 1;
        QTest::newRow("a gateway's 502") << "tok" << 502 << QByteArray("<html>") << false << "" << 1;
        QTest::newRow("500 with a verdict")
            << "tok" << 500 << QByteArray(R"({"verdict": "succeeded"})") << false << "" << 1;
        QTest::newRow("status 401") << "tok" << 401 << QByteArray() << false << "charge failed" << 1;
    }
    void verdicts()
    {
        QFETCH(QString, token);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, refused);
        QFETCH(QString, verdict);
        QFETCH(int, sent);
        // Each charge gets its own store, service and counter, so the counts of the first round
        // cannot leak into the second.
        for (Call call : {Call(payBill), Call(topUp)}) {
            ScratchStore store;
            if (!token.isEmpty())
                waitFor(SessionStore::setUserToken(token));
            FakeService service;
            service.on("POST", "/orvo-api/pay-via-card-desktop/", status, body);
            service.on("POST", "/orvo-api/top-up-wallet-via-card-desktop/", status, body);
            ServiceClient client(refused ? refusingServiceUrl() : service.baseUrl());
            int opened = 0;
            const Task<ChargeVerdict> result = call(&client, this, &opened);
            QVERIFY(waitFor(result));
            // An empty verdict column stands for a failed task, which has no value to read; hence
            // the guard on the next comparison.
            QCOMPARE(result.result().isFailed(), verdict.isEmpty());
            if (!verdict.isEmpty())
                QCOMPARE(result.result().value().verdict, verdict);
            QCOMPARE(opened, sent);
            // In the refused row the client never talks to this service, so its request count says
            // nothing about what was sent.
            if (!refused)
                QCOMPARE(service.requests().size(), sent);
        }
    }
};

QTEST_GUILESS_MAIN(tst_card_payments)
#include "tst_card_payments.moc"

#include "fake_service.h"
#include "service_client.h"
#include "test_support.h"

#include <QTcpServer>
#include <QTest>

class tst_service_client : public QObject {
    Q_OBJECT

    ServiceReply replyOf(const Task<ServiceReply> &task)
    {
        if (!waitFor(task) || !task.result().isDone())
            return {};
        return task.result().value();
    }

private slots:
    void addressesCarryTheBillerSegment()
    {
        ServiceClient client(QUrl("https://api.orvotally.com"));
        QCOMPARE(client.endpointUrl("login/").toString(), QString("https://api.orvotally.com/orvo-api/login/"));
        QCOMPARE(client.endpointUrl("get-biller-payment-details/", 12).toString(),
                 QString("https://api.orvotally.com/orvo-api/get-biller-payment-details/12/"));
    }

    void tokenRules_data()
    {
        QTest::addColumn<QString>("storedToken");
        QTest::addColumn<int>("rule");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QByteArray>("authorization"); // "-" for no header at all
        QTest::newRow("login: none") << "abc" << int(TokenRule::None) << true << QByteArray("-");
        QTest::newRow("stored") << "abc" << int(TokenRule::Stored) << true << QByteArray("Token abc");
        QTest::newRow("stored, none kept: not sent") << "" << int(TokenRule::Stored) << false << QByteArray("-");
        QTest::newRow("sent even empty") << "" << int(TokenRule::StoredEvenEmpty) << true << QByteArray("Token ");
        QTest::newRow("sent even empty, kept") << "abc" << int(TokenRule::StoredEvenEmpty) << true << QByteArray("Token abc");
    }
    void tokenRules()
    {
        QFETCH(QString, storedToken);
        QFETCH(int, rule);
        QFETCH(bool, sent);
        QFETCH(QByteArray, authorization);
        ScratchStore store;
        if (!storedToken.isEmpty())
            UserSimplePreferences::setUserToken(storedToken);
        FakeService service;
        service.on("POST", "/orvo-api/edit-profile-details/", 200, R"({"verdict":"ok"})");
        ServiceClient client(service.baseUrl());

        const ServiceReply reply = replyOf(client.post("edit-profile-details/", {{"a", "1"}}, TokenRule(rule)));
        QCOMPARE(reply.skipped, !sent);
        if (!sent) {
            QTest::qWait(50);
            QCOMPARE(service.requests().size(), 0);
            return;
        }
        QCOMPARE(reply.status, 200);
        QCOMPARE(service.requests().size(), 1);
        const auto &request = service.requests().first();
        if (authorization == "-")
            QVERIFY(!request.hasHeader("authorization"));
        else
            QCOMPARE(request.header("authorization"), authorization);
    }

    void formsAreUrlEncodedUtf8InTheirOrder()
    {
        ScratchStore store;
        FakeService service;
        service.on("POST", "/orvo-api/register/", 200, R"({"error":"false","user_id":"9"})");
        ServiceClient client(service.baseUrl());
        const FormFields fields{{"username", "zoë+1@x.test"}, {"email", "a b&c=d"}, {"password", " p@ss/word "}};
        QVERIFY(replyOf(client.post("register/", fields, TokenRule::None)).ok());
        const auto &request = service.requests().first();
        QCOMPARE(request.method, QString("POST"));
        QVERIFY(request.header("content-type").startsWith("application/x-www-form-urlencoded"));
        QVERIFY(request.header("content-type").contains("UTF-8"));
        QCOMPARE(request.fieldNames(), (QStringList{"username", "email", "password"}));
        for (const auto &[key, value] : fields)
            QCOMPARE(request.field(key), value);
    }

    void onlyStatus200Succeeds_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("200") << 200;
        QTest::newRow("201") << 201;
        QTest::newRow("204") << 204;
        QTest::newRow("400") << 400;
        QTest::newRow("401") << 401;
        QTest::newRow("407") << 407;
        QTest::newRow("418") << 418;
        QTest::newRow("500") << 500;
    }
    void onlyStatus200Succeeds()
    {
        QFETCH(int, status);
        ScratchStore store;
        UserSimplePreferences::setUserToken("abc");
        FakeService service;
        service.on("GET", "/orvo-api/bill-profile/", status, R"([{"kept":"body"}])");
        ServiceClient client(service.baseUrl());
        Task<ServiceReply> task = client.get("bill-profile/", TokenRule::Stored);
        QVERIFY(waitFor(task));
        // Any HTTP answer is a reply (its body kept); only the status says whether it succeeded.
        QVERIFY(task.result().isDone());
        QCOMPARE(task.result().value().status, status);
        QCOMPARE(task.result().value().ok(), status == 200);
        if (status != 204)
            QCOMPARE(task.result().value().body, QByteArray(R"([{"kept":"body"}])"));
    }

    void transportFailuresFailTheTask()
    {
        ScratchStore store;
        UserSimplePreferences::setUserToken("abc");
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost, 0);
        const quint16 port = closed.serverPort();
        closed.close();
        ServiceClient refused(QUrl(QString("http://127.0.0.1:%1").arg(port)));
        Task<ServiceReply> task = refused.get("bill-profile/", TokenRule::Stored);
        QVERIFY(waitFor(task));
        QVERIFY(task.result().isFailed());

        // A service that never answers is given up after the client's time-out.
        FakeService silent;
        silent.hold();
        ServiceClient impatient(silent.baseUrl(), 300);
        Task<ServiceReply> waiting = impatient.get("bill-profile/", TokenRule::Stored);
        QVERIFY(waitFor(waiting, 3000));
        QVERIFY(waiting.result().isFailed());
    }

    // The status came, but the connection closed before the whole body: what arrived is not
    // the answer, whatever its status.
    void aReplyCutShortFails_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("200") << 200;
        QTest::newRow("500") << 500;
    }
    void aReplyCutShortFails()
    {
        QFETCH(int, status);
        ScratchStore store;
        UserSimplePreferences::setUserToken("abc");
        FakeService service;
        FakeService::Response cut{status, R"([{"kept":"body"}])", "application/json"};
        cut.delivery = FakeService::Delivery::CutShort;
        cut.cutAfter = 8;
        service.on("GET", "/orvo-api/bill-profile/", cut);
        ServiceClient client(service.baseUrl());
        Task<ServiceReply> task = client.get("bill-profile/", TokenRule::Stored);
        QVERIFY(waitFor(task));
        QVERIFY(task.result().isFailed());
    }

    void aReplyForAClosedScreenIsDropped()
    {
        ScratchStore store;
        UserSimplePreferences::setUserToken("abc");
        FakeService service;
        service.on("GET", "/orvo-api/bill-profile/", 200, "[]");
        service.hold();
        ServiceClient client(service.baseUrl());
        bool delivered = false;
        auto *screen = new QObject;
        client.get("bill-profile/", TokenRule::Stored).onFinished(screen, [&](const AsyncResult<ServiceReply> &) {
            delivered = true;
        });
        QVERIFY(service.waitForRequests(1));
        delete screen;
        service.release();
        QTest::qWait(100);
        QVERIFY(!delivered);
    }
};

QTEST_GUILESS_MAIN(tst_service_client)
#include "tst_service_client.moc"

// Notifications and messages, with the two actions the client sends.
#include "sandbox_harness.h"

#include <QTest>

// Checks the read state of two inbox endpoints through HTTP-style calls on a sandbox. One
// data-driven test runs the same steps for notifications and messages, with the endpoint and JSON
// keys taken from its table. Its order of calls matters, because "display" changes what a later
// "getCount" returns. The other test sends bad actions to both endpoints, then confirms that
// unread messages remain.
class TestSandboxInbox : public QObject {
    Q_OBJECT

private slots:
    void countThenDisplay_data();
    void countThenDisplay();
    void malformedActions_data();
    void malformedActions();
};

void TestSandboxInbox::countThenDisplay_data()
{
    // QFETCH looks columns up by name and type, so these strings must equal the variable names in
    // countThenDisplay().
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<QString>("listKey");
    QTest::addColumn<QString>("bodyKey");
    QTest::addColumn<QString>("readKey");

    QTest::newRow("notifications") << "/orvo-api/get-notifications/"
                                   << "my_notifications"
                                   << "notification_body"
                                   << "notification_read";
    QTest::newRow("messages") << "/orvo-api/get-messages/"
                              << "my_messages"
                              << "message_body"
                              << "message_read";
}

void TestSandboxInbox::countThenDisplay()
{
    QFETCH(QString, endpoint);
    QFETCH(QString, listKey);
    QFETCH(QString, bodyKey);
    QFETCH(QString, readKey);

    SandboxHarness sandbox;
    const QByteArray token = sandbox.demoToken();
    auto list = [&](const QString &action) {
        const Reply reply = sandbox.post(endpoint, {{"action", action}}, token);
        // QCOMPARE expands to a bare return on failure, which a lambda returning an array cannot
        // contain, hence the inner void lambda. A mismatch leaves only that inner lambda.
        [&] { QCOMPARE(reply.status, 200); }();
        return reply.object().value(listKey).toArray();
    };

    // The badge asks with "getCount": the unread entries.
    const QJsonArray unread = list("getCount");
    QVERIFY(!unread.isEmpty());
    for (const QJsonValue &v : unread)
        QCOMPARE(v.toObject().value(readKey), QJsonValue("false"));

    // The card asks with "display": every entry, in both states, as texts.
    const QJsonArray all = list("display");
    // Strictly greater, so the demo account must start with at least one entry already read.
    QVERIFY(all.size() > unread.size());
    qsizetype unreadShown = 0;
    for (const QJsonValue &v : all) {
        const QJsonObject entry = v.toObject();
        QVERIFY(entry.value(bodyKey).isString());
        const QJsonValue read = entry.value(readKey);
        QVERIFY(read == QJsonValue("true") || read == QJsonValue("false"));
        // States "true", "false", "false" add 0, 1 and 1, giving 2.
        unreadShown += read == QJsonValue("false") ? 1 : 0;
    }
    // The first "display" still reports the states from before it marked the entries read.
    QCOMPARE(unreadShown, unread.size());

    // Once shown, they count as read.
    QCOMPARE(list("getCount").size(), 0);
    // Reading an entry must not remove it from the list.
    QCOMPARE(list("display").size(), all.size());

    // Another account's inbox is its own.
    const QByteArray other = sandbox.newVerifiedUser("reader@example.com");
    const QJsonArray otherAll =
        sandbox.post(endpoint, {{"action", "display"}}, other).object().value(listKey).toArray();
    // Bodies are compared pair by pair, so one text common to both accounts fails the test.
    for (const QJsonValue &v : otherAll) {
        for (const QJsonValue &mine : all)
            QVERIFY(v.toObject().value(bodyKey) != mine.toObject().value(bodyKey));
    }
}

void TestSandboxInbox::malformedActions_data()
{
    QTest::addColumn<Fields>("fields");
    QTest::newRow("no action") << Fields{};
    QTest::newRow("unknown action") << Fields{{"action", "markRead"}};
    // Action names are case-sensitive: "display" is accepted, "Display" gets 400.
    QTest::newRow("action in other case") << Fields{{"action", "Display"}};
}

void TestSandboxInbox::malformedActions()
{
    QFETCH(Fields, fields);
    SandboxHarness sandbox;
    const QByteArray token = sandbox.demoToken();
    for (const char *endpoint : {"/orvo-api/get-notifications/", "/orvo-api/get-messages/"}) {
        QCOMPARE(sandbox.post(endpoint, fields, token).status, 400);
    }
    // Nothing was marked read by the refused calls.
    QVERIFY(!sandbox.post("/orvo-api/get-messages/", {{"action", "getCount"}}, token)
                 .object()
                 .value("my_messages")
                 .toArray()
                 .isEmpty());
}

QTEST_GUILESS_MAIN(TestSandboxInbox)
#include "tst_sandbox_inbox.moc"

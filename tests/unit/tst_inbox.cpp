/*
 * Checks how inbox records are read from JSON, how unread ones are counted, and what
 * getMyNotifications and getMyMessages do with a token, a status and a body. The fetch tests set
 * things up in one order: a ScratchStore, the token if the case has one, a FakeService with its
 * canned answer, then a ServiceClient aimed at it. settle() turns the returned task into a result,
 * and the requests the service recorded show what was sent. The transport test uses an address
 * that refuses instead of a service.
 */
#include "core/failure_words.h"
#include "core/service_client.h"
#include "fake_service.h"
#include "models/inbox.h"
#include "test_support.h"

#include <QTest>

namespace {

// Takes the task by const reference, so a call such as settle(getMyMessages(...)) can pass a
// temporary: it lives until the full expression ends, and the result is returned by value.
template <typename T>
AsyncResult<T> settle(const Task<T> &task)
{
    waitFor(task);
    return task.result();
}

} // namespace

class tst_inbox : public QObject {
    Q_OBJECT
private slots:
    void recordsAreReadStrictly()
    {
        // The unknown key "extra" must not fail the record; the two named keys have to be there as
        // texts, as the refusals below show.
        const auto good = MyNotificationsResponse::fromJson(
            {{"notification_body", "Due soon"}, {"notification_read", "false"}, {"extra", 1}});
        QVERIFY(good.isDone());
        QCOMPARE(good.value().myNotifications, QString("Due soon"));
        QVERIFY(good.value().isUnread());

        // Three refusals: the read key is missing, the read state is a JSON false instead of the
        // text "false", and the body is a number.
        QVERIFY(MyNotificationsResponse::fromJson({{"notification_body", "x"}}).isFailed());
        QVERIFY(
            MyNotificationsResponse::fromJson({{"notification_body", "x"}, {"notification_read", false}}).isFailed());
        QVERIFY(MyMessagesResponse::fromJson({{"message_body", 3}, {"message_read", "true"}}).isFailed());
        const auto message = MyMessagesResponse::fromJson({{"message_body", "Hi"}, {"message_read", "true"}});
        QVERIFY(message.isDone() && !message.value().isUnread());
    }

    // Only the exact text "false" is unread.
    void unreadIsExactlyFalse()
    {
        QList<MyMessagesResponse> list;
        // The first and the last of the seven states match, giving 2; other capitals, an empty
        // text and a trailing blank count as read.
        for (const char *state : {"false", "False", "", "true", "FALSE", "false ", "false"})
            list.append({"body", QString::fromLatin1(state)});
        QCOMPARE(unreadCount(list), 2);
        QCOMPARE(unreadCount(QList<MyMessagesResponse>{}), 0);
    }

    void bothInboxesPostTheActionWithTheStoredToken()
    {
        ScratchStore store;
        waitFor(SessionStore::setUserToken("tok123"));
        FakeService service;
        service.on("POST", "/orvo-api/get-notifications/", 200,
                   R"({"my_notifications":[{"notification_body":"A","notification_read":"false"},)"
                   R"({"notification_body":"B","notification_read":"true"}]})");
        service.on("POST", "/orvo-api/get-messages/", 200,
                   R"({"my_messages":[{"message_body":"M","message_read":"False"}]})");
        ServiceClient client(service.baseUrl());

        const auto notifications = settle(getMyNotifications(&client, "getCount"));
        QVERIFY(notifications.isDone());
        QCOMPARE(notifications.value().size(), 2);
        QCOMPARE(notifications.value().at(0).myNotifications, QString("A"));
        QCOMPARE(notifications.value().at(1).readStatus, QString("true"));
        const auto messages = settle(getMyMessages(&client, "display"));
        QVERIFY(messages.isDone());
        QCOMPARE(messages.value().size(), 1);
        // The state comes through as sent, capital F included; by the exact-text rule this message
        // is not unread.
        QCOMPARE(messages.value().at(0).readStatus, QString("False"));

        QCOMPARE(service.requests().size(), 2);
        for (const auto &request : service.requests()) {
            QCOMPARE(request.method, QString("POST"));
            QCOMPARE(request.header("authorization"), QByteArray("Token tok123"));
            QCOMPARE(request.fieldNames(), QStringList{"action"});
        }
        QCOMPARE(service.requests().at(0).field("action"), QString("getCount"));
        QCOMPARE(service.requests().at(1).field("action"), QString("display"));
    }

    void withoutATokenNothingIsSent_data()
    {
        // Qt Test runs this slot first, then the test once per row; the name given to QFETCH has
        // to match the column's.
        QTest::addColumn<bool>("storeEmpty");
        QTest::newRow("no token stored") << false;
        QTest::newRow("empty token stored") << true;
    }
    void withoutATokenNothingIsSent()
    {
        QFETCH(bool, storeEmpty);
        ScratchStore store;
        if (storeEmpty)
            waitFor(SessionStore::setUserToken(""));
        FakeService service;
        // An unread message is ready at the service, so an empty result below shows that it was
        // not fetched.
        service.on("POST", "/orvo-api/get-messages/", 200,
                   R"({"my_messages":[{"message_body":"M","message_read":"false"}]})");
        ServiceClient client(service.baseUrl());
        const auto messages = settle(getMyMessages(&client, "getCount"));
        QVERIFY(messages.isDone());
        QVERIFY(messages.value().isEmpty());
        QVERIFY(settle(getMyNotifications(&client, "display")).value().isEmpty());
        // Gives a request that was sent without being awaited time to arrive; checked at once, the
        // list could be empty just because it was too early.
        QTest::qWait(50);
        QVERIFY(service.requests().isEmpty());
    }

    // Shown, another status fails with words that name it, as does an answer that cannot be read;
    // for the count another status is an empty inbox.
    void outcomesOfTheAnswer_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("fails");
        QTest::newRow("401") << 401 << QByteArray(R"({"detail":"Invalid token."})") << true;
        QTest::newRow("500 with garbage") << 500 << QByteArray("oops") << true;
        QTest::newRow("empty array") << 200 << QByteArray(R"({"my_notifications":[]})") << false;
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << true;
        QTest::newRow("member missing") << 200 << QByteArray(R"({"notifications":[]})") << true;
        // The first element is sound, yet the whole answer fails: a partly readable list is not
        // passed on.
        QTest::newRow("one bad element")
            << 200
            << QByteArray(
                   R"({"my_notifications":[{"notification_body":"A","notification_read":"false"},{"notification_body":"B"}]})")
            << true;
    }
    void outcomesOfTheAnswer()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, fails);
        ScratchStore store;
        waitFor(SessionStore::setUserToken("tok"));
        FakeService service;
        service.on("POST", "/orvo-api/get-notifications/", status, body);
        ServiceClient client(service.baseUrl());
        const auto result = settle(getMyNotifications(&client, "display"));
        QCOMPARE(result.isFailed(), fails);
        if (!fails)
            QVERIFY(result.value().isEmpty());
        else if (status != 200)
            QCOMPARE(result.error(), FailureWords::serviceError(status));
        // The same answer asked for as a count: 401 fails when displayed but not here, whereas
        // "<html>" with 200 fails both ways.
        const auto count = settle(getMyNotifications(&client, "getCount"));
        QCOMPARE(count.isFailed(), fails && status == 200);
    }

    void aTransportFailureFails()
    {
        ScratchStore store;
        waitFor(SessionStore::setUserToken("tok"));
        ServiceClient client(refusingServiceUrl());
        // Even the count fails here: its leniency is for an answer with another status, not for no
        // answer at all.
        QVERIFY(settle(getMyMessages(&client, "getCount")).isFailed());
    }
};

QTEST_MAIN(tst_inbox)
#include "tst_inbox.moc"

#include "fake_service.h"
#include "number_text.h"
#include "payment_history.h"
#include "service_client.h"
#include "test_support.h"

#include <QJsonDocument>
#include <QTest>

namespace {

paymentHistory payment(const QString &date, const QString &amount, const QString &id = "ch_1")
{
    return {date, amount, "Brightline Electric", id};
}

QStringList idsOf(const QList<paymentHistory> &list)
{
    QStringList ids;
    for (const auto &p : list)
        ids << p.transaction_id;
    return ids;
}

} // namespace

class tst_payment_history : public QObject {
    Q_OBJECT
private slots:
    void totalsAreWrittenInTheirShortestForm_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 12.0 << "12.0";
        QTest::newRow("half") << 12.5 << "12.5";
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("not rounded to cents") << 0.1 + 0.2 << "0.30000000000000004";
        QTest::newRow("sum of a history") << 10.5 + 20.0 << "30.5";
        QTest::newRow("large") << 1e21 << "1000000000000000000000.0";
        QTest::newRow("small") << 1e-7 << "0.0000001";
        QTest::newRow("many digits") << 1234567.891 << "1234567.891";
        QTest::newRow("negative") << -45.25 << "-45.25";
    }
    void totalsAreWrittenInTheirShortestForm()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(shortestDecimal(value), text);
        QCOMPARE(readDecimal(text), std::optional<double>(value));
    }

    void amountsAreReadStrictly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::newRow("plain") << "45.00" << true;
        QTest::newRow("blanks around") << " 45 " << true;
        QTest::newRow("exponent") << "1e3" << true;
        QTest::newRow("currency sign") << "$45" << false;
        QTest::newRow("comma") << "1,450.00" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("not a number") << "NaN" << false;
        QTest::newRow("infinite") << "inf" << false;
    }
    void amountsAreReadStrictly()
    {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QCOMPARE(readDecimal(text).has_value(), readable);
    }

    void lastMonthIsTheCalendarMonthBefore_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<bool>("lastMonth");
        QTest::newRow("April in May") << QDate(2026, 5, 14) << "2026-04-30" << true;
        QTest::newRow("April of an earlier year") << QDate(2026, 5, 14) << "2025-04-10" << false;
        QTest::newRow("this May") << QDate(2026, 5, 14) << "2026-05-01" << false;
        QTest::newRow("December in January") << QDate(2027, 1, 3) << "2026-12-31" << true;
        QTest::newRow("an earlier December") << QDate(2027, 1, 3) << "2025-12-15" << false;
        QTest::newRow("date-time as written") << QDate(2026, 12, 15) << "2026-11-30T23:30:00" << true;
        QTest::newRow("offset moves it into last month") << QDate(2027, 1, 3) << "2026-11-30T23:30:00-05:00" << true;
        QTest::newRow("offset moves it out of last month") << QDate(2027, 1, 3) << "2026-12-01T01:00:00+03:00" << false;
        QTest::newRow("Z kept") << QDate(2026, 12, 15) << "2026-11-05T10:00:00Z" << true;
    }
    void lastMonthIsTheCalendarMonthBefore()
    {
        QFETCH(QDate, today);
        QFETCH(QString, paid);
        QFETCH(bool, lastMonth);
        const PaymentTotals totals = workOutTotals({payment(paid, "12.5")}, today);
        QCOMPARE(totals.lastMonth.size(), lastMonth ? 1 : 0);
        QCOMPARE(totals.lastMonthTotal, lastMonth ? 12.5 : 0.0);
        QCOMPARE(totals.totalPaid, 12.5);
    }

    void totalsKeepOrderAndSkipUnreadableRecords()
    {
        const QList<paymentHistory> history{
            payment("2026-11-20", "10.5", "a"), payment("2026-03-01", "20", "b"), payment("2026-11-02", "0.1", "c"),
            payment("yesterday", "99", "d"),     payment("2026-11-03", "lots", "e"), payment("2026-11-04", "0.2", "f")};
        const PaymentTotals totals = workOutTotals(history, QDate(2026, 12, 15));
        QCOMPARE(totals.totalPaid, 10.5 + 20 + 0.1 + 0.2);
        QCOMPARE(totals.lastMonthTotal, 10.5 + 0.1 + 0.2);
        QCOMPARE(idsOf(totals.lastMonth), (QStringList{"a", "c", "f"}));
        QCOMPARE(idsOf(totals.unreadable), (QStringList{"d", "e"}));
    }

    void historyCallFollowsTheTokenAndStatusRules()
    {
        ScratchStore store;
        FakeService service;
        ServiceClient client(service.baseUrl());
        QObject context;

        Task<QList<paymentHistory>> none = getPaymentHistory(&client, &context);
        QVERIFY(waitFor(none));
        QVERIFY(none.result().isDone() && none.result().value().isEmpty());
        QCOMPARE(service.requests().size(), 0);

        UserSimplePreferences::setUserToken("tok");
        service.on("GET", "/orvo-api/get-payment-history/", 500, R"({"payment_history":[]})");
        Task<QList<paymentHistory>> refused = getPaymentHistory(&client, &context);
        QVERIFY(waitFor(refused));
        QVERIFY(refused.result().isDone() && refused.result().value().isEmpty());
        QCOMPARE(service.requests().first().header("authorization"), QByteArray("Token tok"));
    }

    void historyBodiesAreReadStrictly_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("records"); // -1: the fetch fails
        QTest::newRow("two") << QByteArray(R"({"payment_history":[
            {"date_paid":"2026-11-02","paid_amount":"45.00","biller":"Nimbus","transaction_id":"ch_2","extra":1},
            {"date_paid":"2026-11-01","paid_amount":"1450.00","biller":"Oakwood","transaction_id":"ch_1"}]})") << 2;
        QTest::newRow("empty") << QByteArray(R"({"payment_history":[]})") << 0;
        QTest::newRow("amount as a number") << QByteArray(R"({"payment_history":[
            {"date_paid":"2026-11-02","paid_amount":45,"biller":"Nimbus","transaction_id":"ch_2"}]})") << -1;
        QTest::newRow("key missing") << QByteArray(R"({"payment_history":[{"date_paid":"2026-11-02","paid_amount":"1","biller":"N"}]})") << -1;
        QTest::newRow("null") << QByteArray(R"({"payment_history":null})") << -1;
        QTest::newRow("not JSON") << QByteArray("<html>") << -1;
    }
    void historyBodiesAreReadStrictly()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, records);
        ScratchStore store;
        UserSimplePreferences::setUserToken("tok");
        FakeService service;
        service.on("GET", "/orvo-api/get-payment-history/", 200, body);
        ServiceClient client(service.baseUrl());
        QObject context;
        Task<QList<paymentHistory>> history = getPaymentHistory(&client, &context);
        QVERIFY(waitFor(history));
        QCOMPARE(history.result().isFailed(), records < 0);
        if (records >= 0)
            QCOMPARE(history.result().value().size(), records);
    }
};

QTEST_GUILESS_MAIN(tst_payment_history)
#include "tst_payment_history.moc"

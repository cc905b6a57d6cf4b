/*
 * Checks money from the text the service sends to the figures shown: Money reads and adds exact
 * cents, the readable functions format them, and PaidFigures picks and totals the payments of a
 * range of days. The totals and month tests build PaymentHistory records directly and pass in
 * today's date, so they need no service. The fetch tests run getPaymentHistory against a
 * FakeService to see which tokens, statuses and bodies give a list and which a failure; the token
 * and the answer have to be in place before the call that relies on them.
 */
#include "core/money.h"
#include "core/readable.h"
#include "core/service_client.h"
#include "fake_service.h"
#include "models/history_filter.h"
#include "models/paid_figures.h"
#include "models/payment_history.h"
#include "test_support.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Fields are filled by position: date, amount, biller, id. Date and amount stay raw texts, so a
// test can hand in values that do not read.
PaymentHistory payment(const QString &date, const QString &amount, const QString &id = "ch_1")
{
    return {date, amount, "Brightline Electric", id};
}

QStringList idsOf(const QList<PaymentHistory> &history, const HistoryMatches &matches)
{
    // matches.rows holds positions in the history, so the list passed here must be the one the
    // matches were made from.
    QStringList ids;
    for (int row : matches.rows)
        ids << history.at(row).transaction_id;
    return ids;
}

// What the overview's "Last Month" counts: the history's "Last month".
HistoryMatches lastMonthOf(const QList<PaymentHistory> &history, const QDate &today)
{
    HistoryCriteria lastMonth;
    // Only the period is set; daysOf() turns it into the days of the month before today, and
    // within() picks the payments by those days.
    lastMonth.period = HistoryPeriod::LastMonth;
    return PaidFigures(history).within(HistoryFilter::daysOf(lastMonth, today));
}

} // namespace

class tst_payment_history : public QObject {
    Q_OBJECT
private slots:
    void amountsAreReadExactlyAndShownWithTwoDecimals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown"); // empty: not an amount
        QTest::newRow("whole") << "12"
                               << "12.00";
        QTest::newRow("one decimal") << "30.5"
                                     << "30.50";
        QTest::newRow("two decimals") << "4736.47"
                                      << "4736.47";
        // Extra decimals are accepted when they are zeros, since no part of a cent is lost;
        // "10.005" further down is refused.
        QTest::newRow("zeros past the cents") << "10.500"
                                              << "10.50";
        QTest::newRow("point first") << ".75"
                                     << "0.75";
        QTest::newRow("point last") << "5."
                                    << "5.00";
        QTest::newRow("blanks around") << " 45 "
                                       << "45.00";
        QTest::newRow("plus sign") << "+1.00"
                                   << "1.00";
        QTest::newRow("negative") << "-3.2"
                                  << "-3.20";
        QTest::newRow("largest") << "9999999999999.99"
                                 << "9999999999999.99";
        QTest::newRow("past the largest") << "10000000000000"
                                          << "";
        // 400 nines do not fit in a 64-bit integer, so reading the digits must give up before the
        // value overflows.
        QTest::newRow("absurd") << QString(400, '9') << "";
        QTest::newRow("a fraction of a cent") << "10.005"
                                              << "";
        // A floating-point parser would take this one, and "NaN" and "inf" below; none of them is
        // an amount here.
        QTest::newRow("exponent") << "1e3"
                                  << "";
        QTest::newRow("currency sign") << "$45"
                                       << "";
        QTest::newRow("comma") << "1,450.00"
                               << "";
        QTest::newRow("two points") << "1.2.3"
                                    << "";
        QTest::newRow("sign alone") << "-"
                                    << "";
        QTest::newRow("point alone") << "."
                                     << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("not a number") << "NaN"
                                      << "";
        QTest::newRow("infinite") << "inf"
                                  << "";
        // Unicode counts these as digits too, but only 0 to 9 are read.
        QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("\u0664\u0665") << "";
    }
    void amountsAreReadExactlyAndShownWithTwoDecimals()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        const std::optional<Money> amount = Money::fromText(text);
        QCOMPARE(amount.has_value(), !shown.isEmpty());
        if (amount)
            QCOMPARE(amount->toText(), shown);
        // Text that is no amount comes back unchanged: "$45" stays "$45", whereas "30.5" becomes
        // "30.50".
        QCOMPARE(moneyText(text), shown.isEmpty() ? text : shown);
    }

    // What people read on screen: grouped thousands, two decimals, the minus kept, no currency sign;
    // the largest amount Money holds too, with no digit lost to a double on the way.
    void amountsReadGroupedOnScreen_data()
    {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("shown");
        QTest::newRow("demo total") << qint64(473647) << "4,736.47";
        QTest::newRow("zero") << qint64(0) << "0.00";
        QTest::newRow("one cent") << qint64(1) << "0.01";
        QTest::newRow("under a thousand") << qint64(99999) << "999.99";
        QTest::newRow("a thousand") << qint64(100000) << "1,000.00";
        QTest::newRow("negative") << qint64(-123450) << "-1,234.50";
        // Dividing -5 by 100 in whole numbers gives 0 and loses the sign, so the minus has to be
        // kept apart from the dollars.
        QTest::newRow("negative cents") << qint64(-5) << "-0.05";
        QTest::newRow("twelve digits") << qint64(12345678901234) << "123,456,789,012.34";
        QTest::newRow("largest") << Money::maxCents() << "9,999,999,999,999.99";
        QTest::newRow("largest negative") << -Money::maxCents() << "-9,999,999,999,999.99";
    }
    void amountsReadGroupedOnScreen()
    {
        QFETCH(qint64, cents);
        QFETCH(QString, shown);
        QCOMPARE(readableAmount(Money::fromCents(cents)), shown);
        // The minus comes after the currency sign: -123450 cents reads "$ -1,234.50".
        QCOMPARE(readableDollars(Money::fromCents(cents)), "$ " + shown);
    }

    void serviceTextsReadAsPeopleWriteThem()
    {
        QCOMPARE(readableAmountText("1234.5"), QString("1,234.50"));
        QCOMPARE(readableAmountText("n/a"), QString("n/a")); // not an amount: shown as it came
        QCOMPARE(readableDate(QDate(2026, 12, 15)), QString("Dec 15, 2026"));
        QCOMPARE(readableDate(QDate(2027, 1, 4)), QString("Jan 4, 2027"));
        QCOMPARE(readableDate(QDate()), QString("Unknown date"));
        QCOMPARE(readableDateText("2026-12-15"), QString("Dec 15, 2026"));
        // The day must be the UTC one; in a zone one hour further east it would already be 16
        // December.
        QCOMPARE(readableDateText("2026-12-15T23:30:00Z"), QString("Dec 15, 2026"));
        QCOMPARE(readableDateText("Not Set"), QString("Not Set"));
        QCOMPARE(readableDateText(" "), QString("Unknown date"));
    }

    void sumsAreExactAndRefuseToOverflow()
    {
        // Binary doubles give 0.30000000000000004 here and 4736.469999999999 for the demo history.
        QCOMPARE(Money::fromText(u"0.1")->plus(*Money::fromText(u"0.2"))->toText(), QString("0.30"));
        // plus() returns an optional, empty when the sum does not fit; the loop reads through
        // total at each step, so it relies on the partial sums fitting. The five amounts make
        // 4736.47.
        std::optional<Money> total = Money();
        for (const char *amount : {"1450.00", "45.00", "3051.47", "189.99", "0.01"})
            total = total->plus(*Money::fromText(QString::fromLatin1(amount)));
        QCOMPARE(total->withDollarSpace(), QString("$ 4736.47"));
        const Money largest = Money::fromCents(Money::maxCents());
        // One cent past either end gives no sum, while a step back from the end still works.
        QVERIFY(!largest.plus(Money::fromCents(1)));
        QVERIFY(!Money::fromCents(-Money::maxCents()).plus(Money::fromCents(-1)));
        QCOMPARE(largest.plus(Money::fromCents(-1))->cents(), Money::maxCents() - 1);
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
        // 23:30 at five hours behind UTC is 04:30 on 1 December in UTC, and December is last month
        // on 3 January.
        QTest::newRow("offset moves it into last month") << QDate(2027, 1, 3) << "2026-11-30T23:30:00-05:00" << true;
        // 01:00 at three hours ahead of UTC is 22:00 on 30 November in UTC, a month too early.
        QTest::newRow("offset moves it out of last month") << QDate(2027, 1, 3) << "2026-12-01T01:00:00+03:00" << false;
        QTest::newRow("Z kept") << QDate(2026, 12, 15) << "2026-11-05T10:00:00Z" << true;
    }
    void lastMonthIsTheCalendarMonthBefore()
    {
        QFETCH(QDate, today);
        QFETCH(QString, paid);
        QFETCH(bool, lastMonth);
        const QList<PaymentHistory> history{payment(paid, "12.5")};
        const HistoryMatches month = lastMonthOf(history, today);
        QCOMPARE(month.rows.size(), lastMonth ? 1 : 0);
        QCOMPARE(month.total.cents(), lastMonth ? 1250 : 0);
        // The same payment counts over all days, so a 0 above comes from its date and not from an
        // amount that failed to read.
        QCOMPARE(PaidFigures(history).within(DayRange::everyDay()).total.cents(), 1250);
    }

    // Total Paid counts every payment whose amount reads, whatever its date; Last Month those of
    // last month. Both list the payments whose amounts do not read, and count them as left out.
    void totalsKeepOrderAndCountWhatIsLeftOut()
    {
        const QList<PaymentHistory> history{
            payment("2026-11-20", "10.5", "a"),         payment("2026-03-01", "20", "b"),
            payment("2026-11-02", "0.1", "c"),          payment("yesterday", "99", "d"),
            payment("2026-11-03", "lots", "e"),         payment("2026-11-04", "0.2", "f"),
            payment("2026-11-05", "1e3", "g"),          payment("2026-11-06", "9999999999000", "h"),
            payment("2026-11-07", "9999999999000", "i")};
        // 10.5, 20, 0.1, 99 and 0.2 make 129.80, and "h" brings it to 9999999999129.80. With no
        // limit on days the unreadable date of "d" does not matter: its 99 is in the sum and the
        // date count is 0.
        const HistoryMatches all = PaidFigures(history).within(DayRange::everyDay());
        // "h" fits; "i" would carry both totals past the largest amount, so it is left out.
        QCOMPARE(all.total.toText(), QString("9999999999129.80"));
        QCOMPARE(idsOf(history, all), (QStringList{"a", "b", "c", "d", "e", "f", "g", "h", "i"}));
        QCOMPARE(all.leftOut.unreadableAmounts, 2);
        QCOMPARE(all.leftOut.amountsPastLimit, 1);
        QCOMPARE(all.leftOut.unreadableDates, 0);

        // November only: "b" is from March, and "d" has no readable day, which is the 1 in the
        // date count. 10.5, 0.1 and 0.2 plus "h" make 9999999999010.80; "e", "g" and "i" are
        // listed but not added.
        const HistoryMatches month = lastMonthOf(history, QDate(2026, 12, 15));
        QCOMPARE(month.total.toText(), QString("9999999999010.80"));
        QCOMPARE(idsOf(history, month), (QStringList{"a", "c", "e", "f", "g", "h", "i"}));
        QCOMPARE(month.leftOut.unreadableAmounts, 2);
        QCOMPARE(month.leftOut.amountsPastLimit, 1);
        QCOMPARE(month.leftOut.unreadableDates, 1);
    }

    void historyCallFollowsTheTokenAndStatusRules()
    {
        ScratchStore store;
        FakeService service;
        ServiceClient client(service.baseUrl());
        QObject context;

        // No token is stored yet, so the call succeeds with an empty list without reaching the
        // service.
        Task<QList<PaymentHistory>> none = getPaymentHistory(&client, &context);
        QVERIFY(waitFor(none));
        QVERIFY(none.result().isDone() && none.result().value().isEmpty());
        QCOMPARE(service.requests().size(), 0);

        // Nothing waits for this write, so the next fetch must already see the new token; the
        // header check at the end depends on it.
        SessionStore::setUserToken("tok");
        // The body alone would read as an empty history, so the failure has to come from the
        // status.
        service.on("GET", "/orvo-api/get-payment-history/", 500, R"({"payment_history":[]})");
        Task<QList<PaymentHistory>> refused = getPaymentHistory(&client, &context);
        QVERIFY(waitFor(refused));
        QVERIFY(refused.result().isFailed());
        QCOMPARE(refused.result().error(), QString("The service answered with an error (500). Try again later."));
        QCOMPARE(service.requests().first().header("authorization"), QByteArray("Token tok"));
    }

    void historyBodiesAreReadStrictly_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("records"); // -1: the fetch fails
        QTest::newRow("two") << QByteArray(R"({"payment_history":[
            {"date_paid":"2026-11-02","paid_amount":"45.00","biller":"Nimbus","transaction_id":"ch_2","extra":1},
            {"date_paid":"2026-11-01","paid_amount":"1450.00","biller":"Oakwood","transaction_id":"ch_1"}]})")
                             << 2;
        QTest::newRow("empty") << QByteArray(R"({"payment_history":[]})") << 0;
        QTest::newRow("amount as a number") << QByteArray(R"({"payment_history":[
            {"date_paid":"2026-11-02","paid_amount":45,"biller":"Nimbus","transaction_id":"ch_2"}]})")
                                            << -1;
        QTest::newRow("key missing") << QByteArray(
            R"({"payment_history":[{"date_paid":"2026-11-02","paid_amount":"1","biller":"N"}]})")
                                     << -1;
        // A null is not an empty list: it fails, while [] gives 0 records.
        QTest::newRow("null") << QByteArray(R"({"payment_history":null})") << -1;
        QTest::newRow("not JSON") << QByteArray("<html>") << -1;
        // A service that writes a raw control character inside a text is not sending JSON.
        QTest::newRow("raw tab in a text") << QByteArray("{\"payment_history\":[\n"
                                                         "{\"date_paid\":\"2026-11-02\",\"paid_amount\":\"45.00\","
                                                         "\"biller\":\"Nim\tbus\",\"transaction_id\":\"ch_2\"}]}")
                                           << -1;
    }
    void historyBodiesAreReadStrictly()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, records);
        ScratchStore store;
        SessionStore::setUserToken("tok");
        FakeService service;
        service.on("GET", "/orvo-api/get-payment-history/", 200, body);
        ServiceClient client(service.baseUrl());
        QObject context;
        Task<QList<PaymentHistory>> history = getPaymentHistory(&client, &context);
        QVERIFY(waitFor(history));
        QCOMPARE(history.result().isFailed(), records < 0);
        if (records >= 0)
            QCOMPARE(history.result().value().size(), records);
    }
};

// The test gets a QCoreApplication, so it runs without a display; the moc include is needed
// because the Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(tst_payment_history)
#include "tst_payment_history.moc"

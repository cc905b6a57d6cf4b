/*
 * Feeds short "date|amount" rows through PaidFigures into monthlyTotals() and checks the twelve
 * months that come back: their first and last days, their exact totals and the counts of payments
 * left out. Today is handed in as a date, so the expected months do not move with the clock. A
 * second, smaller table follows one payment of 1 to the month it lands in. Payments dated outside
 * the twelve months are dropped without adding to the left-out counts, which cover unreadable
 * dates, unreadable amounts and sums past the limit.
 */
#include "models/monthly_totals.h"

#include <QTest>

namespace {

// "date|amount" in, payments out; the biller and id do not matter here.
QList<PaymentHistory> paymentsOf(const QStringList &rows)
{
    QList<PaymentHistory> payments;
    for (const QString &row : rows) {
        // split() keeps empty parts, so "|5" gives an empty date and "2026-05-07|" an empty
        // amount; a row needs its bar, or at(1) is out of range.
        const QStringList cells = row.split(QLatin1Char('|'));
        payments.append({cells.at(0), cells.at(1), QStringLiteral("Brightline Electric"), QStringLiteral("ch_1")});
    }
    return payments;
}

} // namespace

class tst_monthly_totals : public QObject {
    Q_OBJECT
private slots:
    // Twelve calendar months up to today's, oldest first; "yyyy-MM total" lists the months that are
    // not zero; "amounts past-limit dates" counts what the chart's note says is left out.
    void totalsPerMonth_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QStringList>("payments");
        QTest::addColumn<QDate>("firstMonth");
        QTest::addColumn<QStringList>("notZero");
        QTest::addColumn<QString>("leftOut");

        const QDate december(2026, 12, 16);
        // A payment dated after today still counts when it is in today's month: 5 on the 1st and
        // 2.5 on the 31st make 7.50 on 16 December.
        QTest::newRow("month ends") << december
                                    << QStringList{"2026-11-01|1", "2026-11-30|10", "2026-12-01|5", "2026-12-31|2.5"}
                                    << QDate(2026, 1, 1) << QStringList{"2026-11 11.00", "2026-12 7.50"}
                                    << QString("0 0 0");
        // From January 2026 the window reaches back to February 2025, so 31 January 2025 misses it
        // by one day.
        QTest::newRow("year wrap") << QDate(2026, 1, 15)
                                   << QStringList{"2025-01-31|99", "2025-02-01|3", "2025-12-31|4", "2026-01-01|2"}
                                   << QDate(2025, 2, 1) << QStringList{"2025-02 3.00", "2025-12 4.00", "2026-01 2.00"}
                                   << QString("0 0 0");
        QTest::newRow("today on the 1st")
            << QDate(2026, 3, 1) << QStringList{"2025-03-31|50", "2025-04-01|2", "2026-02-28|1", "2026-03-01|7"}
            << QDate(2025, 4, 1) << QStringList{"2025-04 2.00", "2026-02 1.00", "2026-03 7.00"} << QString("0 0 0");
        // Several of the earlier months have no 31st, yet the window must still hold twelve in a
        // row; the 4 dated the next day is in a later month and drops out.
        QTest::newRow("today on the 31st")
            << QDate(2026, 10, 31)
            << QStringList{"2025-10-31|3", "2025-11-01|2", "2026-10-31T23:59:59|1", "2026-11-01|4"}
            << QDate(2025, 11, 1) << QStringList{"2025-11 2.00", "2026-10 1.00"} << QString("0 0 0");
        // A written offset is taken in UTC (as the overview's cards read it); a bare time is as written.
        QTest::newRow("an offset moves the month")
            << december
            << QStringList{"2026-12-01T01:30:00+05:00|1", "2026-11-30T22:00:00-03:00|20", "2026-11-30 23:30:00|300",
                           "2026-12-01T00:00:00Z|4000"}
            << QDate(2026, 1, 1) << QStringList{"2026-11 301.00", "2026-12 4020.00"} << QString("0 0 0");
        QTest::newRow("older or later months left out")
            << december << QStringList{"2025-12-31|1", "2026-01-01|2", "2027-01-01|4", "1999-06-01|8"}
            << QDate(2026, 1, 1) << QStringList{"2026-01 2.00"} << QString("0 0 0");
        // 0.10 and 0.2 make exactly 0.30, and .1 with -0.1 leaves July at 0.00. In August the 0.01
        // would carry the total past the largest amount, so that payment is dropped, the total
        // stays, and the middle count becomes 1.
        QTest::newRow("exact sums") << december << QStringList{"2026-06-02|0.10",
                                                               "2026-06-03|0.2",
                                                               "2026-07-01|.1",
                                                               "2026-07-02|-0.1",
                                                               "2026-08-01|9999999999999.99",
                                                               "2026-08-02|0.01"}
                                    << QDate(2026, 1, 1)
                                    << QStringList{"2026-06 0.30", "2026-07 0.00", "2026-08 9999999999999.99"}
                                    << QString("0 1 0");
        // Five amounts do not read: abc, 10.005, the empty one, 1e3 and 1,450.00. Three dates do
        // not: yesterday, month 13 and the empty one. Only 12.5 is left to add.
        QTest::newRow("unreadable values left out")
            << december << QStringList{"yesterday|5",    "2026-13-01|5",        "|5",
                                       "2026-05-07|abc", "2026-05-07|10.005",   "2026-05-07|",
                                       "2026-05-07|1e3", "2026-05-07|1,450.00", "2026-05-07|12.5"}
            << QDate(2026, 1, 1) << QStringList{"2026-05 12.50"} << QString("5 0 3");
        QTest::newRow("no payments") << december << QStringList{} << QDate(2026, 1, 1) << QStringList{}
                                     << QString("0 0 0");
    }
    void totalsPerMonth()
    {
        QFETCH(QDate, today);
        QFETCH(QStringList, payments);
        QFETCH(QDate, firstMonth);
        QFETCH(QStringList, notZero);
        QFETCH(QString, leftOut);

        const PaidPerMonth paid = monthlyTotals(PaidFigures(paymentsOf(payments)), today);
        const QList<MonthTotal> &months = paid.months;
        QCOMPARE(months.size(), chartMonths);
        QStringList found;
        for (int i = 0; i < months.size(); ++i) {
            QCOMPARE(months[i].firstDay, firstMonth.addMonths(i));
            // The last day is the day before the next month starts: for 2026-02-01 that is
            // 2026-03-01 less one day, 2026-02-28.
            QCOMPARE(months[i].lastDay(), firstMonth.addMonths(i + 1).addDays(-1));
            // A zero month is listed only if the row expects it by name, as with "2026-07 0.00";
            // otherwise the rows would have to spell out the empty months.
            if (months[i].total.cents() != 0 || notZero.contains(months[i].firstDay.toString("yyyy-MM") + " 0.00"))
                found << months[i].firstDay.toString("yyyy-MM") + " " + months[i].total.toText();
        }
        QCOMPARE(months.last().firstDay, QDate(today.year(), today.month(), 1));
        QCOMPARE(found, notZero);
        QCOMPARE(QString("%1 %2 %3")
                     .arg(paid.leftOut.unreadableAmounts)
                     .arg(paid.leftOut.amountsPastLimit)
                     .arg(paid.leftOut.unreadableDates),
                 leftOut);
    }

    // The chart puts a payment in the month its paid day (paidDay()) falls in, however written.
    void paymentsGoToTheMonthTheirDateFallsIn_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("month"); // empty: left out
        QTest::newRow("a date") << "2026-05-07"
                                << "2026-05";
        // 23:30 at one hour behind UTC is 00:30 on 1 June in UTC.
        QTest::newRow("a date-time with an offset, taken in UTC") << "2026-05-31T23:30:00-01:00"
                                                                  << "2026-06";
        // February 2026 has 28 days; the date is refused, not rolled over into March.
        QTest::newRow("not a date") << "2026-02-30"
                                    << "";
    }
    void paymentsGoToTheMonthTheirDateFallsIn()
    {
        QFETCH(QString, date);
        QFETCH(QString, month);
        const PaidPerMonth paid = monthlyTotals(PaidFigures(paymentsOf({date + "|1"})), QDate(2026, 12, 16));
        // Stays empty when no month has a total, which matches the empty text expected for an
        // unreadable date; with an amount of 1, the payment's month is the only one that is not
        // zero.
        QString chartMonth;
        for (const MonthTotal &shown : paid.months) {
            if (shown.total.cents() != 0)
                chartMonth = shown.firstDay.toString("yyyy-MM");
        }
        QCOMPARE(chartMonth, month);
    }
};

QTEST_MAIN(tst_monthly_totals)
#include "tst_monthly_totals.moc"

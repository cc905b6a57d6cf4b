/*
 * Checks the wording, tone and day count that DueStatus::of derives from a due date and a given
 * current date. Passing the current date in keeps the results independent of the day the tests
 * run. The rows are placed around month ends, leap days and clock changes, where counting by hours
 * or by fixed month lengths would go wrong.
 */
#include "core/due_status.h"

#include <QtTest>

// Due words count whole calendar days, whatever the month, the year or the clock does between.
class TestDueStatus : public QObject {
    Q_OBJECT

private slots:
    void wordsAndTone_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("due");
        QTest::addColumn<QString>("words");
        QTest::addColumn<DueStatus::Tone>("tone");
        using T = DueStatus::Tone;
        // Zero and one day left are Near, two or more are Later, and anything below zero is
        // Overdue.
        QTest::newRow("today") << QDate(2026, 5, 10) << QDate(2026, 5, 10) << "Due today" << T::Near;
        QTest::newRow("tomorrow across a month end")
            << QDate(2026, 4, 30) << QDate(2026, 5, 1) << "Due tomorrow" << T::Near;
        QTest::newRow("in days across a year end")
            << QDate(2026, 12, 30) << QDate(2027, 1, 2) << "Due in 3 days" << T::Later;
        // 2028 has a 29 February, so the days are 28, 29 and 1: three. The same dates in 2027 give
        // two.
        QTest::newRow("leap day counted") << QDate(2028, 2, 27) << QDate(2028, 3, 1) << "Due in 3 days" << T::Later;
        QTest::newRow("no leap day in 2027") << QDate(2027, 2, 27) << QDate(2027, 3, 1) << "Due in 2 days" << T::Later;
        // One day takes the singular "day".
        QTest::newRow("overdue by one") << QDate(2026, 3, 1) << QDate(2026, 2, 28) << "Overdue by 1 day" << T::Overdue;
        QTest::newRow("overdue across a leap day")
            << QDate(2028, 3, 1) << QDate(2028, 2, 28) << "Overdue by 2 days" << T::Overdue;
        // The spring and autumn clock changes in Europe and North America: still whole days.
        QTest::newRow("over the spring clock change")
            << QDate(2026, 3, 28) << QDate(2026, 3, 30) << "Due in 2 days" << T::Later;
        QTest::newRow("over the autumn clock change")
            << QDate(2026, 11, 2) << QDate(2026, 10, 31) << "Overdue by 2 days" << T::Overdue;
        // Long spans stay in days and are not turned into months or years.
        QTest::newRow("far ahead") << QDate(2026, 1, 1) << QDate(2027, 1, 1) << "Due in 365 days" << T::Later;
    }

    void wordsAndTone()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, due);
        QFETCH(QString, words);
        QFETCH(DueStatus::Tone, tone);
        // The due date comes first, then today; swapped, the two would turn overdue into upcoming.
        const DueStatus status = DueStatus::of(due, today);
        QCOMPARE(status.words, words);
        QCOMPARE(status.tone, tone);
        // The count is signed: two days overdue is -2, although the words say 2.
        QCOMPARE(status.daysLeft, static_cast<int>(today.daysTo(due)));
    }
};

QTEST_GUILESS_MAIN(TestDueStatus)
#include "tst_due_status.moc"

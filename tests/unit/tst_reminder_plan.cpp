/*
 * Hands small bill lists to ReminderPlan::plan and BillsDue and compares the keys, texts and order
 * that come back. The day, the days ahead and the record of earlier reminders are all passed in,
 * so the results depend on neither the clock nor saved state. Due dates stay text all the way in,
 * which lets the rows cover what is not a date. Reminders and pending bills follow different rules
 * for old dates, so the two are tested apart.
 */
#include "models/bills_due.h"
#include "reminders/reminder_plan.h"

#include <QSet>
#include <QtTest>

// Which reminders a bill profile calls for on a day, what they say, and which bills want paying soon.
class TestReminderPlan : public QObject {
    Q_OBJECT

    static BillerRecord biller(qint64 id, const QString &name, const QString &due, const QString &account = {})
    {
        // The due date is stored as given, without a check, so that rows can pass text that is no
        // date.
        BillerRecord b;
        b.biller_id = id;
        b.biller_name = name;
        b.next_due = due;
        b.billing_account_number = account;
        return b;
    }

    static const QDate &today()
    {
        // A fixed day keeps the expected day counts and titles true whenever the tests run.
        static const QDate day(2026, 12, 16);
        return day;
    }

private slots:
    void oneReminderPerBillAndDay_data()
    {
        QTest::addColumn<QString>("due");
        QTest::addColumn<int>("daysAhead");
        QTest::addColumn<QStringList>("raisedBefore"); // kinds already raised for this due date
        QTest::addColumn<QString>("key");              // "" when no reminder is due
        QTest::addColumn<QString>("title");

        const QStringList none;
        // The window includes its last day: with 3 days ahead, December 19 is still in, and
        // December 20, four days off, is out.
        QTest::newRow("last day of the window") << "2026-12-19" << 3 << none << "17/ahead"
                                                << "City Water is due in 3 days";
        QTest::newRow("a day past the window") << "2026-12-20" << 3 << none << ""
                                               << "";
        QTest::newRow("tomorrow") << "2026-12-17" << 3 << none << "17/ahead"
                                  << "City Water is due tomorrow";
        QTest::newRow("ahead raised already") << "2026-12-17" << 3 << QStringList{"ahead"} << ""
                                              << "";
        // On the due day only the due reminder comes, even if the ahead one was never raised;
        // missed kinds are not made up for.
        QTest::newRow("due today, only the due one") << "2026-12-16" << 3 << none << "17/due"
                                                     << "City Water is due today";
        QTest::newRow("due today after the ahead one") << "2026-12-16" << 3 << QStringList{"ahead"} << "17/due"
                                                       << "City Water is due today";
        QTest::newRow("due one raised already") << "2026-12-16" << 3 << QStringList{"ahead", "due"} << ""
                                                << "";
        QTest::newRow("first seen overdue") << "2026-12-13" << 3 << none << "17/overdue"
                                            << "City Water is overdue by 3 days";
        QTest::newRow("overdue by one day") << "2026-12-15" << 3 << QStringList{"ahead", "due"} << "17/overdue"
                                            << "City Water is overdue by 1 day";
        QTest::newRow("overdue raised already") << "2026-12-15" << 3 << QStringList{"overdue"} << ""
                                                << "";
        // November 16 is 30 days before today and still counts; November 15 is 31 days back and is
        // taken as stale.
        QTest::newRow("overdue for the longest") << "2026-11-16" << 3 << none << "17/overdue"
                                                 << "City Water is overdue by 30 days";
        QTest::newRow("a stale date") << "2026-11-15" << 3 << none << ""
                                      << "";
        // A window of 0 turns off the ahead reminder only; the one on the due day stays.
        QTest::newRow("no days ahead: not tomorrow") << "2026-12-17" << 0 << none << ""
                                                     << "";
        QTest::newRow("no days ahead: still today") << "2026-12-16" << 0 << none << "17/due"
                                                    << "City Water is due today";
        QTest::newRow("the longest window") << "2026-12-30" << 14 << none << "17/ahead"
                                            << "City Water is due in 14 days";
        QTest::newRow("Not Set") << "Not Set" << 3 << none << ""
                                 << "";
        QTest::newRow("empty") << "" << 3 << none << ""
                               << "";
        QTest::newRow("no such day") << "2026-02-30" << 3 << none << ""
                                     << "";
        QTest::newRow("another format") << "17/12/2026" << 3 << none << ""
                                        << "";
        // Here the day has a single digit, which is not accepted: the date needs two digits in
        // each place.
        QTest::newRow("one-digit month") << "2026-12-7" << 3 << none << ""
                                         << "";
        // The date is taken from the front and the time after it is ignored.
        QTest::newRow("with a time of day") << "2026-12-17T00:00:00" << 3 << none << "17/ahead"
                                            << "City Water is due tomorrow";
    }

    void oneReminderPerBillAndDay()
    {
        QFETCH(QString, due);
        QFETCH(int, daysAhead);
        QFETCH(QStringList, raisedBefore);
        QFETCH(QString, key);
        QFETCH(QString, title);

        const BillerRecord water = biller(17, "City Water", due);
        // Plays the record of reminders already raised. The part of the key after the slash is the
        // kind, so "17/ahead" is looked up as "ahead", and only for the due date of this row.
        const auto raised = [&](const QString &asked, const QDate &dueDate) {
            return dueDate.toString(Qt::ISODate) == due && raisedBefore.contains(asked.section('/', 1));
        };
        const QList<BillReminder> plan = ReminderPlan::plan({water}, today(), daysAhead, raised);
        // An empty expected key means no reminder at all, so there is nothing more to compare.
        if (key.isEmpty()) {
            QCOMPARE(plan.size(), 0);
            return;
        }
        QCOMPARE(plan.size(), 1);
        QCOMPARE(plan[0].key, key);
        QCOMPARE(plan[0].title, title);
        QCOMPARE(plan[0].dueDate, QDate::fromString(due, Qt::ISODate));
        QCOMPARE(plan[0].biller, water);
    }

    void aReminderOfAnEarlierDueDateDoesNotHideANewOne()
    {
        // The key "17/ahead" holds no date and is the same each month. The planner therefore has
        // to ask with the due date as well; otherwise November's reminder would silence
        // December's.
        const auto raised = [](const QString &key, const QDate &due) {
            return key == "17/ahead" && due == QDate(2026, 11, 17);
        };
        const auto plan = ReminderPlan::plan({biller(17, "City Water", "2026-12-17")}, today(), 3, raised);
        QCOMPARE(plan.size(), 1);
        QCOMPARE(plan[0].key, QString("17/ahead"));
    }

    void eachBillIsPlannedOnItsOwn()
    {
        const QList<BillerRecord> billers{biller(1, "One", "2026-12-16"), biller(2, "Two", "Not Set"),
                                          biller(3, "Three", "2026-12-10"), biller(4, "Four", "2026-12-18"),
                                          biller(5, "Five", "2026-12-16")};
        // The empty callback stands for nothing raised yet. Bill 2 has no date and drops out
        // without disturbing the rest, and the plan keeps the order of the list instead of sorting
        // by urgency.
        const auto plan = ReminderPlan::plan(billers, today(), 3, {});
        QStringList keys;
        for (const BillReminder &r : plan)
            keys << r.key;
        QCOMPARE(keys, QStringList({"1/due", "3/overdue", "4/ahead", "5/due"}));
    }

    void bodySaysTheDateAndAtMostTheAccountsEnding_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("body");
        const QString date = "Due on Dec 18, 2026";
        QTest::newRow("long number") << "4000123412341234" << date + ", account ending 1234";
        QTest::newRow("letters and separators") << "WTR-0045 1234" << date + ", account ending 1234";
        // Eight characters are the least for which an ending is shown; with seven, the last four
        // would give away more than half of the number.
        QTest::newRow("eight characters") << "AB123456" << date + ", account ending 3456";
        QTest::newRow("seven characters") << "AB12345" << date;
        // Separators do not count: the text has eight characters but only six without its hyphens,
        // so it is too short.
        QTest::newRow("short with separators") << "12-34-56" << date;
        QTest::newRow("none") << "" << date;
        // One character outside plain letters, digits and separators rules out the ending
        // altogether, even though enough digits come before it.
        QTest::newRow("markup") << "12345678<b>9</b>" << date;
        QTest::newRow("not plain letters") << "12345678\u00e9123" << date;
    }

    void bodySaysTheDateAndAtMostTheAccountsEnding()
    {
        QFETCH(QString, account);
        QFETCH(QString, body);
        const auto plan = ReminderPlan::plan({biller(9, "Gas", "2026-12-18", account)}, today(), 3, {});
        QCOMPARE(plan.size(), 1);
        QCOMPARE(plan[0].body, body);
        // Only spaces and hyphens are removed, so any letters stay in. This catches a title that
        // carries the number without its separators.
        const QString digits = QString(account).remove(QRegularExpression("[\\s-]"));
        // Every string contains the empty string, so the checks below would fail for a bill
        // without an account.
        if (!account.isEmpty()) {
            QVERIFY(!plan[0].body.contains(account));
            QVERIFY(!plan[0].title.contains(digits));
        }
    }

    void titleKeepsTheNameReadable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "Volt Power"
                               << "Volt Power is due today";
        // Space at the ends is dropped and each run inside, line breaks included, becomes one
        // space.
        QTest::newRow("spaces and new lines") << "  Volt\n Power "
                                              << "Volt Power is due today";
        QTest::newRow("no name") << ""
                                 << "A bill is due today";
        // The title comes back unescaped, so it has to be shown as plain text.
        QTest::newRow("markup stays text") << "<b>Volt</b> & Co"
                                           << "<b>Volt</b> & Co is due today";
        // The name part is held to 80 characters: 79 of the name and the ellipsis.
        QTest::newRow("long") << QString(100, 'x') << QString(79, 'x') + QChar(0x2026) + " is due today";
    }

    void titleKeepsTheNameReadable()
    {
        QFETCH(QString, name);
        QFETCH(QString, title);
        const auto plan = ReminderPlan::plan({biller(9, name, "2026-12-16")}, today(), 3, {});
        // value(0) gives a default reminder for an empty plan, so a missing reminder fails the
        // comparison instead of reading past the end.
        QCOMPARE(plan.value(0).title, title);
    }

    // The overview's Pending Bills and the tray go by this rule: overdue however long, or due
    // within a week; the tray counts the overdue ones apart.
    void pendingBillsAreTheNextWeekAndWhatIsOverdue()
    {
        // December 23 is seven days off and counts; December 24 does not. The bill from 2025 stays
        // in, although the planner would treat so old a date as stale, and month 13 is no date.
        const QList<BillerRecord> billers{
            biller(1, "Week out", "2026-12-23"),     biller(2, "Too far", "2026-12-24"),
            biller(3, "Long overdue", "2025-01-01"), biller(4, "Not Set", "Not Set"),
            biller(5, "Today", "2026-12-16"),        biller(6, "Bad", "2026-13-01"),
            biller(7, "Also today", "2026-12-16"),   biller(8, "Yesterday", "2026-12-15")};
        QStringList names;
        for (const BillerRecord &b : BillsDue::pending(billers, today()))
            names << b.biller_name;
        // Sorted by due date, and bills of the same day keep their order in the list, so 5 comes
        // before 7.
        QCOMPARE(names, QStringList({"Long overdue", "Yesterday", "Today", "Also today", "Week out"}));
        // Two are overdue (Long overdue, Yesterday) and three are still to come (Today, Also
        // today, Week out).
        QCOMPARE(BillsDue::count(billers, today()), (BillsDue::Count{2, 3}));
        QCOMPARE(BillsDue::count({}, today()), BillsDue::Count{});
    }
};

QTEST_GUILESS_MAIN(TestReminderPlan)
#include "tst_reminder_plan.moc"

/*
 * Checks how due dates given as text become calendar days, and how those days are looked up,
 * listed and shared between the calendar, bill profile, editor, reminders and export. Fixtures go
 * through the real JSON reader into DueDay entries, which buildEventTable turns into a table that
 * the lookups query by day. The process runs in New York time, set before the tests start, so that
 * a slip between local and UTC dates changes a result. The later tests pin down the ISO 8601
 * reader itself and then check that its users agree on the day.
 */
#include "billers/edit_biller.h"
#include "calendar/calendar_utils.h"
#include "core/iso_date.h"
#include "models/billers.h"
#include "models/due_bills.h"
#include "models/due_dates.h"
#include "reminders/reminder_plan.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <ctime>

namespace {

// Local time is New York's here, so that daylight-saving changes fall on known days
// (2023: clocks forward on 12 March, back on 5 November).
const bool kNewYorkTime = [] {
    // This runs as a static initialiser, ahead of the tests. TZ has to be set before tzset, which
    // makes the C library read the variable again; local times built earlier could use the
    // machine's own zone.
    qputenv("TZ", "America/New_York");
    tzset();
    return true;
}();

// The same arguments give the same wall clock in utc and local but different instants, which is
// what the tests on mixed representations rely on.
QDateTime utc(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), Qt::UTC);
}
QDateTime local(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), Qt::LocalTime);
}

// Wraps one due date and its bill names in a JSON array and reads it back as the calendar would.
// The date stays text, so a test can pass one that names no day. A read failure ends the run
// through qFatal, because the QCOMPARE family returns without a value and cannot be used in a
// function that returns a DueDay.
DueDay entry(const QString &date, const QStringList &names)
{
    QJsonArray bills;
    for (const QString &name : names)
        bills.append(QJsonObject{{"name", name}});
    const QJsonArray answer{QJsonObject{{"due_date", date}, {"bill_name", bills}}};
    const auto read = readCalendarEntries(QJsonDocument(answer).toJson());
    if (read.isFailed())
        qFatal("fixture does not read: %s", qPrintable(read.error()));
    return read.value().constFirst();
}

// Keeps the order of the events, so comparing titles also checks their order.
QStringList titles(const QList<Event> &events)
{
    QStringList out;
    for (const Event &event : events)
        out << event.toString();
    return out;
}

} // namespace

class tst_calendar_utils : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls initTestCase before the other tests. It refers to the constant whose
    // initialiser sets the zone.
    void initTestCase() { QVERIFY(kNewYorkTime); }

    void hashCodes_data()
    {
        QTest::addColumn<QDateTime>("day");
        QTest::addColumn<int>("hash");
        // The hash is day * 1000000 + month * 10000 + year: 30000000 + 40000 + 2023 = 30042023. A
        // day below ten just gives a shorter number, as in the next row.
        QTest::newRow("30 April 2023") << utc(2023, 4, 30) << 30042023;
        QTest::newRow("1 January 2024") << utc(2024, 1, 1) << 1012024;
        QTest::newRow("time of day is ignored") << utc(2024, 1, 1, 23, 59) << 1012024;
        // 22:00 in New York on 31 December is already 1 January in UTC, yet the hash must keep the
        // 31st.
        QTest::newRow("local date read as local") << local(2023, 12, 31, 22) << 31122023;
    }
    void hashCodes()
    {
        QFETCH(QDateTime, day);
        QFETCH(int, hash);
        QCOMPARE(dayHash(day), hash);
    }

    void sameDay_data()
    {
        QTest::addColumn<QDateTime>("a");
        QTest::addColumn<QDateTime>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("UTC midnight and local morning") << utc(2023, 4, 30) << local(2023, 4, 30, 10) << true;
        // 22:00 in New York is already 1 May in UTC; each date is read in its own representation.
        QTest::newRow("local evening, its own day") << local(2023, 4, 30, 22) << utc(2023, 4, 30) << true;
        QTest::newRow("local evening, not the UTC day") << local(2023, 4, 30, 22) << utc(2023, 5, 1) << false;
        QTest::newRow("next day") << utc(2023, 4, 30) << utc(2023, 5, 1) << false;
        QTest::newRow("same day and month, other year") << utc(2023, 4, 30) << utc(2024, 4, 30) << false;
        QTest::newRow("absent and a day") << QDateTime() << utc(2023, 4, 30) << false;
        // Two absent dates are not the same day, so a missing selection cannot match a missing
        // date.
        QTest::newRow("absent and absent") << QDateTime() << QDateTime() << false;
    }
    void sameDay()
    {
        QFETCH(QDateTime, a);
        QFETCH(QDateTime, b);
        QFETCH(bool, same);
        QCOMPARE(isSameDay(a, b), same);
        // The answer must not depend on the order of the arguments, so each row is checked both
        // ways.
        QCOMPARE(isSameDay(b, a), same);
    }

    void eventTable()
    {
        const EventTable table = buildEventTable({
            entry("2023-04-30", {"Old Name"}),
            entry("2023-04-28", {"Water Works", "City Power"}),
            entry("2023-04-30T10:00:00", {"Gas Co"}), // same day with a time of day: the later one wins
            entry("not a date", {"Lost"}),
            entry("2023-05-01", {}),
        });
        // The three keys are 28 April, 30 April and 1 May. Both entries for the 30th share one
        // key, the unreadable date gets none, and a day with no bills still keeps its own.
        QCOMPARE(table.size(), 3);
        QCOMPARE(titles(eventsForDay(table, utc(2023, 4, 28))), QStringList({"Water Works", "City Power"}));
        // The later entry replaces the earlier one for that day; the names are not merged.
        QCOMPARE(titles(eventsForDay(table, utc(2023, 4, 30))), QStringList({"Gas Co"}));
        // 23:30 in New York is 03:30 on 1 May in UTC, but the lookup goes by the date as written
        // in the argument.
        QCOMPARE(titles(eventsForDay(table, local(2023, 4, 30, 23, 30))), QStringList({"Gas Co"}));
        QCOMPARE(eventsForDay(table, utc(2023, 5, 1)), QList<Event>());
        QCOMPARE(eventsForDay(table, utc(2023, 4, 29)), QList<Event>());
        QCOMPARE(eventsForDay(table, QDateTime()), QList<Event>());
        QCOMPARE(eventsForDay(EventTable(), utc(2023, 4, 28)), QList<Event>());
    }

    void dueDateWithAZoneFallsOnItsUtcDay()
    {
        // 23:00 at UTC-5 is 04:00 the next day in UTC.
        const EventTable table = buildEventTable({entry("2023-04-30T23:00:00-05:00", {"Late"})});
        // An offset in the text moves the bill to the UTC day, unlike a local QDateTime, which is
        // looked up by its own date.
        QCOMPARE(titles(eventsForDay(table, utc(2023, 5, 1))), QStringList({"Late"}));
        QCOMPARE(eventsForDay(table, utc(2023, 4, 30)), QList<Event>());
    }

    void daysInRange_data()
    {
        QTest::addColumn<QDateTime>("first");
        QTest::addColumn<QDateTime>("last");
        QTest::addColumn<QList<QDate>>("days");
        QTest::newRow("April into May") << utc(2023, 4, 30) << utc(2023, 5, 2)
                                        << QList<QDate>{{2023, 4, 30}, {2023, 5, 1}, {2023, 5, 2}};
        QTest::newRow("across the year") << utc(2023, 12, 31) << utc(2024, 1, 1)
                                         << QList<QDate>{{2023, 12, 31}, {2024, 1, 1}};
        QTest::newRow("leap day") << utc(2024, 2, 28) << utc(2024, 3, 1)
                                  << QList<QDate>{{2024, 2, 28}, {2024, 2, 29}, {2024, 3, 1}};
        QTest::newRow("one day") << utc(2023, 4, 30) << utc(2023, 4, 30) << QList<QDate>{{2023, 4, 30}};
        // Only two hours lie between these times, but they touch two dates. Counting elapsed time
        // instead of dates would lose the second.
        QTest::newRow("later time of day on the first")
            << utc(2023, 4, 30, 23) << utc(2023, 5, 1, 1) << QList<QDate>{{2023, 4, 30}, {2023, 5, 1}};
        // A range that ends before it starts, or has no end, gives an empty list; the ends are not
        // swapped.
        QTest::newRow("backwards") << utc(2023, 5, 2) << utc(2023, 4, 30) << QList<QDate>{};
        QTest::newRow("no end") << utc(2023, 5, 2) << QDateTime() << QList<QDate>{};
    }
    void daysInRange()
    {
        QFETCH(QDateTime, first);
        QFETCH(QDateTime, last);
        QFETCH(QList<QDate>, days);
        // The leading :: is needed because this slot has the same name as the free function and
        // hides it inside the class.
        const QList<QDateTime> got = ::daysInRange(first, last);
        QList<QDate> dates;
        for (const QDateTime &day : got) {
            // The days come back as midnight in UTC whatever the time of day of the ends.
            QCOMPARE(day.timeSpec(), Qt::UTC);
            QCOMPARE(day.time(), QTime(0, 0));
            dates << day.date();
        }
        QCOMPARE(dates, days);
    }

    void daysInRangeAcrossDaylightSaving()
    {
        // March 2023 in New York has a 23-hour day; the month still has 31 days.
        const QList<QDateTime> spring = ::daysInRange(local(2023, 3, 1), local(2023, 3, 31));
        QCOMPARE(spring.size(), 31);
        QCOMPARE(spring.last(), utc(2023, 3, 31));
        // The day the clocks go back has 25 hours, so these ends are 49 hours apart, and still
        // exactly three days are listed.
        const QList<QDateTime> autumn = ::daysInRange(local(2023, 11, 4), local(2023, 11, 6));
        QCOMPARE(autumn.size(), 3);
        QCOMPARE(autumn.last(), utc(2023, 11, 6));
    }

    void rangeListsDaysInOrder()
    {
        // The entries are given out of order, with one just outside each end. The result must
        // follow the dates, keep the order of names within a day and include both ends.
        const EventTable table = buildEventTable({
            entry("2023-05-02", {"Fifth"}),
            entry("2023-04-28", {"First"}),
            entry("2023-04-30", {"Third", "Fourth"}),
            entry("2023-04-27", {"Before"}),
            entry("2023-05-03", {"After"}),
            entry("2023-04-29", {"Second"}),
        });
        QCOMPARE(titles(eventsForRange(table, utc(2023, 4, 28), utc(2023, 5, 2))),
                 QStringList({"First", "Second", "Third", "Fourth", "Fifth"}));
    }

    void opensOnTheNearestBound_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("focused");
        // A moment within the bounds comes back unchanged, time of day included; outside them the
        // result is UTC midnight of the nearer bound.
        QTest::newRow("inside") << local(2026, 12, 15, 9) << local(2026, 12, 15, 9);
        QTest::newRow("first day") << local(2021, 10, 16, 8) << local(2021, 10, 16, 8);
        QTest::newRow("before") << local(2020, 1, 1) << utc(2021, 10, 16);
        QTest::newRow("after") << local(2031, 6, 1) << utc(2030, 3, 14);
    }
    void opensOnTheNearestBound()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, focused);
        QCOMPARE(initialFocusedDay(now), focused);
    }

    // The one reader of ISO 8601 dates and date-times: the calendar day named, in UTC when a zone
    // is written.
    void isoDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("read");
        QTest::newRow("date") << "2023-04-30" << QDate(2023, 4, 30);
        QTest::newRow("blanks around") << " 2023-04-30 " << QDate(2023, 4, 30);
        QTest::newRow("time of day") << "2023-04-30T10:00:00" << QDate(2023, 4, 30);
        QTest::newRow("space and fraction") << "2023-04-30 10:00:00.25" << QDate(2023, 4, 30);
        // Rounded to milliseconds, 59.9999 seconds would become a full minute and carry the time
        // into 1 May.
        QTest::newRow("a fraction does not round into the next day")
            << "2023-04-30T23:59:59.9999" << QDate(2023, 4, 30);
        QTest::newRow("minutes only") << "2023-04-30T10:05" << QDate(2023, 4, 30);
        QTest::newRow("hour only, in UTC") << "2023-04-30T10Z" << QDate(2023, 4, 30);
        // 24:00 is midnight at the end of the day, so it names the next date. Among the unreadable
        // texts below, 24:00:01 shows that nothing past that moment is accepted.
        QTest::newRow("the end of the day") << "2023-04-30T24:00" << QDate(2023, 5, 1);
        QTest::newRow("the end of the day, in zeros") << "2023-04-30T24:00:00.000" << QDate(2023, 5, 1);
        QTest::newRow("UTC") << "2023-04-30T10:00:00Z" << QDate(2023, 4, 30);
        QTest::newRow("offset") << "2023-04-30T23:00:00-05:00" << QDate(2023, 5, 1);
        QTest::newRow("blank before the offset") << "2023-04-30 20:00:00 -05:00" << QDate(2023, 5, 1);
        // 01:30 at two hours ahead of UTC is 23:30 on the day before.
        QTest::newRow("compact offset") << "2023-04-30T01:30+0200" << QDate(2023, 4, 29);
        // New York clocks jump from 02:00 to 03:00 that night, so this local time does not exist.
        // With no zone written, the date must be read without asking the local clock.
        QTest::newRow("skipped by the clock") << "2023-03-12T02:30:00" << QDate(2023, 3, 12);
        for (const char *bad : {"", "soon", "2023-02-30", "2023-4-30", "30/04/2023", "2023/04/30", "2023-04-30T25:00",
                                "2023-04-30T24:00:01", "2023-04-30T10:00:00+24:00", "2023-04-30T10:00:00+5",
                                "2023-04-30T10:00:00+05:", "2023-04-30T10:00:00.", "2023-04-30x", "-023-04-30",
                                "2023-0a-30", "2023-04-3 "})
            QTest::newRow(qPrintable(QStringLiteral("unreadable '%1'").arg(bad))) << QString(bad) << QDate();
    }
    void isoDates()
    {
        QFETCH(QString, text);
        QFETCH(QDate, read);
        // An unreadable text gives an empty optional, which becomes the null date of the row.
        QCOMPARE(isoDay(text).value_or(QDate()), read);
    }

    // The day a payment was made: the day written, or in UTC when an offset or "Z" is written.
    void isoDays_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("day"); // empty: not a date
        for (const char *text : {"2026-05-07", " 2026-05-07", "2026-05-07T12:00:00"})
            QTest::newRow(text) << QString(text) << "2026-05-07";
        // Each text breaks one rule: the day must exist in its month and year, fields have fixed
        // widths and plain digits, year 0000 is refused, and so are second 60 and an offset of 60
        // minutes.
        for (const char *text :
             {"2026-02-30", "2026-5-07", "abcd-05-07", "+026-05-07", "0000-05-07", "2026/05/07", "2023-02-29",
              "2026-06-30T23:59:60Z", "2026-06-07T1a:00:00Z", "2026-06-07T10:00:00+02:60"})
            QTest::newRow(text) << QString(text) << "";
        // An offset is subtracted to reach UTC: 23:30 at -01:00 is 00:30 the next day, while
        // 22:59:59 at -01:00 is 23:59:59 and stays. The rows also cross month and year ends, and
        // cover lower-case letters and an offset of hours alone.
        const std::pair<const char *, const char *> shifted[] = {
            {"2024-02-29", "2024-02-29"},
            {"2026-05-31T23:30:00-01:00", "2026-06-01"},
            {"2026-06-01T00:30:00+01:00", "2026-05-31"},
            {"2026-06-01 00:30:00+01:00", "2026-05-31"},
            {"2026-06-01T00:30:00+14:00", "2026-05-31"},
            {"2026-06-30T23:00:00.500-02:00", "2026-07-01"},
            {"2026-06-30T22:59:59-01:00", "2026-06-30"},
            {"2026-06-01T00:00:00-00:30", "2026-06-01"},
            {"2026-12-31T23:59:59-12:00", "2027-01-01"},
            {"2026-01-01T00:00:00+12:00", "2025-12-31"},
            {"2026-06-01T24:00:00Z", "2026-06-02"},
            {"2026-06-30T23:00:00Z", "2026-06-30"},
            {"2026-06-30t23:00:00z", "2026-06-30"},
            {"2026-06-07T10:00:00+0200", "2026-06-07"},
            {"2026-06-07T01:00:00+02", "2026-06-06"},
        };
        for (const auto &[text, day] : shifted)
            QTest::newRow(text) << QString(text) << QString(day);
        // Unicode classes these characters as digits too, so a general digit test would let them
        // through; only ASCII digits may count.
        QTest::newRow("full-width digits") << QStringLiteral("\uff12\uff10\uff12\uff16-05-07") << "";
    }
    void isoDays()
    {
        QFETCH(QString, text);
        QFETCH(QString, day);
        const std::optional<QDate> read = isoDay(text);
        QCOMPARE(read ? read->toString(Qt::ISODate) : QString(), day);
    }

    // A due date text means the same day to everything that reads one: the bill profile (and its
    // status), the editor's picker, the calendar, the reminders and the calendar file; or no day to
    // all of them ("Not Set" and anything that is not a date).
    void everyUserReadsADueDateAlike_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("day"); // null: no day
        const QDate fifth(2026, 1, 5);
        QTest::newRow("a date") << "2026-01-05" << fifth;
        QTest::newRow("blanks around") << " 2026-01-05 " << fifth;
        QTest::newRow("a line break after") << "2026-01-05\n" << fifth;
        QTest::newRow("a time of day") << "2026-01-05T10:00:00" << fifth;
        QTest::newRow("an offset into the next UTC day") << "2026-01-05T23:00:00-05:00" << QDate(2026, 1, 6);
        QTest::newRow("the end of the day") << "2026-01-05T24:00" << QDate(2026, 1, 6);
        // A zone without a time, a date without dashes and one without zero padding are refused
        // along with plain words.
        for (const char *none : {"Not Set", "", "not set", "2026-1-5", "2026-01-05x", "2026-01-05T25:00", "2026-01-05Z",
                                 "2026-02-30", "05/01/2026", "20260105"})
            QTest::newRow(qPrintable(QStringLiteral("no day in '%1'").arg(none))) << QString(none) << QDate();
    }
    void everyUserReadsADueDateAlike()
    {
        QFETCH(QString, text);
        QFETCH(QDate, day);
        // Both sides are compared as text, with "none" for an invalid date, so a failure shows
        // which day was read.
        const auto shown = [](QDate read) { return read.isValid() ? read.toString(Qt::ISODate) : QString("none"); };
        const QString expected = shown(day);
        BillerRecord biller;
        biller.biller_id = 17;
        biller.biller_name = "City Water";
        biller.next_due = text;

        QCOMPARE(shown(biller.dueDate().value_or(QDate())), expected);

        // No row names this date, so getting it back can only mean that the picker found no day.
        const QDate pickerToday(2026, 3, 1); // the picker opens here when there is no day
        const QDate picked = EditBiller::initialPickerDate(text, pickerToday);
        QCOMPARE(shown(picked == pickerToday ? QDate() : picked), expected);

        const EventTable table = buildEventTable({entry(text, {"City Water"})});
        QDate onCalendar;
        // A text without a day leaves the table empty, and begin() must not be read then.
        // Otherwise the event's own due date and the key it is stored under have to agree.
        if (!table.isEmpty()) {
            onCalendar = table.begin().value().constFirst().due();
            QCOMPARE(table.begin().key().date, utcMidnight(onCalendar));
        }
        QCOMPARE(shown(onCalendar), expected);

        // The plan is made as of 5 January 2026. The days in the rows are the 5th and the 6th, so
        // none of them is already past.
        const QList<BillReminder> reminders = ReminderPlan::plan({biller}, QDate(2026, 1, 5), 14, {});
        QCOMPARE(shown(reminders.isEmpty() ? QDate() : reminders.constFirst().dueDate), expected);

        const QList<DueBill> exported = billsWithDueDates({biller});
        QCOMPARE(shown(exported.isEmpty() ? QDate() : exported.constFirst().next_due), expected);

        // What the editor sends and the stores keep is read back as the same day.
        if (day.isValid())
            QCOMPARE(isoDay(isoDayText(day)), day);
    }

    void dayIsWrittenAsTheServiceKeepsIt()
    {
        QCOMPARE(isoDayText(QDate(2025, 3, 5)), QString("2025-03-05"));
        // The year is padded to four digits, since the reader refuses shorter fields.
        QCOMPARE(isoDayText(QDate(987, 12, 31)), QString("0987-12-31"));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include has to follow
// the class, because a Q_OBJECT class defined in a .cpp gets its generated code from there.
QTEST_GUILESS_MAIN(tst_calendar_utils)
#include "tst_calendar_utils.moc"

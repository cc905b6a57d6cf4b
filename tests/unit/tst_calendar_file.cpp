/*
 * Writes due dates out as calendar files and reads them back with libical, so the result is judged
 * by an independent parser and not by the writer's own idea of the format. Tests build entries,
 * pass them with a reminder lead time and a fixed stamp to the writer, parse the bytes, and then
 * inspect events, rules and alarms. Some checks look at the raw bytes as well, because line
 * endings, folding and the exact spelling of a trigger are lost once the text is parsed. The last
 * test covers saving to disk.
 */
#include "platform/calendar_file.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <libical/ical.h>
#include <memory>

namespace {

// Freeing the calendar frees the events and alarms inside it, so the plain pointers used in the
// tests are borrowed and last only as long as their calendar.
struct ComponentFree {
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// The file as a calendar program reads it: libical's own parser.
Component parse(const QByteArray &bytes)
{
    // The result may be null, which is why the tests check the calendar or its event before going
    // on.
    return Component(icalparser_parse_string(bytes.constData()));
}

// Collects the events first because libical keeps the position of this walk inside the calendar
// itself; a second walk over the same calendar during the loop would disturb it.
QList<icalcomponent *> events(icalcomponent *calendar)
{
    QList<icalcomponent *> found;
    for (icalcomponent *c = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
        found.append(c);
    return found;
}

QString text(const char *value)
{
    // Copies the characters, so the result stays valid after libical reuses or frees its own
    // buffer.
    return QString::fromUtf8(value);
}

// The value of the component's first property of that kind ("" when it has none).
QString propertyText(icalcomponent *component, icalproperty_kind kind)
{
    icalproperty *property = icalcomponent_get_first_property(component, kind);
    return property ? text(icalproperty_get_value_as_string(property)) : QString();
}

// Keeps the calendar day only; time of day and zone are dropped.
QDate dateOf(icaltimetype t)
{
    return QDate(t.year, t.month, t.day);
}

QString ruleText(icalcomponent *event)
{
    icalproperty *rrule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
    // An event that does not repeat gives an empty text, matching the empty rule in the table's
    // rows for unknown frequencies.
    if (!rrule)
        return {};
    icalrecurrencetype recurrence = icalproperty_get_rrule(rrule);
    // The "_r" form hands its buffer to the caller, so it is freed below, after the text has been
    // copied.
    char *rule = icalrecurrencetype_as_string_r(&recurrence);
    const QString result = text(rule);
    icalmemory_free_buffer(rule);
    return result;
}

// The first `count` days the event falls on, by libical's reading of its rule.
QList<QDate> occurrences(icalcomponent *event, int count)
{
    icalproperty *rrule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
    // Without a rule there is just the start day, whatever count was asked for.
    if (!rrule)
        return {dateOf(icalcomponent_get_dtstart(event))};
    QList<QDate> days;
    icalrecur_iterator *it = icalrecur_iterator_new(icalproperty_get_rrule(rrule), icalcomponent_get_dtstart(event));
    // The rules in the table have no end date, so the count is what stops the loop; the null time
    // covers a rule that runs out earlier.
    for (icaltimetype next = icalrecur_iterator_next(it); !icaltime_is_null_time(next) && days.size() < count;
         next = icalrecur_iterator_next(it))
        days.append(dateOf(next));
    icalrecur_iterator_free(it);
    return days;
}

// Null for no event as well as for several, so a single check covers both. The event belongs to
// the calendar passed in, which must therefore be a variable that outlives its use.
icalcomponent *onlyEvent(const Component &calendar)
{
    const auto found = events(calendar.get());
    return found.size() == 1 ? found.first() : nullptr;
}

// A fixed moment keeps the output independent of the clock, and its non-zero seconds show whether
// the stamp is written in full.
const QDateTime kStamp(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC);

CalendarFile::Written writeOne(const CalendarDueDate &due, int daysAhead = 3)
{
    return CalendarFile::write({due}, daysAhead, kStamp);
}

} // namespace

// Lets a test table hold a list of days as a column; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(QList<QDate>)

class tst_calendar_file : public QObject {
    Q_OBJECT
private slots:
    void writesACalendarOfAllDayEvents()
    {
        // One repeating and one single event, each due on the last day of a month, so their end
        // dates must roll over.
        const auto written = CalendarFile::write(
            {{7, "City Water", QDate(2024, 3, 31), "Monthly"}, {9, "Volt Power", QDate(2024, 12, 31), ""}}, 3, kStamp);
        QCOMPARE(written.events, 2);
        QVERIFY(written.bytes.startsWith("BEGIN:VCALENDAR\r\n"));
        QVERIFY(written.bytes.endsWith("END:VCALENDAR\r\n"));

        const Component calendar = parse(written.bytes);
        QVERIFY(calendar);
        QCOMPARE(icalcomponent_isa(calendar.get()), ICAL_VCALENDAR_COMPONENT);
        // libical can return a calendar and still have noted lines it could not understand, so a
        // non-null result is not enough.
        QCOMPARE(icalcomponent_count_errors(calendar.get()), 0);
        QCOMPARE(propertyText(calendar.get(), ICAL_VERSION_PROPERTY), QString("2.0"));
        QVERIFY(propertyText(calendar.get(), ICAL_PRODID_PROPERTY).contains("Orvotally"));
        QCOMPARE(propertyText(calendar.get(), ICAL_CALSCALE_PROPERTY), QString("GREGORIAN"));

        const auto found = events(calendar.get());
        QCOMPARE(found.size(), 2);
        icalcomponent *water = found.at(0);
        QCOMPARE(text(icalcomponent_get_uid(water)), QString("biller-7@orvotally"));
        QCOMPARE(text(icalcomponent_get_summary(water)), QString("City Water bill due"));
        // All day: DATE values, one day long, crossing the year's end for the last day of a year.
        const icaltimetype start = icalcomponent_get_dtstart(water);
        QVERIFY(start.is_date);
        QCOMPARE(dateOf(start), QDate(2024, 3, 31));
        QVERIFY(written.bytes.contains("DTSTART;VALUE=DATE:20240331\r\n"));
        QVERIFY(icalcomponent_get_dtend(water).is_date);
        // The end day is exclusive: an event on 31 March ends on 1 April, and one on 31 December
        // 2024 ends on 1 January 2025.
        QCOMPARE(dateOf(icalcomponent_get_dtend(water)), QDate(2024, 4, 1));
        QCOMPARE(dateOf(icalcomponent_get_dtend(found.at(1))), QDate(2025, 1, 1));
        const icaltimetype stamp = icalcomponent_get_dtstamp(water);
        // The stamp must be marked as UTC; the next check then turns it back into seconds and
        // expects the very moment passed in.
        QVERIFY(icaltime_is_utc(stamp));
        QCOMPARE(QDateTime::fromSecsSinceEpoch(icaltime_as_timet(stamp), Qt::UTC), kStamp);
    }

    // Each row gives the rule's exact text and the days it must produce, so a rule that is spelled
    // as expected but means something else is still caught.
    void repeatsAsTheFrequencySays_data()
    {
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<QDate>("due");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QList<QDate>>("days");
        using D = QDate;
        // Every month has a 15th, so these rows need no list of month days.
        const D mid(2024, 1, 15);
        QTest::newRow("monthly") << "Monthly" << mid << "FREQ=MONTHLY"
                                 << QList<D>{mid, D(2024, 2, 15), D(2024, 3, 15), D(2024, 4, 15)};
        QTest::newRow("2") << "Every 2 Months" << mid << "FREQ=MONTHLY;INTERVAL=2"
                           << QList<D>{mid, D(2024, 3, 15), D(2024, 5, 15), D(2024, 7, 15)};
        QTest::newRow("3") << "Every 3 Months" << mid << "FREQ=MONTHLY;INTERVAL=3"
                           << QList<D>{mid, D(2024, 4, 15), D(2024, 7, 15), D(2024, 10, 15)};
        QTest::newRow("4") << "Every 4 Months" << mid << "FREQ=MONTHLY;INTERVAL=4"
                           << QList<D>{mid, D(2024, 5, 15), D(2024, 9, 15), D(2025, 1, 15)};
        QTest::newRow("6") << "Every 6 Months" << mid << "FREQ=MONTHLY;INTERVAL=6"
                           << QList<D>{mid, D(2024, 7, 15), D(2025, 1, 15), D(2025, 7, 15)};
        // Twelve months become a yearly rule, not a monthly one with an interval of 12.
        QTest::newRow("12") << "Every 12 Months" << mid << "FREQ=YEARLY"
                            << QList<D>{mid, D(2025, 1, 15), D(2026, 1, 15), D(2027, 1, 15)};
        QTest::newRow("spacing and case") << "  every 3   months " << mid << "FREQ=MONTHLY;INTERVAL=3"
                                          << QList<D>{mid, D(2024, 4, 15), D(2024, 7, 15), D(2024, 10, 15)};
        // Past the 28th: the month's last day in shorter months, never a skipped month.
        QTest::newRow("31st monthly") << "Monthly" << D(2024, 1, 31)
                                      << "FREQ=MONTHLY;BYMONTHDAY=28,29,30,31;BYSETPOS=-1"
                                      << QList<D>{D(2024, 1, 31), D(2024, 2, 29), D(2024, 3, 31), D(2024, 4, 30)};
        // BYMONTHDAY offers the 28th and 29th, and BYSETPOS=-1 keeps the last one that exists:
        // February 2023 has only the 28th, March has both and gives the 29th. A plain monthly rule
        // would skip that February.
        QTest::newRow("29th, no leap year")
            << "Monthly" << D(2023, 1, 29) << "FREQ=MONTHLY;BYMONTHDAY=28,29;BYSETPOS=-1"
            << QList<D>{D(2023, 1, 29), D(2023, 2, 28), D(2023, 3, 29), D(2023, 4, 29)};
        // Two months after 30 December is February, which ends on the 29th in 2024; April and June
        // return to the 30th.
        QTest::newRow("30th every 2") << "Every 2 Months" << D(2023, 12, 30)
                                      << "FREQ=MONTHLY;INTERVAL=2;BYMONTHDAY=28,29,30;BYSETPOS=-1"
                                      << QList<D>{D(2023, 12, 30), D(2024, 2, 29), D(2024, 4, 30), D(2024, 6, 30)};
        // Five days are listed, not four, to reach 2028, where the 29th comes back. BYMONTH=2
        // keeps the rule in February.
        QTest::newRow("29 February yearly")
            << "Every 12 Months" << D(2024, 2, 29) << "FREQ=YEARLY;BYMONTHDAY=28,29;BYMONTH=2;BYSETPOS=-1"
            << QList<D>{D(2024, 2, 29), D(2025, 2, 28), D(2026, 2, 28), D(2027, 2, 28), D(2028, 2, 29)};
        // August has 31 days every year, so a plain yearly rule is enough even past the 28th.
        QTest::newRow("31st yearly") << "Every 12 Months" << D(2024, 8, 31) << "FREQ=YEARLY"
                                     << QList<D>{D(2024, 8, 31), D(2025, 8, 31), D(2026, 8, 31)};
        // Words the editor never offers repeat nothing: one event on the date.
        for (const char *unknown : {"", "Weekly", "Every 5 Months", "Every 0 Months", "Monthly-ish"})
            QTest::newRow(qPrintable(QString("unknown '%1'").arg(unknown))) << unknown << mid << "" << QList<D>{mid};
    }
    void repeatsAsTheFrequencySays()
    {
        QFETCH(QString, frequency);
        QFETCH(QDate, due);
        QFETCH(QString, rule);
        QFETCH(QList<QDate>, days);
        // Kept in a variable because the event below points into it.
        const Component calendar = parse(writeOne({1, "Bill", due, frequency}).bytes);
        icalcomponent *event = onlyEvent(calendar);
        QVERIFY(event);
        QCOMPARE(icalcomponent_count_errors(calendar.get()), 0);
        QCOMPARE(ruleText(event), rule);
        // The length of the expected list also sets how many days are asked for.
        QCOMPARE(occurrences(event, int(days.size())), days);
    }

    void namesReadBackAsWritten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("readBack");
        const QString mixed = QString::fromUtf8("Électricité, Gaz; \"Nord\"\nLine 2");
        QTest::newRow("punctuation and a line break") << mixed << mixed;
        // A backslash followed by "n" in a name is two characters and must not come back as a line
        // break.
        QTest::newRow("backslashes") << R"(C:\bills\ \n \\ \,)"
                                     << R"(C:\bills\ \n \\ \,)";
        QTest::newRow("japanese") << QString::fromUtf8("東京電力") << QString::fromUtf8("東京電力");
        QTest::newRow("greek") << QString::fromUtf8("Ελληνικά") << QString::fromUtf8("Ελληνικά");
        QTest::newRow("colon and tab") << "Gas:\tNorth"
                                       << "Gas:\tNorth";
        // Every kind of line break reads back as one line feed; other control characters go.
        QTest::newRow("CRLF and CR") << "A\r\nB\rC"
                                     << "A\nB\nC";
        // The zero character is added separately because a C string literal would end at it. It
        // and the bell disappear, while the space between the words stays.
        QTest::newRow("control characters") << QString("Bell\x07 Null") + QChar(0) + "X"
                                            << "Bell NullX";
        QString longName;
        // Mixes characters of one, two and three octets, so that fold points fall at many
        // different places within them.
        for (int i = 0; i < 40; ++i)
            longName += QString::fromUtf8("Électricité 東京電力 Ελληνικά, \"%1\"; ").arg(i);
        QTest::newRow("very long") << longName << longName;
        // Each é takes two octets. After an 8-octet "SUMMARY:" there is room for 67 more, and 33
        // characters fill 66 of them, so a cut made strictly at 75 would split the next one.
        QTest::newRow("long, no spaces") << QString(400, QChar(u'é')) << QString(400, QChar(u'é'));
    }
    void namesReadBackAsWritten()
    {
        QFETCH(QString, name);
        QFETCH(QString, readBack);
        const QByteArray bytes = writeOne({5, name, QDate(2024, 6, 1), "Monthly"}, 2).bytes;

        // Folded to lines of at most 75 octets, each still whole UTF-8 (no character cut in two).
        const QList<QByteArray> lines = bytes.split('\n');
        // The file ends with a line feed, so splitting leaves one empty piece at the end, which
        // the loop leaves out.
        QCOMPARE(lines.last(), QByteArray());
        for (const QByteArray &line : lines.mid(0, lines.size() - 1)) {
            QVERIFY2(line.endsWith('\r'), line.constData());
            // The carriage return is not counted towards the 75 octets.
            QVERIFY2(line.size() - 1 <= 75, line.constData());
            // A new decoder for each line, so that a character cut in two cannot be completed by
            // the next line. Decoding happens only on conversion to QString, hence the unused
            // conversion before the error check.
            QStringDecoder utf8(QStringDecoder::Utf8);
            (void)QString(utf8.decode(line));
            QVERIFY2(!utf8.hasError(), line.constData());
        }
        // A folded line continues on a line that starts with a space, and a name this long must
        // cause at least one.
        if (name.toUtf8().size() > 75)
            QVERIFY(std::any_of(lines.begin(), lines.end(), [](const QByteArray &l) { return l.startsWith(' '); }));

        const Component calendar = parse(bytes);
        icalcomponent *event = onlyEvent(calendar);
        QVERIFY(event);
        // libical has undone folding and escaping by now, so this compares the text a calendar
        // program would show.
        QCOMPARE(text(icalcomponent_get_summary(event)), readBack + " bill due");
        icalcomponent *alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT);
        QVERIFY(alarm);
        // The name is written a second time in the alarm, so escaping has to hold there too; the 2
        // days come from the lead time passed above.
        QCOMPARE(text(icalproperty_get_description(icalcomponent_get_first_property(alarm, ICAL_DESCRIPTION_PROPERTY))),
                 readBack + " bill due in 2 days");
    }

    void remindsTheChosenDaysBefore_data()
    {
        QTest::addColumn<int>("daysAhead");
        QTest::addColumn<QByteArray>("line");
        // Given as a positive count; the trigger itself is negative, meaning before the start.
        QTest::addColumn<int>("secondsBefore");
        QTest::addColumn<QString>("words");
        QTest::newRow("3") << 3 << QByteArray("TRIGGER:-P3D") << 3 * 86400 << "Gas bill due in 3 days";
        // One day ahead reads "tomorrow", not "in 1 days".
        QTest::newRow("1") << 1 << QByteArray("TRIGGER:-P1D") << 86400 << "Gas bill due tomorrow";
        QTest::newRow("14") << 14 << QByteArray("TRIGGER:-P14D") << 14 * 86400 << "Gas bill due in 14 days";
        QTest::newRow("0: at the start") << 0 << QByteArray("TRIGGER:PT0S") << 0 << "Gas bill due today";
        // A negative lead time counts as 0, so a reminder never falls after the due day.
        QTest::newRow("below 0") << -2 << QByteArray("TRIGGER:PT0S") << 0 << "Gas bill due today";
    }
    void remindsTheChosenDaysBefore()
    {
        QFETCH(int, daysAhead);
        QFETCH(QByteArray, line);
        QFETCH(int, secondsBefore);
        QFETCH(QString, words);
        const QByteArray bytes = writeOne({1, "Gas", QDate(2024, 6, 1), "Monthly"}, daysAhead).bytes;
        // Including the line ending makes sure that nothing follows the duration.
        QVERIFY2(bytes.contains(line + "\r\n"), bytes.constData());
        const Component calendar = parse(bytes);
        icalcomponent *alarm = icalcomponent_get_first_component(onlyEvent(calendar), ICAL_VALARM_COMPONENT);
        QVERIFY(alarm);
        QCOMPARE(icalproperty_get_action(icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY)),
                 ICAL_ACTION_DISPLAY);
        const icaltriggertype trigger =
            icalproperty_get_trigger(icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY));
        QVERIFY(icaltime_is_null_time(trigger.time)); // relative to the start, not a fixed moment
        // For 3 days this is -259200 seconds, counted from the start of the event.
        QCOMPARE(icaldurationtype_as_int(trigger.duration), -secondsBefore);
        QCOMPARE(text(icalproperty_get_description(icalcomponent_get_first_property(alarm, ICAL_DESCRIPTION_PROPERTY))),
                 words);
    }

    // Reminders switched off: the events without any alarm.
    void noAlarmWithoutADaysAhead()
    {
        // No value is not the same as 0: 0 still writes an alarm for the due day itself, while no
        // value writes none.
        const auto written = CalendarFile::write(
            {{1, "Gas", QDate(2024, 6, 1), "Monthly"}, {2, "Water", QDate(2024, 6, 9), ""}}, std::nullopt, kStamp);
        QCOMPARE(written.events, 2);
        QVERIFY2(!written.bytes.contains("VALARM"), written.bytes.constData());
        const Component calendar = parse(written.bytes);
        QVERIFY(calendar);
        QCOMPARE(icalcomponent_count_errors(calendar.get()), 0);
        for (icalcomponent *event : events(calendar.get()))
            QCOMPARE(icalcomponent_count_components(event, ICAL_VALARM_COMPONENT), 0);
    }

    void billersWithoutADateAreLeftOut()
    {
        // Both the empty date and 30 February are invalid QDate values, so only biller 2 is left.
        const auto written = CalendarFile::write({{1, "Water", QDate(), "Monthly"},
                                                  {2, "Power", QDate(2024, 2, 2), "Monthly"},
                                                  {3, "Gas", QDate(2024, 2, 30), ""}}, // no such day
                                                 3, kStamp);
        // Counts the events written, not the billers passed in.
        QCOMPARE(written.events, 1);
        const Component calendar = parse(written.bytes);
        QCOMPARE(text(icalcomponent_get_uid(onlyEvent(calendar))), QString("biller-2@orvotally"));

        // With nothing to write the result is still a complete calendar that parses, only without
        // events.
        const auto none = CalendarFile::write({{1, "Water", QDate(), "Monthly"}}, 3, kStamp);
        QCOMPARE(none.events, 0);
        const Component empty = parse(none.bytes);
        QVERIFY(empty);
        QVERIFY(events(empty.get()).isEmpty());
    }

    void theSameBillerKeepsItsUid()
    {
        // A later export, in another order, with another date and name, on another day.
        const auto first = CalendarFile::write(
            {{7, "Water", QDate(2024, 1, 5), "Monthly"}, {8, "Gas", QDate(2024, 1, 9), ""}}, 3, kStamp);
        // The same two billers in swapped order, and events keep the order given, so index 0 of
        // one export is compared with index 1 of the other.
        const auto second = CalendarFile::write(
            {{8, "Gas Co", QDate(2024, 2, 9), ""}, {7, "Water", QDate(2024, 2, 5), "Monthly"}}, 3, kStamp.addDays(30));
        const Component a = parse(first.bytes);
        const Component b = parse(second.bytes);
        QCOMPARE(text(icalcomponent_get_uid(events(a.get()).at(0))),
                 text(icalcomponent_get_uid(events(b.get()).at(1))));
        QCOMPARE(text(icalcomponent_get_uid(events(a.get()).at(1))),
                 text(icalcomponent_get_uid(events(b.get()).at(0))));
        // Without this, one identifier shared by all events would pass the two comparisons above.
        QVERIFY(text(icalcomponent_get_uid(events(a.get()).at(0)))
                != text(icalcomponent_get_uid(events(a.get()).at(1))));
    }

    void savesWholeOrSaysWhy()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("due.ics");
        // The first text is longer on purpose: if the second save only overwrote the beginning,
        // the old tail would still be there when the file is read back.
        QVERIFY(CalendarFile::save(path, "first version, longer than the second").isDone());
        QVERIFY(CalendarFile::save(path, "second").isDone());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("second"));

        // A folder that cannot be: its parent is a file (refused even to root).
        const auto failed = CalendarFile::save(dir.filePath("due.ics/inside/x.ics"), "data");
        QVERIFY(failed.isFailed());
        // The message starts with the bare file name, without its folders; the wording in the
        // middle depends on the system and is not compared.
        QVERIFY2(failed.error().startsWith("x.ics could not be saved in "), qPrintable(failed.error()));
        QVERIFY2(failed.error().endsWith("Choose another folder and try again."), qPrintable(failed.error()));
        // A failed save must not leave a file at the target path.
        QVERIFY(!QFile::exists(dir.filePath("due.ics/inside/x.ics")));
    }
};

// Needs no display, as only bytes and files are handled.
QTEST_GUILESS_MAIN(tst_calendar_file)
#include "tst_calendar_file.moc"

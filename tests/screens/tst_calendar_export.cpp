/*
 * Runs the calendar export from a click on its button to the bytes on disk, with scripted service
 * answers and a save dialog whose reply the test sets beforehand. An export first asks for a file
 * name, then loads the profile, then the details of the billers that have a due date, and writes
 * one event for each. Every test builds its own Export, registers the answers it needs, clicks,
 * and then judges the result by the requests received, the toast or failure dialog, and the files
 * in a temporary folder. Answers must be registered and the dialog's reply set before the click,
 * because the dialog is asked while the click is being handled.
 */
#include "biller_fixtures.h"
#include "calendar/calendar_export.h"
#include "core/desktop_preferences.h"
#include "screen_harness.h"
#include "toolkit/save_file_dialog.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <libical/ical.h>
#include <memory>

namespace {

const QString kProfilePath = "/orvo-api/bill-profile/";
// Serves both to register an answer and to state the expected calls, so one spelling decides both.
// For id 17 it gives "/orvo-api/get-biller-payment-details/17/".
QString detailsPath(qint64 id)
{
    return QString("/orvo-api/get-biller-payment-details/%1/").arg(id);
}

// Builds a details answer complete enough for the export to accept. A body holding the date alone
// is treated as unreadable, as the "details unreadable" row further down shows.
QByteArray details(const QString &due, const QString &frequency)
{
    return jsonBody(QJsonObject{{"next_due_date", due},
                                {"billing_frequency", frequency},
                                {"billing_account_number", "A-1"},
                                {"automatic_payments", false},
                                {"send_email_reminder", true}});
}

// unique_ptr skips the deleter for a null pointer, so a failed parse needs no special handling.
// Events, alarms and properties looked up inside a calendar belong to it: they stay raw pointers
// and must not be freed or used after the Component is gone.
struct ComponentFree {
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// The export behind a button on a page of its own, with the save dialog answered by the test.
struct Export : ScreenHarness {
    // Declared before `answer`, whose initializer calls dir.filePath(); members are initialized in
    // declaration order. The folder and its contents are removed when the Export goes.
    QTemporaryDir dir;
    QString answer = dir.filePath("orvotally-due-dates.ics"); // what the dialog gives; "" cancels
    // Each ask appends two entries, so the suggested paths of the first, second and third dialog
    // are at indexes 0, 2 and 4.
    QStringList asked;                                        // the suggested path and the filter, per ask
    // The lambda holds `this` and reads `answer` only when the dialog is asked, so a test may
    // change the answer between clicks. The Export must therefore stay where it was built.
    SaveFileDialog::TestDialog saveDialog{
        [this](QWidget *, const QString &, const QString &suggested, const QString &filter) {
            asked << suggested << filter;
            return answer;
        }};
    // Has no parent until the constructor adds it to the page's layout, which makes the page its
    // owner.
    QPushButton *button = new QPushButton("Export to calendar...");

    Export()
    {
        // Waits until the token is stored, so that no click can run before it; the first test
        // looks for it in the authorization header.
        waitFor(SessionStore::setUserToken("tok-9"));
        auto *page = new QWidget;
        (new QVBoxLayout(page))->addWidget(button);
        push(page);
        CalendarExport::attach(button, client);
    }

    void serveProfile(const QJsonArray &billers) { service.on("GET", kProfilePath, 200, jsonBody(billers)); }
    void click() { QTest::mouseClick(button, Qt::LeftButton); }
    // Lists the paths in the order the service recorded them. Comparing the whole list checks the
    // order and also that no extra request was made.
    QStringList calls() const
    {
        QStringList paths;
        for (const auto &request : service.requests())
            paths << request.path;
        return paths;
    }
    // Opens exactly the path in `answer`, so it finds nothing where the export added ".ics" to a
    // bare name; such tests open the real file themselves. A file that cannot be opened gives
    // empty bytes.
    QByteArray saved() const
    {
        QFile file(answer);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Waits until the export has ended and the button reads and works as before.
    bool ended() const
    {
        // The condition also holds before a click, and qWaitFor returns at once when it does. It
        // therefore proves the button is idle, not that an export took place; toasts, dialogs and
        // calls prove that.
        return QTest::qWaitFor([this] { return button->isEnabled() && button->text() == "Export to calendar..."; });
    }
};

// Sets an environment variable until the guard goes, then puts back what was there.
auto environmentSetTo(const char *name, const QString &value)
{
    // qgetenv gives an empty array both for a variable that is unset and for one set to nothing.
    // This flag keeps the two apart, so the guard can unset the one and restore the other.
    const bool was = qEnvironmentVariableIsSet(name);
    const QByteArray before = qgetenv(name);
    qputenv(name, QFile::encodeName(value));
    // The captures are copies because the locals end with this function. `name` is copied only as
    // a pointer, so its text must outlive the guard, as a string literal does. The caller has to
    // keep the guard in a variable, or the old value returns immediately.
    return qScopeGuard([name, was, before] {
        if (was)
            qputenv(name, before);
        else
            qunsetenv(name);
    });
}

// Uses the iterator libical keeps inside the calendar itself: the "next" call continues from the
// last "first" call on the same component. Starting another event walk on this calendar within the
// loop would disturb it. The result follows the calendar's order.
QStringList uids(icalcomponent *calendar)
{
    QStringList found;
    for (icalcomponent *c = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
        found << QString::fromUtf8(icalcomponent_get_uid(c));
    return found;
}

} // namespace

// Qt Test runs each private slot as a test and calls a slot with a matching _data name first to
// fill its rows. A failed check returns from the slot, so cleanup is left to destructors.
class tst_calendar_export : public QObject {
    Q_OBJECT
private slots:
    void savesTheDueDatesWithTheirFrequencies()
    {
        Export f;
        // Five days is what the alarm check at the end expects, as -5 * 86400 = -432000 seconds.
        DesktopPreferences::setReminderDaysAhead(5);
        // Three billers, of which 18 has no date and must cause neither a request nor an event.
        // The last name has a comma, quotes and non-ASCII letters; a comma has to be escaped in
        // iCalendar text, so reading the name back tests the writing of it.
        f.serveProfile({profileEntry(17, "City Water", "2024-01-31"), profileEntry(18, "Volt Power", "Not Set"),
                        profileEntry(19, QString::fromUtf8("東京電力, \"Nord\""), "2024-03-05")});
        f.service.on("GET", detailsPath(17), 200, details("2024-01-31", "Monthly"));
        // An interval of twelve months is expected to come out as a yearly rule, not as a monthly
        // one.
        f.service.on("GET", detailsPath(19), 200, details("2024-03-05", "Every 12 Months"));

        // Held before the click, so that no answer can arrive and end the busy state while it is
        // being checked.
        f.service.hold();
        f.click();
        // Checked without waiting: the dialog has been asked by the time the click returns. Two
        // entries mean one ask.
        QCOMPARE(f.asked.size(), 2);
        QVERIFY(f.asked.at(0).endsWith("/orvotally-due-dates.ics"));
        QCOMPARE(f.asked.at(1), QString("iCalendar files (*.ics)"));
        // Busy while the due dates load: a second click sends nothing.
        QVERIFY(f.service.waitForRequests(1));
        QVERIFY(!f.button->isEnabled());
        QCOMPARE(f.button->text(), QString("Exporting..."));
        f.click();
        // Still the two entries of the first click, so the disabled button did not open the dialog
        // again.
        QCOMPARE(f.asked.size(), 2);
        f.service.release();

        QTRY_COMPARE(f.toastText(), QString("Saved 2 due dates to orvotally-due-dates.ics"));
        QVERIFY(f.ended());
        // One after the other, and nothing asked about the biller without a date.
        QCOMPARE(f.calls(), (QStringList{kProfilePath, detailsPath(17), detailsPath(19)}));
        QCOMPARE(f.service.requestsTo(detailsPath(17)).first().header("authorization"), QByteArray("Token tok-9"));

        // The bytes live until the end of this full expression, which is long enough, since the
        // parser builds its own tree from them.
        const Component calendar(icalparser_parse_string(f.saved().constData()));
        QVERIFY(calendar);
        QCOMPARE(uids(calendar.get()), (QStringList{"biller-17@orvotally", "biller-19@orvotally"}));
        // Starts the event walk afresh after uids() ran it to its end. The order checked just
        // above makes the first event biller 17 and the next one biller 19.
        icalcomponent *water = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
        icalcomponent *tokyo = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT);
        QCOMPARE(QString::fromUtf8(icalcomponent_get_summary(tokyo)), QString::fromUtf8("東京電力, \"Nord\" bill due"));
        // libical counts months from 1, so 3 is March, from "2024-03-05".
        QCOMPARE(icalcomponent_get_dtstart(tokyo).month, 3);
        QCOMPARE(icalproperty_get_rrule(icalcomponent_get_first_property(water, ICAL_RRULE_PROPERTY)).freq,
                 ICAL_MONTHLY_RECURRENCE);
        QCOMPARE(icalproperty_get_rrule(icalcomponent_get_first_property(tokyo, ICAL_RRULE_PROPERTY)).freq,
                 ICAL_YEARLY_RECURRENCE);
        icalcomponent *alarm = icalcomponent_get_first_component(water, ICAL_VALARM_COMPONENT);
        const icaltriggertype trigger =
            icalproperty_get_trigger(icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY));
        // A negative duration puts the alarm before the event's start.
        QCOMPARE(icaldurationtype_as_int(trigger.duration), -5 * 86400);
    }

    void noAlarmsWhileRemindersAreOff()
    {
        Export f;
        // This preference is what separates this test from the one above; the events themselves
        // must still be written.
        DesktopPreferences::setRemindersOn(false);
        f.serveProfile({profileEntry(17, "City Water", "2024-01-31"), profileEntry(19, "Gas", "2024-03-05")});
        f.service.on("GET", detailsPath(17), 200, details("2024-01-31", "Monthly"));
        f.service.on("GET", detailsPath(19), 200, details("2024-03-05", "Monthly"));
        f.click();
        QTRY_COMPARE(f.toastText(), QString("Saved 2 due dates to orvotally-due-dates.ics"));
        const Component calendar(icalparser_parse_string(f.saved().constData()));
        QVERIFY(calendar);
        // Has to come before the loop, which would pass without checking anything if the calendar
        // held no events.
        QCOMPARE(uids(calendar.get()).size(), 2);
        for (icalcomponent *c = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT); c;
             c = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT))
            QCOMPARE(icalcomponent_count_components(c, ICAL_VALARM_COMPONENT), 0);
    }

    // A name typed without ".ics" gets it, and a file of that name is replaced only when the user
    // says so, with the mouse or the keyboard; until then nothing is loaded or written. A name
    // the dialog gave as it stands is one it asked about itself.
    void anExistingFileIsReplacedOnlyWhenTheUserSaysSo_data()
    {
        // The reply given by the save dialog, relative to the test's folder. "bills" lacks the
        // suffix and leads to bills.ics, a name the dialog never asked about; "bills.ics" is the
        // name as given.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("answer"); // how the question is answered; "" when none is asked
        QTest::addColumn<bool>("replaced");
        QTest::newRow("Cancel") << "bills"
                                << "Cancel" << false;
        QTest::newRow("Escape") << "bills"
                                << "Escape" << false;
        QTest::newRow("Enter: Cancel has the focus") << "bills"
                                                     << "Enter" << false;
        QTest::newRow("Replace") << "bills"
                                 << "Replace" << true;
        QTest::newRow("Tab, Enter") << "bills"
                                    << "Tab Enter" << true;
        // The empty answer makes the test expect no question from the export, although the file
        // exists and is replaced.
        QTest::newRow("asked by the dialog") << "bills.ics"
                                             << "" << true;
    }
    void anExistingFileIsReplacedOnlyWhenTheUserSaysSo()
    {
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        QFETCH(bool, replaced);
        Export f;
        // QApplication::focusWidget() reports a widget only while a window of the application is
        // active, and the focus checks below depend on it.
        f.root.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.root));
        f.serveProfile({profileEntry(17, "City Water", "2024-01-31")});
        f.service.on("GET", detailsPath(17), 200, details("2024-01-31", "Monthly"));
        const QString existing = f.dir.filePath("bills.ics");
        // Recognizable content, compared byte for byte later, so a partial write would show up as
        // well as a full replacement.
        const QByteArray oldBytes = "BEGIN:VCALENDAR\r\nX-MINE:my own events\r\nEND:VCALENDAR\r\n";
        {
            // The block closes the file, and so flushes it, before the export can look at it.
            QFile file(existing);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(oldBytes);
        }
        f.answer = f.dir.filePath(typed);

        f.click();
        if (!answer.isEmpty()) {
            // Taken directly after the click without waiting, so the question must already be
            // showing when the click returns.
            ModalLayer *question = f.dialog();
            QVERIFY(question);
            const QString words = "bills.ics already exists. Replace it?";
            QCOMPARE(question->accessibleName(), words);
            QVERIFY(showsText(question, words));
            QPushButton *cancel = buttonReading(question, "Cancel");
            QPushButton *replace = buttonReading(question, "Replace");
            QVERIFY(cancel && replace);
            // Cancel holds the focus first, which is why a plain Enter keeps the old file.
            QCOMPARE(QApplication::focusWidget(), cancel);
            // The service must not have been asked for anything while the question is still open.
            QVERIFY(f.calls().isEmpty());
            if (answer == "Cancel") {
                QTest::mouseClick(cancel, Qt::LeftButton);
            } else if (answer == "Replace") {
                QTest::mouseClick(replace, Qt::LeftButton);
            } else if (answer == "Escape") {
                QVERIFY(f.navigator->escape()); // what the window's Escape does
            } else if (answer == "Enter") {
                QTest::keyClick(cancel, Qt::Key_Return);
            } else {
                // What remains is the "Tab Enter" row. The focus is checked between the two keys,
                // so that Return is known to press Replace.
                QTest::keyClick(cancel, Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), replace);
                QTest::keyClick(replace, Qt::Key_Return);
            }
            QTRY_VERIFY(!f.dialog());
        }

        // Holds after a refusal as well: the button must be usable again whether or not an export
        // followed.
        QVERIFY(f.ended());
        QCOMPARE(QApplication::focusWidget(), f.button); // the keyboard is back where it was
        if (replaced) {
            QTRY_COMPARE(f.toastText(), QString("Saved 1 due date to bills.ics"));
            QFile file(existing);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            // Passing the bytes as the message prints the whole file when the event is not found.
            QVERIFY2(bytes.contains("UID:biller-17@orvotally"), bytes.constData());
        } else {
            QVERIFY(f.calls().isEmpty());
            QCOMPARE(f.toastText(), QString());
            QFile file(existing);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), oldBytes);
        }
        // Hidden files are listed too, so this rules out a leftover temporary file as well as a
        // stray "bills" without its suffix.
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"bills.ics"});
    }

    // With no export saved in this run yet, the dialog opens Documents, or home where there is no
    // Documents folder (never the folder the program was started from).
    void theDialogStartsInDocumentsElseHome_data()
    {
        QTest::addColumn<bool>("documents");
        QTest::newRow("Documents") << true;
        QTest::newRow("no Documents folder") << false;
    }
    void theDialogStartsInDocumentsElseHome()
    {
        QFETCH(bool, documents);
        Export f;
        // Declared before the two guards, which are therefore destroyed first: HOME is put back
        // before the folder it pointed to is removed.
        QTemporaryDir home;
        if (documents)
            QVERIFY(QDir(home.path()).mkdir("Documents"));
        const auto homeSet = environmentSetTo("HOME", home.path());
        // No user-dirs.dirs there: Documents is the home's own.
        const auto configSet = environmentSetTo("XDG_CONFIG_HOME", home.filePath(".config"));
        // Cancels the dialog, since only the path it suggests matters here.
        f.answer.clear();
        f.click();
        // value(0) gives an empty string if the dialog was never asked, so the comparison fails
        // with a message where at(0) would assert.
        QCOMPARE(f.asked.value(0),
                 QDir(documents ? home.filePath("Documents") : home.path()).filePath("orvotally-due-dates.ics"));
    }

    void aFailedLoadSaysWhyAndWritesNothing_data()
    {
        QTest::addColumn<int>("profileStatus");
        QTest::addColumn<int>("waterStatus");
        QTest::addColumn<QByteArray>("waterBody");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("reason");
        const QString error500 = "The service answered with an error (500). Try again later.";
        const QString unreadable = "The service's answer could not be read. Try again later.";
        // The profile request fails first, so the good details in this row are never fetched.
        QTest::newRow("profile refused") << 500 << 200 << details("2024-01-31", "Monthly") << QStringList{kProfilePath}
                                         << error500;
        // The first biller's details fail: the second is never asked about.
        QTest::newRow("details refused") << 200 << 500 << QByteArray("{}") << QStringList{kProfilePath, detailsPath(17)}
                                         << error500;
        // Valid JSON with status 200, but only the date is present. The reason shown is then the
        // unreadable one, not the one for an error status.
        QTest::newRow("details unreadable") << 200 << 200 << QByteArray(R"({"next_due_date": "2024-01-31"})")
                                            << QStringList{kProfilePath, detailsPath(17)} << unreadable;
    }
    void aFailedLoadSaysWhyAndWritesNothing()
    {
        QFETCH(int, profileStatus);
        QFETCH(int, waterStatus);
        QFETCH(QByteArray, waterBody);
        QFETCH(QStringList, calls);
        QFETCH(QString, reason);
        Export f;
        f.service.on(
            "GET", kProfilePath, profileStatus,
            jsonBody(QJsonArray{profileEntry(17, "City Water", "2024-01-31"), profileEntry(19, "Gas", "2024-03-05")}));
        f.service.on("GET", detailsPath(17), waterStatus, waterBody);
        // The second biller has a good answer ready, so a load that wrongly went on would reveal
        // itself by this path in the calls.
        f.service.on("GET", detailsPath(19), 200, details("2024-03-05", "Monthly"));

        f.click();
        // Two texts are expected: the fixed heading, then the reason that depends on the row.
        QTRY_COMPARE(failureShown(f.dialog()), (QStringList{"Could not export your due dates.", reason}));
        QVERIFY(f.ended());
        QCOMPARE(f.calls(), calls);
        // The name was chosen before loading began, yet a failed load must not leave even an empty
        // file there.
        QVERIFY(!QFile::exists(f.answer));
        QCOMPARE(f.toastText(), QString());
    }

    void withoutDueDatesThereIsNothingToSave_data()
    {
        // An empty list and a list with only "Not Set" dates must end alike: one profile request,
        // a toast and no failure dialog.
        QTest::addColumn<QJsonArray>("profile");
        QTest::newRow("no billers") << QJsonArray{};
        QTest::newRow("no dates") << QJsonArray{profileEntry(17, "City Water", "Not Set"),
                                                profileEntry(18, "Gas", "Not Set")};
    }
    void withoutDueDatesThereIsNothingToSave()
    {
        QFETCH(QJsonArray, profile);
        Export f;
        f.serveProfile(profile);
        f.click();
        QTRY_COMPARE(f.toastText(), QString("No due dates to export. Set a due date on a biller first."));
        QVERIFY(f.ended());
        QCOMPARE(f.calls(), QStringList{kProfilePath});
        QVERIFY(!QFile::exists(f.answer));
        QVERIFY(!f.dialog());
    }

    void cancellingTheSaveDialogDoesNothing()
    {
        Export f;
        f.serveProfile({profileEntry(17, "City Water", "2024-01-31")});
        f.answer.clear();
        f.click();
        // One ask, and the state below is checked without waiting, because a cancelled dialog
        // starts nothing to wait for.
        QCOMPARE(f.asked.size(), 2);
        QVERIFY(f.button->isEnabled());
        QCOMPARE(f.button->text(), QString("Export to calendar..."));
        QVERIFY(QDir(f.dir.path()).isEmpty());
        QCOMPARE(f.toastText(), QString());
        QVERIFY(!f.dialog());

        // The cancelled click left nothing under way: the next export makes its calls once.
        f.service.on("GET", detailsPath(17), 200, details("2024-01-31", "Monthly"));
        f.answer = f.dir.filePath("orvotally-due-dates.ics");
        f.click();
        QTRY_COMPARE(f.toastText(), QString("Saved 1 due date to orvotally-due-dates.ics"));
        QCOMPARE(f.calls(), (QStringList{kProfilePath, detailsPath(17)}));
    }

    void aFailedSaveSaysWhereAndTheNextClickTriesAgain()
    {
        Export f;
        f.serveProfile({profileEntry(17, "City Water", "2024-01-31")});
        f.service.on("GET", detailsPath(17), 200, details("2024-01-31", "Monthly"));
        // An ordinary file named "taken" stands where the chosen path needs a folder. The save
        // fails for that reason, without relying on folder permissions.
        QFile blocker(f.dir.filePath("taken"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        f.answer = f.dir.filePath("taken/bills.ics"); // a folder that is a file

        f.click();
        QTRY_VERIFY(f.dialog());
        const QStringList shown = failureShown(f.dialog());
        QCOMPARE(shown.value(0), QString("Could not export your due dates."));
        // Only the start and end of the message are compared, because the folder named between
        // them is temporary and differs from run to run.
        QVERIFY2(shown.value(1).startsWith("bills.ics could not be saved in "), qPrintable(shown.value(1)));
        QVERIFY2(shown.value(1).endsWith("Choose another folder and try again."), qPrintable(shown.value(1)));
        QVERIFY(f.ended());

        f.navigator->escape();
        QTRY_VERIFY(!f.dialog());
        f.answer = f.dir.filePath("bills"); // a name without a suffix gets ".ics"
        f.click();
        // Index 2 is the path suggested by the second dialog: the folder of a failed save is not
        // remembered.
        QVERIFY(!f.asked.at(2).contains("taken"));
        QTRY_COMPARE(f.toastText(), QString("Saved 1 due date to bills.ics"));
        QVERIFY(QFile(f.dir.filePath("bills.ics")).size() > 0);
        // The next export offers the folder saved to last.
        f.answer.clear();
        f.click();
        // Index 4 belongs to the third dialog. The successful save of bills.ics set the folder,
        // while the suggested name is the standard one again.
        QCOMPARE(f.asked.at(4), f.dir.filePath("orvotally-due-dates.ics"));
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_calendar_export)
#include "tst_calendar_export.moc"

/*
 * Drives the screen that edits one biller's payment details through its own widgets, against a
 * local service that gives prepared answers and records the requests it gets. A test prepares the
 * answers, opens the screen, then types, clicks and presses keys, and checks both what is shown
 * and what was posted. Answers have to be prepared before the action that asks for them. A save
 * that is taken puts a new bill profile on top of the editor; one that is refused leaves the
 * editor and its values in place.
 */
#include "biller_fixtures.h"
#include "billers/bills_profile.h"
#include "billers/edit_biller.h"
#include "core/display_language.h"
#include "toolkit/fetch_area.h"
#include "toolkit/modal_layer.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

namespace {

// The record as the service returns it, with defaults for what a test does not care about. The
// form sent back on saving names two of these differently: next_due for next_due_date, and
// billing_accnt_number for billing_account_number.
QJsonObject details(const QString &due, const QString &account, const QString &frequency = "Monthly",
                    bool autopay = false, bool reminders = true)
{
    return {{"next_due_date", due},
            {"billing_frequency", frequency},
            {"billing_account_number", account},
            {"automatic_payments", autopay},
            {"send_email_reminder", reminders}};
}

// The 17 in both paths is the biller id that the tests give to EditBiller, so the three change
// together.
const QString detailsPath = "/orvo-api/get-biller-payment-details/17/";
const QString savePath = "/orvo-api/post-biller-payment-details/17/";

// The biller fixture with an editor on top. The inherited constructors let a test choose the
// stored token, as in Editor f(token).
struct Editor : BillerScreenFixture {
    using BillerScreenFixture::BillerScreenFixture;

    // Null until open has run. get, warns and save search beneath it, so they need open first,
    // while picker and toast look in the navigator.
    EditBiller *screen = nullptr;

    // Shows the editor and returns once its details area has left Pending, whether with details,
    // with none or with a failure. If that never happens it only warns, and the test goes on to
    // fail at its own checks.
    EditBiller *open(int status, const QByteArray &body)
    {
        service.on("GET", detailsPath, status, body);
        // Both Back and a save that is taken open a bill profile, which asks for this list. An
        // empty one is enough for tests that look no further.
        service.on("GET", "/orvo-api/bill-profile/", 200, "[]");
        screen = new EditBiller(17, "City Water", &client);
        navigator->push(screen);
        auto *area = findWidget<FetchArea>(screen, "detailsArea");
        if (!QTest::qWaitFor([area] { return area->showing() != FetchArea::Showing::Pending; }))
            qWarning("the details never came");
        return screen;
    }
    EditBiller *open(const QJsonObject &record) { return open(200, jsonBody(record)); }

    template <typename W>
    W *get(const QString &name) const
    {
        return findWidget<W>(screen, name);
    }
    // The warning labels exist all along and are only shown or hidden, so visibility is what
    // tells.
    bool warns(const QString &name) const { return get<QLabel>(name)->isVisible(); }
    void save() const { QTest::mouseClick(get<QPushButton>("saveButton"), Qt::LeftButton); }
    // The date picker is an overlay of the navigator and not a child of the screen, so get cannot
    // find it. Null means that it is closed, and tests wait for that after it is dismissed.
    ModalLayer *picker() const
    {
        for (QWidget *overlay : navigator->overlays()) {
            if (overlay->objectName() == "datePicker")
                return qobject_cast<ModalLayer *>(overlay);
        }
        return nullptr;
    }
    // Null when no toast is up, which is how a test shows that a failed save did not announce
    // success.
    QLabel *toast() const
    {
        for (QWidget *overlay : navigator->overlays()) {
            if (overlay->objectName() == "toast")
                return qobject_cast<QLabel *>(overlay);
        }
        return nullptr;
    }
};

} // namespace

class tst_edit_biller : public QObject {
    Q_OBJECT
private slots:
    void showsTheStoredDetails()
    {
        Editor f;
        // The two flags differ, true for automatic payments and false for reminders, so boxes
        // wired the wrong way round would show below.
        f.open(details("2023-04-30", "EL-4481", "Every 6 Months", true, false));
        QCOMPARE(f.service.requestsTo(detailsPath).first().header("authorization"), QByteArray("Token tok-123"));
        QCOMPARE(f.get<QLabel>("billerName")->text(), QString("City Water"));
        QCOMPARE(f.get<QToolButton>("dueDateText")->text(), QString("Apr 30, 2023"));
        QCOMPARE(f.get<QLineEdit>("accountField")->text(), QString("EL-4481"));
        // EL-4481 has 7 characters, out of the 20 that can be typed.
        QCOMPARE(f.get<QLabel>("accountCounter")->text(), QString("7/20"));
        QCOMPARE(f.get<QComboBox>("frequencyField")->currentText(), QString("Every 6 Months"));
        QCOMPARE(f.get<QComboBox>("frequencyField")->count(), 6);
        // The boxes are told apart by their order: automatic payments first, then reminders.
        const auto boxes = f.screen->findChildren<QCheckBox *>();
        QCOMPARE(boxes.size(), 2);
        QVERIFY(boxes.at(0)->isChecked());
        QVERIFY(!boxes.at(1)->isChecked());
        QVERIFY(!f.warns("dateWarning"));
        QVERIFY(!f.warns("accountWarning"));
        saveShot(f.screen, "edit_biller");
    }

    void withoutDetailsTheBodySaysSo_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        QTest::newRow("500") << "tok" << 500 << QByteArray("{}") << "fetchFailure";
        // The prepared answer is a good one but must never be asked for: without a token the
        // screen sends no request and says that there are no details.
        QTest::newRow("no token") << "" << 200 << jsonBody(details("Not Set", "")) << "noDetails";
        // A flag that comes as the text "false" instead of a JSON boolean makes the whole answer
        // count as a failure, though its other fields are fine.
        QTest::newRow("flag as text") << "tok" << 200
                                      << QByteArray(R"({"next_due_date": "Not Set", "billing_frequency": "Monthly",
            "billing_account_number": "", "automatic_payments": "false", "send_email_reminder": false})")
                                      << "fetchFailure";
        // Readable JSON with status 200, but not the object that the screen needs.
        QTest::newRow("an array") << "tok" << 200 << QByteArray("[]") << "fetchFailure";
    }
    void withoutDetailsTheBodySaysSo()
    {
        QFETCH(QString, token);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        Editor f(token);
        f.open(status, body);
        QVERIFY(f.get<QLabel>(shown)->isVisible());
        if (shown == "fetchFailure")
            QCOMPARE(f.get<QLabel>(shown)->text(), QString("Unable to load biller details!"));
        // An empty token must stop the request itself, not just hide its answer; in the other rows
        // exactly one request went out.
        QCOMPARE(f.service.requestsTo(detailsPath).size(), token.isEmpty() ? 0 : 1);
        QTest::mouseClick(f.get<QToolButton>("backButton"), Qt::LeftButton);
        QVERIFY(f.top<BillsProfile>());
        // No page lies beneath the editor here, so Back opens a bill profile on top of it and the
        // depth goes from 1 to 2.
        QCOMPARE(f.navigator->depth(), 2);
    }

    void missingValuesWarnUntilGiven()
    {
        Editor f;
        f.open(details("Not Set", ""));
        // Saving with both values missing raises both warnings at once instead of stopping at the
        // first.
        f.save();
        QVERIFY(f.warns("dateWarning"));
        QVERIFY(f.warns("accountWarning"));
        QCOMPARE(f.get<QLabel>("dateWarning")->text(), QString("You have not selected a date!"));
        QCOMPARE(f.get<QLabel>("accountWarning")->text(), QString("Enter Billing Account Number for this Bill!"));
        saveShot(f.screen, "edit_biller-warnings");

        QTest::mouseClick(f.get<QToolButton>("calendarIcon"), Qt::LeftButton);
        QVERIFY(f.picker());
        // The keyboard starts in the calendar: Enter takes the date in focus.
        QVERIFY(f.picker()->findChild<QCalendarWidget *>()->isAncestorOf(QApplication::focusWidget()));
        // Taking the date that is already in focus counts as choosing one. It clears the date's
        // warning and leaves the account's, since each follows its own value.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QTRY_VERIFY(!f.picker());
        QVERIFY(!f.warns("dateWarning"));
        QVERIFY(f.warns("accountWarning"));

        QTest::keyClicks(f.get<QLineEdit>("accountField"), "7");
        QVERIFY(!f.warns("accountWarning"));
        // Emptied again, it warns again; a space is a number given.
        QTest::keyClick(f.get<QLineEdit>("accountField"), Qt::Key_Backspace);
        f.save();
        QVERIFY(f.warns("accountWarning"));
        QVERIFY(!f.warns("dateWarning"));
        // Both saves above were stopped by a warning, so nothing may have reached the service.
        QVERIFY(f.service.requestsTo(savePath).isEmpty());
    }

    void pickerOffersTenYearsAndWritesThePickedDate()
    {
        Editor f;
        f.service.on("POST", savePath, 200, R"({"actionStatus": "Ok"})");
        f.open(details("Not Set", "", "Monthly", false, false));
        const QDate today = QDate::currentDate();
        QTest::mouseClick(f.get<QToolButton>("dueDateText"), Qt::LeftButton);
        auto *calendar = f.picker()->findChild<QCalendarWidget *>();
        // With no date stored the calendar opens at today. Its range runs from January 1 five
        // years back to January 1 five years ahead, so in 2024 from 2019-01-01 to 2029-01-01.
        QCOMPARE(calendar->selectedDate(), today);
        QCOMPARE(calendar->minimumDate(), QDate(today.year() - 5, 1, 1));
        QCOMPARE(calendar->maximumDate(), QDate(today.year() + 5, 1, 1));
        saveShot(&f.root, "date_picker");

        // Cancelling changes nothing.
        f.navigator->escape();
        QTRY_VERIFY(!f.picker());
        QCOMPARE(f.get<QToolButton>("dueDateText")->text(), QString("Not Set"));

        // Lies inside the range whatever the current year. One-digit day and month also show the
        // two ways of writing it: "Mar 5" on the screen and 03-05 in the request.
        const QDate march5(today.year(), 3, 5);
        QTest::mouseClick(f.get<QToolButton>("calendarIcon"), Qt::LeftButton);
        // Selecting a day only marks it in the calendar; the click on OK below is what takes it
        // over.
        f.picker()->findChild<QCalendarWidget *>()->setSelectedDate(march5);
        for (QPushButton *button : f.picker()->findChildren<QPushButton *>()) {
            if (button->text() == "OK")
                QTest::mouseClick(button, Qt::LeftButton);
        }
        QTRY_VERIFY(!f.picker());
        const QString picked = QString("%1-03-05").arg(today.year());
        QCOMPARE(f.get<QToolButton>("dueDateText")->text(), QString("Mar 5, %1").arg(today.year()));

        // A single space passes as an account number and is sent as it is, not trimmed away.
        QTest::keyClicks(f.get<QLineEdit>("accountField"), " ");
        auto *frequency = f.get<QComboBox>("frequencyField");
        frequency->setFocus();
        // Two steps down from the stored Monthly reach Every 3 Months.
        QTest::keyClick(frequency, Qt::Key_Down);
        QTest::keyClick(frequency, Qt::Key_Down);
        QCOMPARE(frequency->currentText(), QString("Every 3 Months"));
        // Turns automatic payments from false to true, while reminders stay at the stored false.
        QTest::mouseClick(f.screen->findChildren<QCheckBox *>().at(0), Qt::LeftButton);
        f.save();
        QVERIFY(f.waitForCalls(savePath, 1));
        const auto post = f.service.requestsTo(savePath).first();
        QCOMPARE(post.method, QString("POST"));
        // Compares the whole form, so a field that is missing, extra, renamed or out of order
        // fails here.
        QCOMPARE(post.form, (QList<QPair<QString, QString>>{{"billing_frequency", "Every 3 Months"},
                                                            {"automatic_payments", "true"},
                                                            {"send_email_reminder", "false"},
                                                            {"next_due", picked},
                                                            {"billing_accnt_number", " "}}));
        QTRY_VERIFY(f.top<BillsProfile>());
        QCOMPARE(f.toast()->text(), QString("Saved"));
        QCOMPARE(f.navigator->routes().first(), f.screen); // the editor stays beneath
    }

    // Anything but "Ok" says the details were not saved, keeps the form as typed, and lets the
    // user save again.
    // After a save, Back leads through the pages left beneath to a bill profile that shows the
    // date as it is now, not as it was when that profile was first shown.
    void aProfileLeftBeneathShowsTheSavedDateAfterBack()
    {
        Editor f;
        f.service.on("GET", "/orvo-api/bill-profile/", 200,
                     jsonBody(QJsonArray{profileEntry(17, "City Water", "2031-01-10")}));
        // Stays beneath the editor for the whole test, and is the page that has to show the new
        // date at the end.
        auto *before = new BillsProfile(&f.client);
        f.navigator->push(before);
        // Looks the button up anew at each call, and gives an empty text while the profile shows
        // no dates, so it can be polled during loading.
        const auto shownDue = [before] {
            const auto dues = before->findChildren<QToolButton *>("nextDue");
            return dues.isEmpty() ? QString() : dues.first()->text();
        };
        QTRY_VERIFY(shownDue().contains("Jan 10, 2031"));
        f.service.on("GET", detailsPath, 200, jsonBody(details("2031-01-10", "ACC-1")));
        // Built by hand because open would put the empty profile list in place of the entry above.
        // It leaves screen null, so the editor's widgets are looked up through editor here.
        auto *editor = new EditBiller(17, "City Water", &f.client);
        f.navigator->push(editor);
        const auto saveButton = [editor] { return editor->findChild<QPushButton *>("saveButton"); };
        // Waits for the details: the Save button has to be on show before it can be clicked.
        QTRY_VERIFY(saveButton() && saveButton()->isVisible());
        f.service.on("POST", savePath, 200, jsonBody(QJsonObject{{"actionStatus", "Ok"}}));
        // The new date is in place before the click, so whatever loads the profile after the save
        // gets February 20.
        f.service.on("GET", "/orvo-api/bill-profile/", 200,
                     jsonBody(QJsonArray{profileEntry(17, "City Water", "2031-02-20")}));
        QTest::mouseClick(saveButton(), Qt::LeftButton);
        // The save has opened another profile on top; the older one is still further down.
        QTRY_VERIFY(qobject_cast<BillsProfile *>(f.navigator->top()) && f.navigator->top() != before);
        // Goes back one page at a time. back returns false when it cannot go further, which ends
        // the loop even if the older profile is never reached; the comparison below then fails.
        while (f.navigator->top() != before && f.navigator->back()) {
        }
        QCOMPARE(f.navigator->top(), before);
        // Retries, because the older profile has to fetch the list again before its date can
        // change from January 10.
        QTRY_VERIFY(shownDue().contains("Feb 20, 2031"));
        saveShot(&f.root, "bill_profile_after_save_and_back");
    }

    void saveAnswersOtherThanOkSayCouldNotSave_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("reason");
        const QString refused = "The service did not take the details.";
        QTest::newRow("Failed") << 200 << QByteArray(R"({"actionStatus": "Failed"})") << refused;
        // The match with "Ok" is exact, so a difference in case alone means not saved.
        QTest::newRow("ok in lower case") << 200 << QByteArray(R"({"actionStatus": "ok"})") << refused;
        // The status is judged before the body: a 400 is a failure even when the body says Ok.
        QTest::newRow("400") << 400 << QByteArray(R"({"actionStatus": "Ok"})")
                             << "The service answered with an error (400). Try again later.";
        // The bare word Ok is not JSON, so this row gets the reason for an unreadable answer and
        // not the one for a refusal.
        QTest::newRow("not JSON") << 200 << QByteArray("Ok")
                                  << "The service's answer could not be read. Try again later.";
    }
    void saveAnswersOtherThanOkSayCouldNotSave()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, reason);
        Editor f;
        f.service.on("POST", savePath, status, body);
        f.open(details("2023-04-30", "EL-4"));
        // Holding the answers keeps the save under way, so that the disabled button and its
        // Saving... text can be checked before the outcome arrives.
        f.service.hold();
        f.save();
        QVERIFY(f.waitForCalls(savePath, 1));
        auto *button = f.get<QPushButton>("saveButton");
        QCOMPARE(button->text(), QString("Saving..."));
        QVERIFY(!button->isEnabled());
        f.service.release();
        QLabel *what = nullptr;
        // The assignment is part of the condition on purpose: each retry searches again, and what
        // keeps the label once it has appeared.
        QTRY_VERIFY((what = f.navigator->findChild<QLabel *>("failureWhat")));
        QCOMPARE(what->text(), QString("Could not save. Try again."));
        QCOMPARE(f.navigator->findChild<QLabel *>("failureReason")->text(), reason);
        saveShot(&f.root, "edit_biller_not_saved");
        QVERIFY(!f.toast());
        QCOMPARE(f.navigator->top(), f.screen);
        // The button has to come back from Saving..., or the second save below could not be sent.
        QCOMPARE(button->text(), QString("Save"));
        QCOMPARE(f.get<QLineEdit>("accountField")->text(), QString("EL-4"));
        f.save();
        // Two calls in total: the refused one and the new attempt.
        QVERIFY(f.waitForCalls(savePath, 2));
    }

    // Enter in the account field saves as Save does: the warning for an empty number, else one
    // request however often Enter is pressed while it is under way, then the profile.
    void enterInTheAccountFieldSaves()
    {
        Editor f;
        f.service.on("POST", savePath, 200, R"({"actionStatus": "Ok"})");
        f.open(details("2023-04-30", "EL-4"));
        auto *field = f.get<QLineEdit>("accountField");
        field->setFocus();
        field->selectAll();
        // With all the text selected, one Backspace empties the field, so the Enter that follows
        // meets an empty number.
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(f.warns("accountWarning"));
        QVERIFY(f.service.requestsTo(savePath).isEmpty());

        // Keeps the first save unanswered while Enter is pressed again; with a quick answer the
        // second press might come too late to test anything.
        f.service.hold();
        QTest::keyClicks(field, "EL-5");
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(f.waitForCalls(savePath, 1));
        QCOMPARE(f.get<QPushButton>("saveButton")->text(), QString("Saving..."));
        // Return and the keypad's Enter are two different keys to Qt. The second press uses the
        // other one, and it must not send another request either.
        QTest::keyClick(field, Qt::Key_Enter);
        f.service.release();
        QTRY_VERIFY(f.top<BillsProfile>());
        QCOMPARE(f.service.requestsTo(savePath).size(), 1);
        QCOMPARE(f.service.requestsTo(savePath).first().field("billing_accnt_number"), QString("EL-5"));
    }

    void saveIsSentWithoutAToken()
    {
        Editor f;
        f.service.on("POST", savePath, 200, R"({"actionStatus": "Ok"})");
        // Opened while the token is still there, since without one the details would not be
        // requested at all. The token is emptied only afterwards.
        f.open(details("2023-04-30", "EL-4", "Weekly", true, true));
        waitFor(SessionStore::setUserToken(""));
        f.save();
        QVERIFY(f.waitForCalls(savePath, 1));
        const auto post = f.service.requestsTo(savePath).first();
        // The header is still sent, with the word Token and the space but nothing after them.
        QCOMPARE(post.header("authorization"), QByteArray("Token "));
        // A stored frequency outside the choices is kept as it is until the user picks one.
        QCOMPARE(post.field("billing_frequency"), QString("Weekly"));
        // Weekly is none of the choices, so no entry is selected (index -1) and the stored text
        // shows as the placeholder.
        QCOMPARE(f.get<QComboBox>("frequencyField")->placeholderText(), QString("Weekly"));
        QCOMPARE(f.get<QComboBox>("frequencyField")->currentIndex(), -1);
        QCOMPARE(post.field("automatic_payments"), QString("true"));
    }

    // In Spanish the choices read in Spanish, and the one picked is saved as the service stores it.
    void frequencyIsShownInTheLanguageAndSavedAsStored()
    {
        // Set before the editor is built, so that the screen is made in Spanish.
        useLanguage(Language::Spanish);
        // The language holds for the whole process. The guard puts English back even when a failed
        // check leaves the test early, and as it is declared before the editor, it runs after the
        // editor is gone.
        auto english = qScopeGuard([] { useLanguage(Language::English); });
        Editor f;
        f.service.on("POST", savePath, 200, R"({"actionStatus": "Ok"})");
        f.open(details("2023-04-30", "EL-4", "Every 6 Months", true, true));
        auto *frequency = f.get<QComboBox>("frequencyField");
        QCOMPARE(frequency->currentText(), QString("Cada 6 meses"));
        frequency->setFocus();
        // One step up from Every 6 Months. The box shows the Spanish text, while the request below
        // must carry the English one that the service stores.
        QTest::keyClick(frequency, Qt::Key_Up);
        QCOMPARE(frequency->currentText(), QString("Cada 4 meses"));
        f.save();
        QVERIFY(f.waitForCalls(savePath, 1));
        QCOMPARE(f.service.requestsTo(savePath).first().field("billing_frequency"), QString("Every 4 Months"));
    }

    void accountFieldStopsAtTwentyCharacters()
    {
        Editor f;
        // 24 characters, 4 more than can be typed. The limit holds for typing only and must not
        // cut what is stored.
        f.open(details("2023-04-30", "123456789012345678901234"));
        auto *field = f.get<QLineEdit>("accountField");
        QCOMPARE(field->text().size(), 24); // a longer stored number is shown whole
        field->setFocus();
        // Puts the cursor at the end without selecting, so the 5 would be added and not replace
        // anything. It is refused, while deleting still works: 24 becomes 23.
        field->end(false);
        QTest::keyClicks(field, "5");
        QCOMPARE(field->text().size(), 24);
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text().size(), 23);

        field->selectAll();
        // The first letter replaces the selection, bringing the text under the limit. Of the 25
        // letters typed, A to T fill the 20 places and U to Y are dropped.
        QTest::keyClicks(field, "ABCDEFGHIJKLMNOPQRSTUVWXY");
        QCOMPARE(field->text(), QString("ABCDEFGHIJKLMNOPQRST"));
        QCOMPARE(f.get<QLabel>("accountCounter")->text(), QString("20/20"));
    }

    void pickerStartDate_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDate>("initial");
        // The same day that pickerStartDate passes in as today; the rows that fall back to today
        // rely on the two being equal. It gives a range from 2019-01-01 to 2029-01-01.
        const QDate today(2024, 6, 15);
        QTest::newRow("not set") << "Not Set" << today;
        QTest::newRow("a date") << "2023-04-30" << QDate(2023, 4, 30);
        // Only the date part is used; the time after it does not make the value unreadable.
        QTest::newRow("date and time") << "2023-04-30T10:00:00" << QDate(2023, 4, 30);
        QTest::newRow("unreadable") << "30/04/2023" << today;
        // Written in the right form, but February has no 30th day, so it is treated like
        // unreadable text and not moved to a nearby date.
        QTest::newRow("impossible") << "2023-02-30" << today;
        // A real date outside the range moves to the nearest end, not to today: 2040 becomes
        // 2029-01-01, and 1999 in the next row becomes 2019-01-01.
        QTest::newRow("too late") << "2040-01-01" << QDate(2029, 1, 1);
        QTest::newRow("too early") << "1999-12-31" << QDate(2019, 1, 1);
    }
    void pickerStartDate()
    {
        QFETCH(QString, stored);
        QFETCH(QDate, initial);
        // Called without a screen and with today as an argument, so the result does not depend on
        // the day the test runs.
        QCOMPARE(EditBiller::initialPickerDate(stored, QDate(2024, 6, 15)), initial);
    }
};

QTEST_MAIN(tst_edit_biller)
#include "tst_edit_biller.moc"

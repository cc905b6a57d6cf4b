/*
 * Exercises the profile screen against a fake service: loading the stored profile, editing it, and
 * saving it. Profile::open() registers the answer to the load, pushes the page over another screen
 * and waits until the form area has settled. A test then changes fields, taps Save and reads back
 * the request, the dialog or the field warnings. The load is itself a request, so a count of 2
 * usually means the load and one save. A successful save closes the page after its dialog, while a
 * failed one keeps the page and what was typed.
 */
#include "accounts/manage_profile.h"
#include "hostile_answers.h"
#include "screen_harness.h"
#include "toolkit/counted_field.h"
#include "toolkit/fetch_area.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kNotSaved = QStringLiteral("Error updating profile. Please try again!");

// Builds a response from a status and a body for the tables below, leaving the other settings of
// the response at their defaults.
FakeService::Response answer(int status, const QByteArray &body)
{
    return {status, body};
}

const QString kLoadPath = QStringLiteral("/orvo-api/get-profile-details/");
const QString kSavePath = QStringLiteral("/orvo-api/edit-profile-details/");
// The stored form differs from the one on screen: the phone carries "+1", which the field leaves
// out, and the time zone is a key that the list shows in words.
const QByteArray kProfile = R"({"phone":"+15551234567","timezone":"Central_Time","zipCode":"60601"})";

struct Profile : ScreenHarness {
    using ScreenHarness::ScreenHarness;
    // Pushed as the struct is built, after the harness has set up its navigator, so there is a
    // screen under the page for it to return to when it closes.
    QWidget *opener = push(new QWidget);
    QPointer<ManageProfile> page;

    // Opens the profile as the drawer does, over another screen, and waits for its form area.
    bool open(const QString &token, int status = 200, const QByteArray &body = kProfile)
    {
        if (!token.isEmpty())
            SessionStore::setUserToken(token);
        // The answer has to be in place before the page exists, because the page asks for the
        // profile by itself.
        service.on("GET", kLoadPath, status, body);
        page = push(new ManageProfile(client));
        return QTest::qWaitFor([&] { return page->formArea()->showing() != FetchArea::Showing::Pending; }, 3000);
    }
    void fill(const QString &phone, const QString &zip)
    {
        page->phoneField()->setText(phone);
        page->zipField()->setText(zip);
    }
    void tapSave() { QTest::mouseClick(page->saveButton(), Qt::LeftButton); }
    // Filtering by path keeps the load out, so value(0) is the first save.
    QList<FakeService::Request> saves() const { return service.requestsTo(kSavePath); }
};

} // namespace

class tst_manage_profile : public QObject {
    Q_OBJECT
private slots:
    void loadedProfileFillsTheForm()
    {
        Profile p;
        SessionStore::setUserEmail("ada@orvo.test");
        QVERIFY(p.open("tok-5"));
        saveShot(&p.root, "profile");
        const auto load = p.service.requestsTo(kLoadPath).value(0);
        QCOMPARE(load.method, QString("GET"));
        QCOMPARE(load.header("authorization"), QByteArray("Token tok-5"));
        QVERIFY(showsText(p.page, "ada@orvo.test"));
        QVERIFY(showsText(p.page, "Edit Profile"));
        QCOMPARE(p.page->titleLabel()->text(), QString("Manage Your Profile"));
        // The plus sign and the 1 are taken off, which leaves ten digits, so the counter reads
        // 10/10.
        QCOMPARE(p.page->phoneField()->text(), QString("5551234567"));
        QCOMPARE(p.page->phoneField()->counterText(), QString("10/10"));
        QCOMPARE(p.page->zipField()->text(), QString("60601"));
        QCOMPARE(p.page->zipField()->counterText(), QString("5/5"));
        // The list shows this wording for the key "Central_Time". The key is kept as the item's
        // data and is what gets sent.
        QCOMPARE(p.page->timeZoneList()->currentText(), QString("(GMT-06:00) Central Time (US & Canada)"));
        QCOMPARE(p.page->timeZoneList()->count(), 8);
        QVERIFY(p.page->phoneField()->message().isEmpty());
        QVERIFY(p.page->zipField()->message().isEmpty());
    }

    void formIsEmptyOnHawaiiWithoutAProfile_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("requests");
        QTest::newRow("no token: nothing asked") << "" << 200 << 0;
    }
    void formIsEmptyOnHawaiiWithoutAProfile()
    {
        QFETCH(QString, token);
        QFETCH(int, status);
        QFETCH(int, requests);
        Profile p;
        QVERIFY(p.open(token, status));
        // Having no token is not a failure: the empty form is shown at once, with no retry offered
        // and no request made.
        QCOMPARE(p.page->formArea()->showing(), FetchArea::Showing::Content);
        QCOMPARE(p.service.requests().size(), requests);
        QCOMPARE(p.page->phoneField()->text(), QString());
        QCOMPARE(p.page->zipField()->text(), QString());
        // With no profile to choose a zone, the list stands on Hawaii.
        QCOMPARE(p.page->timeZoneList()->currentData().toString(), QString("Hawaii"));

        // Save updates the warnings and sends nothing, even with values of the right lengths.
        p.fill("123", "12345");
        p.tapSave();
        QVERIFY(!p.page->phoneField()->message().isEmpty());
        QVERIFY(p.page->zipField()->message().isEmpty());
        p.fill("1234567890", "12345");
        p.tapSave();
        QVERIFY(p.page->phoneField()->message().isEmpty());
        // Proving that nothing is sent takes some waiting: a request sent by mistake gets 50 ms to
        // arrive before the list is checked.
        QTest::qWait(50);
        QVERIFY(p.saves().isEmpty());
    }

    void aProfileThatCannotBeLoadedSaysWhyAndTriesAgain_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("reason");
        const QString unreadable = "The service's answer could not be read. Try again later.";
        QTest::newRow("not JSON") << 200 << QByteArray("<html>oops</html>") << unreadable;
        // The zip is a JSON number here and not a string. It is not converted: the whole answer
        // counts as unreadable, as it does when a key is missing.
        QTest::newRow("a number for the zip")
            << 200 << QByteArray(R"({"phone":"+1","timezone":"Alaska","zipCode":60601})") << unreadable;
        QTest::newRow("a key missing") << 200 << QByteArray(R"({"phone":"+1","zipCode":"60601"})") << unreadable;
        QTest::newRow("404") << 404 << QByteArray() << "The service answered with an error (404). Try again later.";
        // Only 200 counts as a loaded profile. 201 is a success in HTTP but is reported as an
        // error here.
        QTest::newRow("201") << 201 << QByteArray() << "The service answered with an error (201). Try again later.";
    }
    void aProfileThatCannotBeLoadedSaysWhyAndTriesAgain()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, reason);
        Profile p;
        QVERIFY(p.open("tok", status, body));
        QCOMPARE(p.page->formArea()->showing(), FetchArea::Showing::Failure);
        QVERIFY(showsText(p.page, "Unable to load your profile!"));
        QVERIFY(showsText(p.page, reason));
        // The button does not exist while the failure is shown, so a profile that was never loaded
        // cannot be saved over.
        QVERIFY(!p.page->saveButton());
        QTest::mouseClick(p.page->formArea()->retryButton(), Qt::LeftButton);
        // The second request is the one made by the retry button, after the load that failed.
        QTRY_COMPARE(p.service.requests().size(), 2);
    }

    // The plus signs are removed wherever they stand, then one character is dropped from the
    // front. "+1+555+1234567" becomes "15551234567" and then "5551234567".
    void mobileNumberFromTheStoredPhone_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("field");
        QTest::newRow("+1 and ten digits") << "+15551234567"
                                           << "5551234567";
        // Just one digit is dropped, whatever the country code: "445551234567" loses its first 4
        // and keeps the second.
        QTest::newRow("another country code") << "+445551234567"
                                              << "45551234567";
        QTest::newRow("plus signs anywhere") << "+1+555+1234567"
                                             << "5551234567";
        QTest::newRow("empty") << ""
                               << "";
        // Nothing is left once the plus is gone, so there is no first character to drop and the
        // result is simply empty.
        QTest::newRow("only a plus") << "+"
                                     << "";
        QTest::newRow("only the code") << "+1"
                                       << "";
    }
    void mobileNumberFromTheStoredPhone()
    {
        QFETCH(QString, phone);
        QFETCH(QString, field);
        QCOMPARE(ManageProfile::mobileNumberOf(phone), field);
    }

    void saveChecksLengthsOnlyAndSendsTheThreeFields()
    {
        Profile p;
        p.service.on("POST", kSavePath, 200, R"({"verdict":"ok"})");
        QVERIFY(p.open("tok-5"));
        // One short of ten, with a zip of the right length, so the two warnings are seen to be
        // independent.
        p.fill("555123456", "60601"); // nine characters
        p.tapSave();
        QVERIFY(!p.page->phoneField()->message().isEmpty());
        QVERIFY(p.page->zipField()->message().isEmpty());
        QVERIFY(showsText(p.page, "Enter a valid mobile number!"));
        p.fill("555123456", "606");
        p.tapSave();
        QVERIFY(!p.page->zipField()->message().isEmpty());
        saveShot(&p.root, "profile-warnings");
        QTest::qWait(50);
        QVERIFY(p.saves().isEmpty());

        // Corrected, with characters that are not digits: both warnings go and the save is sent.
        p.fill("(555)12-34", "6O6O1");
        // Looked up by key and not by the text shown, so the test does not depend on the wording
        // of the list.
        p.page->timeZoneList()->setCurrentIndex(p.page->timeZoneList()->findData("Alaska"));
        p.tapSave();
        QVERIFY(p.page->phoneField()->message().isEmpty());
        QVERIFY(p.page->zipField()->message().isEmpty());
        // Two requests: the load when the page opened and this save. The taps that were refused
        // added none.
        QVERIFY(p.service.waitForRequests(2));
        const auto sent = p.saves().value(0);
        QCOMPARE(sent.header("authorization"), QByteArray("Token tok-5"));
        QCOMPARE(sent.fieldNames(), QStringList({"phone_number", "time_zone", "customer_zip_code"}));
        // "+1" goes back in front of the field's text, whatever the stored number began with, and
        // the brackets and the dash are sent as typed.
        QCOMPARE(sent.field("phone_number"), QString("+1(555)12-34"));
        QCOMPARE(sent.field("time_zone"), QString("Alaska"));
        QCOMPARE(sent.field("customer_zip_code"), QString("6O6O1"));
    }

    void typingStopsAtTheLimitButAStoredLongerNumberIsShownWhole()
    {
        Profile p;
        QVERIFY(p.open("tok", 200, R"({"phone":"+4412345678901","timezone":"Hawaii","zipCode":"1234567"})"));
        // "4412345678901" without its first digit leaves twelve, two over the limit. A stored
        // value is shown in full and the counter says 12/10.
        QCOMPARE(p.page->phoneField()->text(), QString("412345678901"));
        QCOMPARE(p.page->phoneField()->counterText(), QString("12/10"));
        QCOMPARE(p.page->zipField()->text(), QString("1234567"));
        QLineEdit *zip = p.page->zipField()->edit();
        zip->setFocus();
        // Moves the cursor to the end without selecting. With a selection, the typed digit would
        // replace text instead of adding to it.
        zip->end(false);
        QTest::keyClicks(zip, "8");
        QCOMPARE(zip->text(), QString("1234567")); // no longer by typing
        // Deleting still works while the text is over the limit, so a long stored value can be
        // shortened by hand.
        QTest::keyClick(zip, Qt::Key_Backspace);
        QCOMPARE(zip->text(), QString("123456"));
        zip->clear();
        // Started from empty, typing is held to the limit: the first five of the seven digits are
        // kept.
        QTest::keyClicks(zip, "9876543");
        QCOMPARE(zip->text(), QString("98765"));
        QCOMPARE(p.page->zipField()->counterText(), QString("5/5"));
        // Saving it as it came would need a number of the right length.
        p.tapSave();
        QVERIFY(!p.page->phoneField()->message().isEmpty());
    }

    void successClosesTheScreenAfterItsDialog()
    {
        Profile p;
        p.service.on("POST", kSavePath, 200, R"({"verdict":"ok"})");
        QVERIFY(p.open("tok"));
        p.tapSave();
        QTRY_VERIFY(p.dialog());
        QPointer<ModalLayer> dialog = p.dialog();
        QVERIFY(showsText(dialog, "Profile Updated Successfully!"));
        saveShot(&p.root, "profile-saved");
        QCOMPARE(p.navigator->top(), p.page.data()); // open until the dialog goes
        // A click near the corner of the dialog's layer, away from its message in the middle,
        // dismisses it. Only then does the page close.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
        // The QPointer turns null when the page has been deleted, which shows that it was closed
        // for good and not just covered.
        QTRY_VERIFY(p.page.isNull());
        QCOMPARE(p.navigator->top(), p.opener);
    }

    // A save that did not happen says so, with the words for what went wrong when there was no
    // usable answer; "Save" works again and sends anew. (A refused connection is the time-out's
    // case here: the page must load its profile from the same service first.)
    void failedSaveSaysSoAndCanBeTriedAgain_data()
    {
        QTest::addColumn<FakeService::Response>("response");
        QTest::addColumn<QString>("reason"); // empty: the refusal's dialog, without words
        FakeService::Response never;
        // The service takes the request but gives no answer, so only the client's time-out can end
        // this save.
        never.delivery = FakeService::Delivery::Never;
        QTest::newRow("times out") << never << "Can't reach Orvotally. Check your connection and try again.";
        QTest::newRow("not JSON") << answer(200, "<html>")
                                  << "The service's answer could not be read. Try again later.";
        // An answer without a verdict cannot be understood and gets words of its own. The next row
        // has a verdict, just not the expected one, and that counts as a plain refusal.
        QTest::newRow("no verdict") << answer(200, R"({"result":"ok"})")
                                    << "The service's answer could not be read. Try again later.";
        QTest::newRow("another verdict") << answer(200, R"({"verdict":"not ok"})") << "";
        QTest::newRow("400") << answer(400, R"({"error":"bad zip"})") << "";
        // The status is judged before the body: "ok" inside a 500 is still a failed save.
        QTest::newRow("500") << answer(500, R"({"verdict":"ok"})") << "";
    }
    void failedSaveSaysSoAndCanBeTriedAgain()
    {
        QFETCH(FakeService::Response, response);
        QFETCH(QString, reason);
        // The harness is given its own time-out because the first row ends only when that runs
        // out.
        Profile p(hostileTimeoutMs);
        // Set up before the page opens, so that it is already watching the client when the saves
        // are made.
        ReplyWatch watch(p.client);
        p.service.on("POST", kSavePath, response);
        QVERIFY(p.open("tok"));
        p.fill("9998887777", "11111");
        p.tapSave();
        QTRY_VERIFY(p.dialog());
        QVERIFY(showsText(p.dialog(), kNotSaved));
        // The refusal's dialog must not carry an empty or leftover reason, so the label for it
        // must be missing altogether.
        if (reason.isEmpty())
            QVERIFY(!p.dialog()->findChild<QLabel *>("failureReason"));
        else
            QVERIFY(showsText(p.dialog(), reason));
        saveShot(&p.root, QStringLiteral("profile-error-") + QTest::currentDataTag());
        QCOMPARE(p.toastText(), QString());
        QTest::mouseClick(p.dialog(), Qt::LeftButton, {}, QPoint(3, 3));
        QTRY_VERIFY(!p.dialog());
        QCOMPARE(p.navigator->top(), p.page.data());
        // The edits are still in the form after the failure, so the user can try again without
        // typing them anew.
        QCOMPARE(p.page->phoneField()->text(), QString("9998887777"));
        QCOMPARE(p.page->saveButton()->text(), QString("Save"));
        QVERIFY(p.page->saveButton()->isEnabled());
        p.tapSave();
        // Two for this path: the failed save and the one just tapped.
        QVERIFY(watch.waitFor(kSavePath, 2));
    }

    void saveIsBusyWhileOutstanding()
    {
        Profile p;
        p.service.on("POST", kSavePath, 200, R"({"verdict":"ok"})");
        QVERIFY(p.open("tok"));
        // Held back only after the page has loaded. Holding earlier would keep the form pending
        // and open() would run out of time.
        p.service.hold();
        p.page->saveButton()->setFocus();
        QTRY_VERIFY(p.page->saveButton()->hasFocus());
        QTest::keyClick(p.page->saveButton(), Qt::Key_Return); // Enter presses the focused button
        QVERIFY(p.service.waitForRequests(2));
        QCOMPARE(p.page->saveButton()->text(), QString("Saving..."));
        QVERIFY(!p.page->saveButton()->isEnabled());
        // A second tap and an Enter while the first save is out must not send another. The focus
        // may have moved or gone when the button was disabled, so the key goes to whichever widget
        // has it, if there is one.
        p.tapSave();
        if (QWidget *focus = QApplication::focusWidget())
            QTest::keyClick(focus, Qt::Key_Return);
        p.service.release();
        QTRY_VERIFY(p.dialog());
        QVERIFY(showsText(p.dialog(), "Profile Updated Successfully!"));
        // Checked after the dialog has appeared, so a double save would have had time to show up.
        QCOMPARE(p.saves().size(), 1);
    }

    // A zone that is not in the list must survive a save that does not touch it, or editing the
    // phone would quietly change the zone as well.
    void unknownTimeZoneIsKeptUntilAnotherIsPicked()
    {
        Profile p;
        p.service.on("POST", kSavePath, 200, R"({"verdict":"ok"})");
        QVERIFY(p.open("tok", 200, R"({"phone":"+15551234567","timezone":"Atlantic_Time","zipCode":"80202"})"));
        // Shown in words, sent back as it came.
        QCOMPARE(p.page->timeZoneList()->currentText(), QString("Atlantic Time"));
        p.tapSave();
        QVERIFY(p.service.waitForRequests(2));
        QCOMPARE(p.saves().value(0).field("time_zone"), QString("Atlantic_Time"));
        QTRY_VERIFY(p.dialog());
        // Dismissing the success dialog closes the page, so the second half of the test can open a
        // new one in the same harness.
        p.dialog()->dismiss();
        QTRY_VERIFY(p.page.isNull());

        QVERIFY(p.open("tok", 200, R"({"phone":"+15551234567","timezone":"Atlantic_Time","zipCode":"80202"})"));
        p.page->timeZoneList()->setCurrentIndex(p.page->timeZoneList()->findData("Mountain_Time"));
        // The page's profile changes as soon as the zone is picked, before the save.
        QCOMPARE(p.page->profile()->time_zone, QString("Mountain_Time"));
        p.tapSave();
        // The service has been running since the start: load, save, load, save. The second save is
        // therefore value(1).
        QVERIFY(p.service.waitForRequests(4));
        QCOMPARE(p.saves().value(1).field("time_zone"), QString("Mountain_Time"));
    }

    void saveWithoutATokenIsSentWithAnEmptyOne()
    {
        Profile p;
        QVERIFY(p.open("tok"));
        p.service.on("POST", kSavePath, 200, R"({"verdict":"ok"})");
        // A logout in another window of time: the token is gone by the time of the save.
        QVERIFY(waitFor(SessionStore::removeUserToken()));
        p.tapSave();
        QVERIFY(p.service.waitForRequests(2));
        // The word and the space are still sent, with nothing after them.
        QCOMPARE(p.saves().value(0).header("authorization"), QByteArray("Token "));
    }
};

QTEST_MAIN(tst_manage_profile)
#include "tst_manage_profile.moc"

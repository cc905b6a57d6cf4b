/*
 * Takes registration from the form to the screen that waits for the e-mail to be verified, and on
 * to sign-in. The two fixtures build on a common harness and give their page a client that talks
 * either to the fake service or to an address that refuses connections. Tests set the service's
 * answer first, act on the page, wait for the navigator or a dialog to change, then look at the
 * requests received and at SessionStore. That store links the two screens: registration writes the
 * address and the user's key, and the waiting screen reads the address and token from it.
 */
#include "accounts/error_banner.h"
#include "accounts/login_page.h"
#include "accounts/password_field.h"
#include "accounts/register_page.h"
#include "accounts/registration_successful.h"
#include "core/display_language.h"
#include "hostile_answers.h"
#include "screen_harness.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>

namespace {

// These two texts are the reasons shown on both screens: one when no answer arrives, the other
// when an answer arrives but makes no sense.
const QString kUnreachable = QStringLiteral("Can't reach Orvotally. Check your connection and try again.");
const QString kUnreadable = QStringLiteral("The service's answer could not be read. Try again later.");

// Lets a data row state an answer as one expression with a status and a body.
FakeService::Response answer(int status, const QByteArray &body)
{
    return {status, body};
}

// The service the screen talks to: the fake one, or (refused) an address nothing listens on.
QUrl addressFor(bool refused, const FakeService &service)
{
    // With a refused connection the fake service still runs, but nothing reaches it, so its list
    // of requests stays empty in those rows.
    return refused ? refusingServiceUrl() : service.baseUrl();
}

const QString kRegisterPath = QStringLiteral("/orvo-api/register/");
const QString kStatusPath = QStringLiteral("/orvo-api/get-verification-status/");

struct Registration : ScreenHarness {
    RegisterPage *page;

    explicit Registration(int timeoutMs = 5000, bool refused = false) : ScreenHarness(timeoutMs)
    {
        // The client is set before the page is made, since the page receives it in its
        // constructor. The root object is its parent and deletes it.
        client = new ServiceClient(addressFor(refused, service), timeoutMs, &root);
        page = push(new RegisterPage(client));
    }

    void type(const QString &email, const QString &password, const QString &confirmation)
    {
        // The text is set directly, without key presses, so nothing is submitted until a test taps
        // or presses Return.
        page->emailField()->edit()->setText(email);
        page->passwordField()->edit()->setText(password);
        page->confirmationField()->edit()->setText(confirmation);
    }
    void tapRegister() { QTest::mouseClick(page->registerButton(), Qt::LeftButton); }
    // In the order of the fields on the form: e-mail, password, confirmation. An empty text means
    // that the field has no complaint.
    QStringList messages() const
    {
        return {page->emailField()->message(), page->passwordField()->message(), page->confirmationField()->message()};
    }
    QString storedPk() const
    {
        // Reads the settings file itself, under the key the session is stored by. QSettings
        // objects for the same file share their data within a process, so a value just written is
        // seen; a missing key gives an empty text.
        return QSettings(SessionStore::storeFilePath(), QSettings::IniFormat).value("userPK").toString();
    }
};

// Unlike Registration, it does not open its page in the constructor. A test can fill SessionStore
// and set the service's answers first, then call open().
struct Waiting : ScreenHarness {
    RegistrationSuccessful *page = nullptr;

    explicit Waiting(int timeoutMs = 5000, bool refused = false) : ScreenHarness(timeoutMs)
    {
        client = new ServiceClient(addressFor(refused, service), timeoutMs, &root);
    }
    // The address given here is the one the screen displays; the verification check uses the
    // stored one, which may differ.
    void open(const QString &email) { page = push(new RegistrationSuccessful(email, client)); }
    void tapGotIt() { QTest::mouseClick(page->gotItButton(), Qt::LeftButton); }
};

} // namespace

class tst_register_page : public QObject {
    Q_OBJECT
private slots:
    void fieldsAreCheckedInOrderBeforeAnythingIsSent_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QStringList>("expected");
        // The confirmation gets no message, because two empty passwords match each other.
        QTest::newRow("all empty") << ""
                                   << ""
                                   << ""
                                   << QStringList{"Email cannot be empty!", "You have not entered a password!", ""};
        // Seven characters with a special one among them, so the length is the only rule broken.
        QTest::newRow("seven characters")
            << "a@b.c"
            << "Ab1@xyz"
            << "Ab1@xyz" << QStringList{"", "Password too short. Must be at least 8 characters", ""};
        // Eight characters satisfy the length, which lets the next rule speak.
        QTest::newRow("no special") << "a@b.c"
                                    << "abcd1234"
                                    << "abcd1234"
                                    << QStringList{"", "Password must contain at least a special character e.g '@'",
                                                   ""};
        // This password does contain '@'; what it lacks is a lower-case letter. The same message
        // covers that case too.
        QTest::newRow("no lower case") << "a@b.c"
                                       << "ABCD123@"
                                       << "ABCD123@"
                                       << QStringList{"", "Password must contain at least a special character e.g '@'",
                                                      ""};
        // Each password would be accepted alone. They differ in the last character, and the
        // complaint appears at the confirmation, not at the password.
        QTest::newRow("mismatch") << "ab@c.d"
                                  << "abcd123@"
                                  << "abcd123#" << QStringList{"", "", "The passwords do not match!"};
        // The passwords are fine here, so the missing '@' in the address is what stops the form.
        QTest::newRow("invalid e-mail") << "ab.c"
                                        << "abcd123@"
                                        << "abcd123@" << QStringList{"Enter a valid email address!", "", ""};
    }
    void fieldsAreCheckedInOrderBeforeAnythingIsSent()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QStringList, expected);
        Registration r;
        r.type(email, password, confirmation);
        r.tapRegister();
        if (expected == QStringList{"", "", ""}) {
            QVERIFY(r.service.waitForRequests(1));
            return;
        }
        QCOMPARE(r.messages(), expected);
        saveShot(&r.root, QStringLiteral("register-") + QTest::currentDataTag());
        // Gives a request that should not have been sent time to arrive before the list is found
        // empty.
        QTest::qWait(50);
        QVERIFY(r.service.requests().isEmpty());
        QCOMPARE(r.toastText(), QString());
    }

    void acceptedRegistrationStoresThenWaitsForVerification()
    {
        Registration r;
        // The service reports success with the text "false" under "error", not with a JSON
        // boolean; the failure rows further down include the boolean as unreadable.
        r.service.on("POST", kRegisterPath, 200, R"({"error":"false","user_id":"314"})");
        // Differs from the confirmation by a trailing space only: accepted, the confirmation is sent.
        r.type("new+1@orvo.test", "abcd123@ ", "abcd123@");
        r.tapRegister();
        // The button, not a snack bar, says so while the request is outstanding.
        QCOMPARE(r.page->registerButton()->text(), QString("Processing Data"));
        QVERIFY(!r.page->registerButton()->isEnabled());
        QTRY_VERIFY(r.top<RegistrationSuccessful>());
        QCOMPARE(r.top<RegistrationSuccessful>()->email(), QString("new+1@orvo.test"));
        QCOMPARE(r.page->registeredEmail(), QString("new+1@orvo.test"));

        // value(0) gives an empty request when none was received, so the compares below fail
        // cleanly instead of reading past the end of the list.
        const auto sent = r.service.requestsTo(kRegisterPath).value(0);
        // The e-mail address is sent twice, also as the user name, and the order of the fields is
        // part of the check.
        QCOMPARE(sent.fieldNames(), QStringList({"username", "email", "password"}));
        QCOMPARE(sent.field("username"), QString("new+1@orvo.test"));
        QCOMPARE(sent.field("email"), QString("new+1@orvo.test"));
        // Without the trailing space that was typed in the password field.
        QCOMPARE(sent.field("password"), QString("abcd123@"));
        QVERIFY(!sent.hasHeader("authorization"));

        QCOMPARE(SessionStore::getUserEmail(), std::optional<QString>("new+1@orvo.test"));
        QCOMPARE(SessionStore::getUserRegistered(), std::optional<bool>(true));
        // The service's user_id is what ends up as the stored key: 314 in this answer.
        QCOMPARE(r.storedPk(), QString("314"));
        QVERIFY(!SessionStore::getUserToken());
        // These getters return an optional, so the negation means that nothing has been stored at
        // all, which is different from a stored false. Registering alone neither signs the user in
        // nor settles the verification.
        QVERIFY(!SessionStore::getUserEmailVerified());

        // Back on the form, it is empty.
        QVERIFY(r.navigator->pop());
        QCOMPARE(r.messages(), QStringList({"", "", ""}));
        QCOMPARE(r.page->emailField()->text(), QString());
        QCOMPARE(r.page->passwordField()->text(), QString());
        QCOMPARE(r.page->confirmationField()->text(), QString());
        QCOMPARE(r.page->registerButton()->text(), QString("Register"));
        QVERIFY(r.page->registerButton()->isEnabled());
    }

    void refusedRegistrationShowsTheServicesReason()
    {
        Registration r;
        const QString reason = "A user with that email address already exists.";
        // Any status but 200 would lead to the failure dialog. A refusal arrives with 200 and
        // carries its reason under "error".
        r.service.on("POST", kRegisterPath, 200, QString(R"({"error":"%1","user_id":""})").arg(reason).toUtf8());
        r.type("ada@orvo.test", "abcd123@", "abcd123@");
        r.tapRegister();
        QTRY_COMPARE(r.page->errorBanner()->text(), reason);
        saveShot(&r.root, "register-refused");
        QCOMPARE(r.navigator->top(), r.page);
        // After a refusal the form keeps what was typed, so the user can correct it, and nothing
        // is written to the session.
        QCOMPARE(r.page->emailField()->text(), QString("ada@orvo.test"));
        QVERIFY(!SessionStore::getUserEmail());
        QVERIFY(!SessionStore::getUserRegistered());

        // A success later leaves the banner as it was.
        r.service.on("POST", kRegisterPath, 200, R"({"error":"false","user_id":"9"})");
        // The fields are still filled from the first attempt, so another tap is enough to send
        // them again.
        r.tapRegister();
        QTRY_VERIFY(r.top<RegistrationSuccessful>());
        QCOMPARE(r.page->errorBanner()->text(), reason);
    }

    // A registration without a usable answer says why; "Register" works again and sends anew.
    void failedRegistrationSaysWhyAndCanBeTriedAgain_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<FakeService::Response>("response");
        QTest::addColumn<QString>("reason");
        const auto success = answer(200, R"({"error":"false","user_id":"1"})");
        // The good answer set for this row is never received; the connection fails before that.
        QTest::newRow("connection refused") << true << success << kUnreachable;
        // To the user a service that stays silent until the timeout is the same as one that cannot
        // be reached.
        QTest::newRow("times out") << false << hostileAnswer(Hostile::Silent, {}) << kUnreachable;
        QTest::newRow("500") << false << answer(500, "{}")
                             << "The service answered with an error (500). Try again later.";
        // The reason in the body is not shown once the status is an error; the screen names the
        // status instead.
        QTest::newRow("400 with a reason") << false << answer(400, R"({"error":"username and email differ"})")
                                           << "The service answered with an error (400). Try again later.";
        // Exactly 200 is expected. Another status of the 2xx range counts as an error even with a
        // body that reports success.
        QTest::newRow("201 with a success body") << false << answer(201, R"({"error":"false","user_id":"1"})")
                                                 << "The service answered with an error (201). Try again later.";
        QTest::newRow("error as a JSON boolean") << false << answer(200, R"({"error":false})") << kUnreadable;
        QTest::newRow("not JSON") << false << answer(200, "<html>") << kUnreadable;
    }
    void failedRegistrationSaysWhyAndCanBeTriedAgain()
    {
        QFETCH(bool, refused);
        QFETCH(FakeService::Response, response);
        QFETCH(QString, reason);
        Registration r(hostileTimeoutMs, refused);
        // Counts the client's replies instead of the requests at the service, which sees none when
        // the connection is refused. It is created before the first tap so that the first reply is
        // included.
        ReplyWatch watch(r.client);
        r.service.on("POST", kRegisterPath, response);
        r.type("ada@orvo.test", "abcd123@", "abcd123@");
        r.tapRegister();
        QTRY_COMPARE(failureShown(r.dialog()), QStringList({"Could not register.", reason}));
        if (refused)
            saveShot(&r.root, "register-service-down");
        QCOMPARE(r.navigator->top(), r.page);
        // The banner is kept for reasons given by the service; a failure without a usable answer
        // goes to the dialog and leaves the banner empty.
        QCOMPARE(r.page->errorBanner()->text(), QString());
        QCOMPARE(r.page->emailField()->text(), QString("ada@orvo.test"));
        QVERIFY(!SessionStore::getUserRegistered());

        // The dialog is deleted some time after it is dismissed. The QPointer shows when that has
        // happened, and the button is tried again only then.
        QPointer<ModalLayer> dialog = r.dialog();
        dialog->dismiss();
        QTRY_VERIFY(dialog.isNull());
        QCOMPARE(r.page->registerButton()->text(), QString("Register"));
        QVERIFY(r.page->registerButton()->isEnabled());
        r.tapRegister();
        // Two replies in all: the failed attempt above and this one, which shows that the second
        // tap really sent something.
        QVERIFY(watch.waitFor(kRegisterPath, 2));
    }

    void aSecondClickOrEnterWhileBusySendsNothing()
    {
        Registration r;
        r.service.on("POST", kRegisterPath, 200, R"({"error":"false","user_id":"9"})");
        r.type("ada@orvo.test", "abcd123@", "abcd123@");
        // The service takes the request but keeps its answer back until release(), which holds the
        // page in its busy state for as long as the test needs.
        r.service.hold();
        r.tapRegister();
        QVERIFY(r.service.waitForRequests(1));
        QCOMPARE(r.page->registerButton()->text(), QString("Processing Data"));
        // The button is disabled by now, and Qt delivers no clicks to disabled widgets. Return in
        // the last field is the other way to submit, so it is tried next.
        r.tapRegister();
        QTest::keyClick(r.page->confirmationField()->edit(), Qt::Key_Return);
        QVERIFY(!r.page->loginLink()->hasFocus()); // the focus did not move on to the next control
        r.service.release();
        QTRY_VERIFY(r.top<RegistrationSuccessful>());
        // Counted after the answer has led on to the next screen, when a second request would have
        // been sent as well.
        QCOMPARE(r.service.requestsTo(kRegisterPath).size(), 1);
    }

    void loginNowOpensSignIn()
    {
        Registration r;
        saveShot(&r.root, "register");
        QCOMPARE(r.page->loginLink()->text(), QString("Login Now"));
        QVERIFY(showsText(r.page, "Already Have an Account?  "));
        QTest::mouseClick(r.page->loginLink(), Qt::LeftButton);
        QVERIFY(r.top<LoginPage>());
        // Sign-in is pushed over the form and does not take its place, so the form is still there
        // beneath it.
        QCOMPARE(r.navigator->depth(), 2);
    }

    void waitScreenTellsWhereTheLinkWent()
    {
        Waiting w;
        w.open("ada@orvo.test");
        saveShot(&w.root, "verification-wait");
        QVERIFY(showsText(w.page, "Registration Successful"));
        // One paragraph, wrapped by the label to the card's width rather than broken by hand.
        auto *message = w.page->findChild<QLabel *>("waitMessage");
        QVERIFY(message);
        QCOMPARE(message->text(), QString("A link was sent to your email address at ada@orvo.test. Click the link to "
                                          "verify your email before you can login to your Orvotally account."));
        QVERIFY(message->wordWrap());
        // At least two lines high, which proves that the text really wraps at this width.
        QVERIFY(message->height() >= 2 * message->fontMetrics().lineSpacing());
        // heightForWidth() is the height the wrapped text needs at the label's present width; a
        // smaller label would cut off the last lines.
        QVERIFY(message->height() >= message->heightForWidth(message->width())); // every line shows
        // The label's geometry and its parent's contents rectangle use the same coordinates, so
        // they can be compared without mapping.
        QVERIFY(message->parentWidget()->contentsRect().contains(message->geometry()));
        QCOMPARE(w.page->resendButton()->text(), QString("Resend link?"));
        QCOMPARE(w.page->gotItButton()->text(), QString("Got It"));
    }

    // The links keep all their words in a language whose words are longer: where two no longer
    // fit side by side, one goes beneath the other.
    void everyLinkOfTheWaitScreenShowsWhole_data()
    {
        QTest::addColumn<Language>("language");
        QTest::newRow("English") << Language::English;
        QTest::newRow("Spanish") << Language::Spanish;
    }
    void everyLinkOfTheWaitScreenShowsWhole()
    {
        QFETCH(Language, language);
        // Set before the page is built, so its texts are created in the chosen language.
        useLanguage(language);
        // Runs on every way out, including the early return of a failed check. This class has no
        // cleanup() to do it, and a language left behind would break the English texts in later
        // tests. Declared before the fixture, it runs after the screen is gone.
        const auto backToEnglish = qScopeGuard([] { useLanguage(Language::English); });
        Waiting w;
        w.open("ada@orvo.test");
        saveShot(&w.root, QStringLiteral("verification-wait-%1").arg(int(language)));
        const QWidget *card = w.page->findChild<QWidget *>("waitCard");
        QVERIFY(card);
        for (const QPushButton *link :
             {w.page->resendButton(), w.page->gotItButton(), w.page->anotherAddressLink(), w.page->signInLink()}) {
            // A button narrower than its size hint would have its text cut.
            QVERIFY2(link->width() >= link->sizeHint().width(), qPrintable(link->text()));
            // A widget's geometry is relative to its parent, so this compare depends on the links
            // being direct children of the card. Nested in another widget, they would need mapping
            // first.
            QVERIFY2(card->contentsRect().contains(link->geometry()), qPrintable(link->text()));
        }
    }

    void resendExplainsWhatToDoInstead()
    {
        Waiting w;
        w.open("ada@orvo.test");
        QTest::mouseClick(w.page->resendButton(), Qt::LeftButton);
        QPointer<ModalLayer> dialog = w.dialog();
        QVERIFY(dialog);
        QVERIFY(showsText(dialog, RegistrationSuccessful::resendAdvice()));
        saveShot(&w.root, "verification-resend");
        // A click near the corner lands on the layer outside its card, and that closes it.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
        QTRY_VERIFY(dialog.isNull());
        // The resend link only explains; it asks nothing of the service.
        QVERIFY(w.service.requests().isEmpty());
    }

    void gotItWithoutATokenOpensSignIn()
    {
        Waiting w;
        // Registered but without a token: there is nothing to authorise a status check with, so
        // "Got It" goes straight to sign-in.
        SessionStore::setUserRegistered();
        w.open("");
        w.tapGotIt();
        QVERIFY(w.top<LoginPage>());
        QTest::qWait(50);
        QVERIFY(w.service.requests().isEmpty());
        QVERIFY(!SessionStore::getUserEmailVerified());
    }

    void gotItAsksWithTheStoredTokenAndEmail()
    {
        Waiting w;
        // The stored address differs from the one shown on the screen, so the field sent below
        // tells which of them is used: the stored one.
        SessionStore::setUserEmail("ada@orvo.test");
        SessionStore::setUserToken("stored-tok");
        w.service.on("POST", kStatusPath, 200, R"({"verified":"true","userPK":"42"})");
        w.open("shown@orvo.test");
        w.tapGotIt();
        QTRY_VERIFY(w.top<LoginPage>());
        const auto asked = w.service.requestsTo(kStatusPath).value(0);
        // The stored token goes out with the word "Token" and a space in front of it.
        QCOMPARE(asked.header("authorization"), QByteArray("Token stored-tok"));
        QCOMPARE(asked.field("email"), QString("ada@orvo.test"));
        QCOMPARE(SessionStore::getUserEmailVerified(), std::optional<bool>(true));
        // The check's answer carries the user's key as well, and it is stored along with the
        // verification.
        QCOMPARE(QSettings(SessionStore::storeFilePath(), QSettings::IniFormat).value("userPK").toString(),
                 QString("42"));
    }

    // "Got It" tells what the check found when it does not lead on, and can be tapped again.
    void gotItThatDoesNotLeadOnSaysWhy_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<FakeService::Response>("response");
        QTest::addColumn<QStringList>("shown"); // the failure's two texts, or the one of a message
        // A readable answer that says "false" is no failure, so this row expects a single message
        // and not the pair of what failed and why.
        QTest::newRow("not yet") << false << answer(200, R"({"verified":"false","userPK":"42"})")
                                 << QStringList{RegistrationSuccessful::notYetVerified()};
        const QString what = "Could not check your verification.";
        QTest::newRow("connection refused") << true << answer(200, "{}") << QStringList{what, kUnreachable};
        QTest::newRow("times out") << false << hostileAnswer(Hostile::Silent, {}) << QStringList{what, kUnreachable};
        QTest::newRow("500") << false << answer(500, "{}")
                             << QStringList{what, "The service answered with an error (500). Try again later."};
        QTest::newRow("403") << false << answer(403, R"({"error":"not yours"})")
                             << QStringList{what, "The service answered with an error (403). Try again later."};
        QTest::newRow("unreadable") << false << answer(200, "[]") << QStringList{what, kUnreadable};
        // The service's yes or no is the text "true" or "false". Any other word is treated as an
        // unreadable answer, not as a no.
        QTest::newRow("verified neither true nor false")
            << false << answer(200, R"({"verified":"yes","userPK":"42"})") << QStringList{what, kUnreadable};
    }
    void gotItThatDoesNotLeadOnSaysWhy()
    {
        QFETCH(bool, refused);
        QFETCH(FakeService::Response, response);
        QFETCH(QStringList, shown);
        Waiting w(hostileTimeoutMs, refused);
        ReplyWatch watch(w.client);
        // Without a stored token no check would be made and "Got It" would open sign-in, so every
        // row needs one.
        SessionStore::setUserToken("stored-tok");
        w.service.on("POST", kStatusPath, response);
        w.open("ada@orvo.test");
        w.tapGotIt();
        // The number of texts in the row chooses the check: two for a failure dialog, one for a
        // plain message.
        if (shown.size() == 2) {
            QTRY_COMPARE(failureShown(w.dialog()), shown);
        } else {
            QTRY_VERIFY(w.dialog());
            QVERIFY(showsText(w.dialog(), shown.value(0)));
        }
        saveShot(&w.root, QStringLiteral("verification-") + QTest::currentDataTag());
        QCOMPARE(w.navigator->top(), w.page);
        // Neither a "not yet" nor a failure writes anything, so the value stays unset.
        QVERIFY(!SessionStore::getUserEmailVerified());
        QPointer<ModalLayer> dialog = w.dialog();
        dialog->dismiss();
        QTRY_VERIFY(dialog.isNull());
        QCOMPARE(w.page->gotItButton()->text(), QString("Got It"));
        QVERIFY(w.page->gotItButton()->isEnabled());
        // The button has to work after every kind of outcome; the watch then waits for a second
        // reply.
        w.tapGotIt();
        QVERIFY(watch.waitFor(kStatusPath, 2));
    }

    void gotItIsBusyWhileTheCheckIsOutstanding()
    {
        Waiting w;
        SessionStore::setUserToken("stored-tok");
        w.service.on("POST", kStatusPath, 200, R"({"verified":"true","userPK":"42"})");
        w.open("ada@orvo.test");
        // Held back so that the busy state lasts while the second tap and the key press are tried.
        w.service.hold();
        w.tapGotIt();
        QVERIFY(w.service.waitForRequests(1));
        QCOMPARE(w.page->gotItButton()->text(), QString("Checking..."));
        QVERIFY(!w.page->gotItButton()->isEnabled());
        w.tapGotIt();
        // Disabling the button may have moved the focus to another control, or to none. Return is
        // sent to wherever it is now, and that must not start a second check or lead away from the
        // screen.
        if (QWidget *focus = QApplication::focusWidget())
            QTest::keyClick(focus, Qt::Key_Return);
        w.service.release();
        QTRY_VERIFY(w.top<LoginPage>());
        QCOMPARE(w.service.requestsTo(kStatusPath).size(), 1);
    }

    // Another address, from a wait screen that the registration form opened: back to that form
    // rather than a second one over it (which Back would then uncover, empty).
    void anotherAddressReturnsToTheFormItCameFrom()
    {
        Registration r;
        r.service.on("POST", kRegisterPath, 200, R"({"error":"false","user_id":"12"})");
        r.type("typo@orvo.test", "abcd123@", "abcd123@");
        r.tapRegister();
        QTRY_VERIFY(r.top<RegistrationSuccessful>());
        // The waiting screen was opened from the form, so there is a form beneath to return to.
        QTest::mouseClick(r.top<RegistrationSuccessful>()->anotherAddressLink(), Qt::LeftButton);
        QTRY_COMPARE(r.navigator->top(), r.page);
        // A depth of one shows that the waiting screen was removed and that no second form was put
        // on top.
        QCOMPARE(r.navigator->depth(), 1);
        QVERIFY(!SessionStore::getUserToken());
    }

    // Another address: a fresh registration form takes the wait screen's place, the token of
    // the address given up is forgotten, and a registration from there works as the first did.
    void anotherAddressLeadsBackToRegistration()
    {
        Waiting w;
        SessionStore::setUserEmail("typo@orvo.test");
        SessionStore::setUserRegistered();
        SessionStore::setUserToken("tok-of-typo");
        w.open("typo@orvo.test"); // the first screen of a start: nothing beneath
        saveShot(&w.root, "verification-wait-links");
        // The QPointer shows that the waiting screen is really deleted, not merely covered by the
        // form.
        QPointer<RegistrationSuccessful> waiting = w.page;
        QCOMPARE(w.page->anotherAddressLink()->text(), QString("Use another e-mail address"));
        QTest::mouseClick(w.page->anotherAddressLink(), Qt::LeftButton);
        QTRY_VERIFY(w.top<RegisterPage>());
        QTRY_VERIFY(waiting.isNull());
        // Still one page deep: the form has replaced the waiting screen.
        QCOMPARE(w.navigator->depth(), 1);
        QVERIFY(!SessionStore::getUserToken());
        QVERIFY(w.service.requests().isEmpty());
        w.store.reopen(); // forgotten on disk as well
        QVERIFY(!SessionStore::getUserToken());
        // Here the values are stored as false, not removed, so the optional holds a value. A plain
        // negation would not pass.
        QCOMPARE(SessionStore::getUserRegistered(), std::optional<bool>(false));
        QCOMPARE(SessionStore::getUserEmailVerified(), std::optional<bool>(false));

        auto *form = w.top<RegisterPage>();
        // With no page beneath there is nowhere to go back to, so the form offers no way back.
        QVERIFY(form->backControl()->isHidden());
        w.service.on("POST", kRegisterPath, 200, R"({"error":"false","user_id":"12"})");
        form->emailField()->edit()->setText("right@orvo.test");
        form->passwordField()->edit()->setText("abcd123@");
        form->confirmationField()->edit()->setText("abcd123@");
        QTest::mouseClick(form->registerButton(), Qt::LeftButton);
        QTRY_VERIFY(w.top<RegistrationSuccessful>());
        QCOMPARE(w.top<RegistrationSuccessful>()->email(), QString("right@orvo.test"));
        // The new address replaces the mistyped one that was stored at the start of the test.
        QCOMPARE(SessionStore::getUserEmail(), std::optional<QString>("right@orvo.test"));
    }

    // A stored token whose address is not verified yet does not hold the user on this screen.
    void verifiedSignInLinkOpensSignInWithoutAsking()
    {
        Waiting w;
        SessionStore::setUserToken("stored-tok");
        // If the page asked, this answer would keep the user here. The empty list of requests at
        // the end shows that it did not ask.
        w.service.on("POST", kStatusPath, 200, R"({"verified":"false","userPK":"42"})");
        w.open("ada@orvo.test");
        QCOMPARE(w.page->signInLink()->text(), QString("I have verified, sign in"));
        w.page->signInLink()->setFocus();
        // The focus may arrive only after some events, and the key press needs it in place.
        QTRY_VERIFY(w.page->signInLink()->hasFocus());
        QTest::keyClick(w.page->signInLink(), Qt::Key_Return); // Enter presses the focused link
        auto *signIn = w.top<LoginPage>();
        QVERIFY(signIn);
        // Sign-in lies over the waiting screen this time, so it does offer a way back.
        QVERIFY(signIn->backControl()->isVisible());
        QTest::qWait(50);
        QVERIFY(w.service.requests().isEmpty());
    }
};

QTEST_MAIN(tst_register_page)
#include "tst_register_page.moc"

/*
 * Signs in through the login page against a fake service and follows the two requests, the login
 * and then the verification check, to the screen, the stored session or the message they end in.
 * SignIn joins page, client and service; a test sets the answers first, types and clicks, then
 * waits with the QTRY macros, because replies arrive through the event loop. Holding the service's
 * answers back lets a test look at the page between the two requests. The last tests leave the
 * service aside and check how the account pages stack on the navigator and when their back control
 * shows.
 */
#include "accounts/error_banner.h"
#include "accounts/login_page.h"
#include "accounts/password_field.h"
#include "accounts/register_page.h"
#include "accounts/registration_successful.h"
#include "destinations.h"
#include "hostile_answers.h"
#include "payments/payments.h"
#include "screen_harness.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>

namespace {

const QString kLoginPath = QStringLiteral("/orvo-api/login/");
const QString kStatusPath = QStringLiteral("/orvo-api/get-verification-status/");
// The banner's text, for a login answered with 401 or 500. The two reasons below appear in the
// failure dialog instead.
const QString kWrong = QStringLiteral("Unable to login. Your email or password may be incorrect");

const QString kUnreachable = QStringLiteral("Can't reach Orvotally. Check your connection and try again.");
const QString kUnreadable = QStringLiteral("The service's answer could not be read. Try again later.");

FakeService::Response answer(int status, const QByteArray &body)
{
    return {status, body};
}

// `page` is a plain pointer and the navigator destroys the page once a sign-in has led to
// Payments, so a test that gets that far must not use it afterwards.
struct SignIn : ScreenHarness {
    LoginPage *page;

    // `serviceUrl` stands in for the fake service's address (a refusing one), `timeoutMs` for the
    // client's usual transfer time-out.
    explicit SignIn(int timeoutMs = 5000, const QUrl &serviceUrl = {}) : ScreenHarness(timeoutMs)
    {
        // The client is exchanged before the page is built, because the page receives its pointer
        // when it is made. `root` owns the new one.
        if (!serviceUrl.isEmpty())
            client = new ServiceClient(serviceUrl, timeoutMs, &root);
        page = push(qobject_cast<LoginPage *>(Destinations::build(Destination::SignIn, client)));
    }

    void type(const QString &email, const QString &password)
    {
        page->emailField()->edit()->setText(email);
        page->passwordField()->edit()->setText(password);
    }
    void tapLogin() { QTest::mouseClick(page->loginButton(), Qt::LeftButton); }
    // A later call for the same path takes over from the earlier one; the banner test goes from a
    // 401 to a 200 that way.
    void answerLogin(int status, const QByteArray &body) { service.on("POST", kLoginPath, status, body); }
    void answerStatus(int status, const QByteArray &body) { service.on("POST", kStatusPath, status, body); }
};

} // namespace

class tst_login_page : public QObject {
    Q_OBJECT
private slots:
    void invalidFieldsShowTheirMessagesAndSendNothing_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("emailMessage");
        QTest::addColumn<QString>("passwordMessage");
        // The two fields are judged separately, so one click can bring up both messages.
        QTest::newRow("both empty") << ""
                                    << ""
                                    << "Email cannot be empty!"
                                    << "Enter your password!";
        // Spaces count as an invalid address, not as an empty one: the text is not trimmed before
        // it is tested for being empty.
        QTest::newRow("spaces only") << "   "
                                     << "x"
                                     << "Enter a valid email address!"
                                     << "";
        QTest::newRow("no dot") << "a@b"
                                << ""
                                << "Enter a valid email address!"
                                << "Enter your password!";
        QTest::newRow("password missing") << "a@b.c!"
                                          << ""
                                          << ""
                                          << "Enter your password!";
    }
    void invalidFieldsShowTheirMessagesAndSendNothing()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, emailMessage);
        QFETCH(QString, passwordMessage);
        SignIn s;
        s.type(email, password);
        s.tapLogin();
        // Read straight after the click, with no wait: the fields are checked before anything is
        // sent.
        QCOMPARE(s.page->emailField()->message(), emailMessage);
        QCOMPARE(s.page->passwordField()->message(), passwordMessage);
        // Gives a request sent by mistake the time to reach the service; without the pause the
        // empty list would prove little.
        QTest::qWait(50);
        QVERIFY(s.service.requests().isEmpty());
        QCOMPARE(s.toastText(), QString());
        QVERIFY(!SessionStore::getUserEmail());
    }

    void verifiedUserLandsOnPayments()
    {
        SignIn s;
        s.answerLogin(200, R"({"token":"tok-9f"})");
        // When the status is asked, the three values of the sign-in are already stored.
        std::optional<QString> tokenWhenAsked, emailWhenAsked;
        std::optional<bool> registeredWhenAsked;
        // The store is read inside the handler, at the moment the check arrives. Read after the
        // test it would hold the same values even if they had been stored too late. The locals are
        // captured by reference and outlive the request, as the test waits for Payments.
        s.service.on("POST", kStatusPath, [&](const FakeService::Request &) {
            tokenWhenAsked = SessionStore::getUserToken();
            emailWhenAsked = SessionStore::getUserEmail();
            registeredWhenAsked = SessionStore::getUserRegistered();
            return FakeService::Response{200, R"({"verified":"true","userPK":"77"})"};
        });
        // The password holds characters that form encoding must escape: an unescaped "+" would
        // arrive as a space, and "&" would end the field after "pa ss+". The capital in the
        // address must arrive as typed.
        s.type("Ada@Orvo.test", "pa ss+&word");
        s.tapLogin();
        // The button, not a snack bar, says that the sign-in is under way, for as long as it is.
        QCOMPARE(s.page->loginButton()->text(), QString("Logging in..."));
        QVERIFY(!s.page->loginButton()->isEnabled());
        QCOMPARE(s.toastText(), QString());
        // Both are QPointers, which turn null when the object is destroyed; that is how the test
        // sees the typed password go. They are taken while the page still exists.
        QPointer<QLineEdit> password = s.page->passwordField()->edit();
        QPointer<LoginPage> page = s.page;
        QTRY_VERIFY(s.top<Payments>());
        // The sign-in screen has gone with the password in it: Back from Payments finds nothing.
        QCOMPARE(s.navigator->depth(), 1);
        QVERIFY(!s.navigator->back());
        QTRY_VERIFY(page.isNull() && password.isNull());

        // value(0) gives an empty request when none was sent, so a missing one fails the
        // comparisons below instead of reading past the list.
        const auto login = s.service.requestsTo(kLoginPath).value(0);
        QCOMPARE(login.fieldNames(), QStringList({"username", "password"}));
        QCOMPARE(login.field("username"), QString("Ada@Orvo.test"));
        QCOMPARE(login.field("password"), QString("pa ss+&word"));
        // The login goes out without a token, since there is none yet; the check after it must
        // carry the one just received.
        QVERIFY(!login.hasHeader("authorization"));
        const auto status = s.service.requestsTo(kStatusPath).value(0);
        QCOMPARE(status.header("authorization"), QByteArray("Token tok-9f"));
        QCOMPARE(status.fieldNames(), QStringList({"email"}));
        QCOMPARE(status.field("email"), QString("Ada@Orvo.test"));

        QCOMPARE(tokenWhenAsked, std::optional<QString>("tok-9f"));
        QCOMPARE(emailWhenAsked, std::optional<QString>("Ada@Orvo.test"));
        QCOMPARE(registeredWhenAsked, std::optional<bool>(true));
        // Not among the values read in the handler, because it is known only from the answer to
        // that very request.
        QCOMPARE(SessionStore::getUserEmailVerified(), std::optional<bool>(true));
        // What follows is read back from the file, not from values still held in memory.
        s.store.reopen(); // and they reached the disk
        QCOMPARE(SessionStore::getUserToken(), std::optional<QString>("tok-9f"));
        QCOMPARE(SessionStore::getUserEmailVerified(), std::optional<bool>(true));
        QSettings file(SessionStore::storeFilePath(), QSettings::IniFormat);
        QCOMPARE(file.value("userPK").toString(), QString("77"));
    }

    void unverifiedUserWaitsForVerificationWithTheTypedEmail()
    {
        SignIn s;
        s.answerLogin(200, R"({"token":"tok-1"})");
        s.answerStatus(200, R"({"verified":"false","userPK":"5"})");
        s.type("new@orvo.test", "whatever");
        s.tapLogin();
        QTRY_VERIFY(s.top<RegistrationSuccessful>());
        QCOMPARE(s.top<RegistrationSuccessful>()->email(), QString("new@orvo.test"));
        // The token stays, so the wait screen can ask again; nothing verified is stored.
        QCOMPARE(SessionStore::getUserToken(), std::optional<QString>("tok-1"));
        QVERIFY(!SessionStore::getUserEmailVerified());
        QSettings file(SessionStore::storeFilePath(), QSettings::IniFormat);
        // The answer did carry a userPK, "5", but it is kept only when "verified" is "true", as
        // with the "77" of the test above.
        QVERIFY(!file.contains("userPK"));
    }

    // Every sign-in that gets no usable answer stays on the page and says why (a refusal of the
    // address and password keeps its banner); "Login" works again and sends a new request.
    void failedSignInSaysWhyAndCanBeTriedAgain_data()
    {
        // Points the client at an address that refuses connections; the two answers of such a row
        // are then never served.
        QTest::addColumn<bool>("refused");
        QTest::addColumn<FakeService::Response>("login");
        QTest::addColumn<FakeService::Response>("status");
        QTest::addColumn<QString>("reason"); // empty: no dialog, the banner instead
        // True exactly where the login gave a usable token and the check after it failed: the
        // token is stored between the two requests and stays after the failure.
        QTest::addColumn<bool>("tokenStored");
        const auto token = answer(200, R"({"token":"tok-2"})");
        const auto verified = answer(200, R"({"verified":"true","userPK":"1"})");
        QTest::newRow("connection refused") << true << token << verified << kUnreachable << false;
        QTest::newRow("login times out") << false << hostileAnswer(Hostile::Silent, {}) << verified << kUnreachable
                                         << false;
        // The same 500 is told in two ways: for the login it raises the banner, for the check a
        // dialog that names the number.
        QTest::newRow("login 500: the banner") << false << answer(500, "{}") << verified << QString() << false;
        QTest::newRow("login not JSON") << false << answer(200, "<html>") << verified << kUnreadable << false;
        // A single character is no token: "x" is treated like the empty one below, and neither is
        // stored.
        QTest::newRow("token of one character")
            << false << answer(200, R"({"token":"x"})") << verified << kUnreadable << false;
        QTest::newRow("empty token") << false << answer(200, R"({"token":""})") << verified << kUnreadable << false;
        QTest::newRow("check times out") << false << token << hostileAnswer(Hostile::Silent, {}) << kUnreachable
                                         << true;
        QTest::newRow("check 500") << false << token << answer(500, "{}")
                                   << "The service answered with an error (500). Try again later." << true;
        QTest::newRow("check 403") << false << token << answer(403, "{}")
                                   << "The service answered with an error (403). Try again later." << true;
        // The body is complete and says "true", yet only a 200 counts as an answer to the check.
        QTest::newRow("check 201") << false << token << answer(201, R"({"verified":"true","userPK":"1"})")
                                   << "The service answered with an error (201). Try again later." << true;
        QTest::newRow("check not JSON") << false << token << answer(200, "<html>") << kUnreadable << true;
        // The value must be the JSON string "true" or "false" in small letters. "True" and the
        // boolean in the next row are unreadable answers, not a "no" that would lead to the
        // verification wait.
        QTest::newRow("verified neither true nor false")
            << false << token << answer(200, R"({"verified":"True","userPK":"1"})") << kUnreadable << true;
        QTest::newRow("verified as a JSON boolean")
            << false << token << answer(200, R"({"verified":true,"userPK":"1"})") << kUnreadable << true;
    }
    void failedSignInSaysWhyAndCanBeTriedAgain()
    {
        QFETCH(bool, refused);
        QFETCH(FakeService::Response, login);
        QFETCH(FakeService::Response, status);
        QFETCH(QString, reason);
        QFETCH(bool, tokenStored);
        // The time-out bounds the rows where the service stays silent: the client gives up by
        // itself and the row ends as unreachable.
        SignIn s(hostileTimeoutMs, refused ? refusingServiceUrl() : QUrl());
        // Watches the client, not the service: when the connection is refused, no request ever
        // reaches the fake service, but the attempts must still be counted.
        ReplyWatch watch(s.client);
        s.service.on("POST", kLoginPath, login);
        s.service.on("POST", kStatusPath, status);
        s.type("ada@orvo.test", "secret");
        s.tapLogin();
        // The banner and the dialog exclude each other. An empty reason expects the banner;
        // otherwise the dialog must show its heading and the reason, and the banner is checked to
        // be empty further down.
        if (reason.isEmpty())
            QTRY_COMPARE(s.page->errorBanner()->text(), kWrong);
        else
            QTRY_COMPARE(failureShown(s.dialog()), QStringList({"Could not sign in.", reason}));
        if (QTest::currentDataTag() == QByteArray("connection refused"))
            saveShot(&s.root, "login-service-down");
        QCOMPARE(s.navigator->top(), s.page);
        QCOMPARE(bool(SessionStore::getUserToken()), tokenStored);
        QVERIFY(!SessionStore::getUserEmailVerified());
        if (!reason.isEmpty())
            QCOMPARE(s.page->errorBanner()->text(), QString());
        QCOMPARE(s.page->passwordField()->text(), QString("secret"));

        // The banner row has no dialog and skips this. For the others the QPointer turns null once
        // the layer is destroyed, so the second attempt starts from a clear page.
        if (QPointer<ModalLayer> dialog = s.dialog()) {
            dialog->dismiss();
            QTRY_VERIFY(dialog.isNull());
        }
        QCOMPARE(s.page->loginButton()->text(), QString("Login"));
        QVERIFY(s.page->loginButton()->isEnabled());
        s.tapLogin();
        // Two in all: the first attempt and the one just made, which shows that the button is not
        // only enabled but works.
        QVERIFY(watch.waitFor(kLoginPath, 2));
    }

    // While the request and the check after it are outstanding, neither a click nor Enter sends
    // another one.
    void aSecondClickOrEnterWhileBusySendsNothing()
    {
        SignIn s;
        s.answerLogin(200, R"({"token":"tok-9f"})");
        s.answerStatus(200, R"({"verified":"true","userPK":"77"})");
        s.type("ada@orvo.test", "secret");
        // Keeps the login's answer back, so the page stays busy for as long as the test needs.
        s.service.hold();
        s.tapLogin();
        QVERIFY(s.service.waitForRequests(1));
        // Run twice, once in each request. It tries the button, Enter in the password field, and
        // Enter on whatever has the focus at that moment, which may be nothing.
        const auto tryAgain = [&] {
            QCOMPARE(s.page->loginButton()->text(), QString("Logging in..."));
            QVERIFY(!s.page->loginButton()->isEnabled());
            s.tapLogin();
            QTest::keyClick(s.page->passwordField()->edit(), Qt::Key_Return);
            // The page holds the focus meanwhile: Enter reaches no link it could have moved on to.
            QVERIFY(!s.page->createAccountLink()->hasFocus());
            if (QWidget *focus = QApplication::focusWidget())
                QTest::keyClick(focus, Qt::Key_Return);
        };
        tryAgain();
        // The check is held in its turn: the release answers the login only.
        s.service.release();
        // Set again at once, before the event loop runs: the check goes out only when the page has
        // read the login's answer, and then finds the service holding.
        s.service.hold();
        // The count includes the login, so 2 means that the check has arrived and the page is in
        // its second wait.
        QVERIFY(s.service.waitForRequests(2));
        tryAgain();
        s.service.release();
        QTRY_VERIFY(s.top<Payments>());
        // Counted only at the end, when everything held has been answered: a request that slipped
        // out during either wait would show here.
        QCOMPARE(s.service.requestsTo(kLoginPath).size(), 1);
        QCOMPARE(s.service.requestsTo(kStatusPath).size(), 1);
    }

    void bannerReportsAFailedLoginUntilClosedOrTriedAgain()
    {
        SignIn s;
        s.answerLogin(401, R"({"error":"wrong password"})");
        QVERIFY(!s.page->errorBanner()->isVisible());
        s.type("ada@orvo.test", "wrong");
        s.tapLogin();
        QTRY_COMPARE(s.page->errorBanner()->text(), kWrong);
        QVERIFY(s.page->errorBanner()->isVisible());
        saveShot(&s.root, "login-banner");
        // Fields keep what was typed; nothing is stored.
        QCOMPARE(s.page->emailField()->text(), QString("ada@orvo.test"));
        QCOMPARE(s.page->passwordField()->text(), QString("wrong"));
        QVERIFY(!SessionStore::getUserEmail());

        QTest::mouseClick(s.page->errorBanner()->closeButton(), Qt::LeftButton);
        // Closing empties the text as well as hiding the banner, so an empty text can stand for
        // "no banner" in the other tests.
        QCOMPARE(s.page->errorBanner()->text(), QString());
        QVERIFY(!s.page->errorBanner()->isVisible());

        // Enter in a field acts as "Login".
        QTest::keyClick(s.page->passwordField()->edit(), Qt::Key_Return);
        QTRY_VERIFY(s.page->errorBanner()->isVisible());
        // The count shows that the banner is back because of a new request, not because the old
        // one was shown again.
        QCOMPARE(s.service.requestsTo(kLoginPath).size(), 2);

        // A new attempt takes it away: one that fails otherwise (an unusable token) says only why
        // it failed.
        s.answerLogin(200, R"({"token":"x"})");
        // Key_Enter is the key on the number pad and Key_Return the main one. Between them the two
        // attempts cover both keys and both fields.
        QTest::keyClick(s.page->emailField()->edit(), Qt::Key_Enter);
        // Compared without waiting: the banner goes when the attempt starts, not when its answer
        // comes.
        QCOMPARE(s.page->errorBanner()->text(), QString());
        QTRY_COMPARE(failureShown(s.dialog()), QStringList({"Could not sign in.", kUnreadable}));
        QCOMPARE(s.service.requestsTo(kLoginPath).size(), 3);
        QVERIFY(!s.page->errorBanner()->isVisible());
    }

    void eyeShowsAndHidesThePassword()
    {
        SignIn s;
        QLineEdit *edit = s.page->passwordField()->edit();
        QToolButton *eye = s.page->passwordField()->eyeButton();
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        // The name says what a press will do, not the present state: "Show password" while the
        // text is hidden.
        QCOMPARE(eye->accessibleName(), QString("Show password"));
        QTest::mouseClick(eye, Qt::LeftButton);
        QCOMPARE(edit->echoMode(), QLineEdit::Normal);
        QCOMPARE(eye->accessibleName(), QString("Hide password"));
        QTest::mouseClick(eye, Qt::LeftButton);
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
    }

    void everyControlIsNamedAndReachedWithTab()
    {
        SignIn s;
        saveShot(&s.root, "login");
        QCOMPARE(s.page->emailField()->edit()->accessibleName(), QString("Enter Email"));
        QCOMPARE(s.page->passwordField()->edit()->accessibleName(), QString("Enter Password"));
        QVERIFY(showsText(s.page, "Hello"));
        QVERIFY(showsText(s.page, "Sign Into Your Account"));
        // The walk starts in the address field, which is therefore not in the list: four Tabs must
        // meet the four other controls in this order. A control added to the page shifts the list.
        s.page->emailField()->edit()->setFocus();
        QTRY_VERIFY(s.page->emailField()->edit()->hasFocus());
        QList<QWidget *> reached;
        for (int i = 0; i < 4; ++i) {
            // The key goes to whatever has the focus at that moment, as a real key press would,
            // not to a fixed widget.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget();
        }
        // The banner's close button is hidden while the banner is, and so is the back control
        // of the only page.
        QCOMPARE(reached, QList<QWidget *>({s.page->passwordField()->edit(), s.page->passwordField()->eyeButton(),
                                            s.page->loginButton(), s.page->createAccountLink()}));
        QCOMPARE(s.page->createAccountLink()->text(), QString("Create an account"));
    }

    // Enter presses the focused button, not only in the fields.
    void enterPressesTheFocusedButton()
    {
        SignIn s;
        s.page->createAccountLink()->setFocus();
        QTRY_VERIFY(s.page->createAccountLink()->hasFocus());
        // The key is sent to the link itself, so the fields' own handling of Enter has no part in
        // it.
        QTest::keyClick(s.page->createAccountLink(), Qt::Key_Return);
        QVERIFY(s.top<RegisterPage>());
    }

    void createAccountOpensRegistrationWithAWayBack()
    {
        SignIn s;
        saveShot(&s.root, "login-alone");
        QVERIFY(s.page->backControl()->isHidden()); // the only page: nowhere to go back to
        QTest::mouseClick(s.page->createAccountLink(), Qt::LeftButton);
        // Null when another kind of page is on top, hence the check before it is used.
        auto *form = s.top<RegisterPage>();
        QVERIFY(form);
        QCOMPARE(s.navigator->depth(), 2);
        QVERIFY(form->backControl()->isVisible());
        QCOMPARE(form->backControl()->accessibleName(), QString("Back"));
        QTest::mouseClick(form->backControl(), Qt::LeftButton);
        // The very same page, not a new sign-in page that looks like it.
        QCOMPARE(s.navigator->top(), s.page);
        QCOMPARE(s.navigator->depth(), 1);
    }

    // Going back and forth between sign-in and registration returns to the page beneath instead of
    // stacking a new one each time: the back control never leads through a pile of copies.
    void movingBetweenSignInAndRegistrationStacksNothing()
    {
        SignIn s;
        QTest::mouseClick(s.page->createAccountLink(), Qt::LeftButton);
        QPointer<RegisterPage> form = s.top<RegisterPage>();
        QVERIFY(form);
        // Three rounds make stacking plain: were each move to add a page, the depth would climb
        // from 2 to 8, where it must swing between 1 and 2.
        for (int round = 0; round < 3; ++round) {
            QTest::mouseClick(form->loginLink(), Qt::LeftButton);
            QCOMPARE(s.navigator->top(), s.page);
            QCOMPARE(s.navigator->depth(), 1);
            QTest::mouseClick(s.page->createAccountLink(), Qt::LeftButton);
            // Taken anew in each round, because going back to the sign-in page takes the
            // registration page off the navigator.
            form = s.top<RegisterPage>();
            QVERIFY(form);
            QCOMPARE(s.navigator->depth(), 2);
        }
    }

    // Each account page shows its back control exactly while a route lies beneath it.
    void backControlOnlyWithSomewhereToGoBack_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("sign-in") << "sign-in";
        QTest::newRow("registration") << "registration";
        QTest::newRow("verification wait") << "wait";
    }
    void backControlOnlyWithSomewhereToGoBack()
    {
        QFETCH(QString, page);
        ScreenHarness h;
        // The three page classes each have their own backControl(), so the lambda hands out the
        // page as a plain widget together with its button. Each call makes a new page, and any
        // name but the first two gives the verification wait.
        const auto open = [&]() -> std::pair<QWidget *, QPushButton *> {
            if (page == "sign-in") {
                auto *screen = new LoginPage(h.client);
                return {screen, screen->backControl()};
            }
            if (page == "registration") {
                auto *screen = new RegisterPage(h.client);
                return {screen, screen->backControl()};
            }
            auto *screen = new RegistrationSuccessful("ada@orvo.test", h.client);
            return {screen, screen->backControl()};
        };
        auto [first, firstBack] = open();
        h.push(first);
        // isHidden() asks whether the control itself was hidden, while isVisible() below also
        // needs its parents to be on show; each is the stricter question in its place.
        QVERIFY(firstBack->isHidden());
        auto [second, secondBack] = open();
        h.push(second);
        QVERIFY(secondBack->isVisible());
        saveShot(&h.root, "back-control-" + page);
        // Enter on the focused control goes back, as a click does.
        secondBack->setFocus();
        QTRY_VERIFY(secondBack->hasFocus());
        // Outside a QDialog a QPushButton is not auto-default, so Qt by itself presses it on Space
        // but not on Return. The page has to see to Return.
        QTest::keyClick(secondBack, Qt::Key_Return);
        QCOMPARE(h.navigator->top(), first);
        QVERIFY(firstBack->isHidden());

        // Once the routes beneath are gone (as after a sign-in or logout), it goes too.
        auto [third, thirdBack] = open();
        h.push(third);
        QVERIFY(thirdBack->isVisible());
        // The page itself neither moves nor is pushed again here, so its control must follow the
        // change beneath it. The first page leaves the navigator with this call, so its button is
        // not used from here on.
        h.navigator->removeRoutesBelow(third);
        QVERIFY(thirdBack->isHidden());
    }
};

QTEST_MAIN(tst_login_page)
#include "tst_login_page.moc"

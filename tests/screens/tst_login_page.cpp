#include "error_banner.h"
#include "login_page.h"
#include "password_field.h"
#include "payments.h"
#include "registration_succesful.h"
#include "screen_harness.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>

namespace {

const QString kLoginPath = QStringLiteral("/orvo-api/login/");
const QString kStatusPath = QStringLiteral("/orvo-api/get-verification-status/");
const QString kWrong = QStringLiteral("Unable to login. Your email or password may be incorrect");

struct SignIn : ScreenHarness {
    loginPage *page = push(new loginPage(client));

    void type(const QString &email, const QString &password)
    {
        page->emailField()->edit()->setText(email);
        page->passwordField()->edit()->setText(password);
    }
    void tapLogin() { QTest::mouseClick(page->loginButton(), Qt::LeftButton); }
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
        QTest::newRow("both empty") << "" << "" << "Email cannot be empty!" << "Enter your password!";
        QTest::newRow("spaces only") << "   " << "x" << "Enter a valid email address!" << "";
        QTest::newRow("no dot") << "a@b" << "" << "Enter a valid email address!" << "Enter your password!";
        QTest::newRow("password missing") << "a@b.c!" << "" << "" << "Enter your password!";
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
        QCOMPARE(s.page->emailField()->message(), emailMessage);
        QCOMPARE(s.page->passwordField()->message(), passwordMessage);
        QTest::qWait(50);
        QVERIFY(s.service.requests().isEmpty());
        QCOMPARE(s.snackBarText(), QString());
        QVERIFY(!UserSimplePreferences::getUserEmail());
    }

    void verifiedUserLandsOnPayments()
    {
        SignIn s;
        s.answerLogin(200, R"({"token":"tok-9f"})");
        // When the status is asked, the three values of the sign-in are already stored.
        std::optional<QString> tokenWhenAsked, emailWhenAsked;
        std::optional<bool> registeredWhenAsked;
        s.service.on("POST", kStatusPath, [&](const FakeService::Request &) {
            tokenWhenAsked = UserSimplePreferences::getUserToken();
            emailWhenAsked = UserSimplePreferences::getUserEmail();
            registeredWhenAsked = UserSimplePreferences::getUserRegistered();
            return FakeService::Response{200, R"({"verified":"true","userPK":"77"})"};
        });
        s.type("Ada@Orvo.test", "pa ss+&word");
        s.tapLogin();
        QCOMPARE(s.snackBarText(), QString("Logging in..."));
        QPointer<QLineEdit> password = s.page->passwordField()->edit();
        QPointer<loginPage> page = s.page;
        QTRY_VERIFY(s.top<Payments>());
        // The sign-in screen has gone with the password in it: Back from Payments finds nothing.
        QCOMPARE(s.navigator->depth(), 1);
        QVERIFY(!s.navigator->back());
        QTRY_VERIFY(page.isNull() && password.isNull());

        const auto login = s.service.requestsTo(kLoginPath).value(0);
        QCOMPARE(login.fieldNames(), QStringList({"username", "password"}));
        QCOMPARE(login.field("username"), QString("Ada@Orvo.test"));
        QCOMPARE(login.field("password"), QString("pa ss+&word"));
        QVERIFY(!login.hasHeader("authorization"));
        const auto status = s.service.requestsTo(kStatusPath).value(0);
        QCOMPARE(status.header("authorization"), QByteArray("Token tok-9f"));
        QCOMPARE(status.fieldNames(), QStringList({"email"}));
        QCOMPARE(status.field("email"), QString("Ada@Orvo.test"));

        QCOMPARE(tokenWhenAsked, std::optional<QString>("tok-9f"));
        QCOMPARE(emailWhenAsked, std::optional<QString>("Ada@Orvo.test"));
        QCOMPARE(registeredWhenAsked, std::optional<bool>(true));
        QCOMPARE(UserSimplePreferences::getUserEmailVerified(), std::optional<bool>(true));
        s.store.reopen(); // and they reached the disk
        QCOMPARE(UserSimplePreferences::getUserToken(), std::optional<QString>("tok-9f"));
        QCOMPARE(UserSimplePreferences::getUserEmailVerified(), std::optional<bool>(true));
        QSettings file(UserSimplePreferences::storeFilePath(), QSettings::IniFormat);
        QCOMPARE(file.value("userPK").toString(), QString("77"));
    }

    void unverifiedUserWaitsForVerificationWithTheTypedEmail()
    {
        SignIn s;
        s.answerLogin(200, R"({"token":"tok-1"})");
        s.answerStatus(200, R"({"verified":"false","userPK":"5"})");
        s.type("new@orvo.test", "whatever");
        s.tapLogin();
        QTRY_VERIFY(s.top<registrationSuccessful>());
        QCOMPARE(s.top<registrationSuccessful>()->email(), QString("new@orvo.test"));
        // The token stays, so the wait screen can ask again; nothing verified is stored.
        QCOMPARE(UserSimplePreferences::getUserToken(), std::optional<QString>("tok-1"));
        QVERIFY(!UserSimplePreferences::getUserEmailVerified());
        QSettings file(UserSimplePreferences::storeFilePath(), QSettings::IniFormat);
        QVERIFY(!file.contains("userPK"));
    }

    void outcomesThatLeaveTheUserOnSignIn_data()
    {
        QTest::addColumn<QByteArray>("loginBody");
        QTest::addColumn<int>("statusCode");
        QTest::addColumn<QByteArray>("statusBody");
        QTest::addColumn<bool>("tokenStored");
        QTest::addColumn<bool>("statusAsked");
        QTest::newRow("token of one character") << QByteArray(R"({"token":"x"})") << 200 << QByteArray() << false << false;
        QTest::newRow("empty token") << QByteArray(R"({"token":""})") << 200 << QByteArray() << false << false;
        QTest::newRow("unreadable login answer") << QByteArray("<html>") << 200 << QByteArray() << false << false;
        QTest::newRow("status answer 403") << QByteArray(R"({"token":"tok-2"})") << 403 << QByteArray("{}") << true << true;
        QTest::newRow("status answer 201") << QByteArray(R"({"token":"tok-2"})") << 201
                                          << QByteArray(R"({"verified":"true","userPK":"1"})") << true << true;
        QTest::newRow("verified neither true nor false")
            << QByteArray(R"({"token":"tok-2"})") << 200 << QByteArray(R"({"verified":"True","userPK":"1"})") << true << true;
        QTest::newRow("verified as a JSON boolean")
            << QByteArray(R"({"token":"tok-2"})") << 200 << QByteArray(R"({"verified":true,"userPK":"1"})") << true << true;
    }
    void outcomesThatLeaveTheUserOnSignIn()
    {
        QFETCH(QByteArray, loginBody);
        QFETCH(int, statusCode);
        QFETCH(QByteArray, statusBody);
        QFETCH(bool, tokenStored);
        QFETCH(bool, statusAsked);
        SignIn s;
        s.answerLogin(200, loginBody);
        s.answerStatus(statusCode, statusBody);
        s.type("ada@orvo.test", "secret");
        s.tapLogin();
        QVERIFY(s.service.waitForRequests(statusAsked ? 2 : 1));
        QTest::qWait(100);
        QCOMPARE(s.navigator->top(), s.page);
        QCOMPARE(bool(UserSimplePreferences::getUserToken()), tokenStored);
        QCOMPARE(bool(UserSimplePreferences::getUserRegistered()), tokenStored);
        QCOMPARE(s.service.requestsTo(kStatusPath).size(), statusAsked ? 1 : 0);
        QVERIFY(!UserSimplePreferences::getUserEmailVerified());
        QCOMPARE(s.page->errorBanner()->text(), QString());
    }

    void bannerReportsEachFailedLoginUntilClosed()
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
        QVERIFY(!UserSimplePreferences::getUserEmail());

        QTest::mouseClick(s.page->errorBanner()->closeButton(), Qt::LeftButton);
        QCOMPARE(s.page->errorBanner()->text(), QString());
        QVERIFY(!s.page->errorBanner()->isVisible());

        // Enter in a field acts as "Login".
        QTest::keyClick(s.page->passwordField()->edit(), Qt::Key_Return);
        QTRY_VERIFY(s.page->errorBanner()->isVisible());
        QCOMPARE(s.service.requestsTo(kLoginPath).size(), 2);

        // It survives a later attempt that does not fail at the service.
        s.answerLogin(200, R"({"token":"x"})");
        QTest::keyClick(s.page->emailField()->edit(), Qt::Key_Enter);
        QVERIFY(s.service.waitForRequests(3));
        QTest::qWait(50);
        QCOMPARE(s.page->errorBanner()->text(), kWrong);
    }

    void eyeShowsAndHidesThePassword()
    {
        SignIn s;
        QLineEdit *edit = s.page->passwordField()->edit();
        QToolButton *eye = s.page->passwordField()->eyeButton();
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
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
        s.page->emailField()->edit()->setFocus();
        QTRY_VERIFY(s.page->emailField()->edit()->hasFocus());
        QList<QWidget *> reached;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget();
        }
        QCOMPARE(reached, QList<QWidget *>({s.page->passwordField()->edit(), s.page->passwordField()->eyeButton(),
                                            s.page->loginButton()}));
    }

    void transportFailureLeavesTheScreenUsable()
    {
        SignIn s;
        auto *dead = new ServiceClient(QUrl("http://127.0.0.1:1"), 2000, &s.root);
        auto *page = s.push(new loginPage(dead));
        page->emailField()->edit()->setText("ada@orvo.test");
        page->passwordField()->edit()->setText("secret");
        QTest::mouseClick(page->loginButton(), Qt::LeftButton);
        QTest::qWait(300);
        QCOMPARE(s.navigator->top(), page);
        QCOMPARE(page->errorBanner()->text(), QString());
        QVERIFY(!UserSimplePreferences::getUserToken());
    }
};

QTEST_MAIN(tst_login_page)
#include "tst_login_page.moc"

#include "error_banner.h"
#include "login_page.h"
#include "password_field.h"
#include "register_page.h"
#include "registration_succesful.h"
#include "screen_harness.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

namespace {

const QString kRegisterPath = QStringLiteral("/orvo-api/register/");
const QString kStatusPath = QStringLiteral("/orvo-api/get-verification-status/");

struct Registration : ScreenHarness {
    registerPage *page = push(new registerPage(client));

    void type(const QString &email, const QString &password, const QString &confirmation)
    {
        page->emailField()->edit()->setText(email);
        page->passwordField()->edit()->setText(password);
        page->confirmationField()->edit()->setText(confirmation);
    }
    void tapRegister() { QTest::mouseClick(page->registerButton(), Qt::LeftButton); }
    QStringList messages() const
    {
        return {page->emailField()->message(), page->passwordField()->message(), page->confirmationField()->message()};
    }
    QString storedPk() const
    {
        return QSettings(UserSimplePreferences::storeFilePath(), QSettings::IniFormat).value("userPK").toString();
    }
};

struct Waiting : ScreenHarness {
    registrationSuccessful *page = nullptr;
    void open(const QString &email) { page = push(new registrationSuccessful(email, client)); }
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
        QTest::newRow("all empty") << "" << "" << ""
                                   << QStringList{"Email cannot be empty!", "You have not entered a password!", ""};
        QTest::newRow("seven characters") << "a@b.c" << "Ab1@xyz" << "Ab1@xyz"
                                          << QStringList{"", "Password too short. Must be at least 8 characters", ""};
        QTest::newRow("no special") << "a@b.c" << "abcd1234" << "abcd1234"
                                    << QStringList{"", "Password must contain at least a special character e.g '@'", ""};
        QTest::newRow("no lower case") << "a@b.c" << "ABCD123@" << "ABCD123@"
                                       << QStringList{"", "Password must contain at least a special character e.g '@'", ""};
        QTest::newRow("mismatch") << "ab@c.d" << "abcd123@" << "abcd123#"
                                  << QStringList{"", "", "The passwords do not match!"};
        QTest::newRow("invalid e-mail") << "ab.c" << "abcd123@" << "abcd123@"
                                        << QStringList{"Enter a valid email address!", "", ""};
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
        QTest::qWait(50);
        QVERIFY(r.service.requests().isEmpty());
        QCOMPARE(r.snackBarText(), QString());
    }

    void acceptedRegistrationStoresThenWaitsForVerification()
    {
        Registration r;
        r.service.on("POST", kRegisterPath, 200, R"({"error":"false","user_id":"314"})");
        // Differs from the confirmation by a trailing space only: accepted, the confirmation is sent.
        r.type("new+1@orvo.test", "abcd123@ ", "abcd123@");
        r.tapRegister();
        QCOMPARE(r.snackBarText(), QString("Processing Data"));
        QTRY_VERIFY(r.top<registrationSuccessful>());
        QCOMPARE(r.top<registrationSuccessful>()->email(), QString("new+1@orvo.test"));
        QCOMPARE(r.page->registeredEmail(), QString("new+1@orvo.test"));

        const auto sent = r.service.requestsTo(kRegisterPath).value(0);
        QCOMPARE(sent.fieldNames(), QStringList({"username", "email", "password"}));
        QCOMPARE(sent.field("username"), QString("new+1@orvo.test"));
        QCOMPARE(sent.field("email"), QString("new+1@orvo.test"));
        QCOMPARE(sent.field("password"), QString("abcd123@"));
        QVERIFY(!sent.hasHeader("authorization"));

        QCOMPARE(UserSimplePreferences::getUserEmail(), std::optional<QString>("new+1@orvo.test"));
        QCOMPARE(UserSimplePreferences::getUserRegistered(), std::optional<bool>(true));
        QCOMPARE(r.storedPk(), QString("314"));
        QVERIFY(!UserSimplePreferences::getUserToken());
        QVERIFY(!UserSimplePreferences::getUserEmailVerified());

        // Back on the form, it is empty.
        QVERIFY(r.navigator->pop());
        QCOMPARE(r.messages(), QStringList({"", "", ""}));
        QCOMPARE(r.page->emailField()->text(), QString());
        QCOMPARE(r.page->passwordField()->text(), QString());
        QCOMPARE(r.page->confirmationField()->text(), QString());
    }

    void refusedRegistrationShowsTheServicesReason()
    {
        Registration r;
        const QString reason = "A user with that email address already exists.";
        r.service.on("POST", kRegisterPath, 200, QString(R"({"error":"%1","user_id":""})").arg(reason).toUtf8());
        r.type("ada@orvo.test", "abcd123@", "abcd123@");
        r.tapRegister();
        QTRY_COMPARE(r.page->errorBanner()->text(), reason);
        saveShot(&r.root, "register-refused");
        QCOMPARE(r.navigator->top(), r.page);
        QCOMPARE(r.page->emailField()->text(), QString("ada@orvo.test"));
        QVERIFY(!UserSimplePreferences::getUserEmail());
        QVERIFY(!UserSimplePreferences::getUserRegistered());

        // A success later leaves the banner as it was.
        r.service.on("POST", kRegisterPath, 200, R"({"error":"false","user_id":"9"})");
        r.tapRegister();
        QTRY_VERIFY(r.top<registrationSuccessful>());
        QCOMPARE(r.page->errorBanner()->text(), reason);
    }

    void otherStatusesShowNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("400") << 400 << QByteArray(R"({"error":"username and email differ"})");
        QTest::newRow("201 with a success body") << 201 << QByteArray(R"({"error":"false","user_id":"1"})");
        QTest::newRow("200 unreadable") << 200 << QByteArray(R"({"error":false})");
    }
    void otherStatusesShowNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        Registration r;
        r.service.on("POST", kRegisterPath, status, body);
        r.type("ada@orvo.test", "abcd123@", "abcd123@");
        r.tapRegister();
        QVERIFY(r.service.waitForRequests(1));
        QTest::qWait(100);
        QCOMPARE(r.navigator->top(), r.page);
        QCOMPARE(r.page->errorBanner()->text(), QString());
        QVERIFY(!UserSimplePreferences::getUserRegistered());
    }

    void loginNowOpensSignIn()
    {
        Registration r;
        saveShot(&r.root, "register");
        QCOMPARE(r.page->loginLink()->text(), QString("Login Now"));
        QVERIFY(showsText(r.page, "Already Have an Account?  "));
        QTest::mouseClick(r.page->loginLink(), Qt::LeftButton);
        QVERIFY(r.top<loginPage>());
        QCOMPARE(r.navigator->depth(), 2);
    }

    void waitScreenTellsWhereTheLinkWent()
    {
        Waiting w;
        w.open("ada@orvo.test");
        saveShot(&w.root, "verification-wait");
        QVERIFY(showsText(w.page, "Registration Successful"));
        QVERIFY(showsText(w.page, "A link was sent to your email address at \nada@orvo.test. Click the link to verify \n"
                                  "your email before you can login to your \n Orvotally account."));
        QCOMPARE(w.page->resendButton()->text(), QString("Resend link?"));
        QCOMPARE(w.page->gotItButton()->text(), QString("Got It"));
    }

    void resendExplainsWhatToDoInstead()
    {
        Waiting w;
        w.open("ada@orvo.test");
        QTest::mouseClick(w.page->resendButton(), Qt::LeftButton);
        QPointer<ModalLayer> dialog = w.dialog();
        QVERIFY(dialog);
        QVERIFY(showsText(dialog, registrationSuccessful::resendAdvice()));
        saveShot(&w.root, "verification-resend");
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
        QTRY_VERIFY(dialog.isNull());
        QVERIFY(w.service.requests().isEmpty());
    }

    void gotItWithoutATokenOpensSignIn()
    {
        Waiting w;
        UserSimplePreferences::setUserRegistered();
        w.open("");
        w.tapGotIt();
        QVERIFY(w.top<loginPage>());
        QTest::qWait(50);
        QVERIFY(w.service.requests().isEmpty());
        QVERIFY(!UserSimplePreferences::getUserEmailVerified());
    }

    void gotItAsksWithTheStoredTokenAndEmail()
    {
        Waiting w;
        UserSimplePreferences::setUserEmail("ada@orvo.test");
        UserSimplePreferences::setUserToken("stored-tok");
        w.service.on("POST", kStatusPath, 200, R"({"verified":"true","userPK":"42"})");
        w.open("shown@orvo.test");
        w.tapGotIt();
        QTRY_VERIFY(w.top<loginPage>());
        const auto asked = w.service.requestsTo(kStatusPath).value(0);
        QCOMPARE(asked.header("authorization"), QByteArray("Token stored-tok"));
        QCOMPARE(asked.field("email"), QString("ada@orvo.test"));
        QCOMPARE(UserSimplePreferences::getUserEmailVerified(), std::optional<bool>(true));
        QCOMPARE(QSettings(UserSimplePreferences::storeFilePath(), QSettings::IniFormat).value("userPK").toString(),
                 QString("42"));
    }

    void gotItStaysWhileNotVerified_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("not yet") << 200 << QByteArray(R"({"verified":"false","userPK":"42"})");
        QTest::newRow("403") << 403 << QByteArray(R"({"error":"not yours"})");
        QTest::newRow("unreadable") << 200 << QByteArray("[]");
    }
    void gotItStaysWhileNotVerified()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        Waiting w;
        UserSimplePreferences::setUserToken("stored-tok");
        w.service.on("POST", kStatusPath, status, body);
        w.open("ada@orvo.test");
        w.tapGotIt();
        QVERIFY(w.service.waitForRequests(1));
        QTest::qWait(100);
        QCOMPARE(w.navigator->top(), w.page);
        QVERIFY(!UserSimplePreferences::getUserEmailVerified());
    }
};

QTEST_MAIN(tst_register_page)
#include "tst_register_page.moc"

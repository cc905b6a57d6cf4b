// The account screens (sign-in, registration, the verification wait, the profile) against a
// broken or hostile service: each answer leaves the screen where it was and the store as it was,
// and the screen says what went wrong.
#include "accounts/error_banner.h"
#include "accounts/login_page.h"
#include "accounts/manage_profile.h"
#include "accounts/password_field.h"
#include "accounts/register_page.h"
#include "accounts/registration_successful.h"
#include "hostile_answers.h"
#include "screen_harness.h"
#include "toolkit/counted_field.h"
#include "toolkit/fetch_area.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kLogin = QStringLiteral("/orvo-api/login/");
const QString kStatus = QStringLiteral("/orvo-api/get-verification-status/");
const QString kRegister = QStringLiteral("/orvo-api/register/");
const QString kProfile = QStringLiteral("/orvo-api/get-profile-details/");
const QString kSaveProfile = QStringLiteral("/orvo-api/edit-profile-details/");

const QByteArray loginSound = R"({"token":"tok-new"})";
const QByteArray statusSound = R"({"verified":"true","userPK":"77"})";
const QByteArray registerSound = R"({"error":"false","user_id":"9"})";
const QByteArray profileSound = R"({"phone":"+15551234567","timezone":"Hawaii","zipCode":"12345"})";

using Hostiles = HostileScreenHarness;

void signIn(LoginPage *page)
{
    page->emailField()->edit()->setText("ada@orvo.test");
    page->passwordField()->edit()->setText("secret");
    QTest::mouseClick(page->loginButton(), Qt::LeftButton);
}

} // namespace

class tst_robustness_account : public QObject {
    Q_OBJECT
private slots:
    // A status other than 200 is the service saying no: the banner; anything else is a sign-in
    // that could not happen, and the dialog says why.
    void login_data() { addHostileRows(); }
    void login()
    {
        QFETCH(Hostile, kind);
        Hostiles h(QString{});
        h.service.on("POST", kLogin, hostileAnswer(kind, loginSound));
        auto *page = h.push(new LoginPage(h.client));
        signIn(page);
        QVERIFY(h.watch.waitFor(kLogin));
        QCOMPARE(h.navigator->top(), page);
        QCOMPARE(page->errorBanner()->text(), kind == Hostile::ServerError
                                                  ? QString("Unable to login. Your email or password may be incorrect")
                                                  : QString());
        QTRY_COMPARE(failureShown(h.dialog()), kind == Hostile::ServerError
                                                   ? QStringList()
                                                   : QStringList({"Could not sign in.", failureWordsFor(kind)}));
        QVERIFY(page->loginButton()->isEnabled());
        QCOMPARE(page->passwordField()->text(), QString("secret"));
        QVERIFY(h.storeKept());
    }

    // Signed in, but the status cannot be read: the sign-in's own values are stored, nothing
    // verified is, and the user stays on sign-in and learns why.
    void verificationAfterLogin_data() { addHostileRows(); }
    void verificationAfterLogin()
    {
        QFETCH(Hostile, kind);
        Hostiles h(QString{}, false); // nothing verified yet
        SessionStore::setNumberOfBillers(4);
        h.service.on("POST", kLogin, 200, loginSound);
        h.service.on("POST", kStatus, hostileAnswer(kind, statusSound));
        auto *page = h.push(new LoginPage(h.client));
        signIn(page);
        QVERIFY(h.watch.waitFor(kStatus));
        QCOMPARE(h.navigator->top(), page);
        QTRY_COMPARE(failureShown(h.dialog()), QStringList({"Could not sign in.", failureWordsFor(kind)}));
        QVERIFY(page->loginButton()->isEnabled());
        QVERIFY(StoredValues::now() == (StoredValues{"tok-new", "ada@orvo.test", true, std::nullopt, 4}));
    }

    void registration_data() { addHostileRows(); }
    void registration()
    {
        QFETCH(Hostile, kind);
        Hostiles h(QString{});
        h.service.on("POST", kRegister, hostileAnswer(kind, registerSound));
        auto *page = h.push(new RegisterPage(h.client));
        page->emailField()->edit()->setText("new@orvo.test");
        page->passwordField()->edit()->setText("abcd123@");
        page->confirmationField()->edit()->setText("abcd123@");
        QTest::mouseClick(page->registerButton(), Qt::LeftButton);
        QVERIFY(h.watch.waitFor(kRegister));
        QCOMPARE(h.navigator->top(), page);
        QCOMPARE(page->errorBanner()->text(), QString());
        QTRY_COMPARE(failureShown(h.dialog()), QStringList({"Could not register.", failureWordsFor(kind)}));
        QVERIFY(page->registerButton()->isEnabled());
        QCOMPARE(page->emailField()->text(), QString("new@orvo.test"));
        QVERIFY(h.storeKept());
    }

    void verificationOnTheWaitScreen_data() { addHostileRows(); }
    void verificationOnTheWaitScreen()
    {
        QFETCH(Hostile, kind);
        Hostiles h(QString{}, false); // nothing verified yet
        SessionStore::setUserToken("tok-keep");
        SessionStore::setUserEmail("new@orvo.test");
        h.before = StoredValues::now();
        h.service.on("POST", kStatus, hostileAnswer(kind, statusSound));
        auto *page = h.push(new RegistrationSuccessful("new@orvo.test", h.client));
        QTest::mouseClick(page->gotItButton(), Qt::LeftButton);
        QVERIFY(h.watch.waitFor(kStatus));
        QCOMPARE(h.navigator->top(), page);
        QTRY_COMPARE(failureShown(h.dialog()),
                     QStringList({"Could not check your verification.", failureWordsFor(kind)}));
        QVERIFY(page->gotItButton()->isEnabled());
        QVERIFY(h.storeKept());
    }

    void profile_data() { addHostileRows(); }
    void profile()
    {
        QFETCH(Hostile, kind);
        Hostiles h;
        h.service.on("GET", kProfile, hostileAnswer(kind, profileSound));
        auto *page = h.push(new ManageProfile(h.client));
        checkFetchFailure(page->formArea(), kind, "Unable to load your profile!", h.service, kProfile);
        QVERIFY(h.storeKept());
    }

    // Not saved: the profile's error dialog, with the words for what went wrong when the answer
    // never came whole (a refusal is the service's own "no" and has no more to say); the form
    // keeps what was typed either way.
    void saveProfile_data() { addHostileRows(); }
    void saveProfile()
    {
        QFETCH(Hostile, kind);
        Hostiles h;
        h.service.on("GET", kProfile, 200, profileSound);
        h.service.on("POST", kSaveProfile, hostileAnswer(kind, R"({"verdict":"ok"})"));
        auto *page = h.push(new ManageProfile(h.client));
        QTRY_VERIFY(page->saveButton());
        page->zipField()->setText("54321");
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        QVERIFY(h.watch.waitFor(kSaveProfile));
        QCOMPARE(h.navigator->top(), page);
        QTRY_VERIFY(h.dialog());
        QVERIFY(showsText(h.dialog(), "Error updating profile. Please try again!"));
        if (kind != Hostile::ServerError)
            QCOMPARE(failureShown(h.dialog()),
                     QStringList({"Error updating profile. Please try again!", failureWordsFor(kind)}));
        QVERIFY(page->saveButton()->isEnabled());
        QCOMPARE(page->zipField()->text(), QString("54321"));
        QVERIFY(h.storeKept());
    }
};

QTEST_MAIN(tst_robustness_account)
#include "tst_robustness_account.moc"

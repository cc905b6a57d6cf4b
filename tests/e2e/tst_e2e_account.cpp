// The account roads of the real client against the sandbox: the first start through the
// introduction, registration and the verification link; a restart; the profile; logging out; and
// the inbox of the demo account.
#include "accounts/error_banner.h"
#include "accounts/form_field.h"
#include "accounts/login_page.h"
#include "accounts/manage_profile.h"
#include "accounts/register_page.h"
#include "accounts/registration_successful.h"
#include "core/session_store.h"
#include "e2e_roads.h"
#include "payments/payments.h"
#include "shell/count_badge.h"
#include "shell/introduction_pager.h"
#include "shell/log_out_splash.h"
#include "shell/notification_card.h"
#include "shell/pager.h"
#include "shell/welcome_screen.h"
#include "test_support.h"
#include "toolkit/info_card.h"

#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>

namespace {

// Drives one client against one sandbox through a chain of test functions, which QtTest runs in
// the order of their declaration. They share state: the first registers and verifies an account,
// the next ones expect that account signed in with the payments screen on top, and the logout
// leaves the sign-in screen for the demo account. A step acts through the widgets a user sees, and
// its result is then read from the screen on top, the stored session or a direct request to the
// sandbox. A function therefore depends on the ones before it and can't be moved alone.
const QString kEmail = QStringLiteral("e2e.user@example.com");
const QString kPassword = QStringLiteral("E2e-pass1!");
// An account the sandbox knows from its start. Registering it again brings the taken-address
// error, and the last function signs in with it for its payments and unread entries.
const QString kDemoEmail = QStringLiteral("demo@orvotally.test");
const QString kDemoPassword = QStringLiteral("Demo-pass1");

// Turns a missing token into an empty string, so a test can check for "signed out" and can hand
// the result straight to a sandbox request. A copy kept in a local doesn't follow a later sign-in
// or logout.
QString storedToken()
{
    return SessionStore::getUserToken().value_or(QString());
}

} // namespace

class tst_e2e_account : public QObject {
    Q_OBJECT
    SandboxProcess m_sandbox;
    // Built only after the sandbox has started, because it needs its address. Being declared after
    // the sandbox, it is also destroyed before it.
    std::unique_ptr<ClientRun> m_run;

private slots:
    // When this fails, QtTest runs none of the test functions, so they can use `m_run` without a
    // null check.
    void initTestCase()
    {
        // Not verified at once: the road goes through the printed link.
        const QString problem = m_sandbox.start();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        m_run = std::make_unique<ClientRun>(m_sandbox.baseUrl());
    }
    // Resetting does nothing when the start failed and no client was made.
    void cleanupTestCase() { m_run.reset(); }

    // Takes the account through its states in order: unknown, registered without a token, signed
    // in but unverified, verified, signed in for use. The functions after it need that final
    // state.
    void firstStartRegistersVerifiesAndSignsIn()
    {
        ClientRun &run = *m_run;
        run.start();
        QVERIFY(run.waitForTop<WelcomeScreen>(5000));
        // No tap lies between these two waits: the client leaves the welcome screen by itself, so
        // this limit has to cover the time that screen stays.
        auto *intro = run.waitForTop<IntroductionPager>(15000);
        E2E_REACHED(intro);

        // Through the three pages with "next", then "start".
        for (int page : {2, 3}) {
            // Each tap starts a page change, so the pager's accessible name must announce the new
            // page before the next tap. It reads page 2 of 3 after the first round and page 3 of 3
            // after the second.
            click(findButton(intro, QStringLiteral("next")));
            QTRY_COMPARE_WITH_TIMEOUT(intro->pager()->accessibleName(),
                                      translated(QStringLiteral("Introduction, page %1 of %2")).arg(page).arg(3), 5000);
        }
        QTRY_VERIFY_WITH_TIMEOUT(findButton(intro, QStringLiteral("start")), 5000);
        click(findButton(intro, QStringLiteral("start")));
        auto *form = run.waitForTop<RegisterPage>();
        E2E_REACHED(form);

        // A taken address: the service's reason shows in the banner, nothing moves on.
        const auto fill = [&](const QString &email) {
            // Runs twice on the same form, so it relies on `typeInto` leaving just the given text
            // in a field that was filled before.
            typeInto(findField(form, QStringLiteral("Enter Email")), email);
            typeInto(findField(form, QStringLiteral("Enter Password")), kPassword);
            typeInto(findField(form, QStringLiteral("Confirm Password")), kPassword);
            click(findButton(form, QStringLiteral("Register")));
        };
        fill(kDemoEmail);
        QTRY_COMPARE_WITH_TIMEOUT(form->errorBanner()->text(),
                                  QStringLiteral("An account with this email address already exists."), 5000);
        // Means something only after the banner has its text: until the service has answered, the
        // form would be on top in any case.
        QCOMPARE(run.top(), form);

        fill(kEmail);
        auto *waiting = run.waitForTop<RegistrationSuccessful>();
        E2E_REACHED(waiting);
        QCOMPARE(SessionStore::getUserEmail().value_or(QString()), kEmail);
        QCOMPARE(SessionStore::getUserRegistered().value_or(false), true);
        // Registration stores the address and the registered mark but no token; the sign-in
        // further down is what brings one.
        QVERIFY(storedToken().isEmpty());
        const QUrl link = m_sandbox.verificationLink(kEmail);
        QVERIFY2(link.isValid(), "the sandbox printed no verification link");

        // Signing in before the link is opened leads back to the waiting screen, now with a
        // token that the service refuses for anything but the status.
        click(findButton(waiting, QStringLiteral("Got It")));
        QVERIFY(run.waitForTop<LoginPage>());
        typeInto(findField(run.top(), QStringLiteral("Enter Email")), kEmail);
        typeInto(findField(run.top(), QStringLiteral("Enter Password")), kPassword);
        click(findButton(run.top(), QStringLiteral("Login")));
        // Assigned again because the screen from before the sign-in page may be gone, and "Got It"
        // is tapped through this pointer below.
        waiting = run.waitForTop<RegistrationSuccessful>();
        E2E_REACHED(waiting);
        QVERIFY(!storedToken().isEmpty());
        // An absent entry passes here just like a stored false, since `value_or(false)` makes them
        // equal.
        QCOMPARE(SessionStore::getUserEmailVerified().value_or(false), false);
        // The service knows the token but refuses the unverified account. The same request answers
        // 200 once the link has been opened and the account signed in again.
        QCOMPARE(m_sandbox.get("bill-profile/", storedToken()).status, 403);

        // The link opened (as the e-mail's reader would), "Got It" finds the address verified.
        QCOMPARE(m_sandbox.open(link).status, 200);
        click(findButton(waiting, QStringLiteral("Got It")));
        QVERIFY(run.waitForTop<LoginPage>());
        // "Got It" led to sign-in before the link was opened too, so the screen can't tell the two
        // cases apart. The stored flag can: false then, true now.
        QCOMPARE(SessionStore::getUserEmailVerified().value_or(false), true);

        auto *payments = signIn(run, kEmail, kPassword);
        E2E_REACHED(payments);
        QCOMPARE(m_sandbox.get("bill-profile/", storedToken()).status, 200);
        // The service greets a new account with one unread message.
        QTRY_COMPARE_WITH_TIMEOUT(appBarCounter(run, "messagesButton")->count(), QStringLiteral("1"), 5000);
        QCOMPARE(appBarCounter(run, "notificationsButton")->count(), QStringLiteral("0"));
        QVERIFY(showsText(payments, QStringLiteral("Total Paid")));
    }

    // Expects the account to be signed in and leaves it signed in again. A restart asks for the
    // password, but without the introduction of a first start.
    void restartShowsWelcomeThenSignIn()
    {
        ClientRun &run = *m_run;
        run.restart();
        QVERIFY(run.waitForTop<WelcomeScreen>(5000));
        QVERIFY(run.waitForTop<LoginPage>(15000));
        // The exact list also rules out a screen that showed only briefly in between, which
        // waiting for the top screen could miss.
        QCOMPARE(run.topsSeen(), QStringList({"WelcomeScreen", "LoginPage"}));
        E2E_REACHED(signIn(run, kEmail, kPassword));
    }

    // A token the service no longer accepts: the next call ends the session, the token is
    // forgotten, and sign-in says so with the e-mail address filled in.
    void anEndedSessionLeadsToSignIn()
    {
        ClientRun &run = *m_run;
        QVERIFY(run.waitForTop<Payments>());
        // `waitFor` holds the test until the write to the store is done. A tap before that could
        // still send the token that works.
        waitFor(SessionStore::setUserToken(QStringLiteral("no-longer-accepted")));
        // The service refuses the call that follows this tap, and that ends the session.
        // `tapBottomBar` doesn't fit here, as it waits for the tapped destination to come on top,
        // while sign-in comes instead.
        click(findButton(run.top(), QStringLiteral("Orvo Wallet")));
        auto *login = run.waitForTop<LoginPage>(15000);
        E2E_REACHED(login);
        QTRY_COMPARE(login->errorBanner()->text(),
                     translated(QStringLiteral("Your session has ended. Sign in again.")));
        QCOMPARE(login->emailField()->edit()->text(), kEmail);
        QVERIFY(storedToken().isEmpty());
        // A depth of 1 means that sign-in replaced the whole stack, so no screen of the ended
        // session lies beneath it.
        QCOMPARE(run.navigator()->depth(), 1);
        // The whole text shows, on as many lines as it takes.
        const QString banner = login->errorBanner()->text();
        // `simplified()` folds line breaks and repeated spaces into single spaces, so wrapping
        // makes no difference, while a text cut short still does.
        QTRY_COMPARE(login->errorBanner()->shownText().simplified(), banner);
        // Wrapped text is clipped when its label is lower than `heightForWidth` asks for at the
        // current width. The check is retried because the height settles only after the layout has
        // run.
        QTRY_VERIFY(login->errorBanner()->findChild<QLabel *>("errorBannerText")->height()
                    >= login->errorBanner()
                           ->findChild<QLabel *>("errorBannerText")
                           ->heightForWidth(login->errorBanner()->findChild<QLabel *>("errorBannerText")->width()));
        saveShot(run.window(), "e2e_session_ended");
        E2E_REACHED(signIn(run, kEmail, kPassword));
    }

    void profileIsEditedAndSaved()
    {
        ClientRun &run = *m_run;
        QVERIFY(tapDrawerEntry(run, QStringLiteral("Manage Profile")));
        auto *profile = run.waitForTop<ManageProfile>();
        E2E_REACHED(profile);
        QLineEdit *phone = nullptr;
        // The page can be on top before its form is there. The assignment inside the condition
        // keeps the pointer from the try that succeeded.
        QTRY_VERIFY_WITH_TIMEOUT((phone = findField(profile, QStringLiteral("Mobile Number"))), 5000);
        QLineEdit *zip = findField(profile, QStringLiteral("Zip Code"));
        QVERIFY(zip);

        // A short zip code is refused on the form, and nothing reaches the service.
        typeInto(phone, QStringLiteral("5551234567"));
        typeInto(zip, QStringLiteral("303"));
        click(findButton(profile, QStringLiteral("Save")));
        QTRY_VERIFY_WITH_TIMEOUT(showsText(profile, QStringLiteral("Enter a valid Zip Code!")), 5000);
        // Read only after the message has appeared, so the form has already dealt with the tap. A
        // missing key gives an empty string as well.
        QCOMPARE(m_sandbox.get("get-profile-details/", storedToken()).json.object().value("zipCode").toString(),
                 QString());

        typeInto(zip, QStringLiteral("30301"));
        QComboBox *zones = findChoice(profile, QStringLiteral("Time Zone"));
        QVERIFY(zones);
        zones->setFocus(Qt::TabFocusReason);
        const int pacific = zones->findData(QStringLiteral("Pacific_Time"));
        // Without this check an unknown zone would give -1, an index the arrow keys can't reach,
        // and the loop below would not end.
        QVERIFY2(pacific >= 0, "no Pacific time zone in the list");
        while (zones->currentIndex() != pacific)
            QTest::keyClick(zones, zones->currentIndex() < pacific ? Qt::Key_Down : Qt::Key_Up);
        click(findButton(profile, QStringLiteral("Save")));
        // The success dialog has to come first, or the request below could overtake the client's
        // own save.
        QTRY_VERIFY_WITH_TIMEOUT(dialogText(run).contains(translated(QStringLiteral("Profile Updated Successfully!"))),
                                 5000);

        const QJsonObject stored = m_sandbox.get("get-profile-details/", storedToken()).json.object();
        // The form takes ten digits and the service holds them with "+1" in front; the reopened
        // page shows the ten digits again.
        QCOMPARE(stored.value("phone").toString(), QStringLiteral("+15551234567"));
        QCOMPARE(stored.value("zipCode").toString(), QStringLiteral("30301"));
        QCOMPARE(stored.value("timezone").toString(), QStringLiteral("Pacific_Time"));

        // Closing the dialog leaves the page; opening it again shows what was saved.
        dismissDialog(run);
        QVERIFY(run.waitForTop<Payments>());
        QVERIFY(tapDrawerEntry(run, QStringLiteral("Manage Profile")));
        // The values must come from the newly opened page. Those in the page just left were typed
        // in and say nothing about what was saved.
        profile = run.waitForTop<ManageProfile>();
        E2E_REACHED(profile);
        QTRY_VERIFY_WITH_TIMEOUT(findField(profile, QStringLiteral("Mobile Number")), 5000);
        QCOMPARE(findField(profile, QStringLiteral("Mobile Number"))->text(), QStringLiteral("5551234567"));
        QCOMPARE(findField(profile, QStringLiteral("Zip Code"))->text(), QStringLiteral("30301"));
        QCOMPARE(profile->timeZoneList()->currentData().toString(), QStringLiteral("Pacific_Time"));
        click(findButton(profile, QStringLiteral("Back")));
        QVERIFY(run.waitForTop<Payments>());
    }

    void logoutForgetsTheTokenAndLeadsToSignIn()
    {
        ClientRun &run = *m_run;
        const QString token = storedToken();
        // Every byte array contains the empty one, so an empty token would make the search of the
        // store file below fail for the wrong reason.
        QVERIFY(!token.isEmpty());
        QVERIFY(tapDrawerEntry(run, QStringLiteral("Logout")));
        QVERIFY(run.waitForTop<LogOutSplash>(5000));
        QVERIFY(run.waitForTop<LoginPage>(15000));
        // Nothing signed-in is left to go back to, and the token is gone from memory and disk.
        QCOMPARE(run.navigator()->depth(), 1);
        QVERIFY(storedToken().isEmpty());
        // Reads the file itself instead of asking the store, so a token dropped from memory but
        // left on disk would be found.
        QFile file(SessionStore::storeFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains(token.toUtf8()));
        QCOMPARE(SessionStore::getUserEmail().value_or(QString()), kEmail);

        // The next start still knows the account: sign-in, not the introduction.
        run.restart();
        QVERIFY(run.waitForTop<LoginPage>(15000));
        // Checked after sign-in was reached, when the screens passed on the way are already in the
        // list.
        QVERIFY(!run.topsSeen().contains(QStringLiteral("IntroductionPager")));
        QVERIFY(storedToken().isEmpty());
    }

    void unreadCountsAndBothInboxCards()
    {
        ClientRun &run = *m_run;
        // The demo account has unread entries in both inboxes.
        Payments *payments = signIn(run, kDemoEmail, kDemoPassword);
        E2E_REACHED(payments);

        // Its overview adds its payments exactly and shows the sum with two decimals and grouped
        // thousands.
        qint64 cents = 0;
        const QJsonArray history =
            m_sandbox.get("get-payment-history/", storedToken()).json.object().value("payment_history").toArray();
        // Dropping the point turns two-decimal amounts into whole cents, so the sum has no
        // rounding: "50.25" counts as 5025. An amount with a single decimal would come out ten
        // times too small.
        for (const QJsonValue &payment : history)
            cents += payment.toObject().value("paid_amount").toString().remove('.').toLongLong();
        QCOMPARE(history.size(), 9);
        // Belongs to the sandbox's demo data, as does the count of 9: 473647 cents are the $
        // 4,736.47 expected on the card. When that data changes, all three change together.
        QCOMPARE(cents, qint64(473647));
        const QString expected = QStringLiteral("$ 4,736.47");
        InfoCard *total = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((total = payments->findChild<InfoCard *>(QStringLiteral("totalPaidCard"))), 5000);
        QCOMPARE(total->valueLabel()->text(), expected);
        const QString lastMonth =
            payments->findChild<InfoCard *>(QStringLiteral("lastMonthCard"))->valueLabel()->text();
        // Only the form of this sum is checked: "$ 1,204.50" matches, while "$ 1204.50" lacks the
        // comma and doesn't.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\$ \\d{1,3}(,\\d{3})*\\.\\d\\d$")).match(lastMonth).hasMatch(),
                 qPrintable(lastMonth));
        saveShot(run.window(), "e2e_demo_overview");
        QTRY_COMPARE_WITH_TIMEOUT(appBarCounter(run, "notificationsButton")->count(), QStringLiteral("2"), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(appBarCounter(run, "messagesButton")->count(), QStringLiteral("1"), 5000);

        const struct {
            const char *button;
            QString entry;
        } inboxes[] = {
            {"notificationsButton", QStringLiteral("$50.00 was added to your Orvo Wallet.")},
            {"messagesButton", QStringLiteral("New: pay your bills straight from your Orvo Wallet.")},
        };
        for (const auto &inbox : inboxes) {
            // Kept so that closing the card can be shown to lead back to this very screen, not
            // just to one of the same type.
            QWidget *page = run.top();
            click(appBarCounter(run, inbox.button));
            NotificationCard *card = nullptr;
            // The `&&` keeps `isVisible()` from being called on a null pointer while no card
            // exists yet.
            QTRY_VERIFY_WITH_TIMEOUT((card = run.window()->findChild<NotificationCard *>()) && card->isVisible(), 5000);
            QTRY_VERIFY2_WITH_TIMEOUT(showsText(card, inbox.entry), qPrintable(visibleTexts(card).join(" | ")), 5000);
            pressKey(run.window(), Qt::Key_Escape);
            QTRY_COMPARE_WITH_TIMEOUT(run.top(), page, 5000);
        }

        // Both inboxes were read: a fresh screen counts nothing unread, as the service does.
        E2E_REACHED(tapBottomBar(run, QStringLiteral("Payments"), "Payments"));
        QTRY_COMPARE_WITH_TIMEOUT(appBarCounter(run, "notificationsButton")->count(), QStringLiteral("0"), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(appBarCounter(run, "messagesButton")->count(), QStringLiteral("0"), 5000);
        // The count is the size of the array under `key`. A missing key gives an empty array too,
        // so `key` must match the service's spelling for a 0 to mean anything.
        const auto unread = [&](const QString &endpoint, const QString &key) {
            return m_sandbox.post(endpoint, {{"action", "getCount"}}, storedToken())
                .json.object()
                .value(key)
                .toArray()
                .size();
        };
        QCOMPARE(unread("get-notifications/", "my_notifications"), 0);
        QCOMPARE(unread("get-messages/", "my_messages"), 0);
    }
};

// Defines `main` with a QApplication, which widgets need. The include after it brings in the moc
// code for a `Q_OBJECT` class declared in a .cpp file.
QTEST_MAIN(tst_e2e_account)
#include "tst_e2e_account.moc"

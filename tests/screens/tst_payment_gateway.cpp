// The three calls that move money, made through a stand-in gateway in front of the sandbox that
// loses connections, times out, redirects and answers statuses of its own: each press reaches the
// service at most once, and the words shown say only what is known.
#include "accounts/error_banner.h"
#include "accounts/form_field.h"
#include "accounts/login_page.h"
#include "core/app_settings.h"
#include "core/service_client.h"
#include "core/session_store.h"
#include "models/payment_outcome.h"
#include "payments/pay_via_orvo_wallet.h"
#include "payments/payment_hold.h"
#include "payments/payment_verdicts.h"
#include "payments/stripe_checkout.h"
#include "payments/wallet_balance.h"
#include "payments/wallet_stripe_checkout.h"
#include "platform/main_window.h"
#include "sandbox_process.h"
#include "session_end.h"
#include "stand_in_gateway.h"
#include "test_support.h"
#include "toolkit/navigator.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

using Mode = StandInGateway::Mode;

// Travels through the test table as an int column and is cast back in the test.
enum class Call { Card, TopUp, Wallet };

// The full path under which the gateway counts a call, including the "/orvo-api/" prefix that the
// client's own relative paths leave out.
const char *pathOf(Call call)
{
    switch (call) {
    case Call::Card:
        return "/orvo-api/pay-via-card-desktop/";
    case Call::TopUp:
        return "/orvo-api/top-up-wallet-via-card-desktop/";
    case Call::Wallet:
        return "/orvo-api/pay-via-wallet/";
    }
    return "";
}

// The words each page shows when the payment surely did not happen. They differ by page, while an
// unknown outcome has one wording for all three.
QString refusalOf(Call call)
{
    switch (call) {
    case Call::Card:
        return "Payment unsuccessful, please try again!";
    case Call::TopUp:
        return "Wallet top-up unsuccessful, please try again!";
    case Call::Wallet:
        return "Payment Unsuccessful. Try Again!";
    }
    return {};
}

// Every text the visible dialogs show.
QStringList dialogTexts(Navigator *navigator)
{
    // A snapshot of whole label and button texts, so contains() matches a complete text and not a
    // part of one. Null and hidden overlays are skipped; callers poll by calling it again.
    QStringList texts;
    for (QWidget *overlay : navigator->overlays()) {
        if (!overlay || !overlay->isVisible())
            continue;
        for (QLabel *label : overlay->findChildren<QLabel *>())
            texts << label->text();
        for (QPushButton *button : overlay->findChildren<QPushButton *>())
            texts << button->text();
    }
    return texts;
}

// Deletes the overlays, hidden ones too, instead of pressing their buttons. A null entry does no
// harm, since deleting null does nothing.
void closeDialogs(Navigator *navigator)
{
    for (QWidget *overlay : navigator->overlays())
        delete overlay;
}

} // namespace

// One sandbox and one gateway serve the whole run, so the gateway's counters carry on from row to
// row and the payment tests compare them with a count taken before the press. The gateway is
// declared after the sandbox it forwards to and is therefore destroyed first.
class tst_payment_gateway : public QObject {
    Q_OBJECT
    SandboxProcess m_sandbox;
    // Created in initTestCase(), because it needs the URL of a sandbox that has already started.
    std::unique_ptr<StandInGateway> m_gateway;
    std::unique_ptr<ScratchStore> m_store;
    // Kept apart from the session store because the 401 rows empty the stored token; init() puts
    // it back from here.
    QString m_token;
    // Filled from the first entry of the sandbox's bill profile, with an amount of 1.00, and
    // shared by the card and wallet pages.
    BillBeingPaid m_bill;

    // A client through the gateway that gives up on a silent answer after 3 s.
    ServiceClient *client() { return new ServiceClient(m_gateway->baseUrl(), 3000, this); }

    // Presses pay on the page, filling in the card form first where there is one. The casts are
    // unchecked, so `page` must be the one openPage() made for the same `call`.
    void payOn(QWidget *page, Call call)
    {
        if (call == Call::Wallet) {
            auto *wallet = static_cast<PayViaOrvoWallet *>(page);
            QTest::mouseClick(wallet->payButton(), Qt::LeftButton);
            return;
        }
        auto *checkout = static_cast<CardCheckoutPage *>(page);
        QTest::keyClicks(checkout->form()->numberField(), "4242 4242 4242 4242");
        // The expiry is always December two years ahead, so the card never runs out: in 2030 the
        // year part is 30 + 2 and "1232" is typed.
        QTest::keyClicks(checkout->form()->expiryField(),
                         "12" + QString::number(QDate::currentDate().year() % 100 + 2));
        QTest::keyClicks(checkout->form()->cvvField(), "123");
        QTest::mouseClick(checkout->payButton(), Qt::LeftButton);
    }

    // The page of `call`, on top of the window's navigator, with whatever it fetches loaded.
    QWidget *openPage(Navigator *navigator, ServiceClient *client, Call call)
    {
        QWidget *page = nullptr;
        switch (call) {
        case Call::Card:
            page = new StripeCheckout(client, m_bill);
            break;
        case Call::TopUp:
            page = new WalletStripeCheckout(client, "5.00");
            break;
        case Call::Wallet:
            page = new PayViaOrvoWallet(client, m_bill);
            break;
        }
        navigator->push(page);
        // Only the wallet page fetches something to wait for; the cast gives null for the card
        // pages. Callers set a failing gateway mode after this returns, so the balance request is
        // not the one that meets it. The result is ignored, as the balance is not what these tests
        // check.
        if (auto *wallet = qobject_cast<PayViaOrvoWallet *>(page))
            (void)QTest::qWaitFor([wallet] { return wallet->balance()->text().startsWith("$"); }, 10000);
        return page;
    }

private slots:
    void initTestCase()
    {
        // Without a sandbox there is nothing to pay against, so the tests are skipped and not
        // failed.
        if (!SandboxProcess::available())
            QSKIP("the sandbox is not built");
        const QString error = m_sandbox.start({"--auto-verify"});
        QVERIFY2(error.isEmpty(), qPrintable(error));
        m_gateway = std::make_unique<StandInGateway>(m_sandbox.baseUrl());
        m_store = std::make_unique<ScratchStore>();

        // Talks to the sandbox past the gateway, so the sign-in and the top-up below do not show
        // in the gateway's counts.
        ServiceClient direct(m_sandbox.baseUrl());
        const Task<ServiceReply> login =
            direct.post("login/", {{"username", "demo@orvotally.test"}, {"password", "Demo-pass1"}}, TokenRule::None);
        QVERIFY(waitFor(login));
        m_token = QJsonDocument::fromJson(login.result().value().body).object().value("token").toString();
        // A reply without a token reads as an empty string above, so this is where a failed
        // sign-in shows.
        QVERIFY(!m_token.isEmpty());
        // Must be stored before the requests below, which take their token from the store.
        waitFor(SessionStore::setUserToken(m_token));
        waitFor(SessionStore::setUserEmail("demo@orvotally.test"));
        const Task<ServiceReply> profile = direct.get("bill-profile/", TokenRule::Stored);
        QVERIFY(waitFor(profile));
        const QJsonObject biller = QJsonDocument::fromJson(profile.result().value().body).array().first().toObject();
        // JSON numbers are doubles, and printing one directly would turn 1234567 into
        // "1.23457e+06". Going through qint64 keeps all the digits.
        m_bill = {QString::number(qint64(biller.value("biller_id").toDouble())),
                  biller.value("biller_name").toString(),
                  biller.value("billing_account_number").toString(),
                  "Jane",
                  "Doe",
                  "1.00"};
        // Enough in the wallet for every wallet payment below.
        const Task<ServiceReply> topUp =
            direct.post("top-up-wallet-via-card-desktop/",
                        {{"paidAmount", "100.00"},
                         {"cardNumber", "4242424242424242"},
                         {"expiryMonth", "12"},
                         {"expiryYear", QString::number(QDate::currentDate().year() % 100 + 2)},
                         {"cardCVC", "123"}},
                        TokenRule::Stored);
        QVERIFY(waitFor(topUp));
        // Seven wallet rows of the table and the held payment at the end are passed on at 1.00
        // each, so 8.00 of these 100.00 is used.
        QCOMPARE(topUp.result().value().status, 200);
    }
    // Runs before each test and each data row. It undoes the gateway mode the last one set and
    // restores the token that a 401 row cleared.
    void init()
    {
        if (m_gateway)
            m_gateway->setMode(Mode::PassOn);
        waitFor(SessionStore::setUserToken(m_token));
    }

    // Crosses nine gateway behaviours with three calls into 27 rows. Where the gateway answers
    // instead of the service, nothing was passed on and the page may say the payment failed. Where
    // the service did get the call, the answer is lost or useless, so the page may only say that
    // it could not confirm. A status of 0 marks modes that are given no status of their own.
    void eachPressReachesTheServiceAtMostOnce_data()
    {
        QTest::addColumn<int>("call");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("passedOn");
        QTest::addColumn<QString>("words");
        const QString unknown = paymentNotConfirmed();
        const struct {
            const char *name;
            Mode mode;
            int status;
            int passedOn;
            bool refused;
        } cases[] = {
            {"drop after passing on", Mode::DropAfterPassing, 0, 1, false},
            {"502 after passing on", Mode::StatusAfterPassing, 502, 1, false},
            {"504 after passing on", Mode::StatusAfterPassing, 504, 1, false},
            {"400 instead", Mode::StatusInstead, 400, 0, true},
            {"401 instead", Mode::StatusInstead, 401, 0, true},
            {"time-out after passing on", Mode::SilentAfterPassing, 0, 1, false},
            {"trickle after passing on", Mode::TrickleAfterPassing, 0, 1, false},
            {"redirect after passing on", Mode::RedirectAfterPassing, 0, 1, false},
            {"unreadable after passing on", Mode::GarbageAfterPassing, 0, 1, false},
        };
        const struct {
            const char *name;
            Call call;
        } calls[] = {{"card", Call::Card}, {"top-up", Call::TopUp}, {"wallet", Call::Wallet}};
        for (const auto &call : calls) {
            for (const auto &c : cases) {
                // Rows get names such as "wallet, 504 after passing on", which also name the
                // screenshots.
                QTest::addRow("%s, %s", call.name, c.name) << int(call.call) << int(c.mode) << c.status << c.passedOn
                                                           << (c.refused ? refusalOf(call.call) : unknown);
            }
        }
    }
    void eachPressReachesTheServiceAtMostOnce()
    {
        QFETCH(int, call);
        QFETCH(int, mode);
        QFETCH(int, status);
        QFETCH(int, passedOn);
        QFETCH(QString, words);
        const Call paid = Call(call);
        const QString path = pathOf(paid);

        MainWindow window(AppSettings::current());
        window.present();
        Navigator *navigator = window.navigator();
        ServiceClient *service = client();
        // Connects the end of a session to this window; the 401 rows rely on it to reach the
        // sign-in page.
        followSessionEnd(&window, service);
        navigator->push(new QLabel("beneath"));
        QPointer<QWidget> page = openPage(navigator, service, paid);
        // Both counts are taken after the page has loaded and before the press, so the differences
        // below belong to this press alone.
        const int arrivedBefore = m_gateway->arrived(path);
        const int passedBefore = m_gateway->passedOn(path);

        // Set only now, since the page's own loading had to pass through undisturbed.
        m_gateway->setMode(Mode(mode), status);
        payOn(page, paid);
        // The 15 s leave room for the client's 3 s time-out in the silent and trickling rows.
        QTRY_VERIFY_WITH_TIMEOUT(dialogTexts(navigator).contains(words), 15000);
        saveShot(&window, QStringLiteral("gateway_%1").arg(QTest::currentDataTag()).replace(' ', '_'));

        // Arrivals show what the client sent, so a resend would make this 2. The next line shows
        // what the service got: 0 for "400 instead", 1 for "502 after passing on".
        QCOMPARE(m_gateway->arrived(path) - arrivedBefore, 1);
        QCOMPARE(m_gateway->passedOn(path) - passedBefore, passedOn);
        if (words == paymentNotConfirmed()) {
            QVERIFY(dialogTexts(navigator).contains(PaymentVerdicts::viewHistoryText()));
            // Nothing is left armed with the same data for a second press.
            if (auto *checkout = qobject_cast<CardCheckoutPage *>(page))
                QVERIFY(checkout->form()->numberField()->text().isEmpty());
            // The wallet page has no card fields to clear, so its button is disabled instead.
            if (auto *wallet = qobject_cast<PayViaOrvoWallet *>(page))
                QVERIFY(!wallet->payButton()->isEnabled());
        }
        // A 401 shows the refusal and also ends the session, so the checks below follow the window
        // to the sign-in page.
        if (status == 401) {
            // Nothing was charged; the session is over and sign-in says so.
            QTRY_VERIFY(qobject_cast<LoginPage *>(navigator->top()));
            auto *login = static_cast<LoginPage *>(navigator->top());
            QTRY_COMPARE(login->errorBanner()->text(), QString("Your session has ended. Sign in again."));
            QCOMPARE(login->emailField()->edit()->text(), QString("demo@orvotally.test"));
            // A token that is missing and one that is empty both count as signed out.
            QVERIFY(SessionStore::getUserToken().value_or(QString()).isEmpty());
            // The sign-in page is alone on the stack: the payment page and the label beneath it
            // are gone, and no step back leads to them.
            QCOMPARE(navigator->depth(), 1);
            QVERIFY(!page);
        }
        closeDialogs(navigator);
    }

    // Every other form goes the same way: a connection lost after the service has it is not
    // followed by the same form again.
    void otherFormsAreSentOnceToo()
    {
        const QString path = "/orvo-api/edit-profile-details/";
        m_gateway->setMode(Mode::DropAfterPassing);
        const Task<ServiceReply> saved =
            client()->post("edit-profile-details/", {{"phone", "+15551234567"}}, TokenRule::StoredEvenEmpty);
        // Waits longer than the client's 3 s limit, so the task has ended one way or the other
        // before its result is read.
        QVERIFY(waitFor(saved, 10000));
        QVERIFY(saved.result().isFailed());
        // An absolute count works here because no other test sends this form.
        QCOMPARE(m_gateway->arrived(path), 1);
    }

    // A press that the service answers: one request, the receipt with the service's id, and the
    // way on to the history.
    void aPaidBillShowsItsReceipt()
    {
        MainWindow window(AppSettings::current());
        window.present();
        Navigator *navigator = window.navigator();
        ServiceClient *service = client();
        navigator->push(new QLabel("beneath"));
        QWidget *page = openPage(navigator, service, Call::Card);
        const int before = m_gateway->arrived(pathOf(Call::Card));
        // init() left the gateway passing everything on, so this press gets the sandbox's own
        // answer.
        payOn(page, Call::Card);
        QTRY_VERIFY_WITH_TIMEOUT(dialogTexts(navigator).contains(m_bill.billerName + " Payment Successful"), 15000);
        saveShot(&window, "gateway_receipt");
        QCOMPARE(m_gateway->arrived(pathOf(Call::Card)) - before, 1);
        const QStringList texts = dialogTexts(navigator);
        QVERIFY(texts.contains("$ 1.00"));
        QVERIFY(texts.contains(m_bill.billerName));
        // The rest of the id differs from payment to payment, so only its prefix is checked.
        QVERIFY(std::any_of(texts.begin(), texts.end(), [](const QString &t) { return t.startsWith("ch_"); }));
        // "View payment history" opens the history, fetched afresh.
        QPushButton *history = nullptr;
        // The button is found by its text among all overlays; a null overlay contributes an empty
        // list.
        for (QWidget *overlay : navigator->overlays()) {
            for (QPushButton *button : overlay ? overlay->findChildren<QPushButton *>() : QList<QPushButton *>()) {
                if (button->text() == PaymentVerdicts::viewHistoryText())
                    history = button;
            }
        }
        QVERIFY(history);
        history->click();
        QTRY_COMPARE_WITH_TIMEOUT(QString(navigator->top()->metaObject()->className()), QString("OverviewBreakdown"),
                                  10000);
    }

    // While a payment waits for its verdict, no way of leaving its page works, and closing the
    // window asks first; the verdict then reaches the page.
    void aPaymentKeepsItsPageUntilTheVerdict()
    {
        MainWindow window(AppSettings::current());
        window.present();
        Navigator *navigator = window.navigator();
        ServiceClient *service = client();
        navigator->push(new QLabel("beneath"));
        QPointer<QWidget> page = openPage(navigator, service, Call::Wallet);
        // The gateway passes the payment on but stays silent, so it remains open until the client
        // gives up after 3 s. The attempts to leave below are made within that time.
        m_gateway->setMode(Mode::SilentAfterPassing);
        payOn(page, Call::Wallet);
        QVERIFY(static_cast<PayViaOrvoWallet *>(page.data())->isPaying());

        // Three ways off the page are tried in turn: a step back, the Alt+Left shortcut and a push
        // of another page. The page must still be on top after all of them.
        navigator->back();
        QTest::keyClick(&window, Qt::Key_Left, Qt::AltModifier);
        navigator->push(new QLabel("a reminder's payment form"));
        QCOMPARE(navigator->top(), page.data());
        QVERIFY(navigator->isHeld());
        window.close();
        // A refused close leaves the window visible, and the question appears in its place.
        QVERIFY(window.isVisible());
        QTRY_VERIFY(dialogTexts(navigator).contains(MainWindow::closeDuringPaymentQuestion()));
        saveShot(&window, "gateway_close_during_payment");
        // Removes the question without answering it, so the payment goes on and the next dialog is
        // the one with the verdict.
        closeDialogs(navigator);

        QTRY_VERIFY_WITH_TIMEOUT(dialogTexts(navigator).contains(paymentNotConfirmed()), 15000);
        // The hold ends with the verdict, even an unknown one; the step back that was refused
        // before now destroys the page.
        QVERIFY(!navigator->isHeld());
        closeDialogs(navigator);
        navigator->back();
        QTRY_VERIFY(!page);
    }
};

QTEST_MAIN(tst_payment_gateway)
#include "tst_payment_gateway.moc"

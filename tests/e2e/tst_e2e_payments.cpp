// Paying a bill through the real client against the sandbox: by card (declined, then charged),
// from the wallet (short of money, topped up by card, then paid), and both payments in the
// overview and history.
#include "billers/bills_profile.h"
#include "core/session_store.h"
#include "e2e_roads.h"
#include "history/overview_breakdown.h"
#include "payments/card_checkout_page.h"
#include "payments/enter_amount_card.h"
#include "payments/make_payment.h"
#include "payments/orvo_wallet.h"
#include "payments/pay_via_orvo_wallet.h"
#include "payments/payments.h"
#include "payments/stripe_checkout.h"
#include "test_support.h"
#include "toolkit/info_card.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>

namespace {

// The same account is used three times: registered on the sandbox, signed in directly for the
// set-up requests, and signed in again through the client.
const QString kEmail = QStringLiteral("buyer@example.com");
const QString kPassword = QStringLiteral("Buyer-pass1");
// Stored with the biller in initTestCase; startPayment then expects to find it already filled in
// on the payment form.
const QString kAccount = QStringLiteral("EL-448123");

// Builds month and two-digit year without a separator, so in 2030 it gives "1232". Working it out
// from today's date keeps the card from expiring as the test ages.
QString expiryInTwoYears()
{
    return QStringLiteral("12") + QString::number(QDate::currentDate().year() % 100 + 2);
}

// Types a card into a checkout page and taps its pay button.
void payWithCard(QWidget *checkout, const QString &number, const QString &payButton)
{
    typeInto(findField(checkout, QStringLiteral("Card Number")), number);
    typeInto(findField(checkout, QStringLiteral("Expiry Date")), expiryInTwoYears());
    typeInto(findField(checkout, QStringLiteral("CVV")), QStringLiteral("123"));
    // Nothing is waited for here; each caller watches for the dialog that its own card should
    // bring up.
    click(findButton(checkout, payButton));
}

} // namespace

// Qt Test runs the slots in the order they are declared, and they build on one sandbox account and
// one client run. The card test leaves one payment of 12.34, the wallet test adds one of 20.00,
// and the last test expects exactly those two, 32.34 together. A slot that is moved, added or run
// alone changes the history, balance or total that the others compare with.
class tst_e2e_payments : public QObject {
    Q_OBJECT
    SandboxProcess m_sandbox;
    // Created in initTestCase because it needs the sandbox's address, and reset in cleanupTestCase
    // while the sandbox object still exists.
    std::unique_ptr<ClientRun> m_run;
    // Holds the token of the direct sign-in during set-up, then the client's own session token
    // once the client is signed in.
    QString m_token;
    // Taken from the sandbox's list instead of being written here; the receipt, the history and
    // the breakdown rows are all matched against it.
    QString m_biller;

    QString shownWalletBalance()
    {
        // Asks the service directly, so the tests can compare what a screen shows with what is
        // really stored. The balance is expected as a JSON string; a missing value reads as "" and
        // so matches no expected balance.
        return m_sandbox.get("get-orvo-wallet-balance/", m_token).json.object().value("wallet_balance").toString();
    }
    QJsonArray history()
    {
        // The newest payment is expected first, which the wallet test relies on. A reply without
        // the list reads as an empty array.
        return m_sandbox.get("get-payment-history/", m_token).json.object().value("payment_history").toArray();
    }

    // From a fresh bill profile: "Pay" on the biller's row, the payer's names, the method, the
    // amount, and on to the page the method leads to.
    QWidget *startPayment(const QString &method, const QString &amount)
    {
        // QVERIFY cannot be used in a function that returns a value, so a step that fails is
        // reported through the result, and the calling test checks it.
        ClientRun &run = *m_run;
        QWidget *profile = tapBottomBar(run, QStringLiteral("Bill Profile"), "BillsProfile");
        if (!profile)
            return nullptr;
        // The page can be up before its row is, so the button is looked for again until it turns
        // up or five seconds pass.
        QAbstractButton *pay = nullptr;
        (void)QTest::qWaitFor([&] { return (pay = findButton(profile, QStringLiteral("Pay"))) != nullptr; }, 5000);
        click(pay);
        auto *form = run.waitForTop<MakePayment>();
        if (!form)
            return nullptr;
        // The account number comes from the bill profile.
        if (findField(form, QStringLiteral("Billing Account Number"))->text() != kAccount)
            qWarning() << "account number not handed over";
        typeInto(findField(form, QStringLiteral("First Name")), QStringLiteral("Jane"));
        typeInto(findField(form, QStringLiteral("Last Name")), QStringLiteral("Doe"));
        QComboBox *methods = findChoice(form, QStringLiteral("Payment Method"));
        methods->setFocus(Qt::TabFocusReason);
        // The selection moves only downwards from the current entry, and no key is sent if the
        // method is already chosen. The index bound ends the loop on the last entry when the
        // method is not in the list.
        while (methods->currentText() != translated(method) && methods->currentIndex() < methods->count() - 1)
            QTest::keyClick(methods, Qt::Key_Down);
        click(findButton(form, QStringLiteral("Pay this Bill")));
        // The amount field is searched for in the whole window, not inside the form.
        QLineEdit *field = nullptr;
        (void)QTest::qWaitFor(
            [&] { return (field = findField(run.window(), QStringLiteral("Amount in $"))) != nullptr; }, 5000);
        typeInto(field, amount);
        click(findButton(run.window(), QStringLiteral("Proceed to Checkout")));
        // The top page is read afresh on every pass, since it changes while the client navigates.
        // The card page has to inherit StripeCheckout to end the wait and also CardCheckoutPage to
        // pass the caller's cast.
        QWidget *next = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                run.noteTop();
                next = run.top();
                return next && next->isVisible()
                       && (next->inherits("StripeCheckout") || next->inherits("PayViaOrvoWallet"));
            },
            5000);
        // After a time-out this is whatever page was on top last, or null. Callers use
        // qobject_cast, which turns a wrong page into null, so both cases fail the same check.
        return next;
    }

private slots:
    void initTestCase()
    {
        // An empty string means the sandbox is running; otherwise the text says what went wrong
        // and becomes the failure message.
        const QString problem = m_sandbox.start({"--auto-verify"});
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        m_sandbox.post("register/", {{"username", kEmail}, {"email", kEmail}, {"password", kPassword}});
        // The reply to the registration is not looked at; an empty token here is what shows that
        // the account cannot be used.
        m_token = m_sandbox.signIn(kEmail, kPassword);
        QVERIFY(!m_token.isEmpty());
        // One biller in the bill profile, with its account number.
        const QJsonObject category = m_sandbox.get("add-biller/", m_token).json.array().first().toObject();
        const QJsonObject biller = category.value("category_billers").toArray().first().toObject();
        m_biller = biller.value("biller_name").toString();
        const QString id = biller.value("biller_id").toString();
        QCOMPARE(m_sandbox
                     .post("add-single-biller/", {{"catId", category.value("category_id").toString()}, {"billId", id}},
                           m_token)
                     .status,
                 200);
        const auto details = m_sandbox.post("post-biller-payment-details/" + id + "/",
                                            {{"billing_frequency", "Monthly"},
                                             {"automatic_payments", "false"},
                                             {"send_email_reminder", "false"},
                                             {"next_due", "Not Set"},
                                             {"billing_accnt_number", kAccount}},
                                            m_token);
        QCOMPARE(details.status, 200);

        // The client starts only after the biller and its details are stored, so the bill profile
        // has them from its first load.
        m_run = std::make_unique<ClientRun>(m_sandbox.baseUrl());
        ClientRun &run = *m_run;
        E2E_REACHED(startSignedIn(run, kEmail, kPassword));
        // From here on the direct balance and history reads use the same session as the client.
        m_token = SessionStore::getUserToken().value_or(QString());
    }
    void cleanupTestCase() { m_run.reset(); }

    // Has to be the first payment of the run, because it expects an empty history after the
    // declined card.
    void payByCardDeclinedThenCharged()
    {
        ClientRun &run = *m_run;
        auto *checkout =
            qobject_cast<CardCheckoutPage *>(startPayment(QStringLiteral("Card"), QStringLiteral("12.34")));
        E2E_REACHED(checkout);
        // Becomes null by itself when the page is destroyed, which is checked further down. The
        // plain checkout pointer must not be used after that point.
        QPointer<CardCheckoutPage> charged = checkout;
        const auto payWith = [&](const QString &number) {
            payWithCard(checkout, number, translated("Pay $%1").arg("12.34"));
        };

        payWith(QStringLiteral("4000 0000 0000 0002"));
        // The sandbox declines the card and says so; the checkout says it in plain words.
        QTRY_COMPARE_WITH_TIMEOUT(
            dialogText(run),
            translated(QStringLiteral("Payment unsuccessful, please try again!")) + u'\n'
                + translated(QStringLiteral("Your card was declined. Try another card or call your bank.")),
            10000);
        dismissDialog(run);
        // The old dialog has to be gone before the next try, or its text could be read as the
        // answer to the second card.
        QTRY_VERIFY(dialogText(run).isEmpty());
        // A declined card leaves the payer on the same page object, and no payment is recorded.
        QCOMPARE(run.top(), checkout);
        QCOMPARE(history().size(), 0);

        payWith(QStringLiteral("4242 4242 4242 4242"));
        // The line break after the title makes sure the title is the whole first line of the
        // dialog.
        QTRY_VERIFY_WITH_TIMEOUT(dialogText(run).startsWith(translated("%1 Payment Successful").arg(m_biller) + "\n"),
                                 10000);
        // The receipt: the amount, the biller and the service's id of the charge.
        QVERIFY(dialogText(run).contains("$ 12.34\n" + translated("Paid to") + "\n" + m_biller));
        // Only the start of the id is compared, since the rest is not known beforehand.
        QVERIFY(dialogText(run).contains(translated("Transaction ID") + "\nch_"));
        // The window's back action closes the dialog, then goes back past the checkout: no filled
        // card and no armed pay button can be reached again.
        QTest::keyClick(run.window(), Qt::Key_Left, Qt::AltModifier);
        E2E_REACHED(run.waitForTop<BillsProfile>());
        QTest::keyClick(run.window(), Qt::Key_Left, Qt::AltModifier);
        E2E_REACHED(run.waitForTop<MakePayment>());
        // Waited for, because the page may be destroyed slightly later than the screen changes.
        QTRY_VERIFY(charged.isNull());
        QVERIFY(run.window()->findChildren<CardCheckoutPage *>().isEmpty());
        saveShot(run.window(), "e2e_back_after_payment");
        // Paying again from the make payment screen starts from an empty card.
        click(findButton(run.top(), QStringLiteral("Pay this Bill")));
        QLineEdit *amount = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((amount = findField(run.window(), QStringLiteral("Amount in $"))), 5000);
        typeInto(amount, QStringLiteral("12.34"));
        click(findButton(run.window(), QStringLiteral("Proceed to Checkout")));
        auto *again = run.waitForTop<CardCheckoutPage>();
        E2E_REACHED(again);
        QVERIFY(findField(again, QStringLiteral("Card Number"))->text().isEmpty());
        QVERIFY(findField(again, QStringLiteral("CVV"))->text().isEmpty());
        // Paying with the empty card must stop at the message on the page; the history count at
        // the end also shows that it charged nothing.
        click(findButton(again, translated("Pay $%1").arg("12.34")));
        QVERIFY(showsText(again, QStringLiteral("Please input a valid number")));
        QTest::keyClick(run.window(), Qt::Key_Left, Qt::AltModifier);
        E2E_REACHED(run.waitForTop<MakePayment>());
        // The next payment begins from the bottom bar, so the client is brought back to the main
        // screen first.
        E2E_REACHED(backToMainScreen(run));

        const QJsonArray paid = history();
        // Three taps on a pay button, one entry: neither the declined card nor the empty one is
        // recorded.
        QCOMPARE(paid.size(), 1);
        const QJsonObject payment = paid.first().toObject();
        QCOMPARE(payment.value("biller").toString(), m_biller);
        QCOMPARE(payment.value("paid_amount").toString(), QStringLiteral("12.34"));
        QCOMPARE(payment.value("date_paid").toString(), QDate::currentDate().toString(Qt::ISODate));
    }

    // The balance goes from 0.00, where paying 20 is refused, to 50.00 after the top-up and to
    // 30.00 after the second try.
    void payFromTheWalletShortThenToppedUpAndPaid()
    {
        ClientRun &run = *m_run;
        QCOMPARE(shownWalletBalance(), QStringLiteral("0.00"));
        auto *page =
            qobject_cast<PayViaOrvoWallet *>(startPayment(QStringLiteral("Orvo Wallet"), QStringLiteral("20")));
        E2E_REACHED(page);
        // The page must show the balance before the button is tapped, so the refusal is tested
        // against a loaded balance.
        QTRY_VERIFY_WITH_TIMEOUT(showsText(page, QStringLiteral("$ 0.00")), 5000);
        click(findButton(page, QStringLiteral("payButton")));
        QTRY_VERIFY_WITH_TIMEOUT(dialogText(run).contains(translated("Payment Unsuccessful. Try Again!")), 10000);
        QVERIFY(dialogText(run).contains(translated(
            QStringLiteral("Your Orvo Wallet balance is too low for this payment. Add funds and try again."))));
        dismissDialog(run);
        QCOMPARE(shownWalletBalance(), QStringLiteral("0.00"));

        // A top-up by card from the wallet screen; the wallet screen shows the new balance.
        E2E_REACHED(backToMainScreen(run));
        auto *wallet = tapBottomBar(run, QStringLiteral("Orvo Wallet"), "OrvoWallet");
        E2E_REACHED(wallet);
        QTRY_VERIFY_WITH_TIMEOUT(showsText(wallet, QStringLiteral("$ 0.00")), 5000);
        click(findButton(wallet, QStringLiteral("Add Funds")));
        QLineEdit *amount = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((amount = findField(run.window(), QStringLiteral("Amount in $"))), 5000);
        typeInto(amount, QStringLiteral("50.00"));
        click(findButton(run.window(), QStringLiteral("Top Up Orvo Wallet")));
        auto *topUp = run.waitForTop<CardCheckoutPage>();
        E2E_REACHED(topUp);
        // The top-up uses the same kind of checkout page as a bill, but its button reads "Add
        // $50.00 to Wallet", so that text is passed in.
        payWithCard(topUp, QStringLiteral("5555 5555 5555 4444"), translated("Add $%1 to Wallet").arg("50.00"));
        QTRY_VERIFY_WITH_TIMEOUT(
            dialogText(run).startsWith(translated("$%1 Added to Orvo Wallet Successfully").arg("50.00") + "\n"
                                       + translated("Amount") + "\n$ 50.00\n" + translated("Paid to") + "\n"
                                       + translated("Orvo Wallet")),
            10000);
        dismissDialog(run);
        // The wallet page is looked up again after the checkout instead of trusting the earlier
        // pointer.
        wallet = run.waitForTop<OrvoWallet>();
        E2E_REACHED(wallet);
        QTRY_VERIFY_WITH_TIMEOUT(showsText(wallet, QStringLiteral("$ 50.00")), 5000);
        QCOMPARE(shownWalletBalance(), QStringLiteral("50.00"));
        // A top-up is not a bill payment: the history still holds the card payment only.
        QCOMPARE(history().size(), 1);

        page = qobject_cast<PayViaOrvoWallet *>(startPayment(QStringLiteral("Orvo Wallet"), QStringLiteral("20")));
        E2E_REACHED(page);
        QTRY_VERIFY_WITH_TIMEOUT(showsText(page, QStringLiteral("$ 50.00")), 5000);
        click(findButton(page, QStringLiteral("payButton")));
        QTRY_VERIFY_WITH_TIMEOUT(dialogText(run).contains(translated("Bill Paid Successfully")), 10000);
        dismissDialog(run);
        E2E_REACHED(run.waitForTop<BillsProfile>());
        // 50.00 less the bill of 20 leaves 30.00; the refused try took nothing.
        QCOMPARE(shownWalletBalance(), QStringLiteral("30.00"));
        // The wallet payment now stands before the card payment of 12.34.
        QCOMPARE(history().first().toObject().value("paid_amount").toString(), QStringLiteral("20.00"));
    }

    void bothPaymentsInTheOverviewAndHistory()
    {
        ClientRun &run = *m_run;
        auto *payments = tapBottomBar(run, QStringLiteral("Payments"), "Payments");
        E2E_REACHED(payments);
        InfoCard *total = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (total = payments->findChild<InfoCard *>(QStringLiteral("totalPaidCard"))) && total->isVisible(), 5000);
        // 12.34 by card plus 20.00 from the wallet; the top-up of 50.00 is not counted as paid.
        QCOMPARE(total->valueLabel()->text(), QStringLiteral("$ 32.34"));

        click(findButton(payments, QStringLiteral("View all payments")));
        auto *breakdown = run.waitForTop<OverviewBreakdown>();
        E2E_REACHED(breakdown);
        QVERIFY(showsText(breakdown, QStringLiteral("All Payments")));
        // The rows are read from the model, so the check does not depend on which of them are
        // drawn.
        const QAbstractItemModel *rows = breakdown->list()->model();
        QCOMPARE(rows->rowCount(), 2);
        QStringList amounts;
        for (int i = 0; i < rows->rowCount(); ++i) {
            const QStringList cells = rows->index(i, 0).data(Qt::UserRole).toStringList();
            QVERIFY2(cells.contains(m_biller), qPrintable(cells.join(" | ")));
            // Adds all the cells of the row, so the list ends up flat, with the cells of both
            // payments side by side.
            amounts << cells;
        }
        // filter matches part of a cell, so an amount is found with or without a currency sign.
        // Exactly one match for each means neither payment is missing or listed twice; their order
        // is not checked.
        QVERIFY2(amounts.filter(QStringLiteral("12.34")).size() == 1
                     && amounts.filter(QStringLiteral("20.00")).size() == 1,
                 qPrintable(amounts.join(" | ")));
        click(findButton(breakdown, QStringLiteral("Back")));
        // Compares pointers: going back must lead to the same page object, not to a new one.
        QTRY_COMPARE_WITH_TIMEOUT(run.top(), payments, 5000);
    }
};

QTEST_MAIN(tst_e2e_payments)
#include "tst_e2e_payments.moc"

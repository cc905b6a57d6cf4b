/*
 * Drives the wallet payment page in a shown window against a fake service, from the balance
 * request through a click on the pay button to the dialog and the navigation after it. Each test
 * builds its own Screen, so request counts and the page stack start fresh. An answer to the
 * payment is registered before the press that asks for it. Replies arrive through the event loop,
 * so the tests poll for the dialog, the balance or the page's end instead of checking right after
 * the click.
 */
#include "billers/bills_profile.h"
#include "core/app_settings.h"
#include "core/display_language.h"
#include "core/service_client.h"
#include "fake_service.h"
#include "payments/pay_via_orvo_wallet.h"
#include "payments/wallet_balance.h"
#include "platform/main_window.h"
#include "test_support.h"
#include "toolkit/modal_layer.h"
#include "toolkit/navigator.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

const QString kPay = QStringLiteral("/orvo-api/pay-via-wallet/");
const QString kBalance = QStringLiteral("/orvo-api/get-orvo-wallet-balance/");

// Member order matters: the client's initializer reads the service's URL, so the service comes
// first. Destruction runs the other way, which takes the window down before the client whose
// address the page was given.
struct Screen {
    ScratchStore store;
    FakeService service;
    ServiceClient client{service.baseUrl()};
    MainWindow window{AppSettings::current()};
    // Lies under the payment page, so a test can tell by pointer that the page has gone and
    // nothing else is left above this one.
    QWidget *below = new QWidget;
    // The page is destroyed when a payment succeeds. A QPointer turns null at that moment, which
    // the success test waits for.
    QPointer<PayViaOrvoWallet> page;

    Screen()
    {
        SessionStore::setUserToken("tok");
        // Registered before the page exists, so its balance request finds an answer. The "40.00"
        // here is shown as "$ 40.00".
        service.on("GET", kBalance, 200, R"({"wallet_balance": "40.00"})");
        window.present();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.navigator()->push(below);
        // The tags in the biller's name are there to show that it is drawn as plain text, and the
        // bare "25" to show that the amount is formatted as "$ 25.00".
        page = new PayViaOrvoWallet(&client, {.billerId = "7",
                                              .billerName = "Bright <b>Power</b>",
                                              .billingAccountNumber = "EL-448123",
                                              .firstName = "Jane",
                                              .lastName = "Doe",
                                              .amount = "25"});
        window.navigator()->push(page);
    }
    Navigator *navigator() const { return window.navigator(); }
    // Returns the first visible ModalLayer, or null when there is none. Other kinds of overlay and
    // hidden layers are passed over, so a test can poll this for null or not null.
    ModalLayer *dialog() const
    {
        const auto overlays = navigator()->overlays();
        for (QWidget *overlay : overlays)
            if (auto *layer = qobject_cast<ModalLayer *>(overlay); layer && layer->isVisible())
                return layer;
        return nullptr;
    }
    // Gives an empty string while there is no dialog or no message label, so it can be polled from
    // before the dialog appears.
    QString dialogText() const
    {
        ModalLayer *layer = dialog();
        auto *label = layer ? layer->findChild<QLabel *>("verdictMessage") : nullptr;
        return label ? label->text() : QString();
    }
    void pay() const { QTest::mouseClick(page->payButton(), Qt::LeftButton); }
    // Pays once the balance shows, and keeps the service's answer back until release().
    void payAndHoldTheAnswer()
    {
        // The balance must be in before hold(), so that the answer kept back is the payment's.
        QVERIFY(QTest::qWaitFor([&] { return page->balance()->text() == "$ 40.00"; }));
        service.on("POST", kPay, 200, R"({"verdict": "payment successful"})");
        service.hold();
        pay();
        // Returns only once the request has reached the service, so callers start with exactly one
        // payment under way.
        QVERIFY(QTest::qWaitFor([&] { return service.requestsTo(kPay).size() == 1; }));
    }
};

} // namespace

class tst_pay_via_orvo_wallet : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test, also a failed one, so the Spanish test cannot change the texts the
    // others compare.
    void cleanup() { useLanguage(Language::English); }

    void showsTheBalanceTheBillerAndTheButton()
    {
        Screen s;
        QCOMPARE(s.page->titleLabel()->text(), QString("Pay With Orvo Wallet"));
        QVERIFY(QTest::qWaitFor([&] { return s.page->balance()->text() == "$ 40.00"; }));
        auto *biller = s.page->findChild<QLabel *>("billerName");
        QCOMPARE(biller->text(), QString("Bright <b>Power</b>"));
        // text() returns the tags in either format; only the format shows that they are not
        // rendered as bold.
        QCOMPARE(biller->textFormat(), Qt::PlainText);
        QCOMPARE(s.page->payButton()->accessibleName(), QString("Proceed to Pay $ 25.00 for this bill?"));
        QCOMPARE(s.page->findChild<QLabel *>("payAmount")->text(), QString(" $ 25.00"));
        QCOMPARE(s.page->findChild<QLabel *>("payAmount")->font().weight(), QFont::Bold);
        saveShot(&s.window, "pay_via_orvo_wallet");
    }

    // The button's sentence is one text with the amount in it; the amount is drawn apart, where
    // the language puts it.
    void theButtonsSentenceFollowsTheLanguage()
    {
        // Set before the Screen is built, so the page is created in Spanish.
        useLanguage(Language::Spanish);
        Screen s;
        QStringList parts;
        for (QLabel *label : s.page->payButton()->findChildren<QLabel *>())
            parts << label->text();
        // The sentence "¿Pagar $ 25.00 por esta factura?" is cut at the amount into three labels,
        // and the amount's label carries the space before it.
        QCOMPARE(parts, QStringList({"¿Pagar", " $ 25.00", "por esta factura?"}));
        QCOMPARE(s.page->payButton()->accessibleName(), QString("¿Pagar $ 25.00 por esta factura?"));
        QCOMPARE(s.page->findChild<QLabel *>("payAmount")->text(), QString(" $ 25.00"));
    }

    void anyVerdictButSuccessFailsAndTheScreenStays_data()
    {
        QTest::addColumn<QByteArray>("verdict");
        QTest::newRow("insufficient") << QByteArray("insufficient wallet balance");
        // Differs from the accepted "payment successful" only in its capital P, so the match has
        // to be case-sensitive.
        QTest::newRow("other case") << QByteArray("Payment successful");
        QTest::newRow("empty") << QByteArray("");
    }
    void anyVerdictButSuccessFailsAndTheScreenStays()
    {
        QFETCH(QByteArray, verdict);
        Screen s;
        s.service.on("POST", kPay, 200, R"({"verdict": ")" + verdict + R"("})");
        // Pressed without waiting for the balance: paying does not depend on the balance line
        // having loaded.
        s.pay();
        QVERIFY(QTest::qWaitFor([&] { return s.dialog() != nullptr; }));
        QCOMPARE(s.dialogText(), QString("Payment Unsuccessful. Try Again!"));
        // A verdict that names a reason says it in plain words; others show the failure alone.
        auto *note = s.dialog()->findChild<QLabel *>("verdictNote");
        // A missing label counts as empty text, so rows without a reason pass whether the note is
        // absent or blank.
        QCOMPARE(note ? note->text() : QString(),
                 verdict == "insufficient wallet balance"
                     ? QString("Your Orvo Wallet balance is too low for this payment. Add funds and try again.")
                     : QString());
        QVERIFY(s.dialog()->isDismissible());
        saveShot(&s.window, "pay_via_orvo_wallet_failed");
        s.dialog()->dismiss();
        // Lets the event loop finish closing the dialog, so a late change to the stack would be
        // seen below.
        QTest::qWait(50);
        QCOMPARE(s.navigator()->top(), s.page.data());
        QVERIFY(s.page->payButton()->isEnabled());
    }

    void successSaysSoThenOpensTheBillProfile()
    {
        Screen s;
        s.service.on("POST", kPay, 200, R"({"verdict": "payment successful"})");
        s.pay();
        QVERIFY(QTest::qWaitFor([&] { return s.dialog() != nullptr; }));
        QCOMPARE(s.dialogText(), QString("Bill Paid Successfully"));
        QCOMPARE(s.dialog()->findChild<QLabel *>("verdictNote")->text(),
                 QString("Please note that it may take up to 48 hours for the payment to reflect on your service "
                         "provider's side"));
        saveShot(&s.window, "pay_via_orvo_wallet_paid");
        // The screen and its armed pay button left the stack with the success.
        QTRY_VERIFY(s.page.isNull());
        // The page goes while the dialog is still open; the bill profile opens only after the
        // dialog is dismissed.
        QCOMPARE(s.navigator()->top(), s.below);
        s.dialog()->dismiss();
        QVERIFY(QTest::qWaitFor([&] { return qobject_cast<BillsProfile *>(s.navigator()->top()) != nullptr; }));
        // One step back lands on the lower page, so the profile took the payment page's place and
        // was not put above it.
        QVERIFY(s.navigator()->back());
        QCOMPARE(s.navigator()->top(), s.below);
        // The balance line was not fetched again.
        QCOMPARE(s.service.requestsTo(kBalance).size(), 1);
        QCOMPARE(s.service.requestsTo(kPay).size(), 1);
    }

    void aRefusalSaysSoAndTheScreenStays()
    {
        Screen s;
        // The body claims success, but the 400 decides: the payment counts as refused and the
        // button may be pressed again.
        s.service.on("POST", kPay, 400, R"({"verdict": "payment successful"})");
        s.pay();
        QTRY_COMPARE(s.dialogText(), QString("Payment Unsuccessful. Try Again!"));
        QCOMPARE(s.navigator()->top(), s.page.data());
        QVERIFY(s.page->payButton()->isEnabled());
    }

    // Covers a 200 whose body is not JSON and three statuses that settle nothing. Two of those
    // carry the success verdict, which must not be believed under a 302 or a 500.
    void anUnknownOutcomeSaysSo_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("unreadable") << 200 << QByteArray("<html>");
        QTest::newRow("redirected") << 302 << QByteArray(R"({"verdict": "payment successful"})");
        QTest::newRow("a gateway's 502") << 502 << QByteArray("<html>Bad gateway</html>");
        QTest::newRow("a 500 with a verdict") << 500 << QByteArray(R"({"verdict": "payment successful"})");
    }
    void anUnknownOutcomeSaysSo()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        Screen s;
        s.service.on("POST", kPay, status, body);
        s.pay();
        QTRY_COMPARE(s.dialogText(),
                     QString("We could not confirm this payment. Check your payment history before you pay again."));
        saveShot(&s.window, "pay_via_orvo_wallet_unknown");
        QCOMPARE(s.service.requestsTo(kPay).size(), 1);
        // The same press cannot be made again with the same data.
        QVERIFY(!s.page->payButton()->isEnabled());
    }

    // A second tap while the payment is under way would take the money twice.
    void tapsWhileAPaymentIsUnderWayAreIgnored()
    {
        Screen s;
        s.payAndHoldTheAnswer();
        QVERIFY(s.page->isPaying());
        QVERIFY(!s.page->payButton()->isEnabled());
        s.page->payButton()->click();
        // Gives a stray second request time to arrive before the count; the count after release()
        // catches one that was merely queued.
        QTest::qWait(100);
        QCOMPARE(s.service.requestsTo(kPay).size(), 1);
        s.service.release();
        QVERIFY(QTest::qWaitFor([&] { return s.dialog() != nullptr; }));
        QCOMPARE(s.service.requestsTo(kPay).size(), 1);
    }

    // A move away while the verdict is awaited (a reminder's "Pay now", the tray) is refused, and
    // the user reads why.
    void aMoveWhileAPaymentIsUnderWaySaysWhy()
    {
        Screen s;
        s.payAndHoldTheAnswer();
        s.navigator()->push(new QWidget);
        QCOMPARE(s.navigator()->top(), s.page.data());
        auto *bar = s.navigator()->findChild<QLabel *>("toast");
        QVERIFY(bar);
        QVERIFY(bar->text().startsWith("A payment is being processed."));
        // Lets the payment end before the Screen and its service are torn down.
        s.service.release();
        QVERIFY(QTest::qWaitFor([&] { return s.dialog() != nullptr; }));
    }

    void backReturnsToTheScreenBelow()
    {
        Screen s;
        QTest::mouseClick(s.page->backButton(), Qt::LeftButton);
        QCOMPARE(s.navigator()->top(), s.below);
    }
};

QTEST_MAIN(tst_pay_via_orvo_wallet)
#include "tst_pay_via_orvo_wallet.moc"

/*
 * Plays a user paying by card, for a bill or a wallet top-up, in a real main window against a fake
 * service. Checkout puts a known "opener" page on the navigator and the payment page above it;
 * tests type into the form, press Pay, and then inspect the overlays, the recorded requests and
 * the navigator. The outcomes are kept strictly apart: success removes the page, a refusal keeps
 * the card for another try, and an unknown outcome wipes it. Tests that look at the progress
 * overlay hold the service's answer until they are done.
 */
#include "billers/bills_profile.h"
#include "core/app_settings.h"
#include "core/service_client.h"
#include "fake_service.h"
#include "payments/credit_card_widget.h"
#include "payments/orvo_wallet.h"
#include "payments/stripe_checkout.h"
#include "payments/wallet_stripe_checkout.h"
#include "platform/main_window.h"
#include "test_support.h"
#include "toolkit/modal_layer.h"
#include "toolkit/navigator.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

const QString payPath = "/orvo-api/pay-via-card-desktop/";
const QString topUpPath = "/orvo-api/top-up-wallet-via-card-desktop/";
const QString balancePath = "/orvo-api/get-orvo-wallet-balance/";

// The order of the members matters: the client takes its address from the service, so the service
// has to exist first. Destruction runs the other way, so the window goes before the client and the
// service.
struct Checkout {
    ScratchStore store;
    FakeService service;
    // The constructor's initializer list sets the client too and takes precedence over this
    // default.
    ServiceClient client{service.baseUrl()};
    MainWindow window{AppSettings::current()};
    // Becomes null by itself when the page is deleted, which is how tests see that a checkout and
    // its card are gone.
    QPointer<CardCheckoutPage> page;

    // An empty token stores none, for the signed-out case. A non-empty `url` sends the client
    // elsewhere, and the fake service then records nothing.
    explicit Checkout(const QString &amount = "12.50", const QString &token = "tok", const QUrl &url = {})
        : client(url.isEmpty() ? service.baseUrl() : url)
    {
        if (!token.isEmpty())
            waitFor(SessionStore::setUserToken(token));
        window.present();
        // A recognizable page under the checkout. Tests go back to it to show that no checkout was
        // left in between.
        window.navigator()->push(new QLabel("opener"));
        open(new StripeCheckout(&client, {.billerId = "7",
                                          .billerName = "City Power",
                                          .billingAccountNumber = "EL-448123",
                                          .firstName = "Jane",
                                          .lastName = "Doe",
                                          .amount = amount}));
    }
    // Makes `page` follow the newest checkout. The top-up tests call this a second time, after
    // which form() and type() act on the wallet page and no longer on the bill page from the
    // constructor.
    void open(CardCheckoutPage *checkout)
    {
        page = checkout;
        window.navigator()->push(page);
    }
    Navigator *navigator() const { return window.navigator(); }
    // Reaches through `page`, so it must not be called once the checkout has been deleted.
    CreditCardForm *form() const { return page->form(); }

    // Clears all four fields first, so it can replace an earlier card. It sends key presses, not
    // setText(), so the fields format the input as they would for a user: sixteen digits in a row
    // end up in groups of four.
    void type(const QString &number, const QString &expiry, const QString &cvv, const QString &holder = "Jane Doe")
    {
        for (QLineEdit *field :
             {form()->numberField(), form()->expiryField(), form()->cvvField(), form()->holderField()})
            field->clear();
        QTest::keyClicks(form()->numberField(), number);
        QTest::keyClicks(form()->expiryField(), expiry);
        QTest::keyClicks(form()->cvvField(), cvv);
        QTest::keyClicks(form()->holderField(), holder);
    }
    // The overlay whose accessible name or verdict text is `text`, if one is showing.
    ModalLayer *overlay(const QString &text) const
    {
        for (QWidget *widget : navigator()->overlays()) {
            auto *layer = qobject_cast<ModalLayer *>(widget);
            // An overlay can still be listed while hidden; passing over those makes the result
            // mean "on screen now".
            if (!layer || !layer->isVisible())
                continue;
            // Progress layers are found by their accessible name and results by their verdict
            // label. A layer without that label can still match by name.
            auto *verdict = layer->findChild<QLabel *>("verdictMessage");
            if (layer->accessibleName() == text || (verdict && verdict->text() == text))
                return layer;
        }
        return nullptr;
    }
    QStringList shownMessages() const
    {
        QStringList shown;
        // isVisibleTo() asks whether the label would show if the form did, so the result does not
        // depend on the window being on screen. Tests compare the list in order: number, date,
        // CVV.
        for (QLabel *label : form()->findChildren<QLabel *>("fieldMessage"))
            if (label->isVisibleTo(form()))
                shown << label->text();
        return shown;
    }
};

// Gives the year as two digits: for 2025, 25 + 1 = 26, hence "26". The padding to two places
// matters for single digits, as 2008 gives "09". A card built with it has not expired on whatever
// day the tests run.
QString nextYear()
{
    return QString("%1").arg(QDate::currentDate().year() % 100 + 1, 2, 10, QChar('0'));
}

} // namespace

// Each test starts with a Checkout of its own, so the page, window and recorded requests of one
// test are not seen by the next.
class tst_card_checkout : public QObject {
    Q_OBJECT
private slots:
    void headerButtonAndPreviewFollowTheTyping()
    {
        Checkout c;
        QCOMPARE(c.page->titleLabel()->text(), QString("Pay City Power"));
        QCOMPARE(c.page->payButton()->text(), QString("Pay $12.50"));
        CreditCardWidget *preview = c.page->preview();
        QCOMPARE(preview->size(), QSize(350, 150));
        // Placeholders stand for untyped digits; once typed, the number and the CVV are masked.
        QCOMPARE(preview->shownNumber(), QString("XXXX XXXX XXXX XXXX"));
        QCOMPARE(preview->shownCvv(), QString("XXX"));

        QTest::keyClicks(c.form()->numberField(), "4242424242424242");
        QCOMPARE(c.form()->numberField()->text(), QString("4242 4242 4242 4242"));
        QCOMPARE(c.form()->numberField()->echoMode(), QLineEdit::Password);
        QCOMPARE(c.form()->cvvField()->echoMode(), QLineEdit::Password);
        // Only the first and last four digits can be read; the eight between them are stars.
        QCOMPARE(preview->shownNumber(), QString("4242 **** **** 4242"));
        // The spoken description must not give away what the preview masks. Two adjacent groups of
        // "4242" would mean that digits from the middle were included.
        QVERIFY(!preview->accessibleDescription().contains("4242 4242"));
        // No month starts with 3, so the field completes it to "03" at once.
        QTest::keyClicks(c.form()->expiryField(), "3");
        QCOMPARE(c.form()->expiryField()->text(), QString("03"));
        QTest::keyClicks(c.form()->holderField(), "jane doe");
        // Capitals belong to the preview; the name was typed in small letters.
        QCOMPARE(preview->shownHolder(), QString("JANE DOE"));

        // Enter walks the fields in order and, in the last one, sends the form as Pay would.
        c.form()->numberField()->setFocus();
        QTest::keyClick(c.form()->numberField(), Qt::Key_Return);
        QTRY_VERIFY(c.form()->expiryField()->hasFocus());
        QTest::keyClick(c.form()->expiryField(), Qt::Key_Return);
        QTRY_VERIFY(c.form()->cvvField()->hasFocus());
        // Focus in the CVV field turns the preview. The turn is animated, so its start is checked
        // first and its end awaited before the back is tested.
        QVERIFY(preview->isTurning());
        QTRY_VERIFY(!preview->isTurning());
        QVERIFY(preview->showsBack());
        QTest::keyClicks(c.form()->cvvField(), "1234");
        // One star for each digit typed, four here, where the placeholder has three places.
        QCOMPARE(preview->shownCvv(), QString("****"));
        saveShot(&c.window, "card_checkout_back");
        QTest::keyClick(c.form()->cvvField(), Qt::Key_Return);
        QTRY_VERIFY(c.form()->holderField()->hasFocus());
        // Leaving the CVV field turns the card to its front again.
        QTRY_VERIFY(!preview->showsBack());
        // Walking through the fields does not validate them: the incomplete expiry has raised no
        // message yet.
        QVERIFY(c.shownMessages().isEmpty());
        QTest::keyClick(c.form()->holderField(), Qt::Key_Return);
        QVERIFY(!c.shownMessages().isEmpty()); // the expiry "03" is refused; nothing is sent
        QVERIFY(c.service.requestsTo(payPath).isEmpty());
        QTRY_VERIFY(!preview->isTurning());
        saveShot(&c.window, "card_checkout_front");
    }

    void anEmptyAmountStillShowsTheButton()
    {
        // The amount is empty while the token keeps its default, so only the button's text is
        // affected.
        Checkout c("");
        QCOMPARE(c.page->payButton()->text(), QString("Pay $"));
    }

    void invalidFieldsShowTheirMessagesAndSendNothing_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("expiry");
        QTest::addColumn<QString>("cvv");
        QTest::addColumn<QStringList>("messages");
        // A valid year, so that in the rows using it only the field under test is wrong.
        const QString y = nextYear();
        QTest::newRow("12 digits") << "424242424242"
                                   << "12" + y << "123" << QStringList{"Please input a valid number"};
        // The nearest date that must be refused. addMonths() crosses the year by itself: in
        // January 2025 this gives "1224".
        QTest::newRow("last month") << "4242424242424242" << QDate::currentDate().addMonths(-1).toString("MMyy")
                                    << "123" << QStringList{"Please input a valid date"};
        // This row and the next sit just outside the valid months, 01 to 12, with a year that
        // would pass.
        QTest::newRow("month 00") << "4242424242424242"
                                  << "00" + y << "123" << QStringList{"Please input a valid date"};
        QTest::newRow("month 13") << "4242424242424242"
                                  << "13" + y << "123" << QStringList{"Please input a valid date"};
        QTest::newRow("two cvv digits") << "4242424242424242"
                                        << "12" + y << "12" << QStringList{"Please input a valid CVV"};
        // Three messages for three empty fields. The holder is still typed, from type()'s default,
        // so this row says nothing about an empty name.
        QTest::newRow("everything empty")
            << ""
            << ""
            << ""
            << QStringList{"Please input a valid number", "Please input a valid date", "Please input a valid CVV"};
    }
    void invalidFieldsShowTheirMessagesAndSendNothing()
    {
        QFETCH(QString, number);
        QFETCH(QString, expiry);
        QFETCH(QString, cvv);
        QFETCH(QStringList, messages);
        Checkout c;
        c.type(number, expiry, cvv);
        QTest::mouseClick(c.page->payButton(), Qt::LeftButton);
        QCOMPARE(c.shownMessages(), messages);
        // The absence of a request cannot be awaited as an event, so a request sent by mistake
        // gets 50 ms to arrive before the list is checked.
        QTest::qWait(50);
        QVERIFY(c.service.requests().isEmpty());
        QVERIFY(!c.overlay("Processing payment..."));
    }

    void successShowsTheDialogThenANewBillProfile()
    {
        Checkout c;
        c.service.on("POST", payPath, 200, R"({"verdict": "succeeded"})");
        // Keeps the answer back so the progress overlay stays up long enough to be examined.
        c.service.hold();
        // The number is typed with spaces, yet the request below must carry the digits alone.
        c.type("4242 4242 4242 4242", "07" + nextYear(), "123");
        QTest::mouseClick(c.page->payButton(), Qt::LeftButton);
        QVERIFY(c.service.waitForRequests(1));
        QPointer<ModalLayer> progress = c.overlay("Processing payment...");
        QVERIFY(progress);
        // The user must not be able to close this layer while the charge is under way.
        QVERIFY(!progress->isDismissible());
        saveShot(&c.window, "card_checkout_progress");
        const auto &request = c.service.requests().first();
        QCOMPARE(request.field("cardNumber"), QString("4242424242424242"));
        // The single expiry field is split for the request: "0726", for instance, is sent as month
        // "07" and year "26".
        QCOMPARE(request.field("expiryMonth"), QString("07"));
        QCOMPARE(request.field("expiryYear"), nextYear());
        QCOMPARE(request.field("paidAmount"), QString("12.50"));
        QCOMPARE(request.field("billingAccnt"), QString("EL-448123"));
        c.service.release();
        // Waits for the progress layer to be deleted, not merely hidden, since a QPointer clears
        // only then.
        QTRY_VERIFY(progress.isNull());
        QPointer<ModalLayer> dialog = c.overlay("City Power Payment Successful");
        QVERIFY(dialog);
        saveShot(&c.window, "card_checkout_success");
        // The checkout has left the stack with its card the moment the charge succeeded.
        QTRY_VERIFY(c.page.isNull());
        // Only the opener is left. The bill profile is not there yet; it is on top once the
        // success dialog has been dismissed.
        QCOMPARE(c.navigator()->routes().size(), 1);
        // A point near the layer's corner, so the dialog closes without any button being pressed.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
        QTRY_VERIFY(dialog.isNull());
        QVERIFY(qobject_cast<BillsProfile *>(c.navigator()->top()));
        // Back from the bill profile, by the window's back action, leads past the checkout.
        QVERIFY(c.navigator()->back());
        QCOMPARE(qobject_cast<QLabel *>(c.navigator()->top())->text(), QString("opener"));
        // The whole run made a single request, so the card was charged once.
        QCOMPARE(c.service.requests().size(), 1);
    }

    // No readable answer says nothing of whether the card was charged: the page says so, and the
    // card is wiped so that the same click cannot charge it again.
    void anUnknownOutcomeSaysSoAndWipesTheCard_data()
    {
        // In the row with `refused` set, the client talks to an address that refuses connections,
        // and status and body play no part.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("refused");
        QTest::newRow("unreadable") << 200 << QByteArray("oops") << false;
        QTest::newRow("no connection") << 200 << QByteArray() << true;
        // The body claims success, but a redirect is not accepted as an answer. A 307 asks for the
        // same POST to be repeated elsewhere; the request count at the end shows that the charge
        // was not sent again.
        QTest::newRow("redirected") << 307 << QByteArray(R"({"verdict": "succeeded"})") << false;
    }
    void anUnknownOutcomeSaysSoAndWipesTheCard()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, refused);
        Checkout c("12.50", "tok", refused ? refusingServiceUrl() : QUrl());
        c.service.on("POST", payPath, status, body);
        c.type("4242424242424242", "07" + nextYear(), "123");
        QTest::mouseClick(c.page->payButton(), Qt::LeftButton);
        const QString unknown = "We could not confirm this payment. Check your payment history before you pay again.";
        QTRY_VERIFY(c.overlay(unknown));
        // The ordinary failure text invites another try, which would be wrong while the card may
        // have been charged.
        QVERIFY(!c.overlay("Payment unsuccessful, please try again!"));
        saveShot(&c.window, "card_checkout_unknown");
        for (QLineEdit *field :
             {c.form()->numberField(), c.form()->expiryField(), c.form()->cvvField(), c.form()->holderField()})
            QVERIFY(field->text().isEmpty());
        // The model is checked apart from the fields, because it holds its own copy of the card
        // number and CVV.
        QVERIFY(c.form()->model().cardNumber.isEmpty() && c.form()->model().cvvCode.isEmpty());
        QCOMPARE(c.page->preview()->shownNumber(), QString("XXXX XXXX XXXX XXXX"));
        // The second click stops at validation, since the number is now empty. The count below
        // therefore stays at one, or at zero where no connection was possible.
        QTest::mouseClick(c.page->payButton(), Qt::LeftButton);
        QVERIFY(c.shownMessages().contains("Please input a valid number"));
        QCOMPARE(c.service.requests().size(), refused ? 0 : 1);
    }

    // A refusal that names a reason a person can act on says it under the failure text.
    void aRefusalSaysWhyWhereTheServiceSays_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("reason"); // empty: the failure text alone
        QTest::newRow("declined") << 200 << QByteArray(R"({"verdict": "charge failed", "reason": "card_declined"})")
                                  << "Your card was declined. Try another card or call your bank.";
        // Status 402 with a readable reason gets the same treatment as a refusal sent with status
        // 200.
        QTest::newRow("refused with a reason")
            << 402 << QByteArray(R"({"verdict": "charge failed", "reason": "expired_card"})")
            << "Your card has expired.";
        // The unknown code is left out entirely; the raw "x_1" must not reach the user.
        QTest::newRow("a reason it does not know")
            << 200 << QByteArray(R"({"verdict": "charge failed", "reason": "x_1"})") << "";
        QTest::newRow("no reason") << 200 << QByteArray(R"({"verdict": "charge failed"})") << "";
    }
    void aRefusalSaysWhyWhereTheServiceSays()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, reason);
        Checkout c;
        c.service.on("POST", payPath, status, body);
        c.type("4000000000000002", "07" + nextYear(), "123");
        QTest::mouseClick(c.page->payButton(), Qt::LeftButton);
        QTRY_VERIFY(c.overlay("Payment unsuccessful, please try again!"));
        // The reason has a label of its own, which may be absent. The comparison then uses a null
        // QString, which equals the empty text in the rows without a reason.
        auto *said = c.overlay("Payment unsuccessful, please try again!")->findChild<QLabel *>("verdictReason");
        QCOMPARE(said ? said->text() : QString(), reason);
        if (said)
            saveShot(&c.window, "card_checkout_declined_reason");
    }

    // Leaving after a failure takes the page and its card out of the stack.
    void leavingAfterAFailureLeavesNoCardBehind()
    {
        Checkout c;
        c.service.on("POST", payPath, 200, R"({"verdict": "charge failed"})");
        c.type("4000000000000002", "07" + nextYear(), "123");
        QTest::mouseClick(c.page->payButton(), Qt::LeftButton);
        QTRY_VERIFY(c.overlay("Payment unsuccessful, please try again!"));
        c.overlay("Payment unsuccessful, please try again!")->dismiss();
        // Fetched before leaving, because form() needs the page. The field is read straight after
        // the click, before the event loop runs again, and must already be empty: the card is
        // wiped on leaving, not when the page is finally deleted.
        QLineEdit *number = c.form()->numberField();
        c.page->backButton()->click();
        QVERIFY(number->text().isEmpty());
        QVERIFY(qobject_cast<BillsProfile *>(c.navigator()->top()));
        QTRY_VERIFY(c.page.isNull());
        // One step back from the bill profile reaches the opener, so the checkout is no longer
        // between them.
        QVERIFY(c.navigator()->back());
        QCOMPARE(qobject_cast<QLabel *>(c.navigator()->top())->text(), QString("opener"));
    }

    // A refused charge shows the failure dialog, the card stays, and a corrected card is sent.
    void failuresKeepTheCardForAnotherTry_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("refused");
        QTest::newRow("declined") << 200 << QByteArray(R"({"verdict": "charge failed"})") << false;
        // The verdict is compared exactly: a capital S is enough to make it a failure.
        QTest::newRow("letter case") << 200 << QByteArray(R"({"verdict": "Succeeded"})") << false;
        // The status outranks the body, so "succeeded" under a 402 counts as a refusal.
        QTest::newRow("status 402") << 402 << QByteArray(R"({"verdict": "succeeded"})") << false;
    }
    void failuresKeepTheCardForAnotherTry()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, refused);
        Checkout c("12.50", "tok", refused ? refusingServiceUrl() : QUrl());
        c.service.on("POST", payPath, status, body);
        c.type("4000000000000002", "07" + nextYear(), "123");
        QTest::mouseClick(c.page->payButton(), Qt::LeftButton);
        QTRY_VERIFY(c.overlay("Payment unsuccessful, please try again!"));
        QPointer<ModalLayer> dialog = c.overlay("Payment unsuccessful, please try again!");
        QVERIFY(!c.overlay("Processing payment..."));
        saveShot(&c.window, "card_checkout_failure");
        // The number keeps its grouping and the CVV its digits, in contrast to the unknown
        // outcome, where both are wiped.
        QCOMPARE(c.form()->numberField()->text(), QString("4000 0000 0000 0002"));
        QCOMPARE(c.form()->cvvField()->text(), QString("123"));
        dialog->dismiss();
        QTRY_VERIFY(dialog.isNull());
        QCOMPARE(c.navigator()->top(), c.page.data());
        if (refused)
            return;
        // Only the number is typed again. Expiry, CVV and holder remain from the first try, and
        // the request goes out with them.
        c.form()->numberField()->clear();
        QTest::keyClicks(c.form()->numberField(), "4242424242424242");
        QTest::mouseClick(c.page->payButton(), Qt::LeftButton);
        // Counts from the start of the test, so 2 means the refused charge plus this new one.
        QVERIFY(c.service.waitForRequests(2));
        QCOMPARE(c.service.requests().last().field("cardNumber"), QString("4242424242424242"));
    }

    void withoutATokenNothingIsSent()
    {
        // The empty token leaves nobody signed in. The valid card then passes the form's checks,
        // so the missing token is what stops the request.
        Checkout c("12.50", "");
        c.type("4242424242424242", "07" + nextYear(), "123");
        QTest::mouseClick(c.page->payButton(), Qt::LeftButton);
        QTRY_VERIFY(c.overlay("Payment unsuccessful, please try again!"));
        QVERIFY(c.service.requests().isEmpty());
    }

    // The wallet top-up is the same checkout with its own texts, call and destination.
    void topUpSuccessLeadsToANewWallet()
    {
        Checkout c;
        c.service.on("POST", topUpPath, 200, R"({"verdict": "succeeded"})");
        c.service.on("GET", balancePath, 200, R"({"wallet_balance": "37.50"})");
        // The amount is "25" here, is shown as "$25.00" in the button and the success text, and is
        // sent as plain "25".
        c.open(new WalletStripeCheckout(&c.client, "25"));
        QCOMPARE(c.page->titleLabel()->text(), QString("Wallet Top-Up"));
        QCOMPARE(c.page->payButton()->text(), QString("Add $25.00 to Wallet"));
        c.type("4242424242424242", "07" + nextYear(), "123");
        QTest::mouseClick(c.page->payButton(), Qt::LeftButton);
        QTRY_VERIFY(c.overlay("$25.00 Added to Orvo Wallet Successfully"));
        QPointer<ModalLayer> dialog = c.overlay("$25.00 Added to Orvo Wallet Successfully");
        saveShot(&c.window, "wallet_top_up_success");
        const auto &request = c.service.requests().first();
        QCOMPARE(request.path, topUpPath);
        QCOMPARE(request.field("paidAmount"), QString("25"));
        QCOMPARE(request.field("cardNumber"), QString("4242424242424242"));
        // Null, not empty: a top-up leaves the billing account out of the request altogether.
        QVERIFY(request.field("billingAccnt").isNull());
        // No balance has been asked for yet; the request is expected only after the success dialog
        // gives way to the new wallet.
        QVERIFY(c.service.requestsTo(balancePath).isEmpty());

        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
        QTRY_VERIFY(dialog.isNull());
        auto *wallet = qobject_cast<OrvoWallet *>(c.navigator()->top());
        QVERIFY(wallet);
        QVERIFY(c.page.isNull());
        // The new wallet asks for the raised balance.
        QTRY_VERIFY(!c.service.requestsTo(balancePath).isEmpty());
    }

    void topUpFailureKeepsTheCheckout_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // As with bills, a body that says "succeeded" does not count under an error status.
        QTest::newRow("status 400") << 400 << QByteArray(R"({"verdict": "succeeded"})");
        QTest::newRow("declined") << 200 << QByteArray(R"({"verdict": "charge failed"})");
    }
    void topUpFailureKeepsTheCheckout()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        Checkout c;
        c.service.on("POST", topUpPath, status, body);
        c.open(new WalletStripeCheckout(&c.client, "25"));
        c.type("4000000000000002", "07" + nextYear(), "123");
        QTest::mouseClick(c.page->payButton(), Qt::LeftButton);
        QTRY_VERIFY(c.overlay("Wallet top-up unsuccessful, please try again!"));
        c.overlay("Wallet top-up unsuccessful, please try again!")->dismiss();
        // After the dialog is dismissed, the top-up page is on top again and can be used for
        // another try.
        QTRY_COMPARE(c.navigator()->top(), c.page.data());
        // Back leads to the bill profile, not to the wallet.
        c.page->backButton()->click();
        QVERIFY(qobject_cast<BillsProfile *>(c.navigator()->top()));
    }

    void backLeadsToANewBillProfile()
    {
        Checkout c;
        c.page->backButton()->click();
        QVERIFY(qobject_cast<BillsProfile *>(c.navigator()->top()));
        // The checkout gave its place to the bill profile.
        QCOMPARE(c.navigator()->depth(), 2);
    }
};

QTEST_MAIN(tst_card_checkout)
#include "tst_card_checkout.moc"

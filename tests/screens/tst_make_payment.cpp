/*
 * Drives the bill payment form through a real window against a fake service, from the empty form
 * to the request a checkout sends. Screen builds the stack the tests start from: a plain label,
 * then the form on top of it. A test fills the form, taps the pay button, takes the
 * EnterAmountCard out of the popup route, and checks what the navigator then shows. The bill flow
 * replaces the popup with the checkout, while the wallet top-up leaves it underneath, so route
 * positions and counts are part of what is checked. Tests that read a request register the fake
 * answer before the tap that sends it.
 */
#include "billers/bills_profile.h"
#include "core/app_settings.h"
#include "core/service_client.h"
#include "fake_service.h"
#include "payments/enter_amount_card.h"
#include "payments/make_payment.h"
#include "payments/pay_via_orvo_wallet.h"
#include "payments/stripe_checkout.h"
#include "payments/wallet_stripe_checkout.h"
#include "platform/main_window.h"
#include "test_support.h"
#include "toolkit/counted_field.h"
#include "toolkit/elided_label.h"
#include "toolkit/navigator.h"
#include "toolkit/network_image.h"
#include "toolkit/popup_card_route.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Members are built from top to bottom, and the order matters: the client takes its address from
// the running service, and the page is handed a pointer to the client. Destruction goes the other
// way, so the window and the screens in it go before the client and the service they use.
struct Screen {
    ScratchStore store;
    FakeService service;
    ServiceClient client{service.baseUrl()};
    MainWindow window{AppSettings::current()};
    // The page belongs to the window once it is pushed. The QPointer only watches it, and becomes
    // null if the page is deleted.
    QPointer<MakePayment> page;

    explicit Screen(const QString &billerName = "City Power")
    {
        window.present();
        // Gives the page a route below it, as in use. The stack is therefore two deep when a test
        // begins, which the later checks for a depth of 3 count on.
        window.navigator()->push(new QLabel("bill profile"));
        // The 7 comes back as "billId" or "product_id" in the requests, and "EL-448123" is what
        // the account field holds at the start. "no_media" makes the logo show its placeholder.
        page = new MakePayment(&client, billerName, 7, "no_media", "Electricity", "EL-448123");
        window.navigator()->push(page);
        // QVERIFY returns from the function it stands in, here the constructor, so it comes last
        // and skips no set-up step when it fails.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    Navigator *navigator() const { return window.navigator(); }

    // The names are typed, so they are added to what the fields hold and obey their length limit.
    // The method is picked by its text: in a list that is not editable, setCurrentText leaves the
    // selection alone when no item has that text.
    void fill(const QString &first, const QString &last, const QString &method)
    {
        QTest::keyClicks(page->firstNameField(), first);
        QTest::keyClicks(page->lastNameField(), last);
        page->methodField()->setCurrentText(method);
    }
    // Gathers the texts of the "fieldMessage" labels in the order findChildren meets them, which
    // the tests compare with the order of the form. isVisibleTo(page) leaves out hidden labels
    // without depending on whether the page itself is on screen.
    QStringList shownMessages() const
    {
        QStringList shown;
        for (QLabel *label : page->findChildren<QLabel *>("fieldMessage"))
            if (label->isVisibleTo(page))
                shown << label->text();
        return shown;
    }
    // Taps "Pay this Bill" and answers the popup that opens (or nullptr).
    PopupCardRoute *payThisBill()
    {
        QTest::mouseClick(page->payButton(), Qt::LeftButton);
        // When the form is refused the page is still on top, the cast fails, and the caller gets
        // nullptr. The validation test relies on that.
        return qobject_cast<PopupCardRoute *>(navigator()->top());
    }
};

// Passes a null route on as a null card, so a test can chain this to payThisBill() and check the
// card once.
EnterAmountCard *cardOf(PopupCardRoute *route)
{
    return route ? qobject_cast<EnterAmountCard *>(route->card()) : nullptr;
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// the slot of the same name, which then runs once for each row. Tests build their own Screen, so
// no typed text or open route carries over from one to the next.
class tst_make_payment : public QObject {
    Q_OBJECT
private slots:
    void showsTheBillerAndTheForm()
    {
        Screen s;
        QCOMPARE(s.page->titleLabel()->text(), QString("City Power"));
        QVERIFY(s.page->findChild<NetworkImage *>("billerLogo")->showsPlaceholder());
        QCOMPARE(s.page->findChild<NetworkImage *>("billerLogo")->size(), QSize(100, 50));
        QCOMPARE(s.page->accountField()->text(), QString("EL-448123"));
        QCOMPARE(s.page->firstNameField()->maxLength(), 20);
        QCOMPARE(s.page->methodField()->currentText(), QString("Choose preferred payment method"));
        // The prompt is itself item 0, followed by the three payment methods. Leaving the list on
        // item 0 is what validation reports as no method selected.
        QCOMPARE(s.page->methodField()->count(), 4);
        // The tag marks the element the popup grows out of. A screen without a tagged element
        // gives a route with no hero source, as the wallet top-up test shows.
        QCOMPARE(s.page->payButton()->property("heroTag").toString(), QString("Payment PopUp"));
        saveShot(&s.window, "make_payment");
    }

    void aLongNameIsCutInTheHeader()
    {
        // Three copies of a 70-character name make 210 characters, far more than the header can
        // show.
        Screen s(QString("Metropolitan Water and Sewer Authority of the Greater Valley District ").repeated(3));
        auto *title = qobject_cast<ElidedLabel *>(s.page->titleLabel());
        QVERIFY(title);
        // U+2026 is the ellipsis, so this checks the text as drawn, not the full text the label
        // was given.
        QVERIFY(title->shownText().endsWith(QChar(0x2026)));
        // A long label can push a window wider through its minimum width. The header must cut the
        // name instead, with one pixel allowed for rounding.
        QVERIFY(s.window.width() <= AppSettings::current().windowSize.width() + 1);
    }

    void validationStopsThePopup_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QStringList>("messages");
        // Every other field in this row is valid, so the single message proves that the method is
        // checked by itself. The next three rows isolate a name and the account in the same way.
        QTest::newRow("placeholder method")
            << "EL-1"
            << "Jane"
            << "Doe"
            << "Choose preferred payment method" << QStringList{"Payment method not selected!"};
        QTest::newRow("digit names") << "EL-1"
                                     << "123"
                                     << "Doe"
                                     << "Card" << QStringList{"Enter a valid name!"};
        QTest::newRow("empty account") << ""
                                       << "Jane"
                                       << "Doe"
                                       << "Card" << QStringList{"Enter billing account number!"};
        QTest::newRow("account without digits")
            << "ELEC"
            << "Jane"
            << "Doe"
            << "Card" << QStringList{"Account number must contain at least an integer!"};
        // Nothing stops at the first mistake: four wrong fields give four messages, listed from
        // the top of the form down. An empty field gets its own wording, not the one for a wrong
        // value such as "123" or "ELEC".
        QTest::newRow("all at once") << ""
                                     << ""
                                     << ""
                                     << "Choose preferred payment method"
                                     << QStringList{"Enter billing account number!", "Enter your first name!",
                                                    "Enter your last name!", "Payment method not selected!"};
    }
    void validationStopsThePopup()
    {
        QFETCH(QString, account);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, method);
        QFETCH(QStringList, messages);
        Screen s;
        // setText replaces the account number the page was opened with. Typing would add to
        // "EL-448123", and the empty row could not be tested.
        s.page->accountField()->setText(account);
        s.fill(first, last, method);
        QCOMPARE(s.payThisBill(), nullptr);
        QCOMPARE(s.shownMessages(), messages);
        QCOMPARE(s.navigator()->top(), s.page.data());
        // The row's name goes into the file name, so that one row's picture does not overwrite
        // another's.
        saveShot(&s.window, QStringLiteral("make_payment-") + QTest::currentDataTag());
    }

    // Enter in any field of the form sends it as "Pay this Bill" does: refused with the messages
    // while a field is wrong, the amount popup once it is complete.
    void enterInAFieldSendsTheForm_data()
    {
        QTest::addColumn<int>("field");
        QTest::newRow("account") << 0;
        QTest::newRow("first name") << 1;
        QTest::newRow("last name") << 2;
        QTest::newRow("payment method") << 3;
    }
    void enterInAFieldSendsTheForm()
    {
        QFETCH(int, field);
        Screen s;
        // The order must match the numbers in the data function: 0 is the account and 3 the
        // payment method.
        const QList<QWidget *> fields{s.page->accountField(), s.page->firstNameField(), s.page->lastNameField(),
                                      s.page->methodField()};
        fields[field]->setFocus();
        QTest::keyClick(fields[field], Qt::Key_Return);
        // The first press comes before anything is filled in. The account is missing from the
        // messages because the page opened with a number in it, which leaves the two names and the
        // method to complain about.
        QCOMPARE(s.navigator()->top(), s.page.data());
        QCOMPARE(s.shownMessages(),
                 QStringList({"Enter your first name!", "Enter your last name!", "Payment method not selected!"}));
        s.fill("Jane", "Doe", "Card");
        fields[field]->setFocus();
        // Key_Enter is the key on the number pad and Key_Return the main one. The refused press
        // uses one and the accepted press the other, so both are covered.
        QTest::keyClick(fields[field], Qt::Key_Enter);
        QVERIFY(qobject_cast<PopupCardRoute *>(s.navigator()->top()));
    }

    // The popup grows out of the button, and "Proceed to Checkout" replaces it with the card
    // checkout, which gets the corrected account number and the cleaned amount.
    void cardLeadsToTheCheckoutInPlaceOfThePopup()
    {
        Screen s;
        s.page->accountField()->setText("EL-999");
        s.fill("Jane", "Doe", "Card");
        PopupCardRoute *route = s.payThisBill();
        QVERIFY(route);
        QCOMPARE(route->heroSource(), s.page->payButton());
        EnterAmountCard *card = cardOf(route);
        QVERIFY(card);
        // The popup changes size while it flies out of the button, so the width is compared only
        // after it has settled.
        QTRY_VERIFY(!route->isFlying());
        QCOMPARE(card->width(), 600);
        saveShot(&s.window, "amount_popup");
        // The comma is typed on purpose. The button keeps the grouping, "Pay $1,250.00", while the
        // request below must carry "1250.00".
        QTest::keyClicks(card->amountField(), "1,250.00");
        QTest::mouseClick(card->actionButton(), Qt::LeftButton);
        auto *checkout = qobject_cast<StripeCheckout *>(s.navigator()->top());
        QVERIFY(checkout);
        QCOMPARE(checkout->payButton()->text(), QString("Pay $1,250.00"));
        QCOMPARE(checkout->titleLabel()->text(), QString("Pay City Power"));
        const auto routes = s.navigator()->routes();
        // The page directly under the checkout shows that the popup was replaced and not covered.
        // Going back from the checkout then leads to the form.
        QCOMPARE(routes.at(routes.size() - 2), s.page.data());

        // The token is stored before the payment is tapped, and the wait lets that write finish
        // first.
        waitFor(SessionStore::setUserToken("tok"));
        s.service.on("POST", "/orvo-api/pay-via-card-desktop/", 200, R"({"verdict": "succeeded"})");
        QTest::keyClicks(checkout->form()->numberField(), "4242424242424242");
        // The expiry is worked out from today so that the test does not go stale: in a year ending
        // in 30 it types "1231", December of the year after.
        QTest::keyClicks(checkout->form()->expiryField(),
                         "12" + QString::number(QDate::currentDate().year() % 100 + 1));
        QTest::keyClicks(checkout->form()->cvvField(), "123");
        QTest::mouseClick(checkout->payButton(), Qt::LeftButton);
        QVERIFY(s.service.waitForRequests(1));
        // first() is the payment only because nothing earlier in this flow has asked the service
        // for anything. A request added to one of these screens would have to be allowed for here.
        const auto &request = s.service.requests().first();
        // The names are compared as a list, so a field that is extra, missing or out of order
        // fails the test, not just a wrong value.
        QCOMPARE(request.fieldNames(), (QStringList{"billId", "lastName", "firstName", "billingAccnt", "paidAmount",
                                                    "cardNumber", "expiryMonth", "expiryYear", "cardCVC"}));
        QCOMPARE(request.field("billId"), QString("7"));
        QCOMPARE(request.field("billingAccnt"), QString("EL-999"));
        QCOMPARE(request.field("firstName"), QString("Jane"));
        QCOMPARE(request.field("lastName"), QString("Doe"));
        QCOMPARE(request.field("paidAmount"), QString("1250.00"));
    }

    // The wallet checkout shows and sends the bill as entered on this screen and in the popup,
    // each text in its own field.
    void walletPaysTheBillAsEntered()
    {
        Screen s;
        s.page->accountField()->setText("EL-999");
        s.fill("Jane", "Doe", "Orvo Wallet");
        PopupCardRoute *route = s.payThisBill();
        EnterAmountCard *card = cardOf(route);
        QVERIFY(card);
        // The popup is left to finish its flight before the amount is typed and the button
        // clicked.
        QTRY_VERIFY(!route->isFlying());
        QTest::keyClicks(card->amountField(), "25");
        QTest::mouseClick(card->actionButton(), Qt::LeftButton);
        auto *checkout = qobject_cast<PayViaOrvoWallet *>(s.navigator()->top());
        QVERIFY(checkout);
        QCOMPARE(checkout->findChild<QLabel *>("billerName")->text(), QString("City Power"));
        // This label has its own format, with a leading space and a space after the dollar sign.
        // "25" as typed has already become "25.00" here.
        QCOMPARE(checkout->findChild<QLabel *>("payAmount")->text(), QString(" $ 25.00"));

        const QString path = "/orvo-api/pay-via-wallet/";
        s.service.on("POST", path, 200, R"({"verdict": "payment successful"})");
        QTest::mouseClick(checkout->payButton(), Qt::LeftButton);
        // Counting by path keeps other requests to the service out of the result, and exactly one
        // means that one tap pays once.
        QTRY_COMPARE(s.service.requestsTo(path).size(), 1);
        const auto request = s.service.requestsTo(path).first();
        // This address uses other names than the card one for the same bill: the 7 sent there as
        // "billId" is "product_id" here, and the amount is "amount_total" instead of "paidAmount".
        QCOMPARE(request.fieldNames(),
                 (QStringList{"product_id", "first_name", "last_name", "account_for_bill", "amount_total"}));
        QCOMPARE(request.field("product_id"), QString("7"));
        QCOMPARE(request.field("first_name"), QString("Jane"));
        QCOMPARE(request.field("last_name"), QString("Doe"));
        QCOMPARE(request.field("account_for_bill"), QString("EL-999"));
        QCOMPARE(request.field("amount_total"), QString("25.00"));
    }

    void otherMethods_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("wallet");
        QTest::newRow("orvo wallet") << "Orvo Wallet" << true;
        QTest::newRow("bank") << "Bank" << false;
    }
    // The wallet takes the popup's place just as the card does. The bank has no checkout: the same
    // button leaves the popup open and shows a note in it.
    void otherMethods()
    {
        QFETCH(QString, method);
        QFETCH(bool, wallet);
        Screen s;
        s.fill("Jane", "Doe", method);
        PopupCardRoute *route = s.payThisBill();
        EnterAmountCard *card = cardOf(route);
        QVERIFY(card);
        QTRY_VERIFY(!route->isFlying());
        QTest::keyClicks(card->amountField(), "25");
        QTest::mouseClick(card->actionButton(), Qt::LeftButton);
        if (wallet) {
            QVERIFY(qobject_cast<PayViaOrvoWallet *>(s.navigator()->top()));
            const auto routes = s.navigator()->routes();
            QCOMPARE(routes.at(routes.size() - 2), s.page.data());
        } else {
            // The route itself is compared, so a second popup opened in place of the first would
            // fail too.
            QCOMPARE(s.navigator()->top(), route);
            QVERIFY(card->note()->isVisibleTo(card));
            QCOMPARE(card->note()->text(), EnterAmountCard::bankNote());
            saveShot(&s.window, "amount_popup_bank");
        }
    }

    // The checkout is the one of the item chosen, whatever words the list shows for it.
    void theChosenItemNotItsWordsPicksTheCheckout_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("opens");
        QTest::newRow("bank, shown as Card") << 1 << "note";
        QTest::newRow("card, shown as Orvo Wallet") << 2 << "card";
        QTest::newRow("wallet, shown as Bank") << 3 << "wallet";
    }
    void theChosenItemNotItsWordsPicksTheCheckout()
    {
        QFETCH(int, item);
        QFETCH(QString, opens);
        Screen s;
        QComboBox *methods = s.page->methodField();
        // The labels are moved round by one while the items stay where they are: item 1 is still
        // the bank, 2 the card and 3 the wallet. Code that went by the text would open the wrong
        // checkout in each row.
        methods->setItemText(1, "Card");
        methods->setItemText(2, "Orvo Wallet");
        methods->setItemText(3, "Bank");
        // The empty text matches no item, so fill() types only the names here and the next line
        // makes the choice by index.
        s.fill("Jane", "Doe", QString());
        methods->setCurrentIndex(item);
        PopupCardRoute *route = s.payThisBill();
        EnterAmountCard *card = cardOf(route);
        QVERIFY(card);
        QTRY_VERIFY(!route->isFlying());
        QTest::keyClicks(card->amountField(), "25");
        QTest::mouseClick(card->actionButton(), Qt::LeftButton);
        // All three outcomes are checked in each row, so the expected one must happen and the
        // other two must not.
        QCOMPARE(card->note()->isVisibleTo(card), opens == "note");
        QCOMPARE(qobject_cast<StripeCheckout *>(s.navigator()->top()) != nullptr, opens == "card");
        QCOMPARE(qobject_cast<PayViaOrvoWallet *>(s.navigator()->top()) != nullptr, opens == "wallet");
    }

    // Each field counts what is typed against its limit of 20, which typing does not pass.
    void eachFieldCountsTowardsItsLimit_data()
    {
        QTest::addColumn<int>("field");
        QTest::newRow("account") << 0;
        QTest::newRow("first name") << 1;
        QTest::newRow("last name") << 2;
    }
    void eachFieldCountsTowardsItsLimit()
    {
        QFETCH(int, field);
        Screen s;
        QLineEdit *edit =
            QList<QLineEdit *>{s.page->accountField(), s.page->firstNameField(), s.page->lastNameField()}[field];
        // The line edit sits inside the CountedField that draws the counter, so the counter is
        // reached through the parent.
        auto *counted = qobject_cast<CountedField *>(edit->parentWidget());
        QVERIFY(counted);
        // The account starts with nine characters in it and would count from 9, so the field is
        // emptied to give the three rows the same start.
        edit->clear();
        QCOMPARE(counted->counterText(), QString("0/20"));
        QTest::keyClicks(edit, "Ann");
        QCOMPARE(counted->counterText(), QString("3/20"));
        // Of these 26 letters only 17 fit after "Ann", up to the "q". The rest are dropped and the
        // counter stops at 20/20.
        QTest::keyClicks(edit, "abcdefghijklmnopqrstuvwxyz");
        QCOMPARE(edit->text().size(), 20);
        QCOMPARE(counted->counterText(), QString("20/20"));
    }

    // An amount that cannot be paid is refused under the field, in words that fit what was typed,
    // and opens nothing, in both popups; what is sent is the amount the button showed.
    void amountsThatCannotBePaidAreRefused_data()
    {
        // There are two refusals: text that is not an amount in dollars and cents gets the first
        // wording, and a well-formed amount of nothing gets the second. "-5" counts as badly
        // formed, not as too small.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("problem"); // empty: payable
        const QString shape = "Enter the amount in dollars and cents, for example 25.50";
        const QString zero = "Enter an amount greater than $0.00";
        QTest::newRow("empty") << "" << shape;
        QTest::newRow("zero") << "0" << zero;
        QTest::newRow("zero in decimals") << "0.00" << zero;
        QTest::newRow("letters") << "abc" << shape;
        QTest::newRow("three decimals") << "12.345" << shape;
        // Equal in value to 12.34 but still refused: the decimals typed are what counts, not the
        // number they come to.
        QTest::newRow("three decimals, a zero last") << "12.340" << shape;
        QTest::newRow("a point alone") << "." << shape;
        // A general number parser would read this as 1000, so the row makes sure that only plain
        // digits are taken.
        QTest::newRow("an exponent") << "1e3" << shape;
        QTest::newRow("absurd") << "99999999999999999999" << shape;
        QTest::newRow("a minus sign") << "-5" << shape;
        QTest::newRow("one decimal") << "12.3"
                                     << "";
    }
    void amountsThatCannotBePaidAreRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, problem);
        for (const QString method : {"Card", "Orvo Wallet"}) {
            Screen s;
            s.fill("Jane", "Doe", method);
            // A QPointer, because an accepted amount removes this route from the navigator and it
            // may be deleted while the test still refers to it.
            QPointer<PopupCardRoute> route = s.payThisBill();
            EnterAmountCard *card = cardOf(route);
            QTRY_VERIFY(!route->isFlying());
            QTest::keyClicks(card->amountField(), typed);
            QTest::keyClick(card->amountField(), Qt::Key_Return);
            // Leaving the popup must go together with there being no problem. If the route has
            // already been deleted, data() is null, which also differs from the top route, so the
            // comparison still holds.
            QCOMPARE(s.navigator()->top() != route.data(), problem.isEmpty());
            // The popup has been replaced by now, so the checks on its card below are only for the
            // refused amounts.
            if (problem.isEmpty())
                continue;
            QVERIFY(card->amountMessage()->isVisibleTo(card));
            QCOMPARE(card->amountMessage()->text(), problem);
            // The reason is also set as the field's accessible description, so a screen reader can
            // give it along with the field.
            QCOMPARE(card->amountField()->accessibleDescription(), problem);
            // The message takes up room in the card, and the field must not be squeezed to make
            // space for it. The layout may need a moment to settle, hence the retry.
            QTRY_VERIFY2(card->amountField()->height() >= 40,
                         qPrintable(QString::number(card->amountField()->height())));
            saveShot(&s.window, "amount_popup_refused");
            // A payable amount then goes through.
            card->amountField()->setText("5");
            QTest::mouseClick(card->actionButton(), Qt::LeftButton);
            QVERIFY(s.navigator()->top() != route.data());
        }
    }

    // The Enter that takes the amount opens the checkout and does nothing more: it is not handed
    // on to the checkout's focused control (its back control, which would leave the payment).
    void enterInTheAmountOpensTheCheckoutAndNothingMore_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("checkout");
        // The class name stands for the checkout because a test table holds values, not types. The
        // test compares it with the name from the top route's meta object.
        QTest::newRow("card") << "Card" << StripeCheckout::staticMetaObject.className();
        QTest::newRow("wallet") << "Orvo Wallet" << PayViaOrvoWallet::staticMetaObject.className();
    }
    void enterInTheAmountOpensTheCheckoutAndNothingMore()
    {
        QFETCH(QString, method);
        QFETCH(QString, checkout);
        Screen s;
        s.fill("Jane", "Doe", method);
        QPointer<PopupCardRoute> route = s.payThisBill();
        EnterAmountCard *card = cardOf(route);
        QTRY_VERIFY(!route->isFlying());
        QTest::keyClicks(card->amountField(), "12.50");
        // The key below goes to the window and from there to whatever has the focus, so the amount
        // field must have it first.
        QTRY_COMPARE(QApplication::focusWidget(), card->amountField());
        // Sent to the window and not to the field, so that the press takes the path of a real key.
        // A press sent straight to the field could not show whether the checkout's focused control
        // also gets it.
        QTest::keyClick(s.window.windowHandle(), Qt::Key_Return);
        QTRY_COMPARE(QString(s.navigator()->top()->metaObject()->className()), checkout);
        // The three are the label, the form and the checkout, which has taken the popup's place.
        QCOMPARE(s.navigator()->routes().size(), 3);
    }

    // The amount is the one in the field at the moment of the press, shown and sent with two
    // decimals; a field emptied since holds no amount.
    void theAmountIsTheFieldsAtThePress()
    {
        Screen s;
        s.fill("Jane", "Doe", "Card");
        QPointer<PopupCardRoute> route = s.payThisBill();
        EnterAmountCard *card = cardOf(route);
        // The missing zero is filled in and the cents padded: ".5" becomes "0.50", both in
        // amount() and on the checkout's button.
        QTest::keyClicks(card->amountField(), ".5");
        QTest::mouseClick(card->actionButton(), Qt::LeftButton);
        QCOMPARE(card->amount(), QString("0.50"));
        auto *checkout = qobject_cast<StripeCheckout *>(s.navigator()->top());
        QVERIFY(checkout);
        QCOMPARE(checkout->payButton()->text(), QString("Pay $0.50"));

        auto *wallet = new QLabel("wallet");
        s.navigator()->push(wallet);
        EnterAmountCard *topUp = cardOf(EnterAmountCard::openWalletTopUp(wallet, &s.client));
        QTest::keyClicks(topUp->amountField(), "7");
        QTest::mouseClick(topUp->actionButton(), Qt::LeftButton);
        QCOMPARE(topUp->amount(), QString("7.00"));
        // Takes the checkout off again. The popup was left beneath it with the same card, so its
        // amount can be changed and sent once more.
        s.navigator()->pop();
        topUp->amountField()->clear();
        QTest::mouseClick(topUp->actionButton(), Qt::LeftButton);
        // The 7.00 from the first press must not survive. With the field now empty the amount is
        // empty too, and the message appears.
        QCOMPARE(topUp->amount(), QString());
        QVERIFY(topUp->amountMessage()->isVisibleTo(topUp));
    }

    void backLeadsToANewBillProfile()
    {
        Screen s;
        s.page->backButton()->click();
        QVERIFY(qobject_cast<BillsProfile *>(s.navigator()->top()));
        // Back opens a bill profile on top of the form instead of returning to the label below, so
        // the depth grows from 2 to 3.
        QCOMPARE(s.navigator()->depth(), 3);
    }

    void walletTopUpOpensItsCheckoutAboveThePopup_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button"); // empty: the checkout does not open
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("zero") << "0"
                              << "";
        QTest::newRow("zero in decimals") << "0.00"
                                          << "";
        QTest::newRow("letters") << "abc"
                                 << "";
        QTest::newRow("a minus sign") << "-5"
                                      << "";
        QTest::newRow("no leading zero") << ".5"
                                         << "Add $0.50 to Wallet";
        QTest::newRow("12.5") << "12.5"
                              << "Add $12.50 to Wallet";
        QTest::newRow("thousands") << "1,000"
                                   << "Add $1,000.00 to Wallet";
    }
    // An amount typed here passes the same kind of check as in the bill popup, but what opens is
    // the checkout that adds to the wallet.
    void walletTopUpOpensItsCheckoutAboveThePopup()
    {
        QFETCH(QString, typed);
        QFETCH(QString, button);
        Screen s;
        auto *wallet = new QLabel("wallet"); // holds no tagged element
        s.navigator()->push(wallet);
        QPointer<PopupCardRoute> route = EnterAmountCard::openWalletTopUp(wallet, &s.client);
        QVERIFY(route);
        QCOMPARE(route->heroSource(), nullptr);
        EnterAmountCard *card = cardOf(route);
        QCOMPARE(card->actionButton()->text(), QString("Top Up Orvo Wallet"));
        QTest::keyClicks(card->amountField(), typed);
        QTest::mouseClick(card->actionButton(), Qt::LeftButton);
        // A refused amount keeps the popup on top with its message showing. There is no checkout
        // to look at, so the row ends here.
        if (button.isEmpty()) {
            QCOMPARE(s.navigator()->top(), route.data());
            QVERIFY(card->amountMessage()->isVisibleTo(card));
            return;
        }
        auto *checkout = qobject_cast<WalletStripeCheckout *>(s.navigator()->top());
        QVERIFY(checkout);
        QCOMPARE(checkout->payButton()->text(), button);
        const auto routes = s.navigator()->routes();
        // Unlike the bill flow, the popup stays directly beneath this checkout.
        QCOMPARE(routes.at(routes.size() - 2), route.data());
    }
};

// Supplies main() with the application object that widgets need. The moc output is included after
// it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_make_payment)
#include "tst_make_payment.moc"

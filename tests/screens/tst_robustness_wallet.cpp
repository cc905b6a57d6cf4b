// Money against a broken or hostile service: the wallet balance, paying from the wallet or by
// card, the card top-up, bank linking and the payment history. No bad answer may read as money
// moved, and none may touch the store.
#include "history/payment_overview.h"
#include "hostile_answers.h"
#include "models/payment_outcome.h"
#include "payments/credit_card_form.h"
#include "payments/orvo_wallet.h"
#include "payments/pay_via_orvo_wallet.h"
#include "payments/proceed_to_plaid.h"
#include "payments/stripe_checkout.h"
#include "payments/wallet_balance.h"
#include "payments/wallet_stripe_checkout.h"
#include "platform/plaid_link.h"
#include "screen_harness.h"
#include "toolkit/info_card.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Each path serves both to register the answer and to wait for the request, so the two cannot
// drift apart.
const QString kBalance = QStringLiteral("/orvo-api/get-orvo-wallet-balance/");
const QString kPayWallet = QStringLiteral("/orvo-api/pay-via-wallet/");
const QString kLinkToken = QStringLiteral("/orvo-api/get-link-token/");
const QString kPayCard = QStringLiteral("/orvo-api/pay-via-card-desktop/");
const QString kTopUp = QStringLiteral("/orvo-api/top-up-wallet-via-card-desktop/");
const QString kHistory = QStringLiteral("/orvo-api/get-payment-history/");

// A well-formed history with a single payment of 10.5, the body from which the bad answers are
// made.
const QByteArray historySound =
    R"({"payment_history":[{"date_paid":"2023-04-30","paid_amount":"10.5","biller":"Skyway","transaction_id":"ch_a"}]})";

// Takes the place of the platform's bank dialog: it opens nothing and only counts how often it was
// asked to.
class RecordingPlaidLink : public PlaidLink {
public:
    int opened = 0;
    void open(const LinkTokenConfiguration &) override { ++opened; }
};

// Adds a reading of the dialog to the shared harness, for the payment tests that must tell one
// verdict from another.
struct Hostiles : HostileScreenHarness {
    // The text of the verdict in the dialog on show ("" when none).
    QString verdict() const
    {
        ModalLayer *layer = dialog();
        if (!layer)
            return {};
        // The dialogs name their label in one of two ways; the first name found wins. A dialog
        // with neither gives its accessible name, so a failed comparison still shows which dialog
        // was up.
        for (const char *name : {"verdictText", "verdictMessage"}) {
            if (auto *label = layer->findChild<QLabel *>(name))
                return label->text();
        }
        return layer->accessibleName();
    }
};

// Two digits for the year after this one, so the card typed in is unexpired in whatever month the
// test runs. In 2026 it is 26 + 1, "27"; in 2008 it would be "09", the zero coming from the fill
// character.
QString nextYear()
{
    return QString("%1").arg(QDate::currentDate().year() % 100 + 1, 2, 10, QChar('0'));
}

} // namespace

class tst_robustness_wallet : public QObject {
    Q_OBJECT
private slots:
    // One row for each kind of bad answer; the column "kind" is what the test fetches.
    void balance_data() { addHostileRows(); }
    void balance()
    {
        QFETCH(Hostile, kind);
        Hostiles h;
        h.service.on("GET", kBalance, hostileAnswer(kind, R"({"wallet_balance":"12.50"})"));
        auto *screen = h.push(new OrvoWallet(h.client));
        QVERIFY(h.watch.waitFor(kBalance));
        // The label changes only once the failure has been handled, which may be after the request
        // ends, hence the retrying comparison.
        QTRY_COMPARE(findWidget<QLabel>(screen, "WalletBalance")->text(), QString("Balance unavailable"));
        // The label on show stays short, and the reason goes into its accessible name, so a screen
        // reader hears more than the text says.
        QCOMPARE(screen->cardBalance()->findChild<QLabel *>("WalletBalance")->accessibleName(),
                 "Balance unavailable. " + failureWordsFor(kind));
        QVERIFY(h.storeKept());
    }

    // Nothing reads as paid, and none of these answers says what became of the money (a 500
    // neither): the payment could not be confirmed, and the screen stays with its pay button
    // disarmed, so the same press cannot be made twice.
    void payFromWallet_data() { addHostileRows(); }
    void payFromWallet()
    {
        QFETCH(Hostile, kind);
        Hostiles h;
        // The balance is sound and covers the 25 to be paid, so it is the pay request that goes
        // wrong and not the funds.
        h.service.on("GET", kBalance, 200, R"({"wallet_balance":"40.00"})");
        // The body underneath claims success. A screen that believed whatever part of it got
        // through would show another verdict and fail the comparison below.
        h.service.on("POST", kPayWallet, hostileAnswer(kind, R"({"verdict":"payment successful"})"));
        auto *page = h.push(new PayViaOrvoWallet(h.client, {.billerId = "7",
                                                            .billerName = "Bright Power",
                                                            .billingAccountNumber = "EL-4",
                                                            .firstName = "Jane",
                                                            .lastName = "Doe",
                                                            .amount = "25"}));
        QTest::mouseClick(page->payButton(), Qt::LeftButton);
        QVERIFY(h.watch.waitFor(kPayWallet));
        // The dialog comes up some time after the press; until then verdict() gives "" and the
        // comparison tries again.
        QTRY_COMPARE(h.verdict(), paymentNotConfirmed());
        QCOMPARE(h.navigator->top(), page);
        QVERIFY(!page->payButton()->isEnabled());
        QVERIFY(h.storeKept());
    }

    void bankLinking_data() { addHostileRows(); }
    void bankLinking()
    {
        QFETCH(Hostile, kind);
        Hostiles h;
        RecordingPlaidLink link;
        // Declared after `link`, whose address it holds, so it is destroyed first and never
        // outlives the object it points to.
        PlaidLink::TestPlatform platform(&link);
        h.service.on("GET", kLinkToken, hostileAnswer(kind, R"({"link_token":"link-sandbox-1"})"));
        auto *page = h.push(new ProceedToPlaid(h.client));
        QTest::mouseClick(page->proceedButton(), Qt::LeftButton);
        QVERIFY(h.watch.waitFor(kLinkToken));
        QLabel *reason = nullptr;
        // The assignment inside the check keeps the label once it is found. Each try searches the
        // whole navigator, so the label need not be a child of the page.
        QTRY_VERIFY((reason = h.navigator->findChild<QLabel *>("failureReason")));
        QCOMPARE(reason->text(), failureWordsFor(kind));
        // No token taken from a bad answer may get as far as opening the bank dialog.
        QCOMPARE(link.opened, 0);
        QCOMPARE(h.navigator->top(), page);
        QVERIFY(h.storeKept());
    }

    // Both card checkouts: none of these answers says what became of the charge (a 500 neither),
    // so each says the payment could not be confirmed and wipes the card.
    void payByCard_data()
    {
        // Two checkouts times eight kinds make 16 rows, tagged like "bill: not JSON" and "top-up:
        // redirect", with the bill rows first.
        QTest::addColumn<bool>("topUp");
        QTest::addColumn<Hostile>("kind");
        const QList<QPair<const char *, Hostile>> kinds{
            {"not JSON", Hostile::NotJson},           {"wrong shape", Hostile::WrongShape},
            {"null texts", Hostile::NullTexts},       {"10 MB body", Hostile::Huge},
            {"closed mid-answer", Hostile::CutShort}, {"never answers", Hostile::Silent},
            {"status 500", Hostile::ServerError},     {"redirect", Hostile::Redirect}};
        for (const bool topUp : {false, true}) {
            for (const auto &[name, kind] : kinds)
                QTest::newRow(qPrintable(QString(topUp ? "top-up: %1" : "bill: %1").arg(name))) << topUp << kind;
        }
    }
    void payByCard()
    {
        QFETCH(bool, topUp);
        QFETCH(Hostile, kind);
        Hostiles h;
        const QString path = topUp ? kTopUp : kPayCard;
        h.service.on("POST", path, hostileAnswer(kind, R"({"verdict":"succeeded"})"));
        // The two checkouts are different classes, and a conditional expression needs one common
        // type; casting one branch to the base lets the other convert to it.
        CardCheckoutPage *page = topUp ? static_cast<CardCheckoutPage *>(new WalletStripeCheckout(h.client, "20"))
                                       : new StripeCheckout(h.client, {.billerId = "7",
                                                                       .billerName = "City Power",
                                                                       .billingAccountNumber = "EL-4",
                                                                       .firstName = "Jane",
                                                                       .lastName = "Doe",
                                                                       .amount = "12.50"});
        h.push(page);
        // The number passes the usual check-digit sum: the eight 4s double to 8 and the eight 2s
        // stay, 64 + 16 = 80, a multiple of ten. The form must be complete before the press, or no
        // charge would be sent.
        QTest::keyClicks(page->form()->numberField(), "4242424242424242");
        QTest::keyClicks(page->form()->expiryField(), "07" + nextYear());
        QTest::keyClicks(page->form()->cvvField(), "123");
        QTest::keyClicks(page->form()->holderField(), "Jane Doe");
        QTest::mouseClick(page->payButton(), Qt::LeftButton);
        QVERIFY(h.watch.waitFor(path));
        QTRY_COMPARE(h.verdict(), paymentNotConfirmed());
        // The page must still be there when its fields are read on the next line.
        QCOMPARE(h.navigator->top(), page);
        QCOMPARE(page->form()->numberField()->text(), QString());
        QVERIFY(h.storeKept());
    }

    // No totals made up from a bad answer, not even zero ones: the failure and "Try again".
    void history_data() { addHostileRows(); }
    void history()
    {
        QFETCH(Hostile, kind);
        Hostiles h;
        h.service.on("GET", kHistory, hostileAnswer(kind, historySound));
        auto *tab = h.push(new PaymentOverviewTab(h.client, 645));
        checkFetchFailure(tab->findChild<FetchArea *>(), kind, QString(), h.service, kHistory);
        // The card must not exist at all; one that is hidden or reads zero fails here too.
        QVERIFY(!tab->findChild<InfoCard *>("totalPaidCard"));
        QVERIFY(h.storeKept());
    }
};

QTEST_MAIN(tst_robustness_wallet)
#include "tst_robustness_wallet.moc"

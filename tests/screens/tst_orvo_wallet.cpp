/*
 * Drives the wallet page in a window against a fake service and reads what its two balance
 * displays say. A test registers the service's answer, opens the page, waits until neither display
 * is loading and compares both texts. The fetches start with the page, so an answer, or a hold on
 * the service, has to be in place before the page is opened. Requests are counted too, which tells
 * a display that fetched from one that did not.
 */
#include "core/app_settings.h"
#include "core/service_client.h"
#include "fake_service.h"
#include "payments/enter_amount_card.h"
#include "payments/orvo_wallet.h"
#include "payments/wallet_balance.h"
#include "platform/main_window.h"
#include "shell/bottom_bar.h"
#include "shell/main_screen_frame.h"
#include "test_support.h"
#include "toolkit/navigator.h"
#include "toolkit/popup_card_route.h"
#include "toolkit/theme.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

const QString kBalance = QStringLiteral("/orvo-api/get-orvo-wallet-balance/");

// The order of the members matters: the client takes its address from the service, and as members
// are destroyed in reverse, the window and the page in it go before the client that the page uses.
// `wallet` is null until open(), so the helpers below need open() first.
struct Screen {
    ScratchStore store;
    FakeService service;
    ServiceClient client{service.baseUrl()};
    MainWindow window{AppSettings::current()};
    OrvoWallet *wallet = nullptr;

    // An empty token stands for nobody signed in. The page is not opened here, so that a test can
    // still set up the service.
    explicit Screen(const QString &token = QStringLiteral("tok"))
    {
        SessionStore::setUserToken(token);
        window.present();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    void open()
    {
        wallet = new OrvoWallet(&client);
        window.navigator()->push(wallet);
    }
    // The header's text comes first and the card's second; the expected lists keep that order.
    QStringList balances() const { return {wallet->headerBalance()->text(), wallet->cardBalance()->text()}; }
    // A failed fetch counts as settled as well, so a test still has to compare the texts after
    // this.
    bool settled() const { return !balances().contains(WalletBalance::loadingText); }
};

} // namespace

class tst_orvo_wallet : public QObject {
    Q_OBJECT
private slots:
    void showsTheWalletWithItsChrome()
    {
        Screen s;
        s.service.on("GET", kBalance, 200, R"({"wallet_balance": "125.50"})");
        s.open();
        QCOMPARE(s.wallet->scaffold()->current(), QString("wallet"));
        QVERIFY(s.wallet->scaffold()->bottomBar()->button("wallet")->property("current").toBool());
        // The labels are gathered by their whole text, wherever they stand on the page, so the
        // line break and the trailing space in the words below count.
        QStringList texts;
        for (QLabel *label : s.wallet->findChildren<QLabel *>())
            texts << label->text();
        for (const char *text :
             {"Orvo Wallet", "Balance: ", "Add funds to your Orvo Wallet to make payments \nsmooth and easy.",
              "My Orvo Wallet Balance", "Available:"})
            QVERIFY2(texts.contains(text), text);
        QCOMPARE(s.wallet->findChild<QWidget *>("balanceCard")->height(), 165);
        QCOMPARE(s.wallet->headerAddFunds()->text(), QString("Add Funds"));
        QCOMPARE(s.wallet->cardAddFunds()->text(), QString("Add Funds"));
        QVERIFY(s.wallet->headerAddFunds()->focusPolicy() & Qt::TabFocus);
        QVERIFY(s.wallet->cardAddFunds()->focusPolicy() & Qt::TabFocus);
        // The width is checked once the balance has replaced "Loading...", because the size hint
        // follows the text; the short wait lets the layout catch up. A width below the hint would
        // cut the figure off.
        QVERIFY(QTest::qWaitFor([&] { return s.settled(); }));
        QTest::qWait(20);
        QVERIFY(s.wallet->headerBalance()->width() >= s.wallet->headerBalance()->sizeHint().width());
        saveShot(&s.window, "orvo_wallet");
    }

    // "Loading..." while loading (never a figure); then the balance with two decimals, or "Balance unavailable" when
    // the fetch fails, with a "Try again" that fetches again. A page opened from the wallet (a top-up) changes the
    // balance: Back shows the new one.
    void backFetchesTheBalanceAgain()
    {
        Screen s;
        s.service.on("GET", kBalance, 200, R"({"wallet_balance": "10.00"})");
        s.open();
        QTRY_VERIFY(s.settled());
        QCOMPARE(s.balances(), (QStringList{"$ 10.00", "$ 10.00"}));
        s.window.navigator()->push(new QLabel("a top-up"));
        // The new answer is registered before going back, since the return itself starts the
        // fetch.
        s.service.on("GET", kBalance, 200, R"({"wallet_balance": "35.00"})");
        s.window.navigator()->back();
        QTRY_COMPARE(s.balances(), (QStringList{"$ 35.00", "$ 35.00"}));
    }

    void bothDisplaysFollowTheirFetch_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        QTest::newRow("12.50") << 200 << QByteArray(R"({"wallet_balance": "12.50"})") << "$ 12.50";
        // The figure keeps its comma and its single decimal, while the plain "12.5" of the retry
        // further down is shown as "$ 12.50".
        QTest::newRow("text kept as received") << 200 << QByteArray(R"({"wallet_balance": "1,250.5"})") << "$ 1,250.5";
        // The body holds a good balance, so it is the status alone that makes this a failure.
        QTest::newRow("500") << 500 << QByteArray(R"({"wallet_balance": "12.50"})") << "Balance unavailable";
        // The balance is a JSON number here instead of a string, which counts as a failure even
        // with status 200.
        QTest::newRow("unreadable") << 200 << QByteArray(R"({"wallet_balance": 12.5})") << "Balance unavailable";
    }
    void bothDisplaysFollowTheirFetch()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        Screen s;
        s.service.on("GET", kBalance, status, body);
        // Holding the answers back before the page opens keeps both displays in their loading
        // state for as long as the checks need.
        s.service.hold();
        s.open();
        QVERIFY(s.service.waitForRequests(1));
        QCOMPARE(s.balances(), (QStringList{"Loading...", "Loading..."}));
        saveShot(&s.window, "orvo_wallet_loading");
        s.service.release();
        QVERIFY(QTest::qWaitFor([&] { return s.settled(); }));
        QCOMPARE(s.balances(), (QStringList{shown, shown}));
        // Each display asked for itself.
        QCOMPARE(s.service.requestsTo(kBalance).size(), 2);
        WalletBalance *card = s.wallet->cardBalance();
        // The status alone does not decide: the unreadable row has status 200 and still fails,
        // which the second half catches. For "12.50" both halves are false and the button has to
        // be hidden.
        QCOMPARE(card->retryButton()->isVisibleTo(card), status != 200 || shown.startsWith("Balance"));
        if (!card->retryButton()->isVisibleTo(card))
            return;
        saveShot(&s.window, "orvo_wallet_balance_unavailable");
        // Only the card's button is pressed, so one request joins the two of the opening, which
        // makes the 3 counted below.
        s.service.on("GET", kBalance, 200, R"({"wallet_balance": "12.5"})");
        QTest::mouseClick(card->retryButton(), Qt::LeftButton);
        QTRY_COMPARE(card->text(), QString("$ 12.50"));
        QVERIFY(!card->retryButton()->isVisibleTo(card));
        QCOMPARE(s.service.requestsTo(kBalance).size(), 3);
    }

    void looksOfTheTwoDisplays()
    {
        // No answer is registered and nothing is waited for: the colours and sizes hold whatever
        // the words are.
        Screen s;
        s.open();
        // The words shown, in the colour and the size of their display.
        const auto shown = [](QWidget *display) { return display->findChild<QLabel *>("WalletBalance"); };
        QCOMPARE(shown(s.wallet->cardBalance())->palette().color(QPalette::WindowText), Theme::link());
        QCOMPARE(shown(s.wallet->cardBalance())->font().pixelSize(), 18);
        QCOMPARE(shown(s.wallet->headerBalance())->palette().color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(shown(s.wallet->headerBalance())->font().pixelSize(), 15);
        QCOMPARE(shown(s.wallet->headerBalance())->font().weight(), QFont::Medium);
    }

    void withoutATokenBothReadZeroAndNothingIsAsked()
    {
        Screen s{QString()};
        s.open();
        // The requests are looked at only after both displays have settled, so that the figures
        // shown are known to have come without one.
        QVERIFY(QTest::qWaitFor([&] { return s.settled(); }));
        QCOMPARE(s.balances(), (QStringList{"$ 0.00", "$ 0.00"}));
        QVERIFY(s.service.requestsTo(kBalance).isEmpty());
    }

    void theServiceOutOfReachReadsAsAFailure()
    {
        ScratchStore store;
        // The token is needed for the display to ask at all; without one it would read "$ 0.00",
        // as the test above shows.
        SessionStore::setUserToken("tok");
        ServiceClient client{refusingServiceUrl()};
        WalletBalance balance(&client, "white");
        QVERIFY(QTest::qWaitFor([&] { return balance.text() != WalletBalance::loadingText; }));
        QCOMPARE(balance.text(), QString("Balance unavailable"));
        // The visible words stay short, and the reason with the way out is in the label's
        // accessible name.
        QCOMPARE(balance.findChild<QLabel *>("WalletBalance")->accessibleName(),
                 QString("Balance unavailable. Can't reach Orvotally. Check your connection and try again."));
    }

    // Both controls open the same popup, the top-up's card, and neither is its hero.
    void bothAddFundsOpenTheTopUpPopup()
    {
        Screen s;
        s.open();
        for (QAbstractButton *control : {s.wallet->headerAddFunds(), s.wallet->cardAddFunds()}) {
            QTest::mouseClick(control, Qt::LeftButton);
            auto *route = qobject_cast<PopupCardRoute *>(s.window.navigator()->top());
            QVERIFY(route);
            auto *card = qobject_cast<EnterAmountCard *>(route->card());
            QVERIFY(card);
            QCOMPARE(card->actionButton()->text(), QString("Top Up Orvo Wallet"));
            QVERIFY(route->heroSource() == nullptr);
            // The popup is taken off again so that the second button starts from the bare wallet
            // page, as the first did.
            s.window.navigator()->pop();
            QCOMPARE(s.window.navigator()->top(), s.wallet);
        }
    }
};

QTEST_MAIN(tst_orvo_wallet)
#include "tst_orvo_wallet.moc"

// One press, one action. Keys stay on the page they were pressed on: a held key acts once, and a
// key that opened a dialog or page is not pressed again on what it opened. Every control that
// sends a request acts once for a double-click, also when the answer comes between its two clicks
// and something else moves under the pointer, and takes no press while its answer is outstanding.
// Keys and clicks are sent through the window, as the desktop sends them (shortcuts included).
#include "accounts/manage_profile.h"
#include "biller_fixtures.h"
#include "billers/bills_profile.h"
#include "billers/edit_biller.h"
#include "billers/lazy_list.h"
#include "core/app_settings.h"
#include "payments/pay_via_orvo_wallet.h"
#include "payments/proceed_to_plaid.h"
#include "payments/stripe_checkout.h"
#include "payments/wallet_balance.h"
#include "payments/wallet_stripe_checkout.h"
#include "platform/main_window.h"
#include "platform/plaid_link.h"
#include "screen_harness.h"
#include "stand_in_gateway.h"
#include "toolkit/dialogs.h"
#include "toolkit/fetch_area.h"
#include "toolkit/navigator.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

void sendKey(QWidget *window, QEvent::Type type, int key, bool repeat)
{
    const QString text = key == Qt::Key_Return ? QStringLiteral("\r") : QString();
    QTest::simulateEvent(window->windowHandle(), type == QEvent::KeyPress, key, Qt::NoModifier, text, repeat);
}

// A key held down: the press, two repeats as the desktop sends them, and the release.
void holdKey(QWidget *window, int key)
{
    sendKey(window, QEvent::KeyPress, key, false);
    for (int repeat = 0; repeat < 2; ++repeat) {
        sendKey(window, QEvent::KeyRelease, key, true);
        sendKey(window, QEvent::KeyPress, key, true);
    }
    sendKey(window, QEvent::KeyRelease, key, false);
}

// Bank linking's stand-in: counts the openings.
class CountedLink : public PlaidLink {
public:
    int opened = 0;
    void open(const LinkTokenConfiguration &) override { ++opened; }
};

const BillBeingPaid kBill{.billerId = "17",
                          .billerName = "City Water",
                          .billingAccountNumber = "CW-1",
                          .firstName = "Jane",
                          .lastName = "Doe",
                          .amount = "12.50"};

// A window over a fake service that answers every action below with its success, reached through
// a gateway that counts what arrives, as the payments tests do.
struct ServedWindow {
    ScratchStore store;
    FakeService service;
    StandInGateway gateway{service.baseUrl()};
    ServiceClient client{gateway.baseUrl()};
    CountedLink link;
    PlaidLink::TestPlatform platform{&link};
    MainWindow window{AppSettings::current()};

    ServedWindow()
    {
        waitFor(SessionStore::setUserToken("tok"));
        QJsonArray billers;
        for (int id = 17; id < 23; ++id)
            billers.append(profileEntry(id, QString("Biller %1").arg(id), "2030-01-15", "no_media", "AC-1"));
        service.on("GET", "/orvo-api/bill-profile/", 200, jsonBody(billers));
        service.on("POST", "/orvo-api/delete-biller/", 200, R"({"verdict": "delete successful"})");
        service.on("GET", "/orvo-api/get-biller-payment-details/17/", 200,
                   R"({"next_due_date": "2030-01-15", "billing_frequency": "Monthly",
                       "billing_account_number": "CW-1", "automatic_payments": false, "send_email_reminder": true})");
        service.on("POST", "/orvo-api/post-biller-payment-details/17/", 200, R"({"actionStatus": "Ok"})");
        service.on("POST", "/orvo-api/pay-via-card-desktop/", 200, R"({"verdict": "succeeded"})");
        service.on("POST", "/orvo-api/top-up-wallet-via-card-desktop/", 200, R"({"verdict": "succeeded"})");
        service.on("GET", "/orvo-api/get-orvo-wallet-balance/", 200, R"({"wallet_balance": "40.00"})");
        service.on("POST", "/orvo-api/pay-via-wallet/", 200, R"({"verdict": "payment successful"})");
        service.on("GET", "/orvo-api/get-link-token/", 200, R"({"link_token": "link-1"})");
        service.on("GET", "/orvo-api/get-profile-details/", 200,
                   R"({"phone":"+15551234567","timezone":"Central_Time","zipCode":"60601"})");
        service.on("POST", "/orvo-api/edit-profile-details/", 200, R"({"verdict":"ok"})");
        window.present();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("the window was not shown");
        navigator()->push(new QLabel("beneath"));
    }
    Navigator *navigator() const { return window.navigator(); }
    template <typename Screen>
    Screen *push(Screen *screen)
    {
        navigator()->push(screen);
        return screen;
    }
    // The dialogs on show, the topmost last.
    QList<ModalLayer *> dialogs() const
    {
        QList<ModalLayer *> shown;
        for (QWidget *overlay : navigator()->overlays())
            if (auto *layer = qobject_cast<ModalLayer *>(overlay); layer && layer->isVisible())
                shown << layer;
        return shown;
    }
    // The topmost dialog on show holds a child of that name.
    bool shows(const QString &name) const
    {
        return !dialogs().isEmpty() && dialogs().last()->findChild<QWidget *>(name);
    }
    QPushButton *dialogButton(const QString &text) const
    {
        for (QPushButton *button :
             dialogs().isEmpty() ? QList<QPushButton *>() : dialogs().last()->findChildren<QPushButton *>())
            if (button->text() == text)
                return button;
        return nullptr;
    }
    void typeCard(CardCheckoutPage *page) const
    {
        QTest::keyClicks(page->form()->numberField(), "4242 4242 4242 4242");
        QTest::keyClicks(page->form()->expiryField(), "12" + QString::number(QDate::currentDate().year() % 100 + 2));
        QTest::keyClicks(page->form()->cvvField(), "123");
        QTest::keyClicks(page->form()->holderField(), "Jane Doe");
    }
};

// Resizes the window so that the middle of `centred` (on a dialog, which keeps to the middle of
// the window) comes over the middle of `anchored` (on a page laid out from its top left corner).
bool bringOver(ServedWindow &w, QWidget *centred, QWidget *anchored)
{
    const auto middle = [&w](QWidget *widget) { return widget->mapTo(&w.window, widget->rect().center()); };
    const QPoint gap = middle(anchored) - middle(centred);
    w.window.resize(w.window.size() + QSize(2 * gap.x(), 2 * gap.y()));
    return QTest::qWaitFor([&] { return (middle(anchored) - middle(centred)).manhattanLength() <= 2; });
}

BillsProfile *openProfile(ServedWindow &w)
{
    auto *profile = w.push(new BillsProfile(&w.client));
    auto *area = findWidget<FetchArea>(profile, "billersArea");
    if (!QTest::qWaitFor([area] { return area->showing() == FetchArea::Showing::Content; }))
        return nullptr;
    return profile;
}

QWidget *firstBin(BillsProfile *profile)
{
    auto *list = findWidget<LazyList>(profile, "billersList");
    return list && list->row(0) ? findWidget<QToolButton>(list->row(0), "deleteButton") : nullptr;
}

// A control that sends a request which changes something, and what its one request leads to.
struct Action {
    const char *name;
    QString path; // the request the control sends
    int sent;     // the requests one press sends (the bin only asks)
    // Opens the control's screen, ready for the press, and gives the control.
    std::function<QWidget *(ServedWindow &)> open;
    // What the first press has led to, its answer shown.
    std::function<bool(ServedWindow &)> done;
    // Where a second press goes while the answer is outstanding, if not where the first went.
    std::function<QWidget *(ServedWindow &)> pressAgain = {};
};

const QList<Action> &actions()
{
    static const QList<Action> all{
        {"bin", "/orvo-api/delete-biller/", 0,
         [](ServedWindow &w) {
             BillsProfile *profile = openProfile(w);
             return profile ? firstBin(profile) : nullptr;
         },
         [](ServedWindow &w) { return w.dialogs().size() == 1 && w.dialogButton("Remove"); }},
        {"Remove", "/orvo-api/delete-biller/", 1,
         [](ServedWindow &w) -> QWidget * {
             BillsProfile *profile = openProfile(w);
             if (!profile)
                 return nullptr;
             QTest::mouseClick(firstBin(profile), Qt::LeftButton);
             if (!QTest::qWaitFor([&w] { return w.dialogButton("Remove"); }))
                 return nullptr;
             // Once the first biller is gone the rows move up: a bin comes under "Remove".
             auto *bin = findWidget<QToolButton>(findWidget<LazyList>(profile, "billersList")->row(1), "deleteButton");
             return bringOver(w, w.dialogButton("Remove"), bin) ? w.dialogButton("Remove") : nullptr;
         },
         [](ServedWindow &w) {
             auto *profile = qobject_cast<BillsProfile *>(w.navigator()->top());
             return profile && profile->shownList().size() == 5 && w.dialogs().isEmpty();
         },
         // The question is gone with the first press; the bin asks it again.
         [](ServedWindow &w) { return firstBin(qobject_cast<BillsProfile *>(w.navigator()->top())); }},
        {"Save biller details", "/orvo-api/post-biller-payment-details/17/", 1,
         [](ServedWindow &w) -> QWidget * {
             auto *editor = w.push(new EditBiller(17, "City Water", &w.client));
             auto *area = findWidget<FetchArea>(editor, "detailsArea");
             if (!QTest::qWaitFor([area] { return area->showing() == FetchArea::Showing::Content; }))
                 return nullptr;
             return findWidget<QPushButton>(editor, "saveButton");
         },
         [](ServedWindow &w) {
             auto *profile = qobject_cast<BillsProfile *>(w.navigator()->top());
             return profile && firstBin(profile);
         }},
        {"Pay by card", "/orvo-api/pay-via-card-desktop/", 1,
         [](ServedWindow &w) {
             auto *page = w.push(new StripeCheckout(&w.client, kBill));
             w.typeCard(page);
             return page->payButton();
         },
         [](ServedWindow &w) { return w.shows("receipt"); }},
        {"Pay from the wallet", "/orvo-api/pay-via-wallet/", 1,
         [](ServedWindow &w) -> QWidget * {
             auto *page = w.push(new PayViaOrvoWallet(&w.client, kBill));
             if (!QTest::qWaitFor([page] { return page->balance()->text() == "$ 40.00"; }))
                 return nullptr;
             return page->payButton();
         },
         [](ServedWindow &w) { return w.shows("receipt"); }},
        {"Top up", "/orvo-api/top-up-wallet-via-card-desktop/", 1,
         [](ServedWindow &w) {
             auto *page = w.push(new WalletStripeCheckout(&w.client, "25.00"));
             w.typeCard(page);
             return page->payButton();
         },
         [](ServedWindow &w) { return w.shows("receipt"); }},
        {"Add a bank account", "/orvo-api/get-link-token/", 1,
         [](ServedWindow &w) { return w.push(new ProceedToPlaid(&w.client))->proceedButton(); },
         [](ServedWindow &w) {
             auto *page = qobject_cast<ProceedToPlaid *>(w.navigator()->top());
             return w.link.opened == 1 && page && page->proceedButton()->isEnabled();
         }},
        {"Save profile", "/orvo-api/edit-profile-details/", 1,
         [](ServedWindow &w) -> QWidget * {
             auto *page = w.push(new ManageProfile(&w.client));
             if (!QTest::qWaitFor([page] { return page->formArea()->showing() == FetchArea::Showing::Content; }))
                 return nullptr;
             return page->saveButton();
         },
         [](ServedWindow &w) {
             return w.dialogs().size() == 1 && showsText(w.dialogs().first(), "Profile Updated Successfully!");
         }},
    };
    return all;
}

void addActionRows(bool onlyThoseThatSend)
{
    QTest::addColumn<int>("action");
    for (int i = 0; i < actions().size(); ++i)
        if (!onlyThoseThatSend || actions().at(i).sent > 0)
            QTest::newRow(actions().at(i).name) << i;
}

} // namespace

class tst_one_press : public QObject {
    Q_OBJECT
private slots:
    // Enter held on a button that opens a page presses that button once and nothing on the page
    // it opened, whose own button has the focus by then.
    void aHeldEnterPressesOneButton()
    {
        ScratchStore store;
        MainWindow window(AppSettings::current());
        window.present();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *open = new QPushButton("Open");
        auto *next = new QPushButton("Next");
        int opened = 0;
        int nextPressed = 0;
        connect(next, &QPushButton::clicked, [&nextPressed] { ++nextPressed; });
        connect(open, &QPushButton::clicked, [&] {
            ++opened;
            window.navigator()->push(next);
            next->setFocus();
        });
        window.navigator()->push(open);
        open->setFocus();
        QTRY_VERIFY(open->hasFocus());
        holdKey(&window, Qt::Key_Return);
        QTRY_VERIFY(next->hasFocus());
        QCOMPARE(opened, 1);
        QCOMPARE(nextPressed, 0);
        // A new press of Enter is a new action.
        holdKey(&window, Qt::Key_Return);
        QCOMPARE(nextPressed, 1);
    }

    // Escape held over two dialogs closes the top one only.
    void aHeldEscapeClosesOneDialog()
    {
        ScratchStore store;
        MainWindow window(AppSettings::current());
        window.present();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.navigator()->push(new QPushButton("Page"));
        Dialogs::showChoice(window.navigator()->top(), "First?", {"No", "Yes"}, [](int) {});
        Dialogs::showChoice(window.navigator()->top(), "Second?", {"No", "Yes"}, [](int) {});
        QTRY_COMPARE(topDialogs(window.navigator()), 2);
        holdKey(&window, Qt::Key_Escape);
        QTRY_COMPARE(topDialogs(window.navigator()), 1);
    }

    // A double-click is one press: the first click's request is answered before the second click
    // lands, and whatever is under the pointer by then (the same control enabled again, a dialog's
    // button, the next row, the screen the answer led to) does not take that second click.
    void aDoubleClickActsOnce_data() { addActionRows(false); }
    void aDoubleClickActsOnce()
    {
        QFETCH(int, action);
        const Action &a = actions().at(action);
        ServedWindow w;
        QWidget *control = a.open(w);
        QVERIFY(control);
        QWidget *topOnceAnswered = nullptr;
        QList<ModalLayer *> dialogsOnceAnswered;
        bool answered = false;
        doubleClickAnsweredBetween(control, [&] {
            answered = QTest::qWaitFor([&] { return w.service.requestsTo(a.path).size() >= a.sent && a.done(w); });
            topOnceAnswered = w.navigator()->top();
            dialogsOnceAnswered = w.dialogs();
        });
        QVERIFY(answered);
        QCOMPARE(w.service.requestsTo(a.path).size(), a.sent);
        QCOMPARE(w.gateway.arrived(a.path), a.sent);
        // The second click changed nothing: it neither opened nor closed anything.
        QVERIFY(a.done(w));
        QCOMPARE(w.navigator()->top(), topOnceAnswered);
        QCOMPARE(w.dialogs(), dialogsOnceAnswered);
        saveShot(&w.window, QString("double_click_%1").arg(QTest::currentDataTag()).replace(' ', '_'));
    }

    // While its answer is outstanding a control takes no press: a second click of its own at the
    // same place sends nothing more.
    void aPressWhileTheAnswerIsOutstandingSendsNothing_data() { addActionRows(true); }
    void aPressWhileTheAnswerIsOutstandingSendsNothing()
    {
        QFETCH(int, action);
        const Action &a = actions().at(action);
        ServedWindow w;
        QWidget *control = a.open(w);
        QVERIFY(control);
        const WindowPoint at = centreOf(control);
        w.service.hold();
        clickAt(at);
        QVERIFY(QTest::qWaitFor([&] { return w.service.requestsTo(a.path).size() == 1; }));
        clickAt(a.pressAgain ? centreOf(a.pressAgain(w)) : at);
        w.service.release();
        QTRY_VERIFY(a.done(w));
        QCOMPARE(w.service.requestsTo(a.path).size(), 1);
        QCOMPARE(w.gateway.arrived(a.path), 1);
    }

private:
    static int topDialogs(Navigator *navigator)
    {
        int shown = 0;
        for (QWidget *overlay : navigator->overlays())
            shown += qobject_cast<ModalLayer *>(overlay) && overlay->isVisible() ? 1 : 0;
        return shown;
    }
};

QTEST_MAIN(tst_one_press)
#include "tst_one_press.moc"

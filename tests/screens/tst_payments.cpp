/*
 * Drives the payments screen inside a shown main window, with a fake service in place of the
 * network. Each test builds its own Screen, which shows the window first and then pushes the page,
 * so visibility checks and mouse clicks meet widgets that are on screen. From there the tests
 * switch tabs, look widgets up by object name or text, and compare what the page, its bottom bar
 * and the navigator report. The display language is shared by the whole process, so it is put back
 * to English after each test.
 */
#include "core/app_settings.h"
#include "core/display_language.h"
#include "core/service_client.h"
#include "fake_service.h"
#include "history/payment_overview.h"
#include "payments/payments.h"
#include "payments/proceed_to_plaid.h"
#include "platform/main_window.h"
#include "shell/bottom_bar.h"
#include "shell/coming_soon.h"
#include "shell/main_screen_frame.h"
#include "test_support.h"
#include "toolkit/navigator.h"
#include "toolkit/secondary_page.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

namespace {

// Members are built from top to bottom and destroyed in reverse, so their order matters: the
// client needs the address of a service that already exists, and the window goes before the client
// that the page was given.
struct Screen {
    ScratchStore store;
    FakeService service;
    ServiceClient client{service.baseUrl()};
    MainWindow window{AppSettings::current()};
    Payments *payments = new Payments(&client);

    Screen()
    {
        // isVisible() is true only when every ancestor is shown too, so the window has to be on
        // screen before the tests ask about the page's parts.
        window.present();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.navigator()->push(payments);
    }
    Navigator *navigator() const { return window.navigator(); }
    QToolButton *addAction(const QString &text) const
    {
        // The add buttons share one object name and are told apart by their text. That text is in
        // the language in use, so an English text finds nothing while Spanish is set, and the
        // result is then null.
        for (auto *button : payments->methods()->findChildren<QToolButton *>("addAction"))
            if (button->text() == text)
                return button;
        return nullptr;
    }
    // Index 1 is the methods tab, as the first test checks; a new screen opens on index 0.
    void showMethods() const { payments->tabs()->setCurrentIndex(1); }
};

QStringList labelTexts(QWidget *root)
{
    QStringList texts;
    for (QLabel *label : root->findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

} // namespace

class tst_payments : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function and data row, failed ones included, so the
    // Spanish test cannot change the texts that later tests expect.
    void cleanup() { useLanguage(Language::English); }

    void opensOnTheOverviewWithThePaymentsChrome()
    {
        Screen s;
        QTabBar *tabs = s.payments->tabs();
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(0), QString("Payment Overview"));
        QCOMPARE(tabs->tabText(1), QString("Payment Methods"));
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(s.payments->overview()->isVisible());
        QCOMPARE(s.payments->scaffold()->current(), QString("pay"));
        QVERIFY(s.payments->scaffold()->bottomBar()->button("pay")->property("current").toBool());

        s.showMethods();
        QVERIFY(s.payments->methods()->isVisible());
        QVERIFY(!s.payments->overview()->isVisible());
        saveShot(&s.window, "payments_methods");
    }

    // The counts are fixed texts, whatever the user has linked.
    void threeCardsWithFixedCounts()
    {
        Screen s;
        s.showMethods();
        // The first text of each pair is both the card's title and its object name, which is how
        // findChild reaches the card below.
        const QList<QPair<QString, QString>> cards{
            {"Bank Accounts", "0 accounts"}, {"Credit Cards", "0 Cards"}, {"Debit Cards", "0 Cards"}};
        for (const auto &[title, count] : cards) {
            auto *card = s.payments->methods()->findChild<QWidget *>(title);
            QVERIFY2(card, qPrintable(title));
            QCOMPARE(card->height(), 120);
            QCOMPARE(card->findChild<QLabel *>("methodCount")->text(), count);
        }
        QVERIFY(s.service.requests().isEmpty()); // nothing is asked for them (no token: no counts either)
        const auto labels = s.payments->methods()->findChildren<QLabel *>();
        QVERIFY(std::any_of(labels.begin(), labels.end(),
                            [](QLabel *l) { return l->text() == "Set Up Your Payment Method"; }));
    }

    // The cards' texts come from a table; each is shown in the language in use, and each card keeps
    // its English name.
    void theCardsSpeakTheLanguageInUse()
    {
        useLanguage(Language::Spanish);
        Screen s;
        s.showMethods();
        QCOMPARE(s.payments->tabs()->tabText(1), QString("Métodos de pago"));
        // Each row holds the object name, then the Spanish title, count and button text. The
        // lookup stays in English because the object name is not translated.
        const QList<QStringList> cards{
            {"Bank Accounts", "Cuentas bancarias", "0 cuentas", "Agregar cuenta bancaria"},
            {"Credit Cards", "Tarjetas de crédito", "0 tarjetas", "Agregar tarjeta de crédito"},
            {"Debit Cards", "Tarjetas de débito", "0 tarjetas", "Agregar tarjeta de débito"}};
        for (const QStringList &card : cards) {
            auto *shown = s.payments->methods()->findChild<QWidget *>(card[0]);
            QVERIFY2(shown, qPrintable(card[0]));
            // The title is searched for among all the card's labels, whereas the count and the
            // button have object names of their own.
            QVERIFY(labelTexts(shown).contains(card[1]));
            QCOMPARE(shown->findChild<QLabel *>("methodCount")->text(), card[2]);
            QCOMPARE(shown->findChild<QToolButton *>("addAction")->text(), card[3]);
        }
    }

    void addActionsOpenTheirPagesAndBackReturnsToTheMethods_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("screen");
        QTest::newRow("bank") << "Add Bank Account"
                              << "ProceedToPlaid";
        QTest::newRow("credit") << "Add Credit Card"
                                << "ComingSoon";
        QTest::newRow("debit") << "Add Debit Card"
                               << "ComingSoon";
    }
    void addActionsOpenTheirPagesAndBackReturnsToTheMethods()
    {
        QFETCH(QString, action);
        QFETCH(QString, screen);
        Screen s;
        s.showMethods();
        QToolButton *button = s.addAction(action);
        QVERIFY(button);
        QCOMPARE(button->accessibleName(), action);
        QTest::mouseClick(button, Qt::LeftButton);
        // The class is compared by name so that a data row can state it as text. The name comes
        // from the meta-object, so a page class without Q_OBJECT would report its base class
        // instead.
        QCOMPARE(QString(s.navigator()->top()->metaObject()->className()), screen);
        // Two pages deep: the payments screen and the page just opened over it.
        QCOMPARE(s.navigator()->depth(), 2);
        // The way back is taken through backButton(), which needs the page as a SecondaryPage. The
        // return must uncover the same payments object with its second tab still chosen.
        if (auto *page = qobject_cast<SecondaryPage *>(s.navigator()->top())) {
            QTest::mouseClick(page->backButton(), Qt::LeftButton);
            QCOMPARE(s.navigator()->top(), s.payments);
            QCOMPARE(s.payments->tabs()->currentIndex(), 1);
            QVERIFY(s.payments->methods()->isVisible());
        }
    }

    // The rule follows the window as it is resized; 745 is the first height with the wider gaps.
    void spacingFollowsTheWindowHeight()
    {
        // The rule is a static function of the height, so both sides of the limit can be checked
        // before a window exists.
        QCOMPARE(Payments::spacingFor(744), 15);
        QCOMPARE(Payments::spacingFor(745), 20);
        Screen s;
        s.showMethods();
        s.window.resize(s.window.width(), 800);
        // A resize may reach the window and its layouts only after some events, hence the retrying
        // compares.
        QTRY_COMPARE(s.window.height(), 800);
        QTRY_COMPARE(s.payments->methodsSpacing(), 20);
        QCOMPARE(s.payments->overview()->windowHeight(), 800);
        auto *bank = s.payments->methods()->findChild<QWidget *>("Bank Accounts");
        auto *credit = s.payments->methods()->findChild<QWidget *>("Credit Cards");
        // QRect::bottom() is y + height - 1, so one more has to be taken off. A card at y 100 and
        // 120 high has its bottom at 219; with the next card at y 240 the gap is 240 - 219 - 1 =
        // 20.
        QTRY_COMPARE(credit->y() - bank->geometry().bottom() - 1, 20);
        s.window.resize(s.window.width(), 700);
        QTRY_COMPARE(s.payments->methodsSpacing(), 15);
        QTRY_COMPARE(credit->y() - bank->geometry().bottom() - 1, 15);
    }

    // A new screen starts afresh on the overview; the tab chosen on the old one is not kept.
    void theBottomBarOpensAFreshScreen()
    {
        Screen s;
        s.showMethods();
        QTest::mouseClick(s.payments->scaffold()->bottomBar()->button("pay"), Qt::LeftButton);
        auto *fresh = qobject_cast<Payments *>(s.navigator()->top());
        // The old screen must still exist beside the new one, since its tab is read again below.
        QVERIFY(fresh && fresh != s.payments);
        QCOMPARE(fresh->tabs()->currentIndex(), 0);
        QCOMPARE(s.payments->tabs()->currentIndex(), 1);
    }
};

// The test class with Q_OBJECT stands in a .cpp file, so the code moc generates for it is included
// at the end, after the class is defined.
QTEST_MAIN(tst_payments)
#include "tst_payments.moc"

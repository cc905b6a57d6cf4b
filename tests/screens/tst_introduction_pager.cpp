#include "accounts/login_page.h"
#include "accounts/register_page.h"
#include "screen_harness.h"
#include "shell/dot_indicator.h"
#include "shell/introduction_pager.h"
#include "shell/log_out_splash.h"
#include "shell/pager.h"

#include <QPushButton>

namespace {

struct Intro : ScreenHarness {
    IntroductionPager *page = push(new IntroductionPager(client));

    QStringList controls() const { return {page->leftControl()->text(), page->rightControl()->text()}; }
    void tap(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    bool settledOn(int index)
    {
        return QTest::qWaitFor([&] { return !page->pager()->isMoving() && page->pager()->position() == index; }, 2000);
    }
};

// A stand-in for a signed-in screen beneath the logout animation.
QWidget *signedInScreen(const QString &name)
{
    auto *screen = new QWidget;
    screen->setObjectName(name);
    return screen;
}

} // namespace

class tst_introduction_pager : public QObject {
    Q_OBJECT
private slots:
    void controlsFollowThePage()
    {
        Intro i;
        saveShot(&i.root, "intro-1");
        QCOMPARE(i.controls(), QStringList({"skip", "next"}));
        QVERIFY(i.page->onFirstPage());
        QVERIFY(!i.page->onLastPage());

        i.tap(i.page->rightControl()); // "next" moves over half a second
        QTest::qWait(250);
        QVERIFY(i.page->pager()->isMoving());
        QVERIFY(i.page->pager()->position() > 0 && i.page->pager()->position() < 1);
        QVERIFY(i.settledOn(1));
        saveShot(&i.root, "intro-2");
        QCOMPARE(i.controls(), QStringList({"back", "next"}));

        i.tap(i.page->leftControl()); // "back" on page 1 jumps to 0 at once
        QCOMPARE(i.page->pager()->position(), 0.0);
        QCOMPARE(i.controls(), QStringList({"skip", "next"}));

        i.tap(i.page->leftControl()); // "skip" jumps to the last page at once
        QCOMPARE(i.page->pager()->position(), 2.0);
        QCOMPARE(i.controls(), QStringList({"back", "start"}));
        QVERIFY(i.page->onLastPage());
        saveShot(&i.root, "intro-3");

        i.tap(i.page->leftControl()); // "back" on the last page jumps to 1
        QCOMPARE(i.page->pager()->position(), 1.0);
        QCOMPARE(i.controls(), QStringList({"back", "next"}));
        QVERIFY(!i.page->onFirstPage());
        QVERIFY(!i.page->onLastPage());
    }

    void pagesShowTheirTexts()
    {
        Intro i;
        QWidget *one = i.page->pager()->page(0);
        QVERIFY(showsText(one, "Access, Pay & Store"));
        QVERIFY(showsText(one, "Your Bills Online"));
        QVERIFY(showsText(i.page->pager()->page(1), "View All Your Bills on Your Desktop"));
        QVERIFY(showsText(i.page->pager()->page(1), "And Make Payments on Time. Pay from Your Bank, Card \n and "
                                                    "E-wallets. You Can Also Pay from Orvo Wallet."));
        QVERIFY(showsText(i.page->pager()->page(2), "No missed or Late Payments"));
        QVERIFY(showsText(i.page->pager()->page(2),
                          "Get Timely Reminders on When a \n Bill is Due for a Spotless Credit \n Score"));
    }

    void dragAndArrowKeysTurnThePages()
    {
        Intro i;
        Pager *pager = i.page->pager();
        QWidget *picture = pager->page(0)->findChildren<QWidget *>().last(); // the drag starts on a picture
        const QPoint start = picture->mapTo(pager, picture->rect().center());
        QTest::mousePress(picture, Qt::LeftButton, {}, picture->rect().center());
        // Moves go to the widget under the press and travel up to the pager, as a real drag's do.
        for (int dx = 40; dx <= 520; dx += 40) {
            const QPoint at = start - QPoint(dx, 0);
            QMouseEvent move(QEvent::MouseMove, picture->mapFrom(pager, at), pager->mapToGlobal(at), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(picture, &move);
            QTest::qWait(30);
        }
        // The indicator follows the finger: mid-drag it is between the first and second dot.
        QVERIFY(i.page->indicator()->position() > 0.5 && i.page->indicator()->position() < 1);
        QTest::mouseRelease(pager, Qt::LeftButton, {}, start - QPoint(520, 0));
        QVERIFY(i.settledOn(1));
        QCOMPARE(i.controls(), QStringList({"back", "next"}));

        QTest::keyClick(i.page->rightControl(), Qt::Key_Right); // from any control on the screen
        QVERIFY(i.settledOn(2));
        QCOMPARE(i.controls(), QStringList({"back", "start"}));
        QTest::keyClick(pager, Qt::Key_Left);
        QVERIFY(i.settledOn(1));
    }

    void startOpensRegistrationAndBackReturnsToTheLastPage()
    {
        Intro i;
        i.tap(i.page->leftControl());  // skip
        i.tap(i.page->rightControl()); // start
        QVERIFY(i.top<RegisterPage>());
        QVERIFY(i.navigator->pop());
        QCOMPARE(i.navigator->top(), i.page);
        QCOMPARE(i.page->pager()->position(), 2.0);
        QCOMPARE(i.controls(), QStringList({"back", "start"}));
    }

    void logoutForgetsTheTokenAndLeavesOnlySignIn()
    {
        ScreenHarness h;
        SessionStore::setUserEmail("ada@orvo.test");
        SessionStore::setUserRegistered();
        SessionStore::setUserEmailVerified();
        SessionStore::setUserPk("7");
        QVERIFY(waitFor(SessionStore::setUserToken("tok-1")));
        QPointer<QWidget> payments = h.push(signedInScreen("Payments"));
        QPointer<QWidget> wallet = h.push(signedInScreen("OrvoWallet"));
        auto *logout = h.push(new LogOutSplash(h.client));

        // At once: no token, and nothing beneath to go back to.
        QVERIFY(!SessionStore::getUserToken());
        QCOMPARE(h.navigator->depth(), 1);
        QVERIFY(!h.navigator->back());
        QTRY_VERIFY(payments.isNull() && wallet.isNull());
        QVERIFY(showsText(logout, "Logging you out..."));

        // The text slides in from the right edge.
        QWidget *content = logout->content();
        QTest::qWait(300);
        QVERIFY(content->x() > (logout->width() - content->width()) / 2 + 10);
        saveShot(&h.root, "logout-sliding");
        QTRY_VERIFY_WITH_TIMEOUT(logout->progress() == 1.0, 2500);
        QCOMPARE(content->x(), (logout->width() - content->width()) / 2);
        saveShot(&h.root, "logout");

        // About four seconds after logging out, sign-in replaces it as the only route.
        QTRY_VERIFY_WITH_TIMEOUT(h.top<LoginPage>(), 3500);
        QCOMPARE(h.navigator->depth(), 1);
        QVERIFY(h.service.requests().isEmpty());

        // Everything but the token is kept, on disk as well.
        h.store.reopen();
        QVERIFY(!SessionStore::getUserToken());
        QCOMPARE(SessionStore::getUserEmail(), std::optional<QString>("ada@orvo.test"));
        QCOMPARE(SessionStore::getUserRegistered(), std::optional<bool>(true));
        QCOMPARE(SessionStore::getUserEmailVerified(), std::optional<bool>(true));
    }
};

QTEST_MAIN(tst_introduction_pager)
#include "tst_introduction_pager.moc"

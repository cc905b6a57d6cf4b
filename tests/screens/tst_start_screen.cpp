#include "accounts/login_page.h"
#include "accounts/registration_successful.h"
#include "core/app_settings.h"
#include "platform/main_window.h"
#include "shell/my_animated_screen.h"
#include "shell/splash_page.h"
#include "test_support.h"
#include "toolkit/navigator.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// A window with the start screen on it, as start-up leaves it.
struct StartedWindow {
    MainWindow window;
    QPointer<MyAnimatedScreen> start;

    explicit StartedWindow(bool preventClose = false) : window(settings(preventClose))
    {
        window.present();
        start = new MyAnimatedScreen(&window);
        window.navigator()->push(start);
    }

    static AppSettings settings(bool preventClose)
    {
        AppSettings s = AppSettings::buildDefaults();
        s.preventClose = preventClose;
        return s;
    }

    // Welcome (1.5 s), rest (3 s), then the replacement.
    bool waitForNextScreen()
    {
        return QTest::qWaitFor([&] { return start.isNull() && window.navigator()->depth() == 1; }, 8000);
    }

    QPushButton *dialogButton(const QString &text)
    {
        for (QPushButton *button : window.findChildren<QPushButton *>()) {
            if (button->text() == text && button->isVisible())
                return button;
        }
        return nullptr;
    }
};

} // namespace

class tst_start_screen : public QObject {
    Q_OBJECT
private slots:
    void nextScreenTable()
    {
        using Next = MyAnimatedScreen::Next;
        QCOMPARE(MyAnimatedScreen::chooseNext(true, true), Next::LoginPage);
        QCOMPARE(MyAnimatedScreen::chooseNext(false, false), Next::SplashPage);
        QCOMPARE(MyAnimatedScreen::chooseNext(false, true), Next::SplashPage);
        QCOMPARE(MyAnimatedScreen::chooseNext(true, false), Next::RegistrationSuccessful);
    }

    void firstStartWelcomesThenIntroduces()
    {
        ScratchStore store;
        StartedWindow started;
        QCOMPARE(started.window.windowTitle(), QString("Orvotally"));
        QCOMPARE(started.window.size(), QSize(855, 645));
        QCOMPARE(started.window.minimumSize(), QSize(855, 645));
        started.window.resize(500, 400);
        QCOMPARE(started.window.size(), QSize(855, 645));

        const auto labels = started.start->findChildren<QLabel *>();
        QVERIFY(
            std::any_of(labels.begin(), labels.end(), [](QLabel *l) { return l->text() == "Welcome to Orvotally"; }));
        QTest::qWait(1000);
        QVERIFY(started.start); // still welcoming
        QVERIFY(started.waitForNextScreen());
        QVERIFY(qobject_cast<SplashPage *>(started.window.navigator()->top()));
    }

    void registeredButUnverifiedWaitsForVerificationWithoutEmail()
    {
        ScratchStore store;
        UserSimplePreferences::setUserRegistered();
        StartedWindow started;
        QVERIFY(started.waitForNextScreen());
        auto *wait = qobject_cast<RegistrationSuccessful *>(started.window.navigator()->top());
        QVERIFY(wait);
        QCOMPARE(wait->email(), QString(""));
    }

    void verifiedUserSignsInEvenWithAToken()
    {
        ScratchStore store;
        UserSimplePreferences::setUserRegistered();
        UserSimplePreferences::setUserEmailVerified();
        UserSimplePreferences::setUserToken("still-signs-in");
        StartedWindow started;
        // Later changes to the store do not change the choice made at creation.
        UserSimplePreferences::setUserRegistered();
        QVERIFY(started.waitForNextScreen());
        QVERIFY(qobject_cast<LoginPage *>(started.window.navigator()->top()));
    }

    void closeAsksWhilePreventCloseIsOn()
    {
        ScratchStore store;
        StartedWindow started(true);
        started.window.close();
        QVERIFY(started.window.isVisible());
        QPushButton *no = started.dialogButton("No");
        QVERIFY(no);
        saveShot(&started.window, "exit-confirmation");
        QVERIFY(started.dialogButton("Yes"));
        QTest::mouseClick(no, Qt::LeftButton);
        QTRY_VERIFY(!started.dialogButton("No"));
        QVERIFY(started.window.isVisible());

        started.window.close();
        QPushButton *yes = started.dialogButton("Yes");
        QVERIFY(yes);
        QTest::mouseClick(yes, Qt::LeftButton);
        QTRY_VERIFY(!started.window.isVisible());
    }

    void closeWithoutPreventCloseJustCloses()
    {
        ScratchStore store;
        StartedWindow started(false);
        started.window.close();
        QVERIFY(!started.window.isVisible());
        QVERIFY(!started.dialogButton("Yes"));
    }
};

QTEST_MAIN(tst_start_screen)
#include "tst_start_screen.moc"

#include "accounts/login_page.h"
#include "accounts/registration_successful.h"
#include "client_start.h"
#include "core/app_settings.h"
#include "core/display_language.h"
#include "destinations.h"
#include "fake_service.h"
#include "platform/main_window.h"
#include "shell/introduction_pager.h"
#include "shell/welcome_screen.h"
#include "test_support.h"
#include "toolkit/navigator.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <sys/stat.h>

namespace {

// A window with the start screen on it, as start-up leaves it.
struct StartedWindow {
    MainWindow window;
    QPointer<WelcomeScreen> start;

    explicit StartedWindow(bool preventClose = false) : window(settings(preventClose))
    {
        window.present();
        start = new WelcomeScreen(&window);
        window.navigator()->push(start);
    }

    // Static because it is called to initialise the window, before the rest of the object exists.
    static AppSettings settings(bool preventClose)
    {
        AppSettings s = AppSettings::buildDefaults();
        s.preventClose = preventClose;
        return s;
    }

    // Welcome (1.5 s), rest (3 s), then the replacement.
    bool waitForNextScreen()
    {
        // The depth alone would not do: it is already 1 while the start screen is the only route.
        // Welcome and rest take 4.5 s, which leaves 3.5 s of the limit for the transition and a
        // slow machine.
        return QTest::qWaitFor([&] { return start.isNull() && window.navigator()->depth() == 1; }, 8000);
    }

    // Gives the first visible button with this text, or null. Visibility matters because a dialog
    // that has been answered may keep its hidden buttons until it is deleted.
    QPushButton *dialogButton(const QString &text)
    {
        for (QPushButton *button : window.findChildren<QPushButton *>()) {
            if (button->text() == text && button->isVisible())
                return button;
        }
        return nullptr;
    }
};

// The label on show beneath `root` whose text holds `part`.
QLabel *shownLabelWith(QWidget *root, const QString &part)
{
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (label->isVisible() && label->text().contains(part))
            return label;
    }
    return nullptr;
}

} // namespace

class tst_start_screen : public QObject {
    Q_OBJECT
private slots:
    void nextScreenTable()
    {
        using Next = WelcomeScreen::Next;
        QCOMPARE(WelcomeScreen::chooseNext(true, true), Next::LoginPage);
        QCOMPARE(WelcomeScreen::chooseNext(false, false), Next::Introduction);
        QCOMPARE(WelcomeScreen::chooseNext(false, true), Next::Introduction);
        QCOMPARE(WelcomeScreen::chooseNext(true, false), Next::RegistrationSuccessful);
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
        QVERIFY(qobject_cast<IntroductionPager *>(started.window.navigator()->top()));
    }

    // The welcome's box is sized without laying out its text; a longer greeting still shows whole.
    void theGreetingShowsWhole_data()
    {
        QTest::addColumn<Language>("language");
        QTest::newRow("English") << Language::English;
        QTest::newRow("Spanish") << Language::Spanish;
    }
    void theGreetingShowsWhole()
    {
        QFETCH(Language, language);
        useLanguage(language);
        const auto backToEnglish = qScopeGuard([] { useLanguage(Language::English); });
        ScratchStore store;
        StartedWindow started;
        QLabel *greeting = nullptr;
        QTRY_VERIFY((greeting = shownLabelWith(started.start, QStringLiteral("Orvotally"))));
        const bool whole = greeting->wordWrap() ? greeting->height() >= greeting->heightForWidth(greeting->width())
                                                : greeting->width() >= greeting->sizeHint().width();
        QVERIFY2(whole, qPrintable(greeting->text()));
        QVERIFY(started.start->content()->rect().contains(greeting->geometry()));
    }

    // Nobody has to sit through the welcome: a key (the window's Escape and Tab included) or a
    // click goes on at once, to the screen the stored flags choose; a modifier alone does not.
    void aKeyOrAClickSkipsTheWelcome_data()
    {
        QTest::addColumn<QString>("press"); // a key's name, or "click"
        QTest::addColumn<bool>("verified");
        QTest::addColumn<QString>("next");
        QTest::newRow("Escape, first start") << "Escape" << false << "IntroductionPager";
        QTest::newRow("letter, verified") << "A" << true << "LoginPage";
        QTest::newRow("Tab, verified") << "Tab" << true << "LoginPage";
        QTest::newRow("click, first start") << "click" << false << "IntroductionPager";
        QTest::newRow("click, verified") << "click" << true << "LoginPage";
    }
    void aKeyOrAClickSkipsTheWelcome()
    {
        QFETCH(QString, press);
        QFETCH(bool, verified);
        QFETCH(QString, next);
        ScratchStore store;
        if (verified) {
            SessionStore::setUserRegistered();
            QVERIFY(waitFor(SessionStore::setUserEmailVerified()));
        }
        AppSettings settings = AppSettings::buildDefaults();
        settings.serviceBaseUrl = refusingServiceUrl();
        settings.storeDir = store.dir.path();
        settings.useKeychain = false;
        const std::unique_ptr<MainWindow> window = startClient(settings);
        QTRY_VERIFY(qobject_cast<WelcomeScreen *>(window->navigator()->top()));
        QPointer<WelcomeScreen> welcome = qobject_cast<WelcomeScreen *>(window->navigator()->top());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTRY_COMPARE(QApplication::focusWidget(), welcome.data());

        // Keys go in as the desktop sends them, through the window, where its shortcuts see them first.
        QTest::keyClick(window->windowHandle(), Qt::Key_Shift);
        QCOMPARE(window->navigator()->top(), welcome.data());
        if (press == "click")
            QTest::mouseClick(welcome->content(), Qt::LeftButton);
        else
            QTest::keyClick(window->windowHandle(), QKeySequence::fromString(press)[0].key());
        // At once, within the press: the next screen has taken the welcome's place.
        QCOMPARE(QString(window->navigator()->top()->metaObject()->className()), next);
        QTRY_VERIFY(welcome.isNull());
        QCOMPARE(window->navigator()->depth(), 1);
        QCOMPARE(QString(window->navigator()->top()->metaObject()->className()), next);
        // The key that skipped was the welcome's: nothing of it was typed on the next screen.
        for (QLineEdit *field : window->navigator()->top()->findChildren<QLineEdit *>())
            QVERIFY2(field->text().isEmpty(), qPrintable(field->text()));
    }

    void registeredButUnverifiedWaitsForVerificationWithoutEmail()
    {
        ScratchStore store;
        SessionStore::setUserRegistered();
        StartedWindow started;
        QVERIFY(started.waitForNextScreen());
        auto *wait = qobject_cast<RegistrationSuccessful *>(started.window.navigator()->top());
        QVERIFY(wait);
        QCOMPARE(wait->email(), QString(""));
    }

    void verifiedUserSignsInEvenWithAToken()
    {
        ScratchStore store;
        SessionStore::setUserRegistered();
        SessionStore::setUserEmailVerified();
        SessionStore::setUserToken("still-signs-in");
        StartedWindow started;
        // Later changes to the store do not change the choice made at creation.
        SessionStore::setUserRegistered();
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
        // The dialog may take a few turns of the event loop to go, hence the repeated try.
        QTRY_VERIFY(!started.dialogButton("No"));
        QVERIFY(started.window.isVisible());

        // Answering "No" settles only that one request: closing again brings up a fresh dialog,
        // whose buttons must be looked up anew.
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

    // A signed-in start reads the bill profile at once for its reminders. An answer nested 100,000
    // levels deep is unreadable there, like any other bad answer, and the client keeps running.
    void aDeeplyNestedAnswerAtStartIsUnreadable()
    {
        FakeService service;
        const QByteArray deep = QByteArray(100000, '[') + QByteArray(100000, ']');
        service.on("GET", "/orvo-api/bill-profile/", 200, R"([{"biller_id": 1, "unknown": )" + deep + "}]");
        ScratchStore store;
        QVERIFY(waitFor(SessionStore::setUserToken("tok-deep")));

        // The reminders say so in their debug log, whatever rules the environment sets.
        static QStringList heard;
        heard.clear();
        static QLoggingCategory::CategoryFilter rules = nullptr;
        rules = QLoggingCategory::installFilter(nullptr); // the filter in force, known before ours runs
        QLoggingCategory::installFilter([](QLoggingCategory *category) {
            rules(category);
            if (qstrcmp(category->categoryName(), "orvotally.reminders") == 0)
                category->setEnabled(QtDebugMsg, true);
        });
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &message) { heard << message; });
        AppSettings settings = AppSettings::buildDefaults();
        settings.serviceBaseUrl = service.baseUrl();
        settings.storeDir = store.dir.path();
        settings.useKeychain = false;
        const std::unique_ptr<MainWindow> window = startClient(settings);
        QTRY_VERIFY(!heard.filter(QStringLiteral("bill profile not read")).isEmpty());
        QVERIFY2(!heard.filter(QStringLiteral("nested more than 64 levels")).isEmpty(), qPrintable(heard.join('\n')));
        qInstallMessageHandler(previous);
        QLoggingCategory::installFilter(rules);
        QVERIFY(window->isVisible());
        QCOMPARE(service.requestsTo(QStringLiteral("/orvo-api/bill-profile/")).size(), 1);
    }

    // In a store folder that other users may read or write the sign-in token is not saved, and
    // with no keychain to hold it the user signs in at every start: the sign-in page and Settings
    // say where and why, with the command that makes the folder owner-only, to select and copy.
    // An owner-only folder keeps the token, and nothing is said.
    void aTokenThatCannotBeKeptIsSaidOnScreen_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("useKeychain");
        QTest::addColumn<QString>("why"); // empty: nothing is said
        QTest::newRow("0755, no keychain answers") << 0755 << true << "no keychain answered";
        QTest::newRow("0777, started without the keychain") << 0777 << false << "started without the keychain";
        QTest::newRow("0700") << 0700 << true << "";
    }
    void aTokenThatCannotBeKeptIsSaidOnScreen()
    {
        QFETCH(int, mode);
        QFETCH(bool, useKeychain);
        QFETCH(QString, why);
        QTemporaryDir root;
        const QString dir = root.filePath(QStringLiteral("Orvotally's store"));
        QVERIFY(QDir().mkdir(dir));
        QCOMPARE(::chmod(QFile::encodeName(dir).constData(), mode_t(mode)), 0);
        {
            PreferencesOptions options;
            options.storeDir = dir;
            options.useKeychain = false;
            QVERIFY(waitFor(SessionStore::init(options)));
            SessionStore::setUserRegistered();
            QVERIFY(waitFor(SessionStore::setUserEmailVerified()));
        }
        // The keychain's jobs fail at once without a session bus.
        const std::optional<QByteArray> busBefore = qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")
                                                        ? std::optional(qgetenv("DBUS_SESSION_BUS_ADDRESS"))
                                                        : std::nullopt;
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        AppSettings settings = AppSettings::buildDefaults();
        settings.serviceBaseUrl = refusingServiceUrl();
        settings.storeDir = dir;
        settings.useKeychain = useKeychain;
        const std::unique_ptr<MainWindow> window = startClient(settings);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LoginPage *>(window->navigator()->top()), 10000);
        if (busBefore)
            qputenv("DBUS_SESSION_BUS_ADDRESS", *busBefore);
        QWidget *login = window->navigator()->top();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));

        const QString command = QStringLiteral("chmod 700 '%1'").arg(dir).replace("'s", "'\\''s");
        const auto checkSaid = [&](QWidget *page, const QString &where) {
            QLabel *reason = shownLabelWith(page, "other users can read or write");
            if (why.isEmpty()) {
                if (reason)
                    QFAIL(qPrintable(where + ": " + reason->text()));
                QVERIFY(!shownLabelWith(page, "chmod"));
                return;
            }
            QVERIFY2(reason, qPrintable(where));
            QVERIFY2(reason->text().contains(dir) && reason->text().contains(why), qPrintable(reason->text()));
            QCOMPARE(reason->textFormat(), Qt::PlainText);
            // Whole, on as many lines as it takes, and no more.
            QCOMPARE(reason->height(), reason->heightForWidth(reason->width()));
            QCOMPARE(accessibleText(reason, QAccessible::Name), reason->text());
            QLabel *fix = shownLabelWith(page, "chmod");
            QVERIFY2(fix, qPrintable(where));
            QCOMPARE(fix->text(), command);
            QCOMPARE(accessibleText(fix, QAccessible::Name), command);
            // Reached with Tab, the command after the words, and copied with the keyboard alone.
            QVERIFY(reason->focusPolicy() & Qt::TabFocus);
            reason->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(reason->hasFocus());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_VERIFY(fix->hasFocus());
            QApplication::clipboard()->clear();
            QTest::keySequence(fix, QKeySequence::SelectAll);
            QTest::keySequence(fix, QKeySequence::Copy);
            QCOMPARE(QApplication::clipboard()->text(), command);
        };
        checkSaid(login, QStringLiteral("sign-in page"));

        window->navigator()->push(Destinations::build(Destination::Settings, nullptr));
        QWidget *settingsPage = window->navigator()->top();
        QTRY_VERIFY(settingsPage->isVisible());
        checkSaid(settingsPage, QStringLiteral("Settings"));
    }

    // A store file planted as a link, dangling or to a file, is neither written nor created: the
    // client says why it cannot start, and the link's target stays as it was.
    void aStoreFileThatIsALinkIsRefused()
    {
        QTemporaryDir dir;
        const QString existing = dir.filePath("existing.ini");
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[General]\nkept=1\n");
        file.close();
        const QFile::Permissions mode = file.permissions();
        for (const QString &target : {dir.filePath("absent.ini"), existing}) {
            QTemporaryDir storeDir;
            QVERIFY(QFile::link(target, storeDir.filePath("preferences.ini")));
            AppSettings settings = AppSettings::buildDefaults();
            settings.storeDir = storeDir.path();
            settings.useKeychain = false;
            const std::unique_ptr<MainWindow> window = startClient(settings);
            const auto saysWhy = [&window] {
                const QList<QLabel *> labels = window->findChildren<QLabel *>();
                return std::any_of(labels.cbegin(), labels.cend(), [](QLabel *label) {
                    return label->isVisible() && label->text().contains("is a symbolic link");
                });
            };
            QTRY_VERIFY(saysWhy());
            saveShot(window.get(), QStringLiteral("store_file_is_a_link"));
            QVERIFY(!window->findChild<WelcomeScreen *>());
        }
        QVERIFY(!QFileInfo::exists(dir.filePath("absent.ini")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("[General]\nkept=1\n"));
        QCOMPARE(file.permissions(), mode);
    }
};

QTEST_MAIN(tst_start_screen)
#include "tst_start_screen.moc"

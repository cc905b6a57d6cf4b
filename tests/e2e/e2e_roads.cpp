/*
 * Takes the client through whole stretches of use: signing in, moving by the bottom bar, the Back
 * button and the drawer, reading and closing dialogs. Controls are found by their English names
 * and clicked. A screen or control that is not reached comes back as null or false, not as a
 * failed check, so the caller must test the result.
 */
#include "e2e_roads.h"

#include "accounts/login_page.h"
#include "core/session_store.h"
#include "payments/payments.h"
#include "platform/main_window.h"
#include "shell/bottom_bar.h"
#include "shell/count_badge.h"
#include "test_support.h"
#include "toolkit/modal_layer.h"
#include "toolkit/navigator.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

Payments *signIn(ClientRun &run, const QString &email, const QString &password)
{
    auto *login = run.waitForTop<LoginPage>(15000);
    if (!login) {
        qWarning() << "no sign-in screen; screens:" << run.topsSeen();
        return nullptr;
    }
    typeInto(findField(login, QStringLiteral("Enter Email")), email);
    typeInto(findField(login, QStringLiteral("Enter Password")), password);
    // Looked up after the typing, since findButton passes over a disabled button.
    click(findButton(login, QStringLiteral("Login")));
    return run.waitForTop<Payments>();
}

Payments *startSignedIn(ClientRun &run, const QString &email, const QString &password)
{
    PreferencesOptions store;
    // Folder and keychain setting match what ClientRun::start() passes, so the client opens the
    // store prepared here.
    store.storeDir = run.storeDir();
    store.useKeychain = false;
    if (!waitFor(SessionStore::init(store)) || !waitFor(SessionStore::setUserEmail(email))
        || !waitFor(SessionStore::setUserRegistered()) || !waitFor(SessionStore::setUserEmailVerified())) {
        qWarning() << "the store could not be prepared";
        return nullptr;
    }
    run.start();
    return signIn(run, email, password);
}

QWidget *tapBottomBar(ClientRun &run, const QString &destination, const char *screenClass)
{
    // Only a different widget counts as reached: if the tap leaves this one on top, the result is
    // null after 10 seconds.
    QWidget *before = run.top();
    click(findButton(before, destination));
    QWidget *reached = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            run.noteTop();
            QWidget *now = run.top();
            if (now != before && now && now->isVisible() && now->inherits(screenClass))
                reached = now;
            return reached != nullptr;
        },
        10000);
    return reached;
}

QWidget *backToMainScreen(ClientRun &run)
{
    // Each pass looks before it presses Back, so a main screen four presses away is found, but the
    // page behind a fifth press is not looked at.
    for (int step = 0; step < 5; ++step) {
        QWidget *page = run.top();
        if (!page)
            return nullptr;
        if (page->findChild<BottomBar *>())
            return page;
        QAbstractButton *back = findButton(page, QStringLiteral("Back"));
        if (!back)
            return nullptr;
        click(back);
        if (!QTest::qWaitFor([&] { return run.top() != page && run.top() && run.top()->isVisible(); }, 5000))
            return nullptr;
        run.noteTop();
    }
    return nullptr;
}

bool tapDrawerEntry(ClientRun &run, const QString &entry)
{
    click(findButton(run.top(), QStringLiteral("Open navigation menu")));
    QAbstractButton *button = nullptr;
    (void)QTest::qWaitFor([&] { return (button = findButton(run.window(), entry)) != nullptr; }, 5000);
    if (!button)
        return false;
    click(button);
    // True says that the entry was clicked, not that its screen has come.
    return true;
}

CountBadge *appBarCounter(ClientRun &run, const QString &objectName)
{
    QWidget *top = run.top();
    // Unlike the find functions, this gives a hidden counter too.
    return top ? top->findChild<CountBadge *>(objectName) : nullptr;
}

QString dialogText(ClientRun &run)
{
    const auto overlays = run.navigator()->overlays();
    // Walked from the end, as in dismissDialog(), so both pick the same layer when several show.
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) {
        auto *layer = qobject_cast<ModalLayer *>(*it);
        if (!layer || !layer->isVisible())
            continue;
        QStringList texts = visibleTexts(layer);
        return texts.join(QLatin1Char('\n'));
    }
    return {};
}

void dismissDialog(ClientRun &run)
{
    const auto overlays = run.navigator()->overlays();
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) {
        if (auto *layer = qobject_cast<ModalLayer *>(*it); layer && layer->isVisible()) {
            // The click goes to the layer itself, near its top left corner, and not to a button in
            // it.
            QTest::mouseClick(layer, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
            return;
        }
    }
}

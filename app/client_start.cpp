#include "client_start.h"

#include "core/app_settings.h"
#include "core/desktop_preferences.h"
#include "core/display_language.h"
#include "core/session_store.h"
#include "core/sign_in_state.h"
#include "platform/colour_scheme_follower.h"
#include "platform/main_window.h"
#include "platform/stripe.h"
#include "reminders/bill_reminders.h"
#include "screen_table.h"
#include "session_end.h"
#include "shell/tray_icon.h"
#include "shell/welcome_screen.h"
#include "toolkit/dialogs.h"
#include "toolkit/navigator.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QSystemTrayIcon>

namespace {

// The desktop companions of the window: reminders of due bills, and the tray icon with the bills
// due this week. Made once the store is open (the reminders read it at once). Both follow the
// window's SignInState: a token stored at start is no sign-in until the sign-in screen leads on.
void keepUpWithDueBills(MainWindow *window, ServiceClient *client)
{
    auto *tray = new TrayIcon(window);
    auto *reminders = new BillReminders(client, window->navigator(), window);
    if (tray->show())
        reminders->notifications()->setTrayIcon(tray->icon());
    QObject::connect(reminders, &BillReminders::dueSoon, tray,
                     [tray](const QList<BillerRecord> &bills) { tray->showDueSoon(bills, QDate::currentDate()); });
    QObject::connect(tray, &TrayIcon::payRequested, reminders, &BillReminders::openPayment);
    QObject::connect(tray, &TrayIcon::openRequested, window, &MainWindow::bringToFront);
    // A window hidden in the tray ends no application by closing: quit outright.
    QObject::connect(tray, &TrayIcon::quitRequested, window, [window] {
        window->destroyWindow();
        QCoreApplication::quit();
    });
    window->setKeepRunningOnClose(
        [tray] { return tray->icon()->isVisible() && DesktopPreferences::keepRunningInTray(); });
}

// The run's language, else the one chosen in Settings, else the desktop's: the store must be open.
void useChosenLanguage()
{
    useLanguage(chosenLanguage(AppSettings::current().language, DesktopPreferences::languageChoice(),
                               QLocale::system().uiLanguages()));
}

// A store that cannot be opened leaves nothing to show but why, and a way out: the question on an
// empty page, since no screen may start without the store.
void refuseToStart(MainWindow *window, const QString &why)
{
    auto *empty = new QWidget;
    window->navigator()->push(empty);
    Dialogs::showChoice(empty, why, {QCoreApplication::translate("client_start", "Close")},
                        [](int) { QCoreApplication::quit(); });
}

} // namespace

std::unique_ptr<MainWindow> startClient(const AppSettings &settings, std::function<void(QWidget *start)> started)
{
    // Until the store is open the run's language is the one it was given, else the desktop's, so
    // that even a store that cannot be opened is explained in it.
    useLanguage(settings.language.value_or(desktopLanguage()));
    AppSettings::setCurrent(settings);

    auto window = std::make_unique<MainWindow>(settings);
    window->present();
    fillDestinations();
    Stripe::setPublishableKey(settings.stripePublishableKey);

    PreferencesOptions store;
    store.storeDir = settings.storeDir;
    store.useKeychain = settings.useKeychain;
    QPointer<MainWindow> shown = window.get();
    // No screen exists before the store is open, so every screen may read it at once.
    SessionStore::init(store).onFinished(window.get(),
                                         [shown, started = std::move(started)](const AsyncResult<Unit> &opened) {
                                             if (!shown)
                                                 return;
                                             if (opened.isFailed()) {
                                                 refuseToStart(shown, opened.error());
                                                 return;
                                             }
                                             // The first screen is drawn in the chosen language and colours.
                                             useChosenLanguage();
                                             new ColourSchemeFollower(shown);
                                             SignInState::start();
                                             auto *start = new WelcomeScreen(shown);
                                             keepUpWithDueBills(shown, start->client());
                                             followSessionEnd(shown, start->client());
                                             if (started)
                                                 started(start);
                                             shown->navigator()->push(start);
                                         });
    return window;
}

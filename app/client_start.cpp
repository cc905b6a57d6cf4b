#include "client_start.h"

#include "screen_table.h"
#include "core/app_settings.h"
#include "platform/main_window.h"
#include "shell/my_animated_screen.h"
#include "toolkit/navigator.h"
#include "platform/stripe.h"
#include "core/user_simple_preferences.h"

#include <QLocale>
#include <QPointer>

std::unique_ptr<MainWindow> startClient(const AppSettings &settings, std::function<void(QWidget *start)> started)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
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
    UserSimplePreferences::init(store).onFinished(window.get(), [shown, started = std::move(started)](const AsyncResult<Unit> &) {
        if (!shown)
            return;
        auto *start = new MyAnimatedScreen(shown);
        if (started)
            started(start);
        shown->navigator()->push(start);
    });
    return window;
}

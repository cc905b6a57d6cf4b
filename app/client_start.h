#pragma once

#include <functional>
#include <memory>

class MainWindow;
class QWidget;
struct AppSettings;

// Everything start-up does once the application object exists: the language and the locale
// (display_language.h), the settings of the run, the window at its size, Stripe's key, the store,
// and then the start screen, pushed once the store is open, in the language chosen in Settings.
// `started` hears of the start screen as it is pushed. The end-to-end tests build the client
// through this same road, and "restart" it by building a new window over the same store folder.
std::unique_ptr<MainWindow> startClient(const AppSettings &settings, std::function<void(QWidget *start)> started = {});

#pragma once

#include <QLoggingCategory>
#include <QUrl>

#include <functional>

Q_DECLARE_LOGGING_CATEGORY(lcLauncher)

// Opens web addresses in the system's browser. Only http and https addresses with a host are
// ever handed on: this is for pages of the web, never for files or other programs.
namespace UrlLauncher {

// Whether the address is a web address and the platform has a handler to open it with.
bool canLaunch(const QUrl &url);
// Hands the address to the platform's default handler; false when it could not.
bool launch(const QUrl &url);

// Lets a test stand in for the platform: `canOpen` answers canLaunch's question about the
// platform and `open` receives the address instead of the browser. Removed when it goes.
class TestPlatform {
public:
    TestPlatform(std::function<bool(const QUrl &)> canOpen, std::function<bool(const QUrl &)> open);
    ~TestPlatform();
    TestPlatform(const TestPlatform &) = delete;
    TestPlatform &operator=(const TestPlatform &) = delete;
};

} // namespace UrlLauncher

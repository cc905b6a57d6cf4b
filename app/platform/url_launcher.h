#pragma once

#include <QLoggingCategory>
#include <QUrl>

#include <functional>

Q_DECLARE_LOGGING_CATEGORY(lcLauncher)

// Opens web addresses in the system's browser, and contact addresses in the desktop's mail or
// telephone program. Only http and https addresses with a host (launch) and mailto: and tel:
// addresses with something to write to or call (launchContact) are ever handed on: never files
// or other programs.
namespace UrlLauncher {

// Whether the address is a web address and the platform has a handler to open it with.
bool canLaunch(const QUrl &url);
// Hands the address to the platform's default handler; false when it could not.
bool launch(const QUrl &url);

// The same for a mailto: or tel: address.
bool canLaunchContact(const QUrl &url);
bool launchContact(const QUrl &url);

// The address that writes to `email` ("mailto:help@orvotally.com") and the one that calls
// `phone` ("tel:+18005550100": digits and a leading plus only).
QUrl mailAddress(const QString &email);
QUrl phoneAddress(const QString &phone);

// Lets a test stand in for the platform: `canOpen` answers canLaunch's (and canLaunchContact's)
// question about the platform and `open` receives the address instead of the browser. Removed when it goes.
class TestPlatform {
public:
    TestPlatform(std::function<bool(const QUrl &)> canOpen, std::function<bool(const QUrl &)> open);
    ~TestPlatform();
    TestPlatform(const TestPlatform &) = delete;
    TestPlatform &operator=(const TestPlatform &) = delete;
};

} // namespace UrlLauncher

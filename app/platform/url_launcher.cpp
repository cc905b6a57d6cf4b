/*
 * Checks an address's form before asking the desktop about it or handing it over. Web and contact
 * addresses have separate checks but share the platform test and the two replaceable functions,
 * which TestPlatform fills. The form check comes first even then, so a test's functions see only
 * addresses that passed it.
 */
#include "platform/url_launcher.h"

#include <QDesktopServices>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcLauncher, "orvotally.launcher")

namespace {

std::function<bool(const QUrl &)> testCanOpen;
std::function<bool(const QUrl &)> testOpen;

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http"))
           && !url.host().isEmpty();
}

bool isContactAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // A mailto: or tel: address keeps its target in the path and has no host; a bare "mailto:" is
    // refused.
    return url.isValid() && (scheme == QLatin1String("mailto") || scheme == QLatin1String("tel"))
           && !url.path().isEmpty() && url.host().isEmpty();
}

// Qt hands web and contact addresses to xdg-open on Linux and BSD desktops; without it nothing
// would open.
bool platformHasBrowser()
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return true;
#else
    return !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty();
#endif
}

} // namespace

namespace UrlLauncher {

bool canLaunch(const QUrl &url)
{
    if (!isWebAddress(url))
        return false;
    return testCanOpen ? testCanOpen(url) : platformHasBrowser();
}

bool launch(const QUrl &url)
{
    if (!isWebAddress(url))
        return false;
    return testOpen ? testOpen(url) : QDesktopServices::openUrl(url);
}

bool canLaunchContact(const QUrl &url)
{
    if (!isContactAddress(url))
        return false;
    return testCanOpen ? testCanOpen(url) : platformHasBrowser();
}

bool launchContact(const QUrl &url)
{
    if (!isContactAddress(url))
        return false;
    return testOpen ? testOpen(url) : QDesktopServices::openUrl(url);
}

QUrl mailAddress(const QString &email)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // Set as a path rather than parsed, so a "?" in the text cannot start a query.
    url.setPath(email.trimmed());
    return url;
}

QUrl phoneAddress(const QString &phone)
{
    QString dialled;
    for (const QChar c : phone) {
        // A plus counts only before the first kept character: "+1 (800) 555-0100" gives
        // "+18005550100", and "1+2" gives "12".
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c == QLatin1Char('+') && dialled.isEmpty()))
            dialled += c;
    }
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    url.setPath(dialled);
    return url;
}

TestPlatform::TestPlatform(std::function<bool(const QUrl &)> canOpen, std::function<bool(const QUrl &)> open)
{
    testCanOpen = std::move(canOpen);
    testOpen = std::move(open);
}

TestPlatform::~TestPlatform()
{
    // Goes back to the platform, not to an earlier TestPlatform, so two must not overlap.
    testCanOpen = nullptr;
    testOpen = nullptr;
}

} // namespace UrlLauncher

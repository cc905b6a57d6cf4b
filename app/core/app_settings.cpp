/*
 * Works out the settings of a run from the build's values, the environment and the command line,
 * and turns settings back into arguments that start another client alike. Parsing fills a Parsed
 * result and stops at the first problem with a text for the user; it leaves the process-wide
 * settings alone. Those start as the build's values and change only through setCurrent. The
 * address checks run before an address is stored, and linkPageUrl relies on the form they enforce.
 */
#include "core/app_settings.h"

#include "core/build_settings.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// One entry serves the parser, the help text and startArguments, so a renamed option changes in
// all three. The name is written without its leading dashes.
struct Option {
    const char *name;
    const char *environmentVariable;
    const char *description;
};

const Option kServiceUrl{"service-url", "ORVO_SERVICE_URL",
                         "Scheme and host of the service (https, or http to a loopback host)."};
const Option kStripeKey{"stripe-key", "ORVO_STRIPE_PUBLISHABLE_KEY", "Stripe publishable key."};
const Option kWebsiteHost{"website-host", "ORVO_WEBSITE_HOST", "Host of the Orvotally web site."};
const Option kSupportEmail{"support-email", "ORVO_SUPPORT_EMAIL", "Support e-mail address."};
const Option kSupportPhone{"support-phone", "ORVO_SUPPORT_PHONE", "Support telephone number."};
const Option kLinkPage{"plaid-link-url", "ORVO_PLAID_LINK_URL",
                       "Address of the bank-linking (Plaid Link) page; default: the service's /plaid-link/."};
const Option kLanguage{"language", "ORVO_LANGUAGE",
                       "Language of the texts for this run: en or es; default: the one chosen in Settings, else "
                       "the desktop's."};
const Option kWindowTitle{"window-title", "ORVO_WINDOW_TITLE", "Title of the main window."};
const Option kWindowSize{"window-size", "ORVO_WINDOW_SIZE", "Size and minimum size of the main window, WIDTHxHEIGHT."};
const Option kTimeout{"request-timeout", "ORVO_REQUEST_TIMEOUT_MS",
                      "Transfer time-out of every service request, in milliseconds."};
const Option kStoreDir{"store-dir", "ORVO_STORE_DIR", "Folder of the stored preferences (one folder per profile)."};
const Option kPreventClose{"prevent-close", "ORVO_PREVENT_CLOSE", "Ask before the window closes during the welcome."};
const Option kNoKeychain{"no-keychain", "ORVO_NO_KEYCHAIN", "Keep the token in the store file, not in the keychain."};
const Option kExitOnFirstFrame{"exit-on-first-frame", "ORVO_EXIT_ON_FIRST_FRAME",
                               "Quit once the first frame is painted (start-up benchmark)."};
const Option kExitOnFirstUsableScreen{
    "exit-on-first-usable-screen", "ORVO_EXIT_ON_FIRST_USABLE_SCREEN",
    "Quit once the screen after the welcome (introduction or sign-in) is painted (start-up benchmark)."};

// Anything but these words counts as false, so a variable set to "0", "on" or nothing leaves its
// flag off.
bool isTrue(const QString &text)
{
    return text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
           || text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

} // namespace

// Expects the host as QUrl::host() gives it, without brackets: ::1 passes, [::1] does not.
bool isLoopbackHost(const QString &host)
{
    if (host.startsWith(QLatin1Char('[')))
        return false;
    // QUrl writes an IP address in its one canonical form (127.1 and 0x7f.1 as 127.0.0.1,
    // 0:0:0:0:0:0:0:1 as ::1) and a name in lower case; anything else is a name, never loopback.
    QUrl parsed;
    parsed.setHost(host);
    const QString canonical = parsed.host();
    // The anchors keep out a name that merely begins with 127.0.0.1. The optional prefix admits
    // the same addresses written as IPv4-mapped IPv6.
    static const QRegularExpression ipv4Loopback(QStringLiteral("^(?:::ffff:)?127\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}$"));
    return canonical == QLatin1String("localhost") || canonical == QLatin1String("::1")
           || ipv4Loopback.match(canonical).hasMatch();
}

// Fields not assigned here, such as the language and the store folder, keep the initial values of
// AppSettings.
AppSettings AppSettings::buildDefaults()
{
    AppSettings s;
    s.serviceBaseUrl = QUrl(QStringLiteral(ORVO_SERVICE_BASE_URL));
    s.stripePublishableKey = QStringLiteral(ORVO_STRIPE_PUBLISHABLE_KEY);
    s.websiteHost = QStringLiteral(ORVO_WEBSITE_HOST);
    s.supportEmail = QStringLiteral(ORVO_SUPPORT_EMAIL);
    s.supportPhone = QStringLiteral(ORVO_SUPPORT_PHONE);
    s.plaidLinkUrl = QUrl(QStringLiteral(ORVO_PLAID_LINK_URL));
    s.windowTitle = QStringLiteral(ORVO_WINDOW_TITLE);
    s.windowSize = QSize(ORVO_WINDOW_WIDTH, ORVO_WINDOW_HEIGHT);
    s.requestTimeoutMs = ORVO_REQUEST_TIMEOUT_MS;
    return s;
}

namespace {
// Built on first use, so current() works before setCurrent has been called and does not depend on
// the order of static initialisation.
AppSettings &currentSettings()
{
    static AppSettings settings = AppSettings::buildDefaults();
    return settings;
}
} // namespace

const AppSettings &AppSettings::current()
{
    return currentSettings();
}
// Overwrites the one shared object, so a reference obtained earlier from current() sees the new
// values too.
void AppSettings::setCurrent(const AppSettings &settings)
{
    currentSettings() = settings;
}

QUrl AppSettings::linkPageUrl() const
{
    if (!plaidLinkUrl.isEmpty())
        return plaidLinkUrl;
    // Plain joining gives exactly one slash because checkServiceBaseUrl refuses a service address
    // with a path, even a lone trailing slash.
    return QUrl(serviceBaseUrl.toString() + QStringLiteral("/plaid-link/"));
}

// Compares the settings in force with the build's, so a value that came from the environment is
// passed on as well. The program name is not included, and the two flags that quit after a painted
// screen are left out, so a client started this way keeps running.
QStringList AppSettings::startArguments() const
{
    const AppSettings built = buildDefaults();
    QStringList arguments;
    const auto pass = [&arguments](const Option &option, const QString &value, const QString &builtValue) {
        // Name and value form a single argument, such as --request-timeout=5000, so a value with
        // spaces or a leading dash stays attached to its option.
        if (value != builtValue)
            arguments << QStringLiteral("--") + QLatin1String(option.name) + QLatin1Char('=') + value;
    };
    // Writes the form that fromCommandLine splits at the "x", for example 800x600.
    const auto sizeText = [](QSize size) { return QStringLiteral("%1x%2").arg(size.width()).arg(size.height()); };
    pass(kServiceUrl, serviceBaseUrl.toString(), built.serviceBaseUrl.toString());
    pass(kStripeKey, stripePublishableKey, built.stripePublishableKey);
    pass(kWebsiteHost, websiteHost, built.websiteHost);
    pass(kSupportEmail, supportEmail, built.supportEmail);
    pass(kSupportPhone, supportPhone, built.supportPhone);
    // Passes the configured address and not the result of linkPageUrl(), so a derived page stays
    // derived from the service address.
    pass(kLinkPage, plaidLinkUrl.toString(), built.plaidLinkUrl.toString());
    // The comparison is with an empty text, so a language is passed whenever one was given for
    // this run, and none is passed otherwise.
    pass(kLanguage, language ? languageCode(*language) : QString(), QString());
    pass(kWindowTitle, windowTitle, built.windowTitle);
    pass(kWindowSize, sizeText(windowSize), sizeText(built.windowSize));
    pass(kTimeout, QString::number(requestTimeoutMs), QString::number(built.requestTimeoutMs));
    // A folder given relative to where the client was started means nothing at login.
    pass(kStoreDir, storeDir.isEmpty() ? QString() : QFileInfo(storeDir).absoluteFilePath(), QString());
    if (preventClose)
        arguments << QStringLiteral("--") + QLatin1String(kPreventClose.name);
    if (!useKeychain)
        arguments << QStringLiteral("--") + QLatin1String(kNoKeychain.name);
    return arguments;
}

// Returns an empty text when the address is acceptable, else the message to show. An empty address
// is refused here, so the caller skips the check when no page is configured.
QString checkLinkPageUrl(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    const bool web = url.isValid() && !url.host().isEmpty()
                     && (url.scheme() == QLatin1String("https")
                         || (url.scheme() == QLatin1String("http") && isLoopbackHost(url.host())));
    if (!web)
        return QStringLiteral("the Link page \"%1\" must be an https address (plain http is allowed only for "
                              "127.0.0.1, ::1 or localhost)")
            .arg(text);
    // Unlike the service address, a path is allowed.
    if (url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
        return QStringLiteral("the Link page \"%1\" must not carry a query, fragment or user name").arg(text);
    return {};
}

// Returns an empty text when the address is acceptable, else the message to show. A port is
// allowed, but nothing after it.
QString checkServiceBaseUrl(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("the service address \"%1\" is not a valid address").arg(text);
    // Plain http to a loopback host falls through to the path check below, just as https does.
    if (url.scheme() == QLatin1String("http")) {
        if (!isLoopbackHost(url.host()))
            return QStringLiteral("the service address \"%1\" must use https (plain http is allowed only for "
                                  "127.0.0.1, ::1 or localhost)")
                .arg(text);
    } else if (url.scheme() != QLatin1String("https")) {
        return QStringLiteral("the service address \"%1\" must use https").arg(text);
    }
    if (!url.path().isEmpty() || url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
        return QStringLiteral("the service address \"%1\" must be a scheme and host only, without a path, "
                              "trailing slash, query or user name")
            .arg(text);
    return {};
}

// The first of the arguments must be the program name, which QCommandLineParser skips. Look at
// error and exitNow before using the settings: on an early return they are only partly filled. A
// bad time-out, for instance, is found after the window size has already been stored.
AppSettings::Parsed AppSettings::fromCommandLine(const QStringList &arguments, const QProcessEnvironment &environment)
{
    Parsed parsed;
    AppSettings &s = parsed.settings;
    s = buildDefaults();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Orvotally: your bills, due dates and payments in one place.\n"
                                                    "Every option can also be given as the environment variable "
                                                    "named in brackets."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // Each option must stand in one of these two lists: the parser rejects an undeclared name on
    // the command line, though its environment variable would still be read. The list also decides
    // whether the option takes a value.
    const QList<Option> valued{kServiceUrl, kStripeKey,   kWebsiteHost, kSupportEmail, kSupportPhone, kLinkPage,
                               kLanguage,   kWindowTitle, kWindowSize,  kTimeout,      kStoreDir};
    const QList<Option> flags{kPreventClose, kNoKeychain, kExitOnFirstFrame, kExitOnFirstUsableScreen};
    auto describe = [](const Option &o) {
        return QStringLiteral("%1 [%2]").arg(QString::fromLatin1(o.description),
                                             QString::fromLatin1(o.environmentVariable));
    };
    for (const Option &o : valued)
        parser.addOption(QCommandLineOption(QString::fromLatin1(o.name), describe(o), QStringLiteral("value")));
    for (const Option &o : flags)
        parser.addOption(QCommandLineOption(QString::fromLatin1(o.name), describe(o)));

    // parse() reports a problem through errorText() and returns, where process() would print it
    // and end the program itself.
    if (!parser.parse(arguments)) {
        parsed.error = parser.errorText();
        return parsed;
    }
    // Answered before any value is checked, so the help stays available even when an environment
    // variable holds a bad address. With both options given, help wins.
    if (parser.isSet(help) || parser.isSet(version)) {
        parsed.exitNow = true;
        // Qt writes this placeholder into the usage line when no application object exists yet.
        parsed.output = parser.isSet(help) ? parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                                       QStringLiteral("orvotally"))
                                           : QStringLiteral("orvotally %1\n").arg(QStringLiteral(ORVO_VERSION));
        return parsed;
    }

    // The option wins over the environment variable; either wins over the build's value.
    auto valueOf = [&](const Option &o) -> std::optional<QString> {
        const QString name = QString::fromLatin1(o.name);
        // A value that is given but empty still counts: --support-email= yields an empty address,
        // not the build's. Only when neither source names the option does the result become
        // nullopt and the build's value stay.
        if (parser.isSet(name))
            return parser.value(name);
        const QString variable = QString::fromLatin1(o.environmentVariable);
        if (environment.contains(variable))
            return environment.value(variable);
        return std::nullopt;
    };
    // Either source can switch a flag on, but no option switches it off again: with the variable
    // set to "1", the flag is on whatever the command line says.
    auto flagOf = [&](const Option &o) {
        if (parser.isSet(QString::fromLatin1(o.name)))
            return true;
        return isTrue(environment.value(QString::fromLatin1(o.environmentVariable)));
    };

    // The build's own address goes through the same check as one given by the user.
    const QString serviceUrl = valueOf(kServiceUrl).value_or(s.serviceBaseUrl.toString());
    if (const QString problem = checkServiceBaseUrl(serviceUrl); !problem.isEmpty()) {
        parsed.error = problem;
        return parsed;
    }
    s.serviceBaseUrl = QUrl(serviceUrl);
    s.stripePublishableKey = valueOf(kStripeKey).value_or(s.stripePublishableKey);
    s.websiteHost = valueOf(kWebsiteHost).value_or(s.websiteHost);
    s.supportEmail = valueOf(kSupportEmail).value_or(s.supportEmail);
    s.supportPhone = valueOf(kSupportPhone).value_or(s.supportPhone);
    s.windowTitle = valueOf(kWindowTitle).value_or(s.windowTitle);
    const QString linkPage = valueOf(kLinkPage).value_or(s.plaidLinkUrl.toString());
    // Empty means that no page is configured, and linkPageUrl then derives it from the service
    // address. Giving an empty value therefore also undoes an address set by the build.
    if (!linkPage.isEmpty()) {
        if (const QString problem = checkLinkPageUrl(linkPage); !problem.isEmpty()) {
            parsed.error = problem;
            return parsed;
        }
    }
    s.plaidLinkUrl = QUrl(linkPage);
    s.storeDir = valueOf(kStoreDir).value_or(QString());
    // An empty value is no choice, as an empty variable in the environment is.
    if (const QString language = valueOf(kLanguage).value_or(QString()); !language.isEmpty()) {
        const std::optional<Language> known = languageOfName(language);
        // The length check limits the option to two-letter codes, whatever longer names
        // languageOfName may know.
        if (!known || language.size() != 2) {
            parsed.error = QStringLiteral("the language \"%1\" is not one of the client's: en or es").arg(language);
            return parsed;
        }
        s.language = known;
    }

    if (const auto size = valueOf(kWindowSize)) {
        const QStringList parts = size->split(QLatin1Char('x'));
        // Both start as false, so a text without exactly two parts fails below without being
        // converted: "1024" has one part. "1024x" has two, but the empty second one does not
        // convert.
        bool okWidth = false, okHeight = false;
        const int width = parts.size() == 2 ? parts[0].toInt(&okWidth) : 0;
        const int height = parts.size() == 2 ? parts[1].toInt(&okHeight) : 0;
        // Each side must lie between 200 and 10000, both included, so 200x200 passes and 199x600
        // does not.
        if (!okWidth || !okHeight || width < 200 || height < 200 || width > 10000 || height > 10000) {
            parsed.error = QStringLiteral("the window size \"%1\" is not WIDTHxHEIGHT in pixels").arg(*size);
            return parsed;
        }
        s.windowSize = QSize(width, height);
    }
    if (const auto timeout = valueOf(kTimeout)) {
        bool ok = false;
        const int ms = timeout->toInt(&ok);
        // Text such as "5s" or a number too large for an int fails the conversion; zero and
        // negative numbers are refused by the second test.
        if (!ok || ms <= 0) {
            parsed.error =
                QStringLiteral("the request time-out \"%1\" is not a positive number of milliseconds").arg(*timeout);
            return parsed;
        }
        s.requestTimeoutMs = ms;
    }
    s.preventClose = flagOf(kPreventClose);
    // The option is worded as a refusal while the setting is positive, so the flag is inverted
    // here and again in startArguments.
    s.useKeychain = !flagOf(kNoKeychain);
    s.exitOnFirstFrame = flagOf(kExitOnFirstFrame);
    s.exitOnFirstUsableScreen = flagOf(kExitOnFirstUsableScreen);
    return parsed;
}

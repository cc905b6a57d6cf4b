#pragma once

#include "core/language.h"

#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// The settings fixed for a build, each overridable when the client starts: by a command-line
// option, or else by the matching environment variable (see AppSettings::fromCommandLine).
struct AppSettings {
    QUrl serviceBaseUrl;
    QString stripePublishableKey;
    QString websiteHost;
    QString supportEmail;
    QString supportPhone;
    // The bank-linking (Plaid Link) page; empty: the service's own, at <serviceBaseUrl>/plaid-link/.
    QUrl plaidLinkUrl;
    // The language of this run's texts; none: the one chosen in Settings, else the desktop's.
    std::optional<Language> language;
    QString windowTitle;
    QSize windowSize;
    int requestTimeoutMs = 30000;
    bool preventClose = false;
    QString storeDir;
    bool useKeychain = true;
    bool exitOnFirstFrame = false;
    bool exitOnFirstUsableScreen = false;

    // The Link page in use: plaidLinkUrl, or the service's own page when none is set.
    QUrl linkPageUrl() const;

    // The options that start another run with these settings (the autostart entry's): one
    // "--name=value" (or a flag) for each setting that is not the build's, the store folder as an
    // absolute path; never the start-up benchmarks' options.
    QStringList startArguments() const;

    // The values compiled into this build.
    static AppSettings buildDefaults();
    // The settings this run started with (the build defaults until start-up sets them).
    static const AppSettings &current();
    static void setCurrent(const AppSettings &settings);

    struct Parsed;
    // Reads the options and environment over the build defaults. `arguments` includes the
    // program name, as QCoreApplication::arguments() does.
    static Parsed fromCommandLine(const QStringList &arguments, const QProcessEnvironment &environment);
};

struct AppSettings::Parsed {
    AppSettings settings;
    QString error;        // set when a value is refused; the client must not start
    bool exitNow = false; // --help or --version was given and answered
    QString output;       // what --help or --version prints
};

// localhost, or an address in 127.0.0.0/8 or ::1: the hosts plain http may be used with.
bool isLoopbackHost(const QString &host);
// Empty when the address may be used as the service's base; otherwise why not.
QString checkServiceBaseUrl(const QString &text);
// Empty when the address may be used as the bank-linking page (https, or http to a loopback host;
// a path is allowed, a query or fragment is not); otherwise why not.
QString checkLinkPageUrl(const QString &text);

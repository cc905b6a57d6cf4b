// orvotally-sandbox: a local stand-in of the Orvotally REST service, for ./run.sh and the
// end-to-end tests. Listens on 127.0.0.1 only.
#include "demo_data.h"
#include "sandbox_service.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

// Exits with 2 when the command line is wrong, with 1 when the service cannot start, and otherwise
// with the result of the event loop.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Both names must be set before the default database path is worked out: Qt builds
    // AppDataLocation from them, so changing either one moves the default file and leaves existing
    // data behind.
    QCoreApplication::setOrganizationName(QStringLiteral("Orvotally"));
    QCoreApplication::setApplicationName(QStringLiteral("orvotally-sandbox"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-in of the Orvotally REST service (127.0.0.1 only)."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port to listen on; 0 picks a free one."), QStringLiteral("N"),
                                        QStringLiteral("8765"));
    const QCommandLineOption dbOption(QStringLiteral("db"), QStringLiteral("SQLite database file."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption memoryOption(QStringLiteral("memory"),
                                          QStringLiteral("Keep everything in memory; nothing is saved."));
    const QCommandLineOption resetOption(QStringLiteral("reset"),
                                         QStringLiteral("Erase the database and create the demo data again."));
    const QCommandLineOption autoVerifyOption(QStringLiteral("auto-verify"),
                                              QStringLiteral("Verify new accounts at once."));
    parser.addOptions({portOption, dbOption, memoryOption, resetOption, autoVerifyOption});
    // Ends the program itself for --help, --version and options it does not know, so the code
    // below sees only a command line that parsed.
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    // toUInt() clears portOk for an empty, negative or non-numeric value, but 70000 parses, hence
    // the range test. Without it the cast to quint16 further down would wrap 70000 to 4464.
    if (!portOk || port > 65535) {
        err << "orvotally-sandbox: --port takes a number from 0 to 65535\n";
        return 2;
    }
    // The branch below looks at --memory first, so a --db given with it would be dropped without a
    // word.
    if (parser.isSet(memoryOption) && parser.isSet(dbOption)) {
        err << "orvotally-sandbox: --memory and --db exclude each other\n";
        return 2;
    }

    sandbox::ServiceOptions options;
    options.reset = parser.isSet(resetOption);
    options.autoVerify = parser.isSet(autoVerifyOption);
    if (parser.isSet(memoryOption)) {
        options.databasePath = QStringLiteral(":memory:");
    } else {
        options.databasePath =
            parser.isSet(dbOption)
                ? parser.value(dbOption)
                : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/sandbox.sqlite");
        // SQLite creates a missing file but not a missing directory. The result is not looked at
        // here, because a directory that could not be made comes back as an error from start().
        QDir().mkpath(QFileInfo(options.databasePath).absolutePath());
        // A new file is created for the owner alone (Store::open). An existing one keeps its
        // mode, which its owner may have chosen, but a file others can read is worth a word.
        const QFileInfo existing(options.databasePath);
        // Mode 0640 matches through ReadGroup and is reported; 0600 matches none of the four. On a
        // first run the file does not exist yet, so isFile() keeps this quiet.
        const auto others =
            QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
        if (existing.isFile() && (existing.permissions() & others))
            err << "orvotally-sandbox: warning: other users can read or change " << existing.filePath()
                << "; chmod 600 it to keep the accounts in it private" << Qt::endl;
    }

    sandbox::SandboxService service(options);
    // Connected before start(), so that no link goes unprinted. The lambda holds out by reference,
    // which works because service is declared after out and is therefore destroyed before it.
    QObject::connect(&service, &sandbox::SandboxService::verificationLinkIssued, &app,
                     [&out](const QString &email, const QUrl &link) {
                         out << "Verification link for " << email << ": " << link.toString() << Qt::endl;
                     });
    QString error;
    if (!service.start(quint16(port), &error)) {
        err << "orvotally-sandbox: cannot start: " << error << Qt::endl;
        return 1;
    }

    // run.sh reads the first line; keep its form.
    out << "Listening on " << service.baseUrl().toString() << Qt::endl;
    out << "Demo account: " << sandbox::kDemoEmail << " / " << sandbox::kDemoPassword << Qt::endl;
    if (!parser.isSet(memoryOption))
        out << "Database: " << QDir::toNativeSeparators(options.databasePath)
            << (service.seededDemoData() ? " (demo data created)" : "") << Qt::endl;
    if (options.autoVerify)
        out << "New accounts are verified at once (--auto-verify)." << Qt::endl;

    // SIGTERM and SIGINT keep their default action: every answer has been committed to SQLite
    // before it was sent, so there is nothing to flush.
    return app.exec();
}

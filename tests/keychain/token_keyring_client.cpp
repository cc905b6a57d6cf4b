// The client's side of tst_token_keyring: opens the preference store as the client does (keychain
// on, the usual time-outs) and runs the steps named on its command line. It runs as a process of
// its own because a process keeps the first session bus it connects to, and each test brings a
// Secret Service of its own on a bus of its own.
//
//   token_keyring_client STORE_DIR [save TOKEN | logout | pause]...
//
// It prints one line for each thing it sees:
//   opened keychain|file TOKEN|-      the store is open, where the token is kept, which token
//   saved MS keychain|file            setUserToken finished after MS milliseconds
//   logged-out                        removeUserToken finished
//   paused                            waits for a line on stdin before the next step
//   not-kept FOLDER                   the store says a token is now kept for this run only
//   log CATEGORY TYPE MESSAGE         a message of the run (tabs between the fields)
//   done

#include "core/session_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <iostream>
#include <string>

namespace {

void say(const QString &line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    // The test reads each line as it comes (it waits for "paused").
    std::fflush(stdout);
}

void relayMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    static const char *const kTypes[] = {"debug", "warning", "critical", "fatal", "info"};
    say(QStringLiteral("log\t%1\t%2\t%3")
            .arg(QString::fromUtf8(context.category ? context.category : ""), QString::fromLatin1(kTypes[type]),
                 QString(message).replace(QLatin1Char('\n'), QLatin1Char(' '))));
}

QString where()
{
    return QString::fromLatin1(SessionStore::tokenInKeychain() ? "keychain" : "file");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(relayMessage);
    QStringList steps = app.arguments().mid(1);
    if (steps.isEmpty()) {
        say(QStringLiteral("usage: token_keyring_client STORE_DIR [save TOKEN | logout | pause]..."));
        return 2;
    }

    PreferencesOptions options;
    options.storeDir = steps.takeFirst();

    std::function<void()> next = [&] {
        if (steps.isEmpty()) {
            say(QStringLiteral("done"));
            QCoreApplication::exit(0);
            return;
        }
        const QString step = steps.takeFirst();
        if (step == QLatin1String("save") && !steps.isEmpty()) {
            QElapsedTimer clock;
            clock.start();
            SessionStore::setUserToken(steps.takeFirst()).onFinished(&app, [&next, clock](const AsyncResult<Unit> &) {
                say(QStringLiteral("saved %1 %2").arg(clock.elapsed()).arg(where()));
                next();
            });
        } else if (step == QLatin1String("logout")) {
            SessionStore::removeUserToken().onFinished(&app, [&next](const AsyncResult<Unit> &) {
                say(QStringLiteral("logged-out"));
                next();
            });
        } else if (step == QLatin1String("pause")) {
            say(QStringLiteral("paused"));
            std::string line;
            std::getline(std::cin, line);
            next();
        } else {
            say(QStringLiteral("unknown step ") + step);
            QCoreApplication::exit(2);
        }
    };

    QObject::connect(SessionStore::tokenKeeping(), &TokenKeeping::changed, &app, [] {
        if (const auto notKept = SessionStore::tokenNotKept())
            say(QStringLiteral("not-kept ") + notKept->folder);
    });
    SessionStore::init(options).onFinished(&app, [&next](const AsyncResult<Unit> &) {
        say(QStringLiteral("opened %1 %2").arg(where(), SessionStore::getUserToken().value_or("-")));
        next();
    });
    return app.exec();
}

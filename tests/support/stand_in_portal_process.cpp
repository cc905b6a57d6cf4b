// A stand-in settings portal in a process of its own, for a test whose own process must not have
// touched D-Bus's types before the client does. It owns org.freedesktop.portal.Desktop on the
// session bus of its environment.
//
//   stand_in_portal_process
//
// It prints "ready" once it owns the name and "read" whenever it answers a Read; each line on its
// standard input is a "color-scheme" value that it takes and tells of with SettingChanged. It ends
// when its standard input closes.

#include "stand_in_portal.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

namespace {

void say(const char *line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    StandInPortal portal;
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                            QDBusConnection::ExportScriptableContents)
        || !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        say("no bus");
        return 1;
    }
    QObject::connect(&portal, &StandInPortal::readAnswered, [] { say("read"); });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&portal, &pending] {
        char chunk[256];
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got <= 0) {
            QCoreApplication::quit();
            return;
        }
        pending.append(chunk, qsizetype(got));
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            portal.say(pending.left(end).trimmed().toUInt());
            pending.remove(0, end + 1);
        }
    });
    say("ready");
    return app.exec();
}

#pragma once

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/prctl.h>

// A D-Bus session bus of the test's own (dbus-daemon with no service directories, so nothing on
// this machine is started on demand), made the session bus of the process: set it up before
// anything touches the desktop's bus. It ends with the test, even one that crashes.
class PrivateSessionBus {
public:
    ~PrivateSessionBus()
    {
        m_daemon.kill();
        m_daemon.waitForFinished();
    }

    // Starts the daemon and sets DBUS_SESSION_BUS_ADDRESS; the bus's address, or "" on failure
    // (with the reason in `error`).
    QByteArray start(QString *error)
    {
        const QString config = m_dir.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) {
            *error = QStringLiteral("cannot write %1").arg(config);
            return {};
        }
        file.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\""
                                  " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">"
                                  "<busconfig><type>session</type><listen>unix:dir=%1</listen><auth>EXTERNAL</auth>"
                                  "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                  "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>")
                       .arg(m_dir.path())
                       .toUtf8());
        file.close();
        m_daemon.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config,
                                                       QStringLiteral("--print-address"), QStringLiteral("--nofork")});
        if (!m_daemon.waitForStarted()) {
            *error = QStringLiteral("dbus-daemon (package dbus-daemon) is needed");
            return {};
        }
        QDeadlineTimer deadline(60'000);
        while (!m_daemon.canReadLine() && !deadline.hasExpired())
            m_daemon.waitForReadyRead(100);
        const QByteArray address = m_daemon.readLine().trimmed();
        if (!address.startsWith("unix:")) {
            *error = QStringLiteral("dbus-daemon printed no address");
            return {};
        }
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        return address;
    }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
};

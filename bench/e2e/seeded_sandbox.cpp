/*
 * Starts the child with port 0, so that the system picks a free one, and learns the address from
 * the first line of its standard output. That address is kept for the callers, while the process
 * id leads to the peak memory under /proc. The destructor ends a child that still runs, by force
 * if it has not gone within 5 s.
 */
#include "seeded_sandbox.h"

#include <QDeadlineTimer>
#include <QFile>

SeededSandbox::~SeededSandbox()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000))
        m_process.kill();
}

QString SeededSandbox::start(const QString &executable, const QString &database)
{
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(executable, {QStringLiteral("--db"), database, QStringLiteral("--port"), QStringLiteral("0")});
    if (!m_process.waitForStarted(10000))
        return QStringLiteral("the sandbox %1 did not start: %2").arg(executable, m_process.errorString());
    // The first line says where it listens; it comes once the database is open.
    const QDeadlineTimer deadline(30000);
    // A wake-up may bring only part of a line, so the wait repeats until a whole one is in, the
    // child has exited or the 30 s are up.
    while (!m_process.canReadLine() && m_process.state() == QProcess::Running && !deadline.hasExpired())
        m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    if (!m_process.canReadLine())
        return QStringLiteral("the sandbox said nothing within 30 s: ")
               + QString::fromLocal8Bit(m_process.readAllStandardError()).trimmed();
    static const QString prefix = QStringLiteral("Listening on ");
    const QString first = QString::fromUtf8(m_process.readLine()).trimmed();
    if (!first.startsWith(prefix))
        return QStringLiteral("the sandbox's first line is not its address: ") + first;
    m_base = QUrl(first.mid(prefix.size()));
    return m_base.isValid() ? QString() : QStringLiteral("the sandbox's address cannot be read: ") + first;
}

double SeededSandbox::peakMb() const
{
    QFile status(QStringLiteral("/proc/%1/status").arg(m_process.processId()));
    if (m_process.state() != QProcess::Running || !status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The kernel counts in kB of 1024 bytes, so 250000 kB comes out as 256 MB.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024 / 1e6;
    }
    return -1;
}

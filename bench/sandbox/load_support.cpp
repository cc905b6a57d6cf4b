/*
 * Supplies the load modes with request text, answer framing, probes on fresh connections and
 * memory samples. Prober and RssSampler both live on the Qt event loop: start() arms their timers,
 * and outcomes gather in the object until printed. The greedy mode stops both, waits for the
 * probes still under way, then calls finishProbedRun, which prints the figures and ends the loop
 * with the exit code. post() stands apart: it blocks and needs no loop.
 */
#include "load_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <sys/resource.h>

namespace load {

QByteArray getRequest(const Run &run, bool close)
{
    return "GET " + run.path.toLatin1() + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Token " + run.token
           + (close ? "\r\nConnection: close\r\n\r\n" : "\r\n\r\n");
}

qsizetype answerLength(const QByteArray &buffer)
{
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return -1;
    // Header names are matched in lower case, since HTTP lets a server write them in any case.
    const QByteArray head = buffer.left(end).toLower();
    const qsizetype at = head.indexOf("content-length: ");
    // With no Content-Length the body counts as empty. For a head of 100 bytes and a length of 20
    // the answer is 100 + 4 + 20 = 124 bytes, and a buffer of 123 still gives -1.
    const qsizetype length = at < 0 ? 0 : head.mid(at + 16, head.indexOf('\r', at) - at - 16).toLongLong();
    return buffer.size() < end + 4 + length ? -1 : end + 4 + length;
}

QByteArray post(const QUrl &base, const QString &path, const QByteArray &body)
{
    QTcpSocket socket;
    socket.connectToHost(base.host(), quint16(base.port()));
    if (!socket.waitForConnected(3000))
        return {};
    socket.write("POST " + path.toLatin1()
                 + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                   "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: "
                 + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    QByteArray answer;
    // The request asks for the connection to be closed, so the loop ends when the server closes
    // it, or after 3 s of silence.
    while (socket.waitForReadyRead(3000))
        answer += socket.readAll();
    return answer.mid(answer.indexOf("\r\n\r\n") + 4);
}

double percentileMs(const std::vector<qint64> &sorted, double p)
{
    if (sorted.empty())
        return 0;
    // Ten samples at p 50 give index 5; at p 100 the product is 10, one past the end, and is held
    // to 9, the largest.
    const size_t index = std::min(sorted.size() - 1, size_t(p / 100.0 * double(sorted.size())));
    return double(sorted[index]) / 1e6;
}

qint64 residentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (pid <= 0 || !status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

QString megabytes(qint64 kib)
{
    return QString::number(double(kib) / 1024.0, 'f', 1) + QStringLiteral(" MiB");
}

void raiseFileLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

Prober::Prober(const QUrl &base, QByteArray request, int intervalMs)
    : m_base(base), m_request(std::move(request)), m_intervalMs(std::max(1, intervalMs))
{
}

void Prober::start()
{
    m_running = true;
    launch();
}

void Prober::stop()
{
    // Probes already under way still count after this, for up to 5 s, so figures are read only
    // once they have ended.
    m_running = false;
}

void Prober::launch()
{
    if (!m_running)
        return;
    // The next probe is armed before this one has an outcome, so slow answers do not thin out the
    // probing.
    QTimer::singleShot(m_intervalMs, this, &Prober::launch);

    auto *socket = new QTcpSocket(this);
    auto clock = std::make_shared<QElapsedTimer>();
    auto buffer = std::make_shared<QByteArray>();
    // An answer, a socket error and the timeout can each call finish; this shared flag lets only
    // the first one count.
    auto done = std::make_shared<bool>(false);
    auto finish = [this, socket, clock, done](bool good) {
        if (*done)
            return;
        *done = true;
        if (good) {
            latenciesNs.push_back(clock->nsecsElapsed());
            ++ok;
        } else {
            ++failed;
        }
        socket->abort();
        // finish runs inside the socket's own signals, so deletion waits for the event loop.
        socket->deleteLater();
    };
    connect(socket, &QTcpSocket::connected, socket, [this, socket] { socket->write(m_request); });
    connect(socket, &QTcpSocket::readyRead, socket, [socket, buffer, finish] {
        *buffer += socket->readAll();
        if (answerLength(*buffer) >= 0)
            finish(buffer->startsWith("HTTP/1.1 200 "));
    });
    connect(socket, &QTcpSocket::errorOccurred, socket, [finish] { finish(false); });
    QTimer::singleShot(5000, socket, [finish] { finish(false); });
    clock->start();
    socket->connectToHost(m_base.host(), quint16(m_base.port()));
}

void printLatencies(QTextStream &out, const char *label, Prober &prober)
{
    // percentileMs needs ascending order, so the prober's own list is sorted in place.
    std::sort(prober.latenciesNs.begin(), prober.latenciesNs.end());
    out << label << ' ' << prober.ok + prober.failed << " on fresh connections (" << prober.failed << " failed); "
        << "p50 " << QString::number(percentileMs(prober.latenciesNs, 50), 'f', 2) << " ms, p99 "
        << QString::number(percentileMs(prober.latenciesNs, 99), 'f', 2) << " ms, max "
        << QString::number(percentileMs(prober.latenciesNs, 100), 'f', 2) << " ms\n";
}

void finishProbedRun(QTextStream &out, Prober &prober, const RssSampler &rss, qint64 baselineKiB)
{
    printLatencies(out, "probes        ", prober);
    rss.print(out, baselineKiB);
    out.flush();
    // A run in which no probe succeeded fails too, even with no failure counted.
    QCoreApplication::exit(prober.failed == 0 && prober.ok > 0 ? 0 : 1);
}

RssSampler::RssSampler(qint64 pid) : m_pid(pid), m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, [this] { m_samples.push_back(residentKiB(m_pid)); });
}

void RssSampler::start()
{
    if (m_pid > 0)
        m_timer->start(500);
}

void RssSampler::stop()
{
    m_timer->stop();
}

void RssSampler::print(QTextStream &out, qint64 beforeKiB) const
{
    if (m_samples.empty())
        return;
    out << "sandbox RSS    " << megabytes(beforeKiB) << " before, peak "
        << megabytes(*std::max_element(m_samples.begin(), m_samples.end())) << ", last " << megabytes(m_samples.back())
        << "\nRSS every 5 s ";
    // Samples come every 500 ms, so index 9 is the one at 5 s and 19 the one at 10 s.
    for (size_t i = 9; i < m_samples.size(); i += 10)
        out << ' ' << QString::number(double(m_samples[i]) / 1024.0, 'f', 1);
    out << " MiB\n";
}

} // namespace load

// Steady mode: N keep-alive connections send the same request again as soon as its answer is
// complete; reports the rate, latency percentiles and every failure.
#include "load_modes.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace load {

namespace {

// Shared by reference between the workers and the timers in runSteady; all run on one event loop,
// so no locking is needed. The last entry of perSecond is the second in progress.
struct Stats {
    std::vector<qint64> latenciesNs;
    qint64 ok = 0;
    qint64 failed = 0;
    qint64 transportErrors = 0;
    std::vector<qint64> perSecond; // answers completed in each measured second
};

// Has at most one request in flight: connecting or completing an answer leads to sendNext, and an
// error leads through reconnect back to connecting. One clock and one buffer are therefore enough.
class Worker : public QObject {
public:
    Worker(const QUrl &base, QByteArray request, Stats &stats, const bool &measuring, const bool &running)
        : m_request(std::move(request)), m_stats(stats), m_measuring(measuring), m_running(running)
    {
        connect(&m_socket, &QTcpSocket::connected, this, &Worker::sendNext);
        connect(&m_socket, &QTcpSocket::readyRead, this, &Worker::onReadyRead);
        connect(&m_socket, &QTcpSocket::errorOccurred, this, [this] {
            // Counted during warm-up too, unlike answers, so one early refused connect already
            // makes the exit status 1.
            ++m_stats.transportErrors;
            // The 10 ms pause keeps a refusing server from causing a tight loop of connects.
            if (m_running)
                QTimer::singleShot(10, this, [this] { reconnect(); });
        });
        m_host = base.host();
        m_port = quint16(base.port());
        reconnect();
    }

private:
    void reconnect()
    {
        m_socket.abort();
        // Half an answer from the old connection would otherwise be taken for the start of the
        // next one.
        m_buffer.clear();
        m_socket.connectToHost(m_host, m_port);
    }

    void sendNext()
    {
        if (!m_running) {
            m_socket.disconnectFromHost();
            return;
        }
        m_clock.start();
        m_socket.write(m_request);
    }

    void onReadyRead()
    {
        m_buffer += m_socket.readAll();
        const qsizetype length = answerLength(m_buffer);
        if (length < 0)
            return;
        const bool good = m_buffer.startsWith("HTTP/1.1 200 ");
        m_buffer.remove(0, length);
        if (m_measuring) {
            // Must come before sendNext, which restarts the clock.
            m_stats.latenciesNs.push_back(m_clock.nsecsElapsed());
            (good ? m_stats.ok : m_stats.failed)++;
            if (!m_stats.perSecond.empty())
                ++m_stats.perSecond.back();
        }
        sendNext();
    }

    QTcpSocket m_socket;
    QString m_host;
    quint16 m_port = 0;
    QByteArray m_request;
    QByteArray m_buffer;
    QElapsedTimer m_clock;
    Stats &m_stats;
    const bool &m_measuring;
    const bool &m_running;
};

} // namespace

int runSteady(const Run &run, QTextStream &out)
{
    Stats stats;
    // Room for 20,000 answers a second, so 200,000 for a 10 s run, to avoid reallocating in
    // mid-measurement; more still fit.
    stats.latenciesNs.reserve(size_t(run.seconds) * 20000);
    // Workers keep references to both flags and to stats, so all three are declared before the
    // workers and outlive them.
    bool measuring = false;
    bool running = true;
    std::vector<std::unique_ptr<Worker>> workers;
    for (int i = 0; i < run.connections; ++i)
        workers.push_back(std::make_unique<Worker>(run.base, getRequest(run), stats, measuring, running));

    QElapsedTimer wall;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { stats.perSecond.push_back(0); });
    QTimer::singleShot(1000, [&] { // one second of warm-up, not counted
        measuring = true;
        wall.start();
        stats.perSecond.push_back(0);
        tick.start(1000);
    });
    QTimer::singleShot(1000 + run.seconds * 1000, [&] {
        measuring = false;
        running = false;
        tick.stop();
        // The rate uses measured time because timers can fire late: 50,000 answers in 10.1 s give
        // 4950 a second, not 5000.
        const double elapsed = double(wall.nsecsElapsed()) / 1e9;
        // The slowest and fastest whole second show whether the rate held steady.
        std::vector<qint64> seconds(stats.perSecond.begin(), stats.perSecond.end());
        // Counts of 900, 1000 and 40 become 900 and 1000, so the stub is not reported as the
        // slowest second. A lone entry stays, to leave a figure to print.
        if (seconds.size() > 1)
            seconds.pop_back(); // the last second is cut short
        const auto [slowest, fastest] = std::minmax_element(seconds.begin(), seconds.end());
        std::sort(stats.latenciesNs.begin(), stats.latenciesNs.end());
        out << "endpoint     GET " << run.path << "\n"
            << "connections  " << run.connections << "\n"
            << "duration     " << QString::number(elapsed, 'f', 1) << " s\n"
            << "requests     " << stats.ok + stats.failed << " (" << stats.failed << " not 200, "
            << stats.transportErrors << " transport errors)\n"
            << "rate         " << QString::number(double(stats.ok + stats.failed) / elapsed, 'f', 0) << " requests/s"
            << " (slowest second " << (seconds.empty() ? 0 : *slowest) << ", fastest "
            << (seconds.empty() ? 0 : *fastest) << ")\n"
            << "latency p50  " << QString::number(percentileMs(stats.latenciesNs, 50), 'f', 2) << " ms\n"
            << "latency p99  " << QString::number(percentileMs(stats.latenciesNs, 99), 'f', 2) << " ms\n"
            << "latency max  " << QString::number(percentileMs(stats.latenciesNs, 100), 'f', 2) << " ms\n";
        out.flush();
        // Status 0 also needs at least one measured 200, so a run that got no answers does not
        // pass as a success.
        QCoreApplication::exit(stats.failed == 0 && stats.transportErrors == 0 && stats.ok > 0 ? 0 : 1);
    });
    return QCoreApplication::exec();
}

} // namespace load

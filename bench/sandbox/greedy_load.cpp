// Greedy mode: run.greedyClients connections pipeline requests as fast as the sandbox takes
// them and never read an answer. Each keeps about 1 MiB of requests waiting in its own socket and
// comes back 100 ms after the sandbox closes it. The sandbox's resident memory is sampled every
// 500 ms, and a prober times ordinary requests on fresh connections meanwhile.
#include "load_modes.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace load {

namespace {

struct Tally {
    qint64 requestsSent = 0; // handed to the kernel: not necessarily read by the sandbox
    int closed = 0;
};

class GreedyClient : public QObject {
public:
    GreedyClient(const QUrl &base, const QByteArray &request, Tally &tally, const bool &running)
        : m_base(base), m_batch(request.repeated(1000)), m_requestBytes(request.size()), m_tally(tally),
          m_running(running)
    {
        // Qt would otherwise read the answers into this process, which is reading them after all.
        m_socket.setReadBufferSize(4096);
        connect(&m_socket, &QTcpSocket::connected, this, &GreedyClient::topUp);
        connect(&m_socket, &QTcpSocket::bytesWritten, this, [this](qint64 bytes) {
            m_written += bytes;
            topUp();
        });
        connect(&m_socket, &QTcpSocket::disconnected, this, &GreedyClient::onClosed);
        connect(&m_socket, &QTcpSocket::errorOccurred, this, &GreedyClient::onClosed);
        m_socket.connectToHost(m_base.host(), quint16(m_base.port()));
    }

private:
    void topUp()
    {
        while (m_running && m_socket.state() == QAbstractSocket::ConnectedState
               && m_socket.bytesToWrite() < 1024 * 1024)
            m_socket.write(m_batch);
        m_tally.requestsSent += m_written / m_requestBytes;
        m_written %= m_requestBytes;
    }

    void onClosed()
    {
        if (m_socket.state() == QAbstractSocket::ConnectedState || m_closing)
            return;
        m_closing = true;
        ++m_tally.closed;
        m_socket.abort();
        if (m_running) {
            QTimer::singleShot(100, this, [this] {
                m_closing = false;
                m_socket.connectToHost(m_base.host(), quint16(m_base.port()));
            });
        }
    }

    QUrl m_base;
    QTcpSocket m_socket;
    QByteArray m_batch;
    qint64 m_requestBytes;
    qint64 m_written = 0;
    Tally &m_tally;
    const bool &m_running;
    bool m_closing = false;
};

} // namespace

int runGreedy(const Run &run, QTextStream &out)
{
    const qint64 baselineKiB = residentKiB(run.sandboxPid);
    Tally tally;
    bool running = true;
    std::vector<std::unique_ptr<GreedyClient>> clients;
    for (int i = 0; i < run.greedyClients; ++i)
        clients.push_back(std::make_unique<GreedyClient>(run.base, getRequest(run), tally, running));

    Prober prober(run.base, getRequest(run, true), run.probeIntervalMs);
    prober.start();
    RssSampler rss(run.sandboxPid);
    rss.start();

    Tally atEnd;
    QTimer::singleShot(run.seconds * 1000, [&] {
        running = false;
        prober.stop();
        rss.stop();
        atEnd = tally;
    });
    QTimer::singleShot(run.seconds * 1000 + 5500, [&] {
        out << "greedy clients " << run.greedyClients << " pipelining GET " << run.path << ", never reading\n"
            << "duration       " << run.seconds << " s\n"
            << "requests sent  " << atEnd.requestsSent << " (handed to the kernel), connections closed by the sandbox "
            << atEnd.closed << "\n";
        finishProbedRun(out, prober, rss, baselineKiB);
    });
    return QCoreApplication::exec();
}

} // namespace load

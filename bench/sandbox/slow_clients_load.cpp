// Slow-clients mode: run.slowClients connections each send the start of a request and then one
// more byte every 500 ms, never finishing it. When the sandbox closes one (its request deadline,
// or to make room for a newcomer) it comes back 100 ms later, so the pressure lasts the whole
// run. Meanwhile a prober times ordinary requests, each on a fresh connection.
#include "load_modes.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace load {

namespace {

struct Tally {
    int connected = 0;        // open now
    int closedByDeadline = 0; // closed after a 408 answer
    int closedForRoom = 0;    // closed with no answer
    int failedToConnect = 0;
};

class SlowClient : public QObject {
public:
    SlowClient(const QUrl &base, Tally &tally, const bool &running) : m_base(base), m_tally(tally), m_running(running)
    {
        connect(&m_socket, &QTcpSocket::connected, this, [this] {
            m_connected = true;
            ++m_tally.connected;
            m_socket.write("GET /orvo-api/bill-profile/ HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ");
        });
        connect(&m_socket, &QTcpSocket::readyRead, this, [this] { m_received += m_socket.readAll(); });
        connect(&m_socket, &QTcpSocket::disconnected, this, &SlowClient::onClosed);
        connect(&m_socket, &QTcpSocket::errorOccurred, this, [this] {
            if (m_socket.state() != QAbstractSocket::ConnectedState)
                onClosed();
        });
        connectAgain();
    }

    void trickle()
    {
        if (m_socket.state() == QAbstractSocket::ConnectedState)
            m_socket.write("a");
    }

private:
    void connectAgain()
    {
        m_received.clear();
        m_open = true;
        m_socket.connectToHost(m_base.host(), quint16(m_base.port()));
    }

    void onClosed()
    {
        if (!m_open)
            return; // disconnected and errorOccurred both report the same close
        m_open = false;
        if (m_socket.isOpen())
            m_received += m_socket.readAll();
        if (!m_connected) {
            ++m_tally.failedToConnect;
        } else {
            m_connected = false;
            --m_tally.connected;
            (m_received.startsWith("HTTP/1.1 408 ") ? m_tally.closedByDeadline : m_tally.closedForRoom)++;
        }
        m_socket.abort();
        if (m_running)
            QTimer::singleShot(100, this, [this] { connectAgain(); });
    }

    QUrl m_base;
    QTcpSocket m_socket;
    QByteArray m_received;
    Tally &m_tally;
    const bool &m_running;
    bool m_open = false;
    bool m_connected = false;
};

} // namespace

int runSlowClients(const Run &run, QTextStream &out)
{
    raiseFileLimit();
    Tally tally;
    bool running = true;
    std::vector<std::unique_ptr<SlowClient>> clients;
    for (int i = 0; i < run.slowClients; ++i)
        clients.push_back(std::make_unique<SlowClient>(run.base, tally, running));

    // A fifth of the clients every 100 ms: each one sends a byte every 500 ms.
    int phase = 0;
    QTimer trickle;
    QObject::connect(&trickle, &QTimer::timeout, [&] {
        for (size_t i = size_t(phase); i < clients.size(); i += 5)
            clients[i]->trickle();
        phase = (phase + 1) % 5;
    });
    trickle.start(100);

    Prober prober(run.base, getRequest(run, true), run.probeIntervalMs);
    const qint64 baselineKiB = residentKiB(run.sandboxPid);
    RssSampler rss(run.sandboxPid);
    rss.start();
    int connectedAtStart = 0;
    QTimer::singleShot(2000, [&] { // two seconds for the slow clients to connect, not counted
        connectedAtStart = tally.connected;
        prober.start();
    });
    Tally atEnd;
    QTimer::singleShot(2000 + run.seconds * 1000, [&] {
        running = false;
        prober.stop();
        trickle.stop();
        rss.stop();
        atEnd = tally;
    });
    // Probes still under way get their 5 s before the figures.
    QTimer::singleShot(2000 + run.seconds * 1000 + 5500, [&] {
        out << "slow clients   " << run.slowClients << " trickling a byte every 500 ms, back 100 ms after a close\n"
            << "connected      " << connectedAtStart << " when probing began, " << atEnd.connected << " at the end\n"
            << "closed         " << atEnd.closedByDeadline << " by the request deadline (408), " << atEnd.closedForRoom
            << " with no answer (to make room, or refused at the cap); " << atEnd.failedToConnect
            << " connects failed\n"
            << "duration       " << run.seconds << " s, a probe every " << run.probeIntervalMs << " ms\n";
        finishProbedRun(out, prober, rss, baselineKiB);
    });
    return QCoreApplication::exec();
}

} // namespace load

// Large-answer mode: a long answer (run.path; the payment history unless --path says otherwise)
// is asked for run.runs times, one after the other on a keep-alive connection, each timed from
// the moment its request is written to the last byte of the answer. Meanwhile a second
// keep-alive connection asks for a small answer (the wallet balance) every probe interval, each
// timed the same way. The sandbox serves on one thread, so a small request that arrives while a
// long answer is being built waits for it: the small requests that overlapped a long one show
// how long others wait behind it. Meant for a database seeded by bench/seed/seed_db.py.
#include "load_modes.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace load {

namespace {

// Pause between two long requests, so that the small requests are also seen with none under way.
constexpr int kPauseMs = 250;

class KeepAlive : public QObject {
public:
    // answered(ns, status 200, bytes)
    using Answered = std::function<void(qint64, bool, qint64)>;

    KeepAlive(const QUrl &base, Answered answered) : m_answered(std::move(answered))
    {
        connect(&m_socket, &QTcpSocket::readyRead, this, [this] {
            m_buffer += m_socket.readAll();
            const qsizetype length = answerLength(m_buffer);
            if (!m_busy || length < 0)
                return;
            const qint64 ns = m_clock.nsecsElapsed();
            const bool ok = m_buffer.startsWith("HTTP/1.1 200 ");
            m_buffer.remove(0, length);
            m_busy = false;
            m_answered(ns, ok, length);
        });
        m_socket.connectToHost(base.host(), quint16(base.port()));
        m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    }
    bool waitConnected() { return m_socket.waitForConnected(3000); }
    bool busy() const { return m_busy; }
    bool send(const QByteArray &request)
    {
        if (m_busy || m_socket.state() != QAbstractSocket::ConnectedState)
            return false;
        m_busy = true;
        m_clock.start();
        m_socket.write(request);
        return true;
    }

private:
    QTcpSocket m_socket;
    QByteArray m_buffer;
    QElapsedTimer m_clock;
    bool m_busy = false;
    Answered m_answered;
};

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

QString fixed(double value)
{
    return QString::number(value, 'f', 1);
}

void printFigures(QTextStream &out, const char *label, std::vector<qint64> ns)
{
    if (ns.empty()) {
        out << label << " none\n";
        return;
    }
    std::sort(ns.begin(), ns.end());
    out << label << ' ' << ns.size() << ": median " << fixed(ms(ns[ns.size() / 2])) << " ms, worst "
        << fixed(ms(ns.back())) << " ms, best " << fixed(ms(ns.front())) << " ms\n";
}

} // namespace

int runLargeAnswer(const Run &run, QTextStream &out)
{
    Run small = run;
    small.path = QStringLiteral("/orvo-api/get-orvo-wallet-balance/");
    const QByteArray largeRequest = getRequest(run);
    const QByteArray smallRequest = getRequest(small);

    std::vector<qint64> largeNs;
    std::vector<qint64> smallDuringNs; // small requests under way at some moment with a long one
    std::vector<qint64> smallIdleNs;   // the others
    qint64 largeBytes = 0;
    int failures = 0;
    int measured = -1; // the first long answer warms the sandbox up and is not counted
    bool largeUnderWay = false;
    bool smallMetLong = false;

    KeepAlive *largeConnection = nullptr;
    KeepAlive smallConnection(run.base, [&](qint64 ns, bool ok, qint64) {
        if (!ok)
            ++failures;
        else if (measured >= 0)
            (smallMetLong ? smallDuringNs : smallIdleNs).push_back(ns);
    });
    std::function<void()> sendLarge;
    KeepAlive large(run.base, [&](qint64 ns, bool ok, qint64 bytes) {
        largeUnderWay = false;
        if (!ok)
            ++failures;
        else if (measured >= 0)
            largeNs.push_back(ns);
        largeBytes = bytes;
        if (++measured < run.runs)
            QTimer::singleShot(kPauseMs, sendLarge);
        else
            QCoreApplication::exit(0);
    });
    largeConnection = &large;
    sendLarge = [&] {
        // A small request still waiting when the long one goes out may be answered after it.
        if (smallConnection.busy())
            smallMetLong = true;
        largeUnderWay = largeConnection->send(largeRequest);
        if (!largeUnderWay) {
            ++failures;
            QCoreApplication::exit(1);
        }
    };
    if (!large.waitConnected() || !smallConnection.waitConnected()) {
        out << "sandbox_load: could not connect\n";
        return 1;
    }

    QTimer smallTimer;
    QObject::connect(&smallTimer, &QTimer::timeout, [&] {
        const bool during = largeUnderWay;
        if (smallConnection.send(smallRequest))
            smallMetLong = during;
    });
    smallTimer.start(run.probeIntervalMs);
    QTimer::singleShot(0, sendLarge);
    // However the sandbox behaves, the run ends: a minute a long answer at the most.
    QTimer::singleShot(60000 * (run.runs + 1), [&] {
        ++failures;
        QCoreApplication::exit(1);
    });
    QCoreApplication::exec();
    smallTimer.stop();

    out << run.path << ": " << largeBytes << " bytes an answer, " << run.runs << " runs after one to warm up\n";
    printFigures(out, "long answer, request to last byte         ", largeNs);
    printFigures(out, "small requests meeting a long one         ", smallDuringNs);
    printFigures(out, "small requests with no long one under way ", smallIdleNs);
    out << "failures " << failures << '\n';
    out.flush();
    return failures == 0 && !largeNs.empty() ? 0 : 1;
}

} // namespace load

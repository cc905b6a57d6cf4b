// The transport limits of the sandbox's HTTP server against peers that misbehave slowly: a client
// that pipelines requests and never reads, one that trickles its request a byte at a time, and
// enough of those to fill every connection slot. The server runs with a stub handler and shortened
// time limits; every wait is for a condition.
#include "http_server.h"

#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

using sandbox::HttpServer;

namespace {

// An HttpServer answering every request with the same body, counting the requests it handled.
struct StubServer {
    StubServer(const HttpServer::Limits &limits, qsizetype answerBytes)
        : body(answerBytes, 'x'), server([this](const sandbox::HttpRequest &request) {
              ++handled;
              if (onRequest)
                  onRequest(request);
              sandbox::HttpResponse response;
              response.contentType = "text/plain";
              response.body = body;
              return response;
          })
    {
        server.setLimits(limits);
        if (!server.listen(0))
            qFatal("stub server did not listen");
    }

    QByteArray body;
    int handled = 0;
    std::function<void(const sandbox::HttpRequest &)> onRequest;
    HttpServer server;
};

HttpServer::Limits limits(int idleMs, int requestMs, int maxConnections = 512)
{
    HttpServer::Limits limits;
    limits.idleTimeoutMs = idleMs;
    limits.requestTimeoutMs = requestMs;
    limits.maxConnections = maxConnections;
    return limits;
}

const QByteArray kRequest = "GET / HTTP/1.1\r\nHost: x\r\n\r\n";

constexpr int kPipelined = 2000;
constexpr qsizetype kAnswerBytes = 32 * 1024; // 2000 answers: 64 MB, more than loopback TCP buffers hold
// 2 MB of requests: more than the server reads in one go, so some wait in its socket during a pause.
const QByteArray kPaddedRequest = "GET / HTTP/1.1\r\nHost: x\r\nX-Pad: " + QByteArray(1000, 'p') + "\r\n\r\n";
// The unread answers up to the limit, the answer that crossed it, and what the read side holds
// (the socket's 64 KiB read buffer and a chunk of requests already read); a server that keeps
// reading holds tens of MB here.
qint64 memoryBound(const HttpServer &server)
{
    return server.limits().maxUnsentBytes + kAnswerBytes + 256 * 1024;
}

// A client socket that keeps what it receives and counts the whole answers in it.
class Peer {
public:
    explicit Peer(quint16 port, bool reading = true)
    {
        if (reading)
            startReading();
        else
            m_socket.setReadBufferSize(16 * 1024); // takes no more: TCP makes the server wait
        m_socket.connectToHost(QHostAddress::LocalHost, port);
    }

    void startReading()
    {
        m_socket.setReadBufferSize(0);
        QObject::connect(&m_socket, &QTcpSocket::readyRead, &m_socket, [this] { take(); });
        if (m_socket.isOpen())
            take(); // what arrived before
    }

    QTcpSocket &socket() { return m_socket; }
    bool connected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    bool closed() const { return m_socket.state() == QAbstractSocket::UnconnectedState; }
    int answers() const { return m_answers; }
    const QList<int> &statuses() const { return m_statuses; }

private:
    void take()
    {
        m_pending += m_socket.readAll();
        for (;;) {
            const qsizetype end = m_pending.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = m_pending.left(end).toLower();
            const qsizetype at = head.indexOf("content-length: ");
            const qsizetype length = at < 0 ? 0 : head.mid(at + 16, head.indexOf('\r', at) - at - 16).toLongLong();
            if (m_pending.size() < end + 4 + length)
                return;
            m_statuses.append(head.mid(9, 3).toInt());
            ++m_answers;
            m_pending.remove(0, end + 4 + length);
        }
    }

    QTcpSocket m_socket;
    QByteArray m_pending;
    int m_answers = 0;
    QList<int> m_statuses;
};

// Samples the server's buffered bytes on every turn of the event loop and keeps the highest.
class PeakSampler {
public:
    explicit PeakSampler(const HttpServer &server)
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer,
                         [this, &server] { m_peak = std::max(m_peak, server.bufferedBytes()); });
        m_timer.start(0);
    }
    qint64 peak() const { return m_peak; }

private:
    QTimer m_timer;
    qint64 m_peak = 0;
};

// Sends one more byte of a never-ending header line on every tick.
class Trickler {
public:
    explicit Trickler(int intervalMs) { m_timer.start(intervalMs); }

    std::unique_ptr<Peer> open(quint16 port)
    {
        auto peer = std::make_unique<Peer>(port);
        QTcpSocket *socket = &peer->socket();
        QObject::connect(&peer->socket(), &QTcpSocket::connected, socket,
                         [socket] { socket->write("GET / HTTP/1.1\r\nX-Slow: "); });
        QObject::connect(&m_timer, &QTimer::timeout, socket, [socket] {
            if (socket->state() == QAbstractSocket::ConnectedState)
                socket->write("a");
        });
        return peer;
    }

private:
    QTimer m_timer;
};

} // namespace

class TestSandboxLimits : public QObject {
    Q_OBJECT

private slots:
    void aPipelinerThatNeverReadsIsHeldBackThenDropped();
    void aSlowReaderGetsEveryAnswerWithBoundedBuffers();
    void aRequestMustArriveWholeWithinTheDeadline();
    void anIdleKeepAliveConnectionIsClosed();
    void aFullServerMakesRoomForANewClient();
    void aPipelinerTakesTurnsWithTheOthers();
};

void TestSandboxLimits::aPipelinerThatNeverReadsIsHeldBackThenDropped()
{
    // The idle time doubles as the time a paused peer may go without taking a byte.
    StubServer stub(limits(1000, 60000), kAnswerBytes);
    PeakSampler sampler(stub.server);
    Peer greedy(stub.server.port(), false);
    QTRY_VERIFY(greedy.connected());
    greedy.socket().write(kPaddedRequest.repeated(kPipelined));

    QTRY_VERIFY(stub.handled > 0);
    QTRY_COMPARE_WITH_TIMEOUT(stub.server.connectionCount(), 0, 20000);
    QVERIFY2(stub.handled < kPipelined, QByteArray::number(stub.handled).constData());
    QVERIFY2(sampler.peak() <= memoryBound(stub.server), QByteArray::number(sampler.peak()).constData());
}

void TestSandboxLimits::aSlowReaderGetsEveryAnswerWithBoundedBuffers()
{
    StubServer stub(limits(60000, 60000), kAnswerBytes);
    PeakSampler sampler(stub.server);
    Peer client(stub.server.port(), false);
    QTRY_VERIFY(client.connected());
    client.socket().write(kPaddedRequest.repeated(kPipelined));

    // Held back first, then read: the server resumes each time the backlog halves.
    QTRY_VERIFY_WITH_TIMEOUT(stub.server.bufferedBytes() > stub.server.limits().maxUnsentBytes, 20000);
    client.startReading();
    QTRY_COMPARE_WITH_TIMEOUT(client.answers(), kPipelined, 30000);
    QCOMPARE(client.statuses().count(200), kPipelined);
    QCOMPARE(stub.handled, kPipelined);
    QVERIFY(client.connected());
    QVERIFY2(sampler.peak() <= memoryBound(stub.server), QByteArray::number(sampler.peak()).constData());
}

void TestSandboxLimits::aRequestMustArriveWholeWithinTheDeadline()
{
    StubServer stub(limits(60000, 300), 16);

    Peer keepAlive(stub.server.port());
    QTRY_VERIFY(keepAlive.connected());
    keepAlive.socket().write(kRequest);
    QTRY_COMPARE(keepAlive.answers(), 1);

    // A byte every 20 ms keeps the connection busy but never finishes the request.
    Trickler trickler(20);
    std::unique_ptr<Peer> slow = trickler.open(stub.server.port());
    QTRY_VERIFY_WITH_TIMEOUT(slow->closed(), 10000);
    QCOMPARE(slow->statuses(), QList<int>{408});
    QCOMPARE(stub.handled, 1);

    // The keep-alive connection sat idle for longer than the request deadline: time between
    // requests does not count against the next one.
    QVERIFY(keepAlive.connected());
    keepAlive.socket().write(kRequest);
    QTRY_COMPARE(keepAlive.answers(), 2);
    QCOMPARE(keepAlive.statuses(), (QList<int>{200, 200}));
}

void TestSandboxLimits::anIdleKeepAliveConnectionIsClosed()
{
    StubServer stub(limits(200, 60000), 16);
    Peer peer(stub.server.port());
    QTRY_VERIFY(peer.connected());
    peer.socket().write(kRequest);
    QTRY_COMPARE(peer.answers(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(peer.closed(), 10000);
    QCOMPARE(peer.statuses(), QList<int>{200}); // closed without an error answer
    QTRY_COMPARE(stub.server.connectionCount(), 0);
}

void TestSandboxLimits::aFullServerMakesRoomForANewClient()
{
    // Neither time limit can free a slot here: only the cap's own rule can.
    constexpr int kCap = 8;
    constexpr int kSlow = 20;
    StubServer stub(limits(60000, 60000, kCap), 16);
    Trickler trickler(20);
    std::vector<std::unique_ptr<Peer>> slow;
    for (int i = 0; i < kSlow; ++i) {
        slow.push_back(trickler.open(stub.server.port()));
        if (i < kCap) {
            QTRY_COMPARE(stub.server.connectionCount(), i + 1);
        } else {
            // The connection that has waited longest without an answer makes room.
            QTRY_VERIFY(slow[size_t(i - kCap)]->closed());
            QCOMPARE(stub.server.connectionCount(), kCap);
        }
    }
    for (int i = kSlow - kCap; i < kSlow; ++i)
        QVERIFY(slow[size_t(i)]->connected());

    Peer normal(stub.server.port());
    QTRY_VERIFY(normal.connected());
    normal.socket().write(kRequest);
    QTRY_COMPARE(normal.answers(), 1);
    QCOMPARE(normal.statuses(), QList<int>{200});
    QTRY_VERIFY(slow[size_t(kSlow - kCap)]->closed());
    QCOMPARE(stub.server.connectionCount(), kCap);
    QCOMPARE(stub.handled, 1);
}

void TestSandboxLimits::aPipelinerTakesTurnsWithTheOthers()
{
    StubServer stub(limits(60000, 60000), 16);
    Peer pipeliner(stub.server.port());
    Peer other(stub.server.port());
    QTRY_VERIFY(pipeliner.connected() && other.connected());
    QTRY_COMPARE(stub.server.connectionCount(), 2);

    // The other client's request leaves once the pipeliner's batch is being answered.
    constexpr int kBatch = 1000;
    QList<QByteArray> order;
    stub.onRequest = [&](const sandbox::HttpRequest &request) {
        order.append(request.header("x-who"));
        if (order.size() == 1)
            other.socket().write("GET / HTTP/1.1\r\nX-Who: other\r\n\r\n");
    };
    pipeliner.socket().write(QByteArray("GET / HTTP/1.1\r\nX-Who: pipeliner\r\n\r\n").repeated(kBatch));
    QTRY_COMPARE(other.answers(), 1);
    QTRY_COMPARE(pipeliner.answers(), kBatch);
    // Answered between two turns of the batch, not after the whole of it.
    QVERIFY2(order.indexOf("other") < kBatch, QByteArray::number(order.indexOf("other")).constData());
}

QTEST_GUILESS_MAIN(TestSandboxLimits)
#include "tst_sandbox_limits.moc"

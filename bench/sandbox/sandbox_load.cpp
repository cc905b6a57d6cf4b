// Load run against orvotally-sandbox: keeps N HTTP/1.1 keep-alive connections busy with one
// endpoint for a fixed time and reports the rate, latency percentiles and every failure.
// The sandbox runs in its own process (started here unless --url is given).
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Stats
{
    std::vector<qint64> latenciesNs;
    qint64 ok = 0;
    qint64 failed = 0;
    qint64 transportErrors = 0;
    std::vector<qint64> perSecond; // answers completed in each measured second
};

// One keep-alive connection sending the same request again as soon as its answer is complete.
class Worker : public QObject
{
public:
    Worker(const QUrl &base, QByteArray request, Stats &stats, const bool &measuring, const bool &running)
        : m_request(std::move(request)), m_stats(stats), m_measuring(measuring), m_running(running)
    {
        connect(&m_socket, &QTcpSocket::connected, this, &Worker::sendNext);
        connect(&m_socket, &QTcpSocket::readyRead, this, &Worker::onReadyRead);
        connect(&m_socket, &QTcpSocket::errorOccurred, this, [this] {
            ++m_stats.transportErrors;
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
        const qsizetype end = m_buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = m_buffer.left(end).toLower();
        const qsizetype at = head.indexOf("content-length: ");
        const qsizetype length = at < 0 ? 0 : head.mid(at + 16, head.indexOf('\r', at) - at - 16).toLongLong();
        if (m_buffer.size() < end + 4 + length)
            return;
        const bool good = m_buffer.startsWith("HTTP/1.1 200 ");
        m_buffer.remove(0, end + 4 + length);
        if (m_measuring) {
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

QByteArray post(const QUrl &base, const QString &path, const QByteArray &body)
{
    QTcpSocket socket;
    socket.connectToHost(base.host(), quint16(base.port()));
    if (!socket.waitForConnected(3000))
        return {};
    socket.write("POST " + path.toLatin1() + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                 "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: "
                 + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    QByteArray answer;
    while (socket.waitForReadyRead(3000))
        answer += socket.readAll();
    return answer.mid(answer.indexOf("\r\n\r\n") + 4);
}

double percentile(std::vector<qint64> &sorted, double p)
{
    if (sorted.empty())
        return 0;
    const size_t index = std::min(sorted.size() - 1, size_t(p / 100.0 * double(sorted.size())));
    return double(sorted[index]) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Load run against orvotally-sandbox."));
    parser.addHelpOption();
    const QCommandLineOption sandboxOption(QStringLiteral("sandbox"), QStringLiteral("Sandbox executable to start."),
                                           QStringLiteral("PATH"), QStringLiteral(SANDBOX_LOAD_DEFAULT_SANDBOX));
    const QCommandLineOption urlOption(QStringLiteral("url"), QStringLiteral("Use a running sandbox instead."), QStringLiteral("URL"));
    const QCommandLineOption connectionsOption(QStringLiteral("connections"), QStringLiteral("Parallel connections."),
                                               QStringLiteral("N"), QStringLiteral("8"));
    const QCommandLineOption durationOption(QStringLiteral("duration"), QStringLiteral("Measured seconds."),
                                            QStringLiteral("S"), QStringLiteral("30"));
    const QCommandLineOption pathOption(QStringLiteral("path"), QStringLiteral("Endpoint to load (GET)."),
                                        QStringLiteral("PATH"), QStringLiteral("/orvo-api/bill-profile/"));
    parser.addOptions({sandboxOption, urlOption, connectionsOption, durationOption, pathOption});
    parser.process(app);
    QTextStream out(stdout);

    QProcess sandbox;
    QUrl base(parser.value(urlOption));
    if (!parser.isSet(urlOption)) {
        sandbox.setProgram(parser.value(sandboxOption));
        sandbox.setArguments({QStringLiteral("--memory"), QStringLiteral("--port"), QStringLiteral("0")});
        sandbox.start();
        if (!sandbox.waitForReadyRead(5000)) {
            out << "sandbox_load: the sandbox did not start\n";
            return 1;
        }
        const QString line = QString::fromUtf8(sandbox.readLine()).trimmed();
        static const QRegularExpression listening(QStringLiteral("^Listening on (http://127\\.0\\.0\\.1:\\d+)$"));
        base = QUrl(listening.match(line).captured(1));
    }
    if (!base.isValid() || base.port() <= 0) {
        out << "sandbox_load: no sandbox address\n";
        return 1;
    }

    const QByteArray login = post(base, QStringLiteral("/orvo-api/login/"),
                                  "username=demo%40orvotally.test&password=Demo-pass1");
    const QByteArray token = QJsonDocument::fromJson(login).object().value(QStringLiteral("token")).toString().toLatin1();
    if (token.isEmpty()) {
        out << "sandbox_load: the demo account could not sign in\n";
        return 1;
    }
    const QByteArray request = "GET " + parser.value(pathOption).toLatin1()
        + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Token " + token + "\r\n\r\n";

    const int connections = std::max(1, parser.value(connectionsOption).toInt());
    const int seconds = std::max(1, parser.value(durationOption).toInt());
    Stats stats;
    stats.latenciesNs.reserve(size_t(seconds) * 20000);
    bool measuring = false;
    bool running = true;
    std::vector<std::unique_ptr<Worker>> workers;
    for (int i = 0; i < connections; ++i)
        workers.push_back(std::make_unique<Worker>(base, request, stats, measuring, running));

    QElapsedTimer wall;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &app, [&] { stats.perSecond.push_back(0); });
    QTimer::singleShot(1000, &app, [&] { // one second of warm-up, not counted
        measuring = true;
        wall.start();
        stats.perSecond.push_back(0);
        tick.start(1000);
    });
    QTimer::singleShot(1000 + seconds * 1000, &app, [&] {
        measuring = false;
        running = false;
        tick.stop();
        const double elapsed = double(wall.nsecsElapsed()) / 1e9;
        // The slowest and fastest whole second show whether the rate held steady.
        std::vector<qint64> seconds(stats.perSecond.begin(), stats.perSecond.end());
        if (seconds.size() > 1)
            seconds.pop_back(); // the last second is cut short
        const auto [slowest, fastest] = std::minmax_element(seconds.begin(), seconds.end());
        std::sort(stats.latenciesNs.begin(), stats.latenciesNs.end());
        out << "endpoint     GET " << parser.value(pathOption) << "\n"
            << "connections  " << connections << "\n"
            << "duration     " << QString::number(elapsed, 'f', 1) << " s\n"
            << "requests     " << stats.ok + stats.failed << " (" << stats.failed << " not 200, "
            << stats.transportErrors << " transport errors)\n"
            << "rate         " << QString::number(double(stats.ok + stats.failed) / elapsed, 'f', 0) << " requests/s"
            << " (slowest second " << (seconds.empty() ? 0 : *slowest) << ", fastest " << (seconds.empty() ? 0 : *fastest)
            << ")\n"
            << "latency p50  " << QString::number(percentile(stats.latenciesNs, 50), 'f', 2) << " ms\n"
            << "latency p99  " << QString::number(percentile(stats.latenciesNs, 99), 'f', 2) << " ms\n"
            << "latency max  " << QString::number(percentile(stats.latenciesNs, 100), 'f', 2) << " ms\n";
        out.flush();
        app.exit(stats.failed == 0 && stats.transportErrors == 0 && stats.ok > 0 ? 0 : 1);
    });
    const int code = app.exec();
    workers.clear();
    if (sandbox.state() != QProcess::NotRunning) {
        sandbox.terminate();
        sandbox.waitForFinished(3000);
    }
    return code;
}

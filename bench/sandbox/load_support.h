#pragma once

// What the modes of the sandbox load run share: the run's settings, HTTP framing, a prober that
// times fresh connections, and the sandbox's resident memory.
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTextStream>
#include <QTimer>
#include <QUrl>

#include <vector>

class QTcpSocket;

namespace load {

struct Run {
    QUrl base;
    qint64 sandboxPid = 0; // 0 when the sandbox was not started here (--url)
    QByteArray token;      // the demo user's
    QString path;          // the endpoint to ask for
    int seconds = 30;      // measured time
    int connections = 8;   // steady: keep-alive connections
    int slowClients = 600; // slow-clients: trickling connections
    int greedyClients = 1; // greedy: connections that pipeline and never read
    int probeIntervalMs = 100;
    int runs = 10; // large-answer: long answers timed
};

// "GET <path>" as the demo user, keep-alive unless close is asked for.
QByteArray getRequest(const Run &run, bool close = false);

// Length of the first whole answer at the start of buffer, or -1 while it is incomplete.
qsizetype answerLength(const QByteArray &buffer);

// POST form body on a connection of its own; answers the body (blocking; for set-up only).
QByteArray post(const QUrl &base, const QString &path, const QByteArray &body);

// The value at percentile p of sorted nanoseconds, in milliseconds.
double percentileMs(const std::vector<qint64> &sorted, double p);

// VmRSS of a process in KiB, 0 when it cannot be read.
qint64 residentKiB(qint64 pid);
QString megabytes(qint64 kib);

// Raises this process's open-file limit to its hard limit: hundreds of sockets need it.
void raiseFileLimit();

// Every interval opens a new connection, sends one request and times connect-to-answer; a
// probe with no whole answer within 5 s is a failure.
class Prober : public QObject {
public:
    Prober(const QUrl &base, QByteArray request, int intervalMs);
    void start();
    void stop();

    std::vector<qint64> latenciesNs;
    int ok = 0;
    int failed = 0; // not 200, closed, refused or timed out

private:
    void launch();

    QUrl m_base;
    QByteArray m_request;
    int m_intervalMs;
    bool m_running = false;
};

void printLatencies(QTextStream &out, const char *label, Prober &prober);

class RssSampler;
// The end of a run under load: the probes' latencies and the sandbox's memory, then the event
// loop ends, with 0 when every probe was answered.
void finishProbedRun(QTextStream &out, Prober &prober, const RssSampler &rss, qint64 baselineKiB);

// Samples a process's resident memory every 500 ms.
class RssSampler : public QObject {
public:
    explicit RssSampler(qint64 pid);
    void start();
    void stop();
    // "RSS <before> before, peak <p>, last <l>" and the sample at every 5 s; nothing without a pid.
    void print(QTextStream &out, qint64 beforeKiB) const;

private:
    qint64 m_pid;
    std::vector<qint64> m_samples; // KiB
    QTimer *m_timer;
};

} // namespace load

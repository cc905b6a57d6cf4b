#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// Times one user action to the screen it leads to. Started just before the click, it sees every
// request the client makes (when it was sent, when the answer's first and last bytes came in) and
// every widget painted; the screen counts as drawn at the end of the first event, such as the
// window's paint pass, in which a widget of its content was painted while none of the answers it
// waits for was still under way. The times are in milliseconds from the click.
class ScreenClock : public QObject {
    Q_OBJECT
public:
    struct Target {
        QStringList endpoints;                  // parts of the addresses whose answers the content needs
        std::function<bool(QWidget *)> content; // whether a painted widget shows the content
    };

    struct Reading {
        double drawnMs = -1;
        double sentMs = -1;           // the last answer the content waited for: request sent
        double firstByteMs = -1;      // its headers in
        double lastByteMs = -1;       // its last byte in
        double cpuMs = -1;            // this process's CPU time from the click to drawn
        double cpuAfterAnswerMs = -1; // and from the last byte in to drawn: the client's own work
        qint64 answerBytes = 0;
        int pictures = 0;           // logos asked for since the click
        double picturesDoneMs = -1; // the last of them in
    };

    explicit ScreenClock(QObject *parent = nullptr);

    // Follows the requests of `network` from now on.
    void watch(QNetworkAccessManager *network);

    void start(const Target &target);
    bool drawn() const { return m_reading.drawnMs >= 0; }
    const Reading &reading() const { return m_reading; }

    // Requests under way (answers and logos alike).
    int inFlight() const { return m_inFlight; }
    // Milliseconds since anything was last painted, or since the last answer came in.
    qint64 quietMs() const { return m_sinceActivity.elapsed(); }

    // From the application's event delivery (see BenchApplication).
    void eventStarted(QObject *receiver, QEvent *event);
    void eventEnded(QObject *receiver, QEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Answer {
        bool awaited = false;
        bool picture = false;
        bool finished = false;
        double sentMs = -1;
        double firstByteMs = -1;
        double lastByteMs = -1;
        double lastByteCpuMs = -1;
        qint64 bytes = 0;
    };
    void follow(QNetworkReply *reply);
    double now() const;
    bool answersIn() const;

    QElapsedTimer m_clock;
    qint64 m_origin = 0;
    double m_cpuAtStart = 0;
    bool m_running = false;
    Target m_target;
    Reading m_reading;
    double m_answerCpuMs = -1; // process CPU time when the awaited answer's last byte came in
    QHash<QNetworkReply *, Answer> m_answers;
    int m_inFlight = 0;
    int m_depth = 0;
    bool m_contentPainted = false;
    QElapsedTimer m_sinceActivity;
};

// Hands every delivered event to the clock, so that a paint pass is timed to its end.
class BenchApplication : public QApplication {
public:
    BenchApplication(int &argc, char **argv) : QApplication(argc, argv) {}
    ScreenClock *clock = nullptr;
    bool notify(QObject *receiver, QEvent *event) override;
};

// Memory of this process, in MB (10^6 bytes).
namespace ProcessMemory {
double residentMb();
double peakMb();
// Starts the peak (VmHWM) again from the resident size of the moment.
void resetPeak();
double cpuMs();
} // namespace ProcessMemory

#include "screen_clock.h"

#include <QChildEvent>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>
#include <QWidget>

#include <ctime>

ScreenClock::ScreenClock(QObject *parent) : QObject(parent)
{
    m_clock.start();
    m_sinceActivity.start();
}

void ScreenClock::watch(QNetworkAccessManager *network)
{
    network->installEventFilter(this);
}

void ScreenClock::start(const Target &target)
{
    m_target = target;
    m_reading = Reading();
    m_answerCpuMs = -1;
    m_contentPainted = false;
    // Answers already under way belong to the screen before.
    for (Answer &answer : m_answers)
        answer.awaited = false;
    m_origin = m_clock.nsecsElapsed();
    m_cpuAtStart = ProcessMemory::cpuMs();
    m_running = true;
}

double ScreenClock::now() const
{
    return double(m_clock.nsecsElapsed() - m_origin) / 1e6;
}

// A reply is made with the manager as its parent, so its birth is seen here; it is a whole
// QNetworkReply only once its constructor has returned, so it is followed from the next turn of
// the event loop, which comes before any of its network events.
bool ScreenClock::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ChildAdded) {
        QPointer<QObject> child = static_cast<QChildEvent *>(event)->child();
        const double sent = now();
        QMetaObject::invokeMethod(
            this,
            [this, child, sent] {
                if (auto *reply = qobject_cast<QNetworkReply *>(child.data())) {
                    follow(reply);
                    m_answers[reply].sentMs = sent;
                }
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void ScreenClock::follow(QNetworkReply *reply)
{
    if (m_answers.contains(reply))
        return;
    Answer &answer = m_answers[reply];
    const QUrl url = reply->url();
    answer.picture = !url.path().contains(QStringLiteral("/orvo-api/"));
    for (const QString &endpoint : std::as_const(m_target.endpoints))
        answer.awaited = answer.awaited || (m_running && !answer.picture && url.path().contains(endpoint));
    if (answer.picture && m_running)
        ++m_reading.pictures;
    ++m_inFlight;
    m_sinceActivity.restart();

    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        Answer &a = m_answers[reply];
        if (a.firstByteMs < 0)
            a.firstByteMs = now();
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64) {
        Answer &a = m_answers[reply];
        a.lastByteMs = now();
        a.lastByteCpuMs = ProcessMemory::cpuMs();
        if (a.firstByteMs < 0)
            a.firstByteMs = a.lastByteMs;
        a.bytes = received;
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        Answer &a = m_answers[reply];
        if (a.finished)
            return;
        a.finished = true;
        --m_inFlight;
        m_sinceActivity.restart();
        if (a.lastByteMs < 0)
            a.lastByteMs = now();
        if (a.awaited) {
            m_reading.sentMs = a.sentMs;
            m_reading.firstByteMs = a.firstByteMs;
            m_reading.lastByteMs = a.lastByteMs;
            m_reading.answerBytes = a.bytes;
            m_answerCpuMs = a.lastByteCpuMs;
        }
        if (a.picture && m_running)
            m_reading.picturesDoneMs = now();
    });
    connect(reply, &QObject::destroyed, this, [this, reply] {
        const auto found = m_answers.constFind(reply);
        if (found != m_answers.cend() && !found->finished)
            --m_inFlight;
        m_answers.remove(reply);
    });
}

bool ScreenClock::answersIn() const
{
    for (const Answer &answer : m_answers) {
        if (answer.awaited && !answer.finished)
            return false;
    }
    return true;
}

void ScreenClock::eventStarted(QObject *receiver, QEvent *event)
{
    ++m_depth;
    if (event->type() != QEvent::Paint || !receiver->isWidgetType())
        return;
    m_sinceActivity.restart();
    if (m_running && !drawn() && m_target.content && m_target.content(static_cast<QWidget *>(receiver)))
        m_contentPainted = true;
}

// The receiver may be gone by now (a deferred delete); only the depth is looked at.
void ScreenClock::eventEnded(QObject *, QEvent *)
{
    if (--m_depth > 0 || !m_contentPainted || drawn())
        return;
    m_contentPainted = false;
    if (!answersIn())
        return; // what was painted is not yet what the answers bring
    m_reading.drawnMs = now();
    const double cpu = ProcessMemory::cpuMs();
    m_reading.cpuMs = cpu - m_cpuAtStart;
    if (m_answerCpuMs >= 0)
        m_reading.cpuAfterAnswerMs = cpu - m_answerCpuMs;
}

bool BenchApplication::notify(QObject *receiver, QEvent *event)
{
    // Qt's network threads deliver events here too; the clock belongs to the window's thread.
    if (!clock || QThread::currentThread() != thread())
        return QApplication::notify(receiver, event);
    clock->eventStarted(receiver, event);
    const bool result = QApplication::notify(receiver, event);
    clock->eventEnded(receiver, event);
    return result;
}

namespace {

double statusMb(const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLongLong() * 1024 / 1e6;
    }
    return -1;
}

} // namespace

namespace ProcessMemory {

double residentMb()
{
    return statusMb("VmRSS:");
}

double peakMb()
{
    return statusMb("VmHWM:");
}

void resetPeak()
{
    // "5" to clear_refs sets the high-water mark back to the present resident size (Linux 4.0).
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

double cpuMs()
{
    timespec spent{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spent);
    return double(spent.tv_sec) * 1e3 + double(spent.tv_nsec) / 1e6;
}

} // namespace ProcessMemory

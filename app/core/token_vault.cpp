/*
 * Runs keychain jobs that read, store and delete one secret, each answering through a Task that is
 * returned before the job has finished. The three functions build the job and hand runGuarded a
 * translation of its result; runGuarded then lets the job and a timer race to finish the task.
 * Failures do not reject the task: they arrive as Unavailable or false.
 */
#include "core/token_vault.h"

#include <QCoreApplication>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {

// Starts the job and finishes `task` with onDone(job) or, after timeoutMs, with onTimeout().
// A job that times out is left to finish (or hang) on its own; its answer is then ignored.
template <typename T, typename OnDone>
void runGuarded(QKeychain::Job *job, const Task<T> &task, int timeoutMs, OnDone onDone, T onTimeout)
{
    // The timer is the job's child, so when a finished job deletes itself the pending time-out
    // goes with it.
    auto *timer = new QTimer(job);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, qApp, [task, onTimeout] { task.succeed(onTimeout); });
    QObject::connect(job, &QKeychain::Job::finished, qApp,
                     [task, onDone](QKeychain::Job *finished) { task.succeed(onDone(finished)); });
    job->setAutoDelete(true);
    // Without a usable keychain the job must fail rather than let QtKeychain store the secret in
    // plain text.
    job->setInsecureFallback(false);
    timer->start(timeoutMs);
    job->start();
}

} // namespace

namespace TokenVault {

Task<ReadAnswer> read(const QString &service, const QString &key, int timeoutMs)
{
    Task<ReadAnswer> task;
    auto *job = new QKeychain::ReadPasswordJob(service);
    job->setKey(key);
    runGuarded<ReadAnswer>(
        job, task, timeoutMs,
        [](QKeychain::Job *finished) {
            auto *readJob = static_cast<QKeychain::ReadPasswordJob *>(finished);
            switch (readJob->error()) {
            case QKeychain::NoError:
                return ReadAnswer{Outcome::Found, readJob->textData()};
            case QKeychain::EntryNotFound:
                return ReadAnswer{Outcome::NotFound, {}};
            // Every other error lands here, such as refused access or a missing backend, so the
            // caller cannot take a failure for an absent entry.
            default:
                return ReadAnswer{Outcome::Unavailable, {}};
            }
        },
        ReadAnswer{Outcome::Unavailable, {}});
    return task;
}

Task<bool> write(const QString &service, const QString &key, const QString &secret, int timeoutMs)
{
    Task<bool> task;
    auto *job = new QKeychain::WritePasswordJob(service);
    job->setKey(key);
    job->setTextData(secret);
    runGuarded<bool>(
        job, task, timeoutMs, [](QKeychain::Job *finished) { return finished->error() == QKeychain::NoError; }, false);
    return task;
}

Task<bool> remove(const QString &service, const QString &key, int timeoutMs)
{
    Task<bool> task;
    auto *job = new QKeychain::DeletePasswordJob(service);
    job->setKey(key);
    runGuarded<bool>(
        job, task, timeoutMs,
        [](QKeychain::Job *finished) {
            return finished->error() == QKeychain::NoError || finished->error() == QKeychain::EntryNotFound;
        },
        false);
    return task;
}

} // namespace TokenVault

/*
 * Takes a click through to a written file in steps: start() fetches the list and asks for a path,
 * save() hands the writing to a pool thread, and the watcher's handler reports the outcome back in
 * this object's thread. m_running spans all of it, from before the dialog opens until the dialog
 * is cancelled or end() runs, so a second click cannot open another dialog or start another write.
 */
#include "history/history_export.h"

#include "core/atomic_save.h"
#include "models/history_csv.h"
#include "toolkit/action_feedback.h"
#include "toolkit/save_file_dialog.h"
#include "toolkit/toast.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>

#include <memory>

namespace {

constexpr int kToastMs = 4000;

} // namespace

HistoryExport *HistoryExport::attach(QAbstractButton *button, ShownPayments shown)
{
    // The button is the parent and so owns the exporter; callers need not delete what is returned.
    auto *exporter = new HistoryExport(button, std::move(shown));
    connect(button, &QAbstractButton::clicked, exporter, &HistoryExport::start);
    return exporter;
}

HistoryExport::HistoryExport(QAbstractButton *button, ShownPayments shown)
    : QObject(button), m_button(button), m_shown(std::move(shown))
{
}

void HistoryExport::start()
{
    if (m_running)
        return;
    // The list is taken before the dialog opens, so what is saved is what was shown at the click.
    const QList<PaymentHistory> payments = m_shown();
    if (payments.isEmpty()) {
        Toast::show(m_button, tr("There are no payments in the list to export."), kToastMs);
        return;
    }
    m_running = true;
    SaveFileDialog::ask(m_button, tr("Export payments"), QString::fromLatin1(defaultFileName), tr("CSV files (*.csv)"),
                        [this, payments](const QString &path) {
                            if (path.isEmpty())
                                m_running = false;
                            else
                                save(payments, path);
                        });
}

void HistoryExport::save(const QList<PaymentHistory> &payments, const QString &path)
{
    ActionFeedback::setBusyKeepingFocus(m_button->window(), m_button, true, tr("Exporting..."));

    // The payments are an implicitly shared copy that nothing changes meanwhile; the result comes
    // back through the watcher, which goes with this object if the page closes first.
    auto promise = std::make_shared<QPromise<AsyncResult<Unit>>>();
    auto *watcher = new QFutureWatcher<AsyncResult<Unit>>(this);
    const qsizetype count = payments.size();
    // Connected before setFuture(), so that a write that finishes quickly is not missed.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, path, count] {
        const AsyncResult<Unit> saved = watcher->future().result();
        watcher->deleteLater();
        // The busy state ends before any message appears, so the button can be clicked again
        // whatever the outcome was. The watcher is deleted later because its own signal is still
        // being delivered here.
        end();
        if (saved.isFailed()) {
            ActionFeedback::showFailure(m_button, tr("Could not export your payments."), saved.error());
        } else {
            SaveFileDialog::remember(path);
            const QString name = QFileInfo(path).fileName();
            Toast::show(m_button,
                        count == 1 ? tr("Saved 1 payment to %1").arg(name)
                                   : tr("Saved %1 payments to %2").arg(count).arg(name),
                        kToastMs);
        }
        emit finished();
    });
    watcher->setFuture(promise->future());
    promise->start();
    // The task holds its own copies and never touches this object, so it can finish even if the
    // page is gone. The promise is shared because QPromise can only be moved, while the pool may
    // need a task it can copy.
    QThreadPool::globalInstance()->start([promise, payments, path] {
        promise->addResult(saveAtomically(path, HistoryCsv::write(payments)));
        promise->finish();
    });
}

void HistoryExport::end()
{
    m_running = false;
    ActionFeedback::setBusyKeepingFocus(m_button->window(), m_button, false, {});
}

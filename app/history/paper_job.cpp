/*
 * Turns a paper into a PDF file or a print without blocking the window. save() and print() run on
 * the GUI thread: they refuse a second job while one is under way, ask for a path or a printer,
 * and hand over to run(). That paints on a pool thread, and a future watcher brings page progress
 * and the outcome back to showProgress() and end(). m_running spans the whole trip, from before
 * the dialog opens until the dialog is dismissed or end() is reached. An outcome that is done with
 * an empty value stands for a stopped job.
 */
#include "history/paper_job.h"

#include "core/atomic_save.h"
#include "toolkit/action_feedback.h"
#include "toolkit/save_file_dialog.h"
#include "toolkit/toast.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPromise>
#include <QThreadPool>

namespace {

constexpr int kToastMs = 4000;
// At this resolution a Letter page is 2550 by 3300 dots, and the 0.6 inch margins take 180 dots
// from each side, leaving 2190 by 2940 to paint on.
constexpr int kPaperDpi = 300;

PaperJob::TestPrintDialog::Answer &testAnswer()
{
    static PaperJob::TestPrintDialog::Answer answer;
    return answer;
}

// Letter paper with margins of 0.6 inch, as the printer dialog offers them by default here too.
void setUpPage(QPagedPaintDevice &device)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0.6, 0.6, 0.6, 0.6),
                                     QPageLayout::Inch));
}

AsyncResult<QString> notMade(const QString &what)
{
    return AsyncResult<QString>::failed(
        QCoreApplication::translate(
            "PaperJob", "The %1 could not be made into a PDF. Try again; if it fails again, restart Orvotally.")
            .arg(what));
}

// Paints the paper into a PDF and saves it whole at `path`.
AsyncResult<QString> writePdf(const Paper &paper, const QString &path, const Paper::Progress &progress)
{
    // The PDF is built in memory, so a paper that stops or fails halfway leaves the file at `path`
    // as it was.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Paper::Painted painted;
    {
        // The writer lives in its own block so that it is gone before the buffer it writes to is
        // read.
        QPdfWriter writer(&buffer);
        writer.setResolution(kPaperDpi);
        setUpPage(writer);
        writer.setCreator(QStringLiteral("Orvotally"));
        writer.setTitle(QStringLiteral("Orvotally ") + paper.what);
        painted = paper.paint(&writer, progress);
    }
    if (painted == Paper::Painted::Stopped)
        return AsyncResult<QString>::done({});
    if (painted == Paper::Painted::NotPainted)
        return notMade(paper.what);
    const AsyncResult<Unit> saved = saveAtomically(path, buffer.data());
    return saved.isFailed() ? AsyncResult<QString>::failed(saved.error()) : AsyncResult<QString>::done(path);
}

// Runs on the pool thread. The name in the result goes unused by end(), which words its message
// from the paper.
AsyncResult<QString> printOn(const Paper &paper, QPrinter *printer, const Paper::Progress &progress)
{
    switch (paper.paint(printer, progress)) {
    case Paper::Painted::Whole:
        return AsyncResult<QString>::done(printer->printerName());
    case Paper::Painted::Stopped:
        return AsyncResult<QString>::done({});
    case Paper::Painted::NotPainted:
        break;
    }
    return AsyncResult<QString>::failed(QCoreApplication::translate("PaperJob",
                                                                    "The printer did not take the %1. Check "
                                                                    "that it is on and connected, then "
                                                                    "print again.")
                                            .arg(paper.what));
}

} // namespace

// The button is also the QObject parent, so the job is deleted with it and callers need not delete
// it.
PaperJob::PaperJob(QAbstractButton *button) : QObject(button), m_button(button) {}

PaperJob::~PaperJob()
{
    // The thread stops at its next page; what it made is dropped.
    if (m_watcher)
        m_watcher->future().cancel();
}

void PaperJob::save(const Paper &paper)
{
    if (m_running || !m_button)
        return;
    // Set before the dialog is shown, so another click while it is open starts nothing. Each way
    // out of the dialog must either reach run() or clear this again.
    m_running = true;
    SaveFileDialog::ask(m_button, tr("Save %1").arg(paper.what), paper.fileName, tr("PDF files (*.pdf)"),
                        [this, paper](const QString &path) {
                            if (path.isEmpty())
                                m_running = false;
                            else
                                run(paper, path, nullptr);
                        });
}

void PaperJob::print(const Paper &paper)
{
    if (m_running || !m_button)
        return;
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    // The papers are laid out at the PDF's resolution, on paper as in the file.
    printer->setResolution(kPaperDpi);
    printer->setDocName(QStringLiteral("Orvotally ") + paper.what);
    setUpPage(*printer);
    m_running = true;
    if (testAnswer()) {
        if (testAnswer()(printer.get()))
            run(paper, {}, printer);
        else
            m_running = false;
        return;
    }
    auto *dialog = new QPrintDialog(printer.get(), m_button->window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(tr("Print %1").arg(paper.what));
    // The printer lives as long as the dialog that points at it, and then as long as the print.
    connect(dialog, &QObject::destroyed, dialog, [printer] {});
    // With `this` as context, an answer that comes after the job is deleted is not delivered. The
    // captured printer is passed on to run(), which needs it after the dialog is gone.
    connect(dialog, &QDialog::finished, this, [this, paper, printer](int result) {
        if (result == QDialog::Accepted)
            run(paper, {}, printer);
        else
            m_running = false;
    });
    dialog->open();
}

// A null printer means a PDF saved at `path`; otherwise `path` is empty and ignored. Expects
// m_running to be set already.
void PaperJob::run(const Paper &paper, const QString &path, std::shared_ptr<QPrinter> printer)
{
    m_printing = printer != nullptr;
    ActionFeedback::setBusyKeepingFocus(m_button->window(), m_button, true,
                                        m_printing ? tr("Printing...") : tr("Saving..."));
    auto promise = std::make_shared<QPromise<AsyncResult<QString>>>();
    m_watcher = new QFutureWatcher<AsyncResult<QString>>(this);
    // Both signals are connected before setFuture(), so none can be missed. They arrive on the
    // watcher's thread, which is why the slots may touch widgets.
    connect(m_watcher, &QFutureWatcherBase::progressValueChanged, this,
            [this](int done) { showProgress(done, m_watcher->progressMaximum()); });
    connect(m_watcher, &QFutureWatcherBase::finished, this, [this, paper] {
        QFutureWatcher<AsyncResult<QString>> *watcher = m_watcher;
        // Cleared before end(), whose finished() signal may lead to a new job that sets its own
        // watcher.
        m_watcher = nullptr;
        watcher->deleteLater();
        // A cancelled promise drops a result added later, so result() may be read only once this
        // shows there is one.
        const bool stopped = watcher->future().isCanceled() || watcher->future().resultCount() == 0;
        end(stopped ? AsyncResult<QString>::done({}) : watcher->future().result(), paper, m_printing);
    });
    m_watcher->setFuture(promise->future());
    promise->start();
    // The closure owns copies of the paper, path and printer and shares the promise, and doesn't
    // touch the PaperJob, which may be deleted while the thread still paints.
    QThreadPool::globalInstance()->start([promise, paper, path, printer] {
        const Paper::Progress progress = [&promise](int done, int total) {
            promise->setProgressRange(0, total);
            promise->setProgressValue(done);
            // Cancelling the future in the destructor turns this false, and the painting stops
            // after the page it is on.
            return !promise->isCanceled();
        };
        promise->addResult(printer ? printOn(paper, printer.get(), progress) : writePdf(paper, path, progress));
        promise->finish();
    });
}

void PaperJob::showProgress(int pagesDone, int pageCount)
{
    if (!m_button || pageCount <= 1)
        return;
    // Widened to 64 bits before multiplying, and rounded down: 3 of 7 pages gives 300 / 7, shown
    // as 42%. A one-page paper keeps the plain busy text.
    const int percent = int(qint64(pagesDone) * 100 / pageCount);
    m_button->setText(m_printing ? tr("Printing... %1%").arg(percent) : tr("Saving... %1%").arg(percent));
}

void PaperJob::end(const AsyncResult<QString> &outcome, const Paper &paper, bool printing)
{
    // Cleared first, so that a slot on finished() can start the next job straight away.
    m_running = false;
    if (!m_button)
        return;
    ActionFeedback::setBusyKeepingFocus(m_button->window(), m_button, false, {});
    if (outcome.isFailed()) {
        ActionFeedback::showFailure(m_button,
                                    printing ? tr("Could not print your %1.").arg(paper.what)
                                             : tr("Could not save your %1.").arg(paper.what),
                                    outcome.error());
    } else if (printing) {
        Toast::show(m_button, tr("Sent your %1 to the printer.").arg(paper.what), kToastMs);
    } else if (!outcome.value().isEmpty()) {
        // Reached when a file was really written; a stopped save has an empty path and ends
        // without a message.
        SaveFileDialog::remember(outcome.value());
        Toast::show(m_button, tr("Saved %1 to %2").arg(paper.what, QFileInfo(outcome.value()).fileName()), kToastMs);
    }
    emit finished();
}

PaperJob::TestPrintDialog::TestPrintDialog(Answer answer)
{
    testAnswer() = std::move(answer);
}

PaperJob::TestPrintDialog::~TestPrintDialog()
{
    testAnswer() = {};
}

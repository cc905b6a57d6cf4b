#pragma once

#include "core/async_result.h"
#include "history/paper.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QAbstractButton;
class QPrinter;

// "Save ..." and "Print..." of a paper, shown on the button that asked: saving asks where
// (SaveFileDialog: Documents first, asking before a file is replaced), then writes the PDF
// (QPdfWriter) away from the window's thread and saves it whole or not at all (saveAtomically);
// printing asks the desktop's print dialog, then paints onto the printer away from the window's
// thread. Meanwhile the button is busy and counts the pages done ("Saving... 40%"), the window
// stays free, and another press waits for this one. The outcome is a snack bar ("Saved statement
// to orvotally-statement.pdf"), or the failure dialog saying what happened and how to try again.
// Closing the page stops the work; nothing half-made is saved.
class PaperJob : public QObject {
    Q_OBJECT
public:
    explicit PaperJob(QAbstractButton *button);
    ~PaperJob() override;

    void save(const Paper &paper);
    void print(const Paper &paper);

    // In tests, answers the print dialog as the user would, while it lives: it may set the printer
    // up (a PDF file as its output) and returns whether to print.
    class TestPrintDialog {
    public:
        using Answer = std::function<bool(QPrinter *printer)>;
        explicit TestPrintDialog(Answer answer);
        ~TestPrintDialog();
        TestPrintDialog(const TestPrintDialog &) = delete;
        TestPrintDialog &operator=(const TestPrintDialog &) = delete;
    };

signals:
    // The job ended: done, failed after its message was shown, or stopped.
    void finished();

private:
    void run(const Paper &paper, const QString &path, std::shared_ptr<QPrinter> printer);
    void showProgress(int pagesDone, int pageCount);
    void end(const AsyncResult<QString> &outcome, const Paper &paper, bool printing);

    QPointer<QAbstractButton> m_button;
    QFutureWatcher<AsyncResult<QString>> *m_watcher = nullptr;
    bool m_running = false;
    bool m_printing = false;
};

// Writes a statement of many payments (100,000 by default) as a PDF, as "Save statement..." does:
// the time and memory the writing takes on its own, then the same statement saved from the
// history page, with the longest time the window's thread went without turning meanwhile.

#include "core/allocator_tuning.h"
#include "core/session_store.h"
#include "history/history_filter_bar.h"
#include "history/overview_breakdown.h"
#include "history/paper_job.h"
#include "history/statement_paper.h"
#include "toolkit/navigator.h"
#include "toolkit/save_file_dialog.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

namespace {

QList<PaymentHistory> history(int count)
{
    QList<PaymentHistory> payments;
    payments.reserve(count);
    const QDate today = QDate::currentDate();
    for (int i = 0; i < count; ++i)
        payments.append({today.addDays(-(i % 400)).toString(Qt::ISODate), QString::number(10 + (i % 997) / 7.0, 'f', 2),
                         QStringLiteral("Biller number %1").arg(i % 50),
                         QStringLiteral("ch_%1").arg(i, 8, 10, QLatin1Char('0'))});
    return payments;
}

// The most memory the process has held so far, in MB.
long peakMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6)) / 1024;
    }
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    keepLargeBlocksMapped(); // as the client's main() does
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 100000;
    StatementFacts facts;
    facts.payerEmail = QStringLiteral("ada@orvo.test");
    facts.period = QStringLiteral("All dates");
    facts.biller = QStringLiteral("All billers");
    facts.preparedOn = QDate::currentDate();
    facts.payments = history(count);
    const long before = peakMegabytes();

    // The statement alone, on this thread: pages painted into a PDF in memory.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QElapsedTimer clock;
    clock.start();
    const std::clock_t cpuStart = std::clock();
    int pages = 0;
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                         QMarginsF(0.6, 0.6, 0.6, 0.6), QPageLayout::Inch));
        StatementPaper::paint(facts, &writer, [&pages](int done, int) {
            pages = done;
            return true;
        });
    }
    const double writeMs = clock.nsecsElapsed() / 1e6;
    const double cpuMs = double(std::clock() - cpuStart) * 1000.0 / CLOCKS_PER_SEC;
    std::printf("payments: %d\n", count);
    std::printf("statement written: %d pages, %.1f MB of PDF, %.1f s (processor %.1f s), %.2f ms a page\n", pages,
                buffer.size() / 1e6, writeMs / 1000, cpuMs / 1000, writeMs / std::max(1, pages));
    std::printf("memory: peak %ld MB, %ld MB of it held before the statement was begun (the history)\n",
                peakMegabytes(), before);

    // From the history page, as the user saves it: the window's thread stays free while a pool
    // thread writes. Its longest gap between two turns of a 5 ms timer is what the user would feel.
    QTemporaryDir dir;
    PreferencesOptions store;
    store.storeDir = dir.filePath(QStringLiteral("store"));
    store.useKeychain = false;
    const Task<Unit> opened = SessionStore::init(store);
    while (!opened.isFinished())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const QString path = dir.filePath(QStringLiteral("statement.pdf"));
    SaveFileDialog::TestDialog dialog(
        [&path](QWidget *, const QString &, const QString &, const QString &) { return path; });
    QWidget window;
    window.resize(855, 645);
    auto *navigator = new Navigator(&window);
    navigator->resize(window.size());
    window.show();
    auto *page =
        new OverviewBreakdown(facts.payments, QStringLiteral("Payment History"), QStringLiteral("All Payments"));
    navigator->push(page);
    QApplication::processEvents();
    QPushButton *button = page->filterBar()->saveStatementButton();
    auto *job = button->findChild<PaperJob *>();
    QEventLoop loop;
    QObject::connect(job, &PaperJob::finished, &loop, &QEventLoop::quit);
    QElapsedTimer sinceTurn;
    double longestGapMs = 0;
    int progressShown = 0;
    QString lastText;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longestGapMs = std::max(longestGapMs, sinceTurn.nsecsElapsed() / 1e6);
        sinceTurn.restart();
        if (button->text() != lastText) {
            lastText = button->text();
            ++progressShown;
        }
    });
    clock.restart();
    button->click();
    sinceTurn.start();
    tick.start(5);
    loop.exec();
    tick.stop();
    const double savedMs = clock.nsecsElapsed() / 1e6;
    std::printf("saved from the history page: %.1f s, %.1f MB file; the button's text changed %d times "
                "(\"Saving... n%%\"); the window's longest stall %.1f ms  (target < 100 ms): %s\n",
                savedMs / 1000, QFileInfo(path).size() / 1e6, progressShown, longestGapMs,
                longestGapMs < 100 ? "PASS" : "FAIL");
    return QFileInfo::exists(path) ? 0 : 1;
}

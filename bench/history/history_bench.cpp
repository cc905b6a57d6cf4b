// Reads and shows a payment history of many payments: the time from the service's answer to the
// drawn overview tab, the time to draw each frame while the history page scrolls end to end, and
// the time from each key pressed in the history page's filter bar (typing a search, stepping
// through the periods) to the list, count and total narrowed and the page drawn again.

#include "core/allocator_tuning.h"
#include "core/record_reader.h"
#include "history/history_filter_bar.h"
#include "history/overview_breakdown.h"
#include "history/payment_overview.h"
#include "models/history_filter.h"
#include "models/paid_figures.h"
#include "models/payment_history.h"
#include "toolkit/navigator.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

QByteArray historyAnswer(int count)
{
    QJsonArray array;
    const QDate today = QDate::currentDate();
    for (int i = 0; i < count; ++i) {
        array.append(QJsonObject{{"date_paid", today.addDays(-(i % 400)).toString(Qt::ISODate)},
                                 {"paid_amount", QString::number(10 + (i % 997) / 7.0, 'f', 2)},
                                 {"biller", QStringLiteral("Biller number %1").arg(i % 50)},
                                 {"transaction_id", QStringLiteral("ch_%1").arg(i, 8, 10, QLatin1Char('0'))}});
    }
    return QJsonDocument(QJsonObject{{"payment_history", array}}).toJson(QJsonDocument::Compact);
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[std::min(values.size() - 1, size_t(p * (values.size() - 1)))];
}

// One key pressed and let go, as the keyboard delivers it to the widget with the focus.
void press(QWidget *target, int key, const QString &text = {})
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &up);
}

int keyOf(QChar c)
{
    if (c.isLetter())
        return Qt::Key_A + (c.toLower().unicode() - u'a');
    if (c.isDigit())
        return Qt::Key_0 + c.digitValue();
    return Qt::Key_Space;
}

void printKeystrokes(const char *what, const std::vector<double> &times)
{
    std::printf("%s: %zu keys, median %.2f ms, worst %.2f ms  (target < 50 ms each): %s\n", what, times.size(),
                percentile(times, 0.5), percentile(times, 1.0), percentile(times, 1.0) < 50 ? "PASS" : "FAIL");
}

} // namespace

int main(int argc, char *argv[])
{
    keepLargeBlocksMapped(); // as the client's main() does
    QApplication app(argc, argv);
    // history_bench [COUNT | ANSWER-FILE]: a made-up history of COUNT payments (100,000), or the
    // body of a real answer saved to a file (as the end-to-end benchmark's sandbox sends it).
    const QString argument = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QByteArray body;
    if (QFile saved(argument); !argument.isEmpty() && saved.exists()) {
        if (!saved.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "history_bench: cannot read %s\n", argv[1]);
            return 2;
        }
        body = saved.readAll();
    } else {
        body = historyAnswer(argument.isEmpty() ? 100000 : std::max(1, argument.toInt()));
    }
    const auto answer = readPaymentHistory(body);
    if (answer.isFailed()) {
        std::fprintf(stderr, "history_bench: the answer does not read: %s\n", qPrintable(answer.error()));
        return 2;
    }
    const int count = int(answer.value().size());

    QWidget window;
    window.resize(855, 645);
    auto *navigator = new Navigator(&window);
    navigator->resize(window.size());
    window.show();
    QApplication::processEvents();

    // Answer to drawn tab: read (as the client does), build the cards (which read each payment's
    // day and amount and total them, for the cards and the chart) and paint them once.
    // The first run is the cold one (fresh memory, as after sign-in); the others are repeats, so
    // that one slice of time lost to another process does not decide the figure.
    struct TabRun {
        double readMs, tabMs, cpuMs;
    };
    std::vector<TabRun> runs;
    QList<PaymentHistory> history;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer clock;
        clock.start();
        const std::clock_t cpuStart = std::clock();
        const auto records = readPaymentHistory(body);
        const double readMs = clock.nsecsElapsed() / 1e6;
        auto *cards = new PaymentOverview(records.value(), QDate::currentDate(), 645);
        navigator->push(cards);
        window.repaint();
        const double tabMs = clock.nsecsElapsed() / 1e6;
        // Processor time too: on a busy machine the wall time mostly measures the other processes.
        runs.push_back({readMs, tabMs, double(std::clock() - cpuStart) * 1000.0 / CLOCKS_PER_SEC});
        if (run == 0)
            std::printf("answer to drawn overview tab, cold: %.1f ms (reading %.1f ms)\n", tabMs, readMs);
        history = records.value();
        navigator->pop();
        QApplication::processEvents();
    }
    std::sort(runs.begin(), runs.end(), [](const TabRun &a, const TabRun &b) { return a.tabMs < b.tabMs; });
    const TabRun &median = runs[runs.size() / 2];

    // The cards' totals alone, as the overview works them out: every payment's day and amount read
    // once, then Total Paid and Last Month (median of 5).
    std::vector<double> totals;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer clock;
        clock.start();
        const PaidFigures figures(history);
        HistoryCriteria lastMonth;
        lastMonth.period = HistoryPeriod::LastMonth;
        const Money all = figures.within(DayRange::everyDay()).total;
        const Money month = figures.within(HistoryFilter::daysOf(lastMonth, QDate::currentDate())).total;
        totals.push_back(clock.nsecsElapsed() / 1e6);
        if (month.cents() > all.cents()) // every amount here is positive
            std::printf("Last Month is more than Total Paid\n");
    }

    // The history page, scrolled from top to bottom a page at a time. What its filter prepares
    // (each payment's search text, day and amount) is timed on its own first.
    QElapsedTimer clock;
    clock.start();
    {
        const HistoryFilter filter(history);
    }
    const double filterMs = clock.nsecsElapsed() / 1e6;
    clock.restart();
    auto *page = new OverviewBreakdown(history, QStringLiteral("Payment History"), QStringLiteral("All Payments"));
    navigator->push(page);
    window.repaint();
    const double pageMs = clock.nsecsElapsed() / 1e6;
    QScrollBar *bar = page->list()->verticalScrollBar();
    std::vector<double> frames;
    for (int position = 0; position <= bar->maximum(); position += std::max(1, bar->pageStep())) {
        bar->setValue(position);
        QElapsedTimer frame;
        frame.start();
        page->list()->viewport()->repaint();
        frames.push_back(frame.nsecsElapsed() / 1e6);
    }

    // Filtering as the user types: each key goes to the focused control, then the list, count and
    // total are narrowed (synchronously, on textChanged / currentIndexChanged), the view's posted
    // layout runs and the whole page is drawn again.
    bar->setValue(0);
    HistoryFilterBar *filters = page->filterBar();
    const auto timedKey = [&](QWidget *target, int key, const QString &text = {}) {
        target->setFocus();
        QElapsedTimer keyClock;
        keyClock.start();
        press(target, key, text);
        QApplication::processEvents();
        page->repaint();
        return keyClock.nsecsElapsed() / 1e6;
    };
    const QString search = QStringLiteral("biller number 4");
    std::vector<double> typing;
    for (const QChar c : search)
        typing.push_back(timedKey(filters->searchField(), keyOf(c), QString(c)));
    const QString typedSummary = filters->summary()->text();
    std::vector<double> erasing;
    for (qsizetype left = search.size(); left > 0; --left)
        erasing.push_back(timedKey(filters->searchField(), Qt::Key_Backspace));
    std::vector<double> periods;
    for (int step = 0; step < filters->periodChoice()->count() - 1; ++step)
        periods.push_back(timedKey(filters->periodChoice(), Qt::Key_Down));
    for (int step = 0; step < filters->periodChoice()->count() - 1; ++step)
        periods.push_back(timedKey(filters->periodChoice(), Qt::Key_Up));

    std::printf("payments: %d (answer %.1f MB)\n", count, body.size() / 1e6);
    std::printf("answer to drawn overview tab, median of %zu: %.1f ms (reading %.1f ms), slowest %.1f ms"
                "  target < 300 ms: %s\n",
                runs.size(), median.tabMs, median.readMs, runs.back().tabMs, median.tabMs < 300 ? "PASS" : "FAIL");
    std::printf("  processor time for it: %.1f ms\n", median.cpuMs);
    std::printf("  of which the cards' totals (days and amounts read, Total Paid and Last Month): %.1f ms\n",
                percentile(totals, 0.5));
    std::printf("history page opened and drawn: %.1f ms (its filter prepared alone beforehand: %.1f ms)\n", pageMs,
                filterMs);
    std::printf("scrolling: %zu frames, median %.2f ms, p99 %.2f ms, worst %.2f ms  (16.7 ms budget): %s\n",
                frames.size(), percentile(frames, 0.5), percentile(frames, 0.99), percentile(frames, 1.0),
                percentile(frames, 1.0) < 16.7 ? "PASS" : "FAIL");
    std::printf("typing \"%s\" in the search (%s):\n", qPrintable(search), qPrintable(typedSummary));
    printKeystrokes("  each key typed", typing);
    printKeystrokes("  each key erased, back to all payments", erasing);
    printKeystrokes("stepping through the periods and back", periods);
    return 0;
}

// The overview's monthly chart over a long history: the time from the payments to the drawn chart
// (the twelve months' totals, the chart built, laid out and painted once), repeated.

#include "history/monthly_chart.h"
#include "models/monthly_totals.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// Spread over the last 500 days, so that most payments fall in the charted months and some
// before them; one in four carries a time with an offset, which is read the longer way.
QList<PaymentHistory> history(int count, const QDate &today)
{
    QList<PaymentHistory> payments;
    payments.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QDate day = today.addDays(-(i % 500));
        const QString date =
            i % 4 == 3 ? day.toString(Qt::ISODate) + QStringLiteral("T21:30:00+02:00") : day.toString(Qt::ISODate);
        payments.append({date, QString::number(10 + (i % 997) / 7.0, 'f', 2),
                         QStringLiteral("Biller number %1").arg(i % 50),
                         QStringLiteral("ch_%1").arg(i, 8, 10, QLatin1Char('0'))});
    }
    return payments;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    const int runs = 21;
    const QDate today = QDate::currentDate();
    const QList<PaymentHistory> payments = history(count, today);

    QWidget window;
    window.resize(855, 645);
    auto *column = new QVBoxLayout(&window);
    // The chart comes on a page that already shows text, so the fonts are loaded before the first
    // run, as they are in the client; what the first chart of the process costs is still counted.
    column->addWidget(new QLabel(QStringLiteral("Overview")));
    window.show();
    QApplication::processEvents();
    window.repaint();

    std::vector<double> totalsMs, drawnMs, cpuMs;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        // Each payment's day and amount read, then the months totalled.
        const QList<MonthTotal> months = monthlyTotals(PaidFigures(payments), today).months;
        totalsMs.push_back(clock.nsecsElapsed() / 1e6);

        // Payments to drawn chart: the payments read and totalled as the overview does, the chart built.
        clock.restart();
        const std::clock_t cpuStart = std::clock();
        auto *chart = new MonthlyChart(PaidFigures(payments), today);
        column->addWidget(chart);
        chart->show();
        // The chart lays itself out through posted events: run them, without waiting for anything else.
        QApplication::sendPostedEvents();
        window.repaint();
        drawnMs.push_back(clock.nsecsElapsed() / 1e6);
        cpuMs.push_back(double(std::clock() - cpuStart) * 1000.0 / CLOCKS_PER_SEC);

        if (run == 0 && argc > 2)
            window.grab().save(QString::fromLocal8Bit(argv[2]));
        if (months.size() != chartMonths || months.last().total != chart->months().last().total)
            std::printf("totals differ between runs\n");
        delete chart;
        QApplication::processEvents();
    }

    const double worst = *std::max_element(drawnMs.begin(), drawnMs.end());
    const double drawn = median(drawnMs);
    std::printf("payments: %d, runs: %d\n", count, runs);
    std::printf("monthly totals alone: median %.1f ms, slowest %.1f ms\n", median(totalsMs),
                *std::max_element(totalsMs.begin(), totalsMs.end()));
    std::printf("payments to drawn chart (totals, chart built, first paint): first %.1f ms, median %.1f ms, "
                "slowest %.1f ms  target < 50 ms: %s\n",
                drawnMs.front(), drawn, worst, drawn < 50 && worst < 50 ? "PASS" : "FAIL");
    std::printf("  processor time for it: median %.1f ms\n", median(cpuMs));
    return 0;
}

// Times the bills calendar with a large answer: reading it, building the event table, and the
// redraw that follows a day or range selection (state change, list update and a full paint).

#include "calendar/calendar_bills.h"
#include "calendar/calendar_grid.h"
#include "calendar/calendar_utils.h"
#include "calendar/month_calendar.h"
#include "core/service_client.h"
#include "core/session_store.h"
#include "fake_service.h"
#include "models/due_dates.h"
#include "toolkit/fetch_area.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Held at the end against the slower of the two 95th percentiles, for days and for ranges. The
// verdict is only printed: the exit code is 1 when the store or the calendar fails to come up, not
// when the target is missed.
constexpr double kTargetMs = 20.0;

// `count` due dates spread over every day the calendar can show, one to three bills each.
QByteArray calendarAnswer(int count)
{
    const QDate first(2021, 10, 16);
    const qint64 span = first.daysTo(QDate(2030, 3, 14)) + 1;
    QJsonArray entries;
    for (int i = 0; i < count; ++i) {
        QJsonArray names;
        for (int n = 0; n <= i % 3; ++n)
            names.append(QJsonObject{{"name", QStringLiteral("Biller %1-%2").arg(i).arg(n)}});
        // The step shares no factor with the span of 3072 days, both ends included, so the first
        // 3072 entries all fall on different days and then the dates repeat: 10000 entries put
        // three or four on each day. The product is taken in 64 bits because an int would overflow
        // at large counts.
        const QDate day = first.addDays((static_cast<qint64>(i) * 7919) % span);
        entries.append(QJsonObject{{"due_date", day.toString(Qt::ISODate)}, {"bill_name", names}});
    }
    return QJsonDocument(entries).toJson(QJsonDocument::Compact);
}

struct Figures {
    QList<double> ms;
    void add(double value) { ms.append(value); }
    // Sorts a copy and picks by index without interpolating, so it needs at least one value. Of
    // 200 values, 0.95 takes index 190, and 1.0 gives 200, which is held to the last index, 199.
    // An even count takes the upper of the two middle values as its median.
    double at(double quantile) const
    {
        QList<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted.at(std::min<qsizetype>(sorted.size() - 1, static_cast<qsizetype>(quantile * sorted.size())));
    }
    void print(const char *what) const
    {
        std::printf("%-34s median %7.3f ms  p95 %7.3f ms  max %7.3f ms  (%lld runs)\n", what, at(0.5), at(0.95),
                    at(1.0), static_cast<long long>(ms.size()));
    }
};

// Counts only what happens before `work` returns; anything it leaves queued for the event loop
// falls outside the figure.
double timeMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"dates", "Due dates in the answer.", "N", "10000"});
    parser.addOption({"selections", "Measured selections of each kind.", "N", "200"});
    parser.process(app);
    // Text that isn't a number reads as 0 and is raised to 1, which also keeps the figures below
    // from being empty when their quantiles are taken.
    const int dates = std::max(1, parser.value("dates").toInt());
    const int selections = std::max(1, parser.value("selections").toInt());

    // Figures taken on a shared machine mean little without the load they were taken under.
    QFile loadFile(QStringLiteral("/proc/loadavg"));
    if (loadFile.open(QIODevice::ReadOnly))
        std::printf("load average: %s\n", loadFile.readLine().split(' ').mid(0, 3).join(' ').constData());

    const QByteArray body = calendarAnswer(dates);
    std::printf("calendar answer: %d due dates, %lld bytes\n", dates, static_cast<long long>(body.size()));

    Figures reading, building;
    QList<DueDay> entries;
    // Each build uses the entries read just before it, but the two are timed apart. With 20 runs
    // the 95th percentile is index 19, the same value as the maximum.
    for (int run = 0; run < 20; ++run) {
        reading.add(timeMs([&] { entries = readCalendarEntries(body).value(); }));
        building.add(timeMs([&] { buildEventTable(entries); }));
    }
    reading.print("read the answer");
    building.print("build the event table");

    QTemporaryDir storeDir;
    PreferencesOptions options;
    options.storeDir = storeDir.path();
    options.useKeychain = false;
    const Task<Unit> opened = SessionStore::init(options);
    const Task<Unit> stored = SessionStore::setUserToken(QStringLiteral("bench"));
    // Both tasks need the event loop, which this wait keeps running. The token is stored before
    // the screen that fetches is created.
    if (!QTest::qWaitFor([&] { return opened.isFinished() && stored.isFinished(); }, 10000)) {
        std::fprintf(stderr, "calendar_bench: the preference store did not open\n");
        return 1;
    }

    FakeService service;
    service.on("GET", "/orvo-api/get-biller-calendar/", 200, body);
    ServiceClient client(service.baseUrl());
    QWidget window;
    window.resize(855, 645);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    QElapsedTimer opening;
    // Started before the constructor, so the figure takes in building the screen, the loopback
    // round trip and the first paint.
    opening.start();
    auto *screen = new CalendarBills(&client);
    layout->addWidget(screen);
    window.show();
    auto *area = screen->findChild<FetchArea *>("calendarArea");
    // Leaving Pending isn't enough, as a fetch can also end without content, and the clicks below
    // need a loaded calendar.
    if (!QTest::qWaitFor([&] { return area->showing() != FetchArea::Showing::Pending; }, 30000)
        || area->showing() != FetchArea::Showing::Content) {
        std::fprintf(stderr, "calendar_bench: the calendar did not load\n");
        return 1;
    }
    window.repaint();
    std::printf("%-34s %7.3f ms\n", "open the screen, fetch and draw", opening.nsecsElapsed() / 1e6);

    auto *calendar = screen->findChild<MonthCalendar *>("billsCalendar");
    CalendarGrid *grid = calendar->grid();
    const CalendarPage page = calendar->page();
    auto at = [&](QDate day) { return grid->cellRect(day).center(); };
    auto click = [&](Qt::MouseButton button, QDate day) {
        return timeMs([&] {
            QTest::mouseClick(grid, button, {}, at(day));
            // Paints at once instead of queueing an update, so the drawing falls within the
            // measured time.
            window.repaint();
        });
    };

    int changes = 0;
    QObject::connect(screen, &CalendarBills::selectedEventsChanged, [&] { ++changes; });
    Figures daySelections;
    for (int i = 0; i < selections; ++i)
        daySelections.add(click(Qt::LeftButton, page.firstDay.addDays(i % page.firstDay.daysInMonth())));
    daySelections.print("select a day, redraw");

    // A long press starts a range on the 1st; a tap on the last day closes it over the whole month.
    Figures rangeSelections;
    qsizetype shownInRange = 0;
    for (int i = 0; i < selections; ++i) {
        click(Qt::RightButton, page.firstDay);
        // Only the closing tap is measured; the times of the two right clicks around it are
        // dropped. The list is counted before the second one, while the range still stands.
        rangeSelections.add(click(Qt::LeftButton, page.lastDay));
        shownInRange = screen->selectedEvents().size();
        click(Qt::RightButton, page.lastDay); // ranges off again
    }
    rangeSelections.print("select a month as a range, redraw");
    // Each round of the day loop makes one click and each round of the range loop three, hence
    // four per selection: 800 for the default 200.
    std::printf("selections that changed the list: %d of %d; bills listed for the month: %lld\n", changes,
                selections * 4, static_cast<long long>(shownInRange));

    const double worst = std::max(daySelections.at(0.95), rangeSelections.at(0.95));
    std::printf("target: redraw after a selection under %.0f ms (p95): %s\n", kTargetMs,
                worst < kTargetMs ? "met" : "NOT met");
    return 0;
}

// Biller screens benchmark. For the bill profile and for the catalogue of billers it measures:
//  - the time from the service's answer to the drawn screen: from the moment the whole answer has
//    reached the client (its network reply has finished) until the screen has read it, built what
//    is in sight and painted the window. The answer comes from a fake service on loopback in this
//    same process, so sending it is left out of the figure;
//  - the memory the shown screen takes over the same screen shown empty, after drawing: the heap
//    in use (what the screen holds, whatever memory earlier screens freed) and the resident set;
//    and the peak resident set of the whole run.
// Prints the median, minimum and maximum of the runs. Exits 0 whatever the figures.

#include "billers/add_billers.h"
#include "billers/bills_profile.h"
#include "core/network_transport.h"
#include "core/service_client.h"
#include "core/session_store.h"
#include "fake_service.h"
#include "process_memory.h"
#include "test_support.h"
#include "toolkit/fetch_area.h"
#include "toolkit/navigator.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

double peakMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) * 1024 / 1e6;
}

void spin(const std::function<bool()> &done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

QByteArray profileBody(int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i) {
        const bool dated = i % 3 != 0;
        list.append(
            QJsonObject{{"biller_id", i + 1},
                        {"biller_name", QStringLiteral("Biller number %1").arg(i + 1)},
                        {"biller_logo_url", "no_media"},
                        {"biller_category", QStringLiteral("Category %1").arg(i % 50)},
                        {"next_due", dated ? QStringLiteral("2027-01-%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                                           : QStringLiteral("Not Set")},
                        {"billing_account_number", QStringLiteral("AC-%1").arg(i * 7919)},
                        {"due_date_set", dated}});
    }
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

QByteArray catalogueBody(int categories, int perCategory)
{
    QJsonArray list;
    for (int c = 0; c < categories; ++c) {
        QJsonArray billers;
        for (int b = 0; b < perCategory; ++b) {
            billers.append(QJsonObject{{"biller_name", QStringLiteral("Catalogue biller %1-%2").arg(c).arg(b)},
                                       {"biller_id", QString::number(c * perCategory + b + 1)},
                                       {"logo_url", "no_media"}});
        }
        list.append(QJsonObject{{"category_name", QStringLiteral("Category %1").arg(c)},
                                {"category_id", QString::number(c + 1)},
                                {"category_billers", billers}});
    }
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

struct Bench {
    FakeService service;
    ServiceClient client{service.baseUrl()};
    QWidget root;
    Navigator *navigator = new Navigator(&root);
    QElapsedTimer clock;
    qint64 answeredAt = 0;

    Bench()
    {
        root.resize(855, 645);
        navigator->resize(855, 645);
        root.show();
        clock.start();
    }

    void answer(const QString &path, const QByteArray &body)
    {
        service.on(QStringLiteral("GET"), path, 200, body);
        QObject::disconnect(client.transport()->manager(), &QNetworkAccessManager::finished, nullptr, nullptr);
        QObject::connect(client.transport()->manager(), &QNetworkAccessManager::finished, client.transport()->manager(),
                         [this, path](QNetworkReply *reply) {
                             if (reply->url().path() == path)
                                 answeredAt = clock.nsecsElapsed();
                         });
    }

    // Pushes the screen, waits for its answer to be shown, paints the window; milliseconds from
    // the answer to the painted window.
    template <typename Screen>
    double show(const QString &areaName)
    {
        auto *screen = new Screen(&client);
        navigator->push(screen);
        auto *area = screen->template findChild<FetchArea *>(areaName);
        spin([area] { return area->showing() != FetchArea::Showing::Pending; });
        root.repaint();
        return double(clock.nsecsElapsed() - answeredAt) / 1e6;
    }

    void popAll()
    {
        while (navigator->pop()) {
        }
        delete navigator->top();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

struct Figures {
    QList<double> times;
    double heapMB = 0;
    double residentMB = 0;
};

template <typename Screen>
Figures measure(Bench &bench, const QString &path, const QString &areaName, const QByteArray &empty,
                const QByteArray &full, int runs)
{
    Figures figures;
    bench.answer(path, empty);
    bench.show<Screen>(areaName);
    const double heapBefore = heapMB();
    const double residentBefore = residentMB();
    bench.answer(path, full);
    bench.show<Screen>(areaName);
    figures.heapMB = heapMB() - heapBefore;
    figures.residentMB = residentMB() - residentBefore;
    bench.popAll();
    for (int i = 0; i < runs; ++i) {
        figures.times.append(bench.show<Screen>(areaName));
        bench.popAll();
    }
    return figures;
}

void report(const char *what, Figures figures, double targetMs, double targetMB)
{
    std::sort(figures.times.begin(), figures.times.end());
    const double median = figures.times.at(figures.times.size() / 2);
    std::printf("%s\n  answer to drawn: median %.1f ms (min %.1f, max %.1f, %lld runs)\n"
                "  over the empty screen: heap %.1f MB, resident %.1f MB\n",
                what, median, figures.times.first(), figures.times.last(), qlonglong(figures.times.size()),
                figures.heapMB, figures.residentMB);
    const double memory = qMax(figures.heapMB, figures.residentMB);
    if (targetMs > 0)
        std::printf("  %s: under %.0f ms and under %.0f MB\n", median < targetMs && memory < targetMB ? "PASS" : "FAIL",
                    targetMs, targetMB);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"runs", "Measured runs of each screen.", "N", "7"});
    parser.addOption({"billers", "Billers in the bill profile.", "N", "10000"});
    parser.addOption({"categories", "Categories in the catalogue.", "N", "50"});
    parser.addOption({"per-category", "Billers in each category.", "N", "200"});
    parser.process(app);
    const int runs = qMax(1, parser.value("runs").toInt());
    const int billers = parser.value("billers").toInt();
    const int categories = parser.value("categories").toInt();
    const int perCategory = parser.value("per-category").toInt();

    const ScratchStore store;
    waitFor(SessionStore::setUserToken(QStringLiteral("bench")));

    const QByteArray profile = profileBody(billers);
    const QByteArray catalogue = catalogueBody(categories, perCategory);
    std::printf("Platform %s, window 855 x 645; bill profile %d billers (%.1f MB answer), catalogue %d x %d billers "
                "(%.1f MB answer)\n",
                qPrintable(QGuiApplication::platformName()), billers, profile.size() / 1e6, categories, perCategory,
                catalogue.size() / 1e6);

    Bench bench;
    const Figures profileFigures =
        measure<BillsProfile>(bench, "/orvo-api/bill-profile/", "billersArea", "[]", profile, runs);
    report("bill profile", profileFigures, 100, 40);
    const Figures catalogueFigures =
        measure<AddBillers>(bench, "/orvo-api/add-biller/", "catalogueArea", "[]", catalogue, runs);
    report("catalogue, first category open", catalogueFigures, 0, 0);
    std::printf("peak resident set of the run: %.1f MB\n", peakMB());
    return 0;
}

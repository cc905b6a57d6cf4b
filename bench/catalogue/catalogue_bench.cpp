// Catalogue benchmark. One category of many billers, each with its own logo at its own address,
// opened in a window of 1000 x 760 (six cards a row). For each opening it measures:
//  - answer to drawn: from the moment the whole catalogue answer has reached the client (its
//    network reply has finished) until the screen has read it, built what it builds and painted
//    the window. The answer comes from a fake service on loopback in this same process, so
//    sending it is left out of the figure;
//  - answer to logos drawn: until every card in sight shows its logo and the window is painted
//    again, with the logo downloads the opening asked for (counted) all answered;
//  - the resident set (and the heap in use) the opening added, once its logos are in;
//  - each search keystroke: from the search answer's arrival to the window painted with the
//    narrowed list (and from the key to the same moment, the loopback round trip included).
// Every opening uses a new service client, so no logo is cached from an earlier one. Prints the
// median and the worst of the runs. Exits 0 whatever the figures.

#include "billers/add_billers.h"
#include "billers/catalogue_widgets.h"
#include "core/network_transport.h"
#include "core/service_client.h"
#include "core/session_store.h"
#include "fake_service.h"
#include "process_memory.h"
#include "test_support.h"
#include "toolkit/fetch_area.h"
#include "toolkit/navigator.h"
#include "toolkit/network_image.h"

#include <QApplication>
#include <QBuffer>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <unistd.h>

namespace {

void spin(const std::function<bool()> &done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

const QStringList firstWords{"Northern", "Valley",  "Coastal", "Summit",   "Prairie", "Harbor",
                             "Metro",    "Pioneer", "Granite", "Lakeside", "Redwood", "Union"};
const QStringList secondWords{"Water", "Power", "Gas", "Telecom", "Insurance", "Credit Union", "Waste", "Broadband"};

QString billerName(int i)
{
    return QStringLiteral("%1 %2 %3")
        .arg(firstWords.at(i % firstWords.size()), secondWords.at((i / 7) % secondWords.size()))
        .arg(i + 1);
}

// A logo as the sandbox draws them: 160 x 120, a coloured ground with a mark on it.
QByteArray logoPng(int i)
{
    QImage image(160, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor::fromHsv((i * 37) % 360, 160, 200));
    QPainter painter(&image);
    painter.setBrush(QColor::fromHsv((i * 91) % 360, 200, 90));
    painter.drawEllipse(QRect(40 + i % 30, 20, 80, 80));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QJsonArray categoryBillers(const QString &base, int count, const QString &word)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i) {
        const QString name = billerName(i);
        if (!name.contains(word, Qt::CaseInsensitive))
            continue;
        list.append(QJsonObject{{"biller_name", name},
                                {"biller_id", QString::number(i + 1)},
                                {"logo_url", base + QStringLiteral("/media/logos/%1.png").arg(i + 1)}});
    }
    return list;
}

QByteArray catalogueBody(const QJsonArray &billers)
{
    QJsonArray list;
    list.append(QJsonObject{{"category_name", "Utilities"}, {"category_id", "1"}, {"category_billers", billers}});
    list.append(QJsonObject{{"category_name", "Telecom"}, {"category_id", "2"}, {"category_billers", QJsonArray{}}});
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

struct Stats {
    QList<double> values;
    void add(double v) { values.append(v); }
    double median() const
    {
        auto sorted = values;
        std::sort(sorted.begin(), sorted.end());
        return sorted.isEmpty() ? 0 : sorted.at(sorted.size() / 2);
    }
    double worst() const { return values.isEmpty() ? 0 : *std::max_element(values.begin(), values.end()); }
};

struct Bench {
    FakeService service;
    QWidget root;
    Navigator *navigator = new Navigator(&root);
    QElapsedTimer clock;
    qint64 answeredAt = -1;

    Bench()
    {
        root.resize(1000, 760);
        navigator->resize(1000, 760);
        root.show();
        clock.start();
    }

    void watch(ServiceClient &client, const QString &path)
    {
        answeredAt = -1;
        QObject::disconnect(client.transport()->manager(), &QNetworkAccessManager::finished, nullptr, nullptr);
        QObject::connect(client.transport()->manager(), &QNetworkAccessManager::finished, client.transport()->manager(),
                         [this, path](QNetworkReply *reply) {
                             if (reply->url().path() == path)
                                 answeredAt = clock.nsecsElapsed();
                         });
    }
    double sinceAnswer() const { return double(clock.nsecsElapsed() - answeredAt) / 1e6; }

    int logoRequests() const
    {
        int count = 0;
        for (const auto &request : service.requests())
            count += request.path.startsWith(QLatin1String("/media/logos/"));
        return count;
    }

    void popAll()
    {
        while (navigator->pop()) {
        }
        delete navigator->top();
        settle();
    }
};

// Every cell of the open category that some part of the window shows draws its own logo.
bool logosInSight(QWidget *screen)
{
    auto *grid = screen->findChild<BillerGridView *>(QStringLiteral("billerGrid"));
    if (!grid || !grid->isVisible())
        return false;
    const QRegion visible = grid->viewport()->visibleRegion();
    int seen = 0;
    for (int row = 0; row < grid->count(); ++row) {
        if (!visible.intersects(grid->visualRect(grid->model()->index(row, 0))))
            continue;
        if (!grid->showsLogo(row))
            return false;
        ++seen;
    }
    return seen > 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"runs", "Measured openings of the category.", "N", "7"});
    parser.addOption({"billers", "Billers in the open category.", "N", "1500"});
    parser.addOption({"keystrokes", "Search keystrokes measured in each opening.", "N", "6"});
    parser.addOption({"shot", "Saves the window of the first opening, logos drawn, as this PNG file.", "file"});
    parser.process(app);
    const int runs = qMax(1, parser.value("runs").toInt());
    const int count = qMax(1, parser.value("billers").toInt());
    const int keystrokes = qMax(0, parser.value("keystrokes").toInt());

    const ScratchStore store;
    waitFor(SessionStore::setUserToken(QStringLiteral("bench")));

    Bench bench;
    const QString base = bench.service.baseUrl().toString();
    qint64 logoBytes = 0;
    for (int i = 0; i < count; ++i) {
        const QByteArray png = logoPng(i);
        logoBytes += png.size();
        bench.service.on(QStringLiteral("GET"), QStringLiteral("/media/logos/%1.png").arg(i + 1),
                         FakeService::Response{200, png, "image/png"});
    }
    const QByteArray full = catalogueBody(categoryBillers(base, count, QString()));
    bench.service.on(QStringLiteral("GET"), QStringLiteral("/orvo-api/add-biller/"), 200, full);
    bench.service.on(
        QStringLiteral("POST"), QStringLiteral("/orvo-api/search-biller/"),
        [base, count](const FakeService::Request &request) {
            const QJsonArray found = categoryBillers(base, count, request.field("searchWord"));
            QJsonArray answer{
                QJsonObject{{"category_name", "Utilities"}, {"category_id", "1"}, {"category_billers", found}}};
            return FakeService::Response{200, QJsonDocument(answer).toJson(QJsonDocument::Compact), "application/json"};
        });
    std::printf("Platform %s, window 1000 x 760; one category of %d billers (%.1f MB answer), a 160 x 120 logo "
                "each (%.1f MB of PNG)\n",
                qPrintable(QGuiApplication::platformName()), count, full.size() / 1e6, logoBytes / 1e6);

    // Each keystroke's text and how many billers it leaves.
    const QStringList texts{"1", "15", "1", "", "Water", "Wate", "Wat", "", "7", ""};
    Stats open, logos, resident, heap, requests, keyAnswer, keyTotal;
    for (int run = 0; run < runs + 1; ++run) { // the first opening warms up and is not counted
        auto client = std::make_unique<ServiceClient>(bench.service.baseUrl());
        bench.service.clearRequests();
        malloc_trim(0);
        const double residentBefore = residentMB();
        const double heapBefore = heapMB();

        bench.watch(*client, QStringLiteral("/orvo-api/add-biller/"));
        auto *screen = new AddBillers(client.get());
        bench.navigator->push(screen);
        auto *area = screen->findChild<FetchArea *>(QStringLiteral("catalogueArea"));
        spin([area] { return area->showing() != FetchArea::Showing::Pending; });
        QCoreApplication::sendPostedEvents(); // the layouts the new content asked for
        bench.root.repaint();
        const double openMs = bench.sinceAnswer();

        // Every logo asked for is answered and every card in sight shows its own.
        int asked = -1;
        QElapsedTimer quiet;
        quiet.start();
        spin([&] {
            const int now = bench.logoRequests();
            if (now != asked) {
                asked = now;
                quiet.restart();
            }
            return logosInSight(screen) && quiet.elapsed() > 300;
        });
        bench.root.repaint();
        const double logosMs = bench.sinceAnswer() - 300;
        settle();
        const double residentAdded = residentMB() - residentBefore;
        if (run == 0 && parser.isSet("shot"))
            bench.root.grab().save(parser.value("shot"));
        const double heapAdded = heapMB() - heapBefore;

        auto *search = screen->findChild<QLineEdit *>(QStringLiteral("searchField"));
        QList<double> answers, totals;
        for (int k = 0; k < keystrokes; ++k) {
            const QString text = texts.at(k % texts.size());
            const int expected = int(categoryBillers(base, count, text).size());
            bench.watch(*client, QStringLiteral("/orvo-api/search-biller/"));
            const qint64 keyAt = bench.clock.nsecsElapsed();
            search->setText(text);
            spin(
                [&] { return bench.answeredAt >= 0 && screen->catalogue().at(0).category_billers.size() == expected; });
            QCoreApplication::sendPostedEvents();
            bench.root.repaint();
            answers.append(bench.sinceAnswer());
            totals.append(double(bench.clock.nsecsElapsed() - keyAt) / 1e6);
            settle();
        }
        if (run > 0) {
            open.add(openMs);
            logos.add(logosMs);
            resident.add(residentAdded);
            heap.add(heapAdded);
            requests.add(asked);
            for (double v : answers)
                keyAnswer.add(v);
            for (double v : totals)
                keyTotal.add(v);
        }
        bench.popAll();
        client.reset();
        settle();
    }

    std::printf("%d openings (after one not counted), %d keystrokes each\n", runs, keystrokes);
    std::printf("  answer to drawn:           median %7.1f ms, worst %7.1f ms\n", open.median(), open.worst());
    std::printf("  answer to logos drawn:     median %7.1f ms, worst %7.1f ms (%.0f logo downloads)\n", logos.median(),
                logos.worst(), requests.median());
    std::printf("  resident set added:        median %7.1f MB, worst %7.1f MB (heap %.1f MB)\n", resident.median(),
                resident.worst(), heap.median());
    std::printf("  keystroke, answer to drawn: median %6.1f ms, worst %7.1f ms\n", keyAnswer.median(),
                keyAnswer.worst());
    std::printf("  keystroke, key to drawn:    median %6.1f ms, worst %7.1f ms\n", keyTotal.median(), keyTotal.worst());
    const bool pass = open.median() <= 150 && resident.median() <= 25 && keyAnswer.median() <= 30;
    std::printf("  %s: opens in <= 150 ms, adds <= 25 MB, a keystroke redraws in <= 30 ms (medians)\n",
                pass ? "PASS" : "FAIL");
    return 0;
}

/*
 * Drives an image cache and the widgets that draw from it against a local fake service, and checks
 * what is kept, at what size it is decoded and how often the service is asked. Each test run
 * builds its own fixture, so budgets, kept pictures and request counts start afresh. Requests
 * reach the cache directly or through a widget sharing the same client. Where timing matters, the
 * service holds its answers back until the test has checked or changed what it needs, then
 * releases them.
 */
#include "biller_fixtures.h"
#include "core/service_client.h"
#include "fake_service.h"
#include "test_support.h"
#include "toolkit/image_cache.h"
#include "toolkit/network_image.h"

#include <QPointer>
#include <QTest>

namespace {

// Member order matters: the client is built from the service's address and the cache is obtained
// from the client. Destruction runs in reverse, so the client goes before the service. The cache
// pointer is not owning and must not be used once the client is reset.
struct Images {
    ScratchStore store;
    FakeService service;
    std::unique_ptr<ServiceClient> client = std::make_unique<ServiceClient>(service.baseUrl());
    ImageCache *cache = ImageCache::of(client.get());

    // "a", "b", ...: 100 x 100 pictures at /media/<name>.png.
    Images()
    {
        for (const char *name : {"a", "b", "c", "d"})
            service.on("GET", QStringLiteral("/media/%1.png").arg(name),
                       FakeService::Response{200, pngBytes(Qt::darkCyan, {100, 100}), "image/png"});
    }
    QUrl url(const QString &name) const { return QUrl(service.baseUrl().toString() + "/media/" + name + ".png"); }
    // Counts requests that reached the service, so a load met from the cache leaves it unchanged.
    int downloads(const QString &name) const { return int(service.requestsTo("/media/" + name + ".png").size()); }
    AsyncResult<QImage> load(const QString &name, QSize box = {})
    {
        const Task<QImage> task = cache->load(url(name), box);
        waitFor(task);
        return task.result();
    }
};

} // namespace

// Qt Test runs each private slot as a test and pairs it by name with the slot ending in _data, so
// the two must be renamed together.
class tst_image_cache : public QObject {
    Q_OBJECT
private slots:
    // Each step: "a" loads a (its own size, 40,000 bytes decoded), "a@50" loads it into 50 x 50,
    // "use a" looks a up, "limit N" sets the budget.
    void theLeastRecentlyUsedGoesFirst_data()
    {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("all fit") << qint64(200000) << QStringList{"a", "b", "c"} << QStringList{"a", "b", "c"};
        // Three pictures need 120,000 bytes; dropping a leaves 80,000, which fits in 100,000.
        QTest::newRow("the oldest goes") << qint64(100000) << QStringList{"a", "b", "c"} << QStringList{"b", "c"};
        QTest::newRow("a look-up keeps it")
            << qint64(100000) << QStringList{"a", "b", "use a", "c"} << QStringList{"a", "c"};
        QTest::newRow("a second load keeps it")
            << qint64(100000) << QStringList{"a", "b", "a", "c"} << QStringList{"a", "c"};
        QTest::newRow("larger than the budget: not kept") << qint64(30000) << QStringList{"a"} << QStringList{};
        QTest::newRow("a lower budget drops the oldest")
            << qint64(200000) << QStringList{"a", "b", "c", "limit 100000"} << QStringList{"b", "c"};
        // At 50 x 50 a picture takes 10,000 bytes decoded, so four take about 40,000; at full size
        // they would need 160,000.
        QTest::newRow("decoded small, more fit")
            << qint64(100000) << QStringList{"a@50", "b@50", "c@50", "d@50"} << QStringList{"a", "b", "c", "d"};
        // The pixels alone come to 40,000 + 40,000 + 10,000 = 90,000, exactly the limit, so this
        // row is sensitive to what else is counted and to how the limit itself is treated. Loading
        // a again makes b the oldest, though a came first.
        QTest::newRow("a second size adds to the cost")
            << qint64(90000) << QStringList{"a", "b", "a@50"} << QStringList{"a"};
    }
    void theLeastRecentlyUsedGoesFirst()
    {
        QFETCH(qint64, limit);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, kept);
        Images f;
        f.cache->setByteLimit(limit);
        for (const QString &step : steps) {
            if (step.startsWith("use ")) {
                // Also requires the picture to be still held at this step, since a null image
                // fails the test.
                QVERIFY(!f.cache->cached(f.url(step.mid(4))).isNull());
            } else if (step.startsWith("limit ")) {
                f.cache->setByteLimit(step.mid(6).toLongLong());
            } else {
                const QString name = step.section('@', 0, 0);
                // Without an @ the section is empty and toInt gives 0, which stands for the
                // picture's own size.
                const int side = step.section('@', 1).toInt();
                const AsyncResult<QImage> image = f.load(name, side ? QSize(side, side) : QSize());
                QVERIFY(image.isDone());
                // Delivered whether kept or not, at the size asked for.
                QCOMPARE(image.value().size(), side ? QSize(side, side) : QSize(100, 100));
            }
            // Checked after every step, so going over the budget midway fails even if the final
            // contents are right.
            QVERIFY(f.cache->bytesUsed() <= f.cache->byteLimit());
        }
        // Filled in the order a to d, and list comparison heeds order, so the expected lists must
        // be in that order too.
        QStringList found;
        for (const char *name : {"a", "b", "c", "d"}) {
            // Asks by address alone: a picture held only at 50 x 50 counts as kept.
            if (f.cache->contains(f.url(name)))
                found << name;
        }
        QCOMPARE(found, kept);
    }

    // A picture is never decoded larger than it is, and keeps its proportions unless stretched.
    void decodedAtTheSizeItIsDrawn_data()
    {
        QTest::addColumn<QSize>("box");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QSize>("decoded");
        QTest::newRow("own size") << QSize() << int(Qt::KeepAspectRatio) << QSize(160, 120);
        // The tighter side decides: 80/160 is 0.5 and 80/120 is 0.67, so both sides are halved.
        QTest::newRow("fitted") << QSize(80, 80) << int(Qt::KeepAspectRatio) << QSize(80, 60);
        QTest::newRow("stretched") << QSize(80, 80) << int(Qt::IgnoreAspectRatio) << QSize(80, 80);
        QTest::newRow("box larger than the picture") << QSize(320, 320) << int(Qt::KeepAspectRatio) << QSize(160, 120);
        // Each side is capped by itself: 320 comes down to 160, while 60 stays.
        QTest::newRow("stretched, one side larger") << QSize(320, 60) << int(Qt::IgnoreAspectRatio) << QSize(160, 60);
    }
    void decodedAtTheSizeItIsDrawn()
    {
        QFETCH(QSize, box);
        QFETCH(int, mode);
        QFETCH(QSize, decoded);
        Images f;
        f.service.on("GET", "/media/wide.png",
                     FakeService::Response{200, pngBytes(Qt::darkCyan, {160, 120}), "image/png"});
        const Task<QImage> task = f.cache->load(f.url("wide"), box, Qt::AspectRatioMode(mode));
        QVERIFY(waitFor(task));
        QCOMPARE(task.result().value().size(), decoded);
        // Another size of a picture at hand is decoded from what was downloaded.
        QVERIFY(waitFor(f.cache->load(f.url("wide"), QSize(16, 16))));
        QCOMPARE(f.downloads("wide"), 1);
    }

    // Requests for one address while its download is under way share that download, whatever
    // size each of them asks for.
    void oneDownloadForManyRequesters()
    {
        Images f;
        // Holding the answers makes all three requests overlap; otherwise the first could finish
        // early and the later ones be met from the cache.
        f.service.hold();
        const Task<QImage> first = f.cache->load(f.url("a"));
        const Task<QImage> second = f.cache->load(f.url("a"), QSize(20, 20));
        NetworkImage widget(f.client.get(), f.url("a").toString(), {30, 30});
        QVERIFY(f.service.waitForRequests(1));
        QCOMPARE(f.cache->downloadsUnderWay(), 1);
        f.service.release();
        QVERIFY(waitFor(first) && waitFor(second));
        QTRY_VERIFY(!widget.showsPlaceholder());
        QCOMPARE(first.result().value().size(), QSize(100, 100));
        QCOMPARE(second.result().value().size(), QSize(20, 20));
        QCOMPARE(f.downloads("a"), 1);
        QCOMPARE(f.cache->downloadsUnderWay(), 0);
    }

    // A failure is not kept: the next request downloads again.
    void aFailedDownloadIsNotKept_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("refused") << 404 << QByteArray("{}");
        QTest::newRow("not a picture") << 200 << QByteArray("<html>not a picture</html>");
        // Forty bytes cover the PNG signature and header chunk but no pixel data, so the size can
        // be read while decoding must still fail.
        QTest::newRow("cut picture") << 200 << pngBytes(Qt::darkCyan, {100, 100}).left(40);
    }
    void aFailedDownloadIsNotKept()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        Images f;
        f.service.on("GET", "/media/bad.png", FakeService::Response{status, body, "image/png"});
        const AsyncResult<QImage> first = f.load("bad");
        QVERIFY(first.isFailed());
        QVERIFY(!first.error().isEmpty());
        QVERIFY(!f.cache->contains(f.url("bad")));
        QCOMPARE(f.cache->bytesUsed(), 0);
        NetworkImage widget(f.client.get(), f.url("bad").toString(), {30, 30});
        QTRY_COMPARE(f.downloads("bad"), 2);
        // The placeholder also shows during a download, so the check below means something only
        // once this one has ended.
        QTRY_COMPARE(f.cache->downloadsUnderWay(), 0);
        QVERIFY(widget.showsPlaceholder());

        // Answered well later, it is shown and kept.
        f.service.on("GET", "/media/bad.png",
                     FakeService::Response{200, pngBytes(Qt::darkCyan, {10, 10}), "image/png"});
        NetworkImage again(f.client.get(), f.url("bad").toString(), {30, 30});
        QTRY_VERIFY(!again.showsPlaceholder());
        QVERIFY(f.cache->contains(f.url("bad")));
    }

    // Widgets and their client may go while a download is under way.
    void whatGoesWhileADownloadIsUnderWay()
    {
        Images f;
        f.service.hold();
        auto *gone = new NetworkImage(f.client.get(), f.url("a").toString(), {30, 30});
        NetworkImage stays(f.client.get(), f.url("a").toString(), {30, 30});
        QVERIFY(f.service.waitForRequests(1));
        // The deleted widget asked first, so the shared download must not depend on whoever
        // started it.
        delete gone;
        f.service.release();
        QTRY_VERIFY(!stays.showsPlaceholder());
        QVERIFY(f.cache->contains(f.url("a")));

        // The client (and its cache) first, then the widget, which is still drawn.
        f.service.hold();
        NetworkImage orphan(f.client.get(), f.url("b").toString(), {30, 30});
        orphan.show();
        // The count covers the whole test: one request for a, one for b.
        QVERIFY(f.service.waitForRequests(2));
        f.client.reset();
        f.service.release();
        // Repainting draws only a visible widget, hence the earlier show.
        orphan.resize(60, 60); // drawn larger: it would ask again
        orphan.repaint();
        QVERIFY(orphan.showsPlaceholder());
    }

    // Drawn larger than it was made for, a picture is asked for again at the size drawn, and
    // decoded from what was downloaded.
    void aWidgetAsksAgainWhenDrawnLarger()
    {
        Images f;
        QWidget window;
        window.resize(200, 200);
        auto *drawn = new NetworkImage(f.client.get(), f.url("b").toString(), {10, 10}, &window);
        drawn->setStretched(true);
        drawn->setGeometry(0, 0, 50, 20);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(!drawn->showsPlaceholder());
        // The box is in device pixels: at a ratio of 2, 50 x 20 becomes 100 x 40.
        const QSize box = (QSizeF(50, 20) * drawn->devicePixelRatioF()).toSize();
        // Looks up this very box and mode, so the first, smaller picture cannot satisfy it.
        QTRY_COMPARE(f.cache->cached(f.url("b"), box, Qt::IgnoreAspectRatio).size(), box);
        QCOMPARE(f.downloads("b"), 1);
    }
};

QTEST_MAIN(tst_image_cache)
#include "tst_image_cache.moc"

/*
 * Checks the promises of Task: one outcome, kept for good, and handed to listeners later from the
 * event loop. A listener is bound to a context object and is dropped when that object dies,
 * whether before the task ends or between its end and the delivery. Because delivery is never
 * inline, the tests let the event loop run before they judge what a listener saw.
 */
#include "core/async_result.h"
#include "test_support.h"

#include <QTest>

class tst_async_result : public QObject {
    Q_OBJECT
private slots:
    void deliversFromTheEventLoopNeverInline()
    {
        QObject context;
        Task<int> task;
        int seen = 0;
        task.onFinished(&context, [&](const AsyncResult<int> &r) { seen = r.value(); });
        task.succeed(7);
        // Still 0 right after succeed(7): the call is only queued, and the next check spins the
        // event loop until it arrives.
        QCOMPARE(seen, 0);
        QTRY_COMPARE(seen, 7);

        // A listener added after the end still hears of it, also from the event loop.
        int late = 0;
        task.onFinished(&context, [&](const AsyncResult<int> &r) { late = r.value(); });
        QCOMPARE(late, 0);
        QTRY_COMPARE(late, 7);
    }

    void dropsListenersWhoseContextIsGone()
    {
        Task<int> task;
        bool called = false;
        {
            QObject screen;
            task.onFinished(&screen, [&](const AsyncResult<int> &) { called = true; });
        }
        task.succeed(1);
        // And the same when the context goes between the end and the delivery.
        auto *closing = new QObject;
        Task<int> finished = Task<int>::resolved(2);
        finished.onFinished(closing, [&](const AsyncResult<int> &) { called = true; });
        delete closing;
        QTest::qWait(20);
        QVERIFY(!called);
    }

    void finishesOnceAndMapsFailuresThrough()
    {
        QObject context;
        Task<int> task;
        // The first outcome stands: succeed(3) after fail() changes nothing, and result() can be
        // read at once, without the event loop.
        task.fail("refused");
        task.succeed(3);
        QVERIFY(task.result().isFailed());
        QCOMPARE(task.result().error(), QString("refused"));

        Task<QString> mapped = task.map(&context, [](int v) { return QString::number(v); });
        QVERIFY(waitFor(mapped));
        QVERIFY(mapped.result().isFailed());
        Task<QString> doubled = Task<int>::resolved(21).map(&context, [](int v) { return QString::number(v * 2); });
        QVERIFY(waitFor(doubled));
        QCOMPARE(doubled.result().value(), QString("42"));
    }
};

QTEST_GUILESS_MAIN(tst_async_result)
#include "tst_async_result.moc"

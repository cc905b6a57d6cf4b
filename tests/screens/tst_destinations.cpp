#include "destinations.h"
#include "screen_harness.h"

#include <QTest>

// The destination table as the client's start fills it: every place builds its screen, marked
// with the place, and moving between two places goes back instead of stacking copies.
class tst_destinations : public QObject {
    Q_OBJECT
private slots:
    void everyPlaceBuildsItsScreen()
    {
        ScreenHarness h;
        for (int i = 0; i <= int(Destination::ComingSoon); ++i) {
            const auto where = Destination(i);
            QWidget *screen = Destinations::build(where, h.client, DestinationDetails::ofEmail("a@orvo.test"));
            QVERIFY2(screen, qPrintable(QString::number(i)));
            QVERIFY(Destinations::isFor(screen, where));
            QVERIFY(!Destinations::isFor(screen, Destination(i == 0 ? 1 : 0)));
            delete screen;
        }
    }

    void goBackOrOpenReturnsToThePlaceBeneath()
    {
        ScreenHarness h;
        QWidget *signIn = h.push(Destinations::build(Destination::SignIn, h.client));
        Destinations::goBackOrOpen(signIn, Destination::Registration, h.client);
        QWidget *registration = h.navigator->top();
        QVERIFY(Destinations::isFor(registration, Destination::Registration));
        Destinations::goBackOrOpen(registration, Destination::SignIn, h.client);
        QCOMPARE(h.navigator->top(), signIn);
        QCOMPARE(h.navigator->depth(), 1);
        // A place that is not right beneath is opened anew.
        Destinations::goBackOrOpen(signIn, Destination::SignIn, h.client);
        QCOMPARE(h.navigator->depth(), 2);
    }
};

QTEST_MAIN(tst_destinations)
#include "tst_destinations.moc"

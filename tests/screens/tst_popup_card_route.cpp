/*
 * Checks how a popup route shows its card over a page: placed at once, or flown there from a
 * tagged element beneath it. Each test shows a window, pushes a page with one button, then pushes
 * a route whose builder makes the card. The route decides on the flight from three things: a
 * tagged element, its visibility and a tag on the card. Positions are compared with cardRect(),
 * the place where the card has to end up.
 */
#include "core/app_settings.h"
#include "platform/main_window.h"
#include "test_support.h"
#include "toolkit/navigator.h"
#include "toolkit/popup_card_route.h"
#include "toolkit/rounded_panel.h"

#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

// A page with a button that carries the hero tag (or not).
QWidget *pageWithButton(bool tagged, bool visible = true)
{
    // The stretch above the button pushes it to the bottom left of the page, which gives the
    // flight a start of a known size, 160 by 40.
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *button = new QPushButton("Pay this Bill");
    button->setObjectName("source");
    button->setFixedSize(160, 40);
    if (tagged)
        PopupCardRoute::tagHero(button);
    button->setVisible(visible);
    layout->addStretch();
    layout->addWidget(button, 0, Qt::AlignLeft);
    return page;
}

QWidget *taggedCard()
{
    // A new card is made on each call and returned without a parent. The signature suits the
    // route's builder, so the function itself can be handed to the constructor.
    auto *card = new RoundedPanel(Colour::surface, 10);
    card->setObjectName("card");
    PopupCardRoute::tagHero(card);
    return card;
}

struct Window {
    MainWindow window{AppSettings::current()};
    Window()
    {
        window.present();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    Navigator *navigator() const { return window.navigator(); }
};

} // namespace

class tst_popup_card_route : public QObject {
    Q_OBJECT
private slots:
    void theRouteShowsWhatTheBuilderReturns()
    {
        Window w;
        QWidget *page = pageWithButton(false);
        w.navigator()->push(page);
        QWidget *built = nullptr;
        // The QPointer turns null when the route is deleted, which is how the test sees it close.
        // The builder's result is kept in a captured variable to compare it with card(), and this
        // holds even before the push.
        QPointer<PopupCardRoute> route = new PopupCardRoute([&built] { return built = taggedCard(); });
        QCOMPARE(route->card(), built);
        QCOMPARE(route->accessibleName(), QString("Popup dialog open"));
        route->setCardFraction(0.5, 0.5);
        w.navigator()->push(route);
        // No tagged element beneath: the card is at its place at once, and the page stays visible.
        QVERIFY(!route->isFlying());
        QVERIFY(!route->heroSource());
        QCOMPARE(built->geometry(), route->cardRect());
        QVERIFY(page->isVisible());

        // A tap on the card keeps the route, and so does the second press of the double click
        // that opened it; a tap on the barrier closes it.
        QTest::mouseClick(route, Qt::LeftButton, {}, built->geometry().center());
        // The event is built by hand because QTest::mouseDClick would send an ordinary press and
        // release first, and an ordinary click at this point closes the route, as the last click
        // below shows.
        QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(4, 4), route->mapToGlobal(QPointF(4, 4)),
                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(route, &second);
        // Time for a deferred deletion to run; without it the route could still look alive
        // although it had been closed.
        QTest::qWait(20);
        QVERIFY(route);
        QTest::mouseClick(route, Qt::LeftButton, {}, QPoint(4, 4));
        QTRY_VERIFY(route.isNull());
        QCOMPARE(w.navigator()->top(), page);
    }

    void theCardFliesFromTheTaggedElement()
    {
        Window w;
        QWidget *page = pageWithButton(true);
        w.navigator()->push(page);
        auto *source = page->findChild<QWidget *>("source");
        // The source's place in the navigator's coordinates: both are mapped to the window and
        // subtracted. A button at (20, 700) with the navigator at (0, 40) gives (20, 660).
        // Comparing this with the card's geometry needs a route that shares the navigator's
        // origin.
        const QRect from(source->mapTo(&w.window, QPoint(0, 0)) - w.navigator()->mapTo(&w.window, QPoint(0, 0)),
                         source->size());
        auto *route = new PopupCardRoute(taggedCard);
        route->setCardFraction(0.6, 0.4);
        route->setFlightDuration(400);
        w.navigator()->push(route);

        QCOMPARE(route->heroSource(), source);
        QVERIFY(route->isFlying());
        // No event has been processed since the push, so the animation has not moved on yet.
        QCOMPARE(route->card()->geometry(), from); // t = 0: exactly over the source

        // Along the way the card stays between the two rectangles, growing.
        const QRect to = route->cardRect();
        // Without this flag a card that jumped straight to its place would pass, because the
        // checks in the loop look only at frames between the two ends.
        bool sawAFrameBetween = false;
        int lastWidth = from.width();
        while (route->isFlying()) {
            const QRect now = route->card()->geometry();
            if (now != from && now != to) {
                sawAFrameBetween = true;
                // The left edge may travel in either direction, so its limits are taken with min
                // and max. The width has one direction: it may not shrink from one frame to the
                // next.
                QVERIFY(now.left() <= qMax(from.left(), to.left()) && now.left() >= qMin(from.left(), to.left()));
                QVERIFY(now.width() >= lastWidth && now.width() <= to.width());
                lastWidth = now.width();
            }
            // The wait runs the event loop, which the animation needs to advance.
            QTest::qWait(15);
        }
        QVERIFY(sawAFrameBetween);
        QCOMPARE(route->card()->geometry(), route->cardRect()); // t = 1: at its place
    }

    // The card eases out: halfway through the time, each edge has gone more than half its way
    // (about 68%, the curve's value there), not the half of a straight line.
    void theFlightEasesOut()
    {
        Window w;
        w.navigator()->push(pageWithButton(true));
        auto *route = new PopupCardRoute(taggedCard);
        route->setCardFraction(0.6, 0.4);
        w.navigator()->push(route);
        const QRect from = route->card()->geometry();
        const QRect to = route->cardRect();
        auto *flight = route->findChild<QVariantAnimation *>();
        QVERIFY(flight);
        // Paused first, so that the time set next stays where it is put and the card can be
        // measured at exactly half the duration.
        flight->pause();
        flight->setCurrentTime(flight->duration() / 2);
        const QRect half = route->card()->geometry();
        // The share of its way an edge has covered, whichever direction it moves: from 100 to 300
        // and now at 236 gives 136 / 200 = 0.68, and from 700 to 200 now at 360 gives -340 / -500
        // = 0.68. An edge that does not move would divide by zero.
        const auto gone = [](int begin, int now, int end) { return double(now - begin) / (end - begin); };
        // The range around 0.68 leaves room for rounding to whole pixels and still excludes the
        // 0.5 of a straight line.
        for (const double fraction :
             {gone(from.left(), half.left(), to.left()), gone(from.top(), half.top(), to.top()),
              gone(from.right(), half.right(), to.right()), gone(from.bottom(), half.bottom(), to.bottom())})
            QVERIFY2(fraction > 0.62 && fraction < 0.74, qPrintable(QString::number(fraction)));
    }

    void aHiddenOrUntaggedElementGivesNoFlight_data()
    {
        QTest::addColumn<bool>("tagged");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("cardTagged");
        // Every row takes away one of the conditions for a flight and leaves the other two in
        // place.
        QTest::newRow("tagged but hidden") << true << false << true;
        QTest::newRow("untagged") << false << true << true;
        QTest::newRow("card without the tag") << true << true << false;
    }
    void aHiddenOrUntaggedElementGivesNoFlight()
    {
        QFETCH(bool, tagged);
        QFETCH(bool, visible);
        QFETCH(bool, cardTagged);
        Window w;
        w.navigator()->push(pageWithButton(tagged, visible));
        auto *route = new PopupCardRoute([cardTagged] { return cardTagged ? taggedCard() : new RoundedPanel; });
        route->setCardFraction(0.5, 0.5);
        w.navigator()->push(route);
        QVERIFY(!route->isFlying());
        QCOMPARE(route->card()->geometry(), route->cardRect());
    }

    // A resize in mid-flight still lands the card at its new place.
    void aResizeDuringTheFlightLandsRight()
    {
        Window w;
        w.navigator()->push(pageWithButton(true));
        auto *route = new PopupCardRoute(taggedCard);
        route->setCardFraction(0.5, 0.5);
        route->setFlightDuration(250);
        w.navigator()->push(route);
        QVERIFY(route->isFlying());
        // The target moves while the card is under way, so the rectangle known at the start is no
        // longer the right end.
        w.window.resize(w.window.width() + 200, w.window.height() + 100);
        QTRY_VERIFY(!route->isFlying());
        QTRY_COMPARE(route->card()->geometry(), route->cardRect());
        // The fraction applies to the route's width after the resize: a route 900 wide gives a
        // card 450 wide.
        QCOMPARE(route->cardRect().width(), qRound(route->width() * 0.5));
    }
};

QTEST_MAIN(tst_popup_card_route)
#include "tst_popup_card_route.moc"

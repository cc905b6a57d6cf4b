/*
 * Exercises small widgets on their own, with no service or stored session behind them: the dot
 * indicator, the pager, the error banner, the two checked text fields and the navigator. Each test
 * slot builds its own widgets, drives them by direct calls or simulated keys and clicks, and reads
 * back what they report, so the slots share no state and can run in any order. Tests that read
 * isVisible() show the window first, because Qt reports a child as invisible while its window is
 * hidden.
 */
#include "accounts/error_banner.h"
#include "accounts/form_field.h"
#include "shell/dot_indicator.h"
#include "shell/pager.h"
#include "test_support.h"
#include "toolkit/counted_field.h"
#include "toolkit/field_message.h"
#include "toolkit/navigator.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

class tst_account_widgets : public QObject {
    Q_OBJECT
private slots:
    void indicatorStretchesThenDrawsIn_data()
    {
        // Dots are 16 wide with 8 between them: dot i spans [24 i, 24 i + 16].
        QTest::addColumn<qreal>("position");
        // The edges move one after the other, each at twice the pace. At 0.25 the left edge rests
        // at 0 while the right one has gone 2 * 0.25 * 24 = 12 beyond 16, to 28. At 0.75 the right
        // edge has arrived at 40 and the left one has covered 2 * 0.25 * 24 = 12.
        QTest::addColumn<qreal>("left");
        QTest::addColumn<qreal>("right");
        QTest::newRow("on the first") << 0.0 << 0.0 << 16.0;
        QTest::newRow("a quarter: stretching") << 0.25 << 0.0 << 28.0;
        QTest::newRow("half-way: covers both") << 0.5 << 0.0 << 40.0;
        QTest::newRow("three quarters: drawing in") << 0.75 << 12.0 << 40.0;
        QTest::newRow("on the second") << 1.0 << 24.0 << 40.0;
        QTest::newRow("towards the third") << 1.5 << 24.0 << 64.0;
        QTest::newRow("on the last") << 2.0 << 48.0 << 64.0;
        QTest::newRow("beyond is held at the last") << 2.7 << 48.0 << 64.0;
    }
    void indicatorStretchesThenDrawsIn()
    {
        QFETCH(qreal, position);
        QFETCH(qreal, left);
        QFETCH(qreal, right);
        DotIndicator indicator(3);
        // Three dots of 16 and two gaps of 8 make 3 * 16 + 2 * 8 = 64, so the hint leaves no
        // margin around the row.
        QCOMPARE(indicator.sizeHint(), QSize(64, 16));
        indicator.setPosition(position);
        QCOMPARE(indicator.activeRect(), QRectF(left, 0, right - left, 16));
    }

    void pagerJumpsAnimatesAndReportsThePageAtHalfWay()
    {
        Pager pager;
        pager.resize(400, 300);
        for (int i = 0; i < 3; ++i)
            pager.addPage(new QWidget);
        pager.show();
        QList<int> changes;
        QList<qreal> positions;
        connect(&pager, &Pager::currentChanged, &pager, [&](int index) { changes << index; });
        connect(&pager, &Pager::positionChanged, &pager, [&](qreal position) { positions << position; });

        pager.jumpToPage(2);
        QCOMPARE(pager.position(), 2.0);
        QCOMPARE(changes, QList<int>{2});
        QVERIFY(!pager.page(0)->isVisible()); // only what is in view is shown
        QCOMPARE(pager.page(2)->geometry(), QRect(0, 0, 400, 300));

        pager.jumpToPage(7); // held at the ends
        QCOMPARE(pager.position(), 2.0);

        // Dropping the positions the jumps reported leaves only the animation's own, which the
        // count below relies on.
        positions.clear();
        pager.animateToPage(1, 200, QEasingCurve::Linear);
        QTRY_COMPARE(pager.position(), 1.0);
        QVERIFY(positions.size() > 2); // continuously, not in one step
        // The list still holds one entry for each real change. The jump to page 7, held at page 2,
        // added none, and the animation from 2 to 1 reported its new page once.
        QCOMPARE(changes, QList<int>({2, 1}));

        // A page's offset depends on the pager's width, so a resize at rest must lay the pages out
        // again; otherwise page 1 would keep its old width of 400.
        pager.resize(600, 300);
        QCOMPARE(pager.page(1)->geometry(), QRect(0, 0, 600, 300));
    }

    void bannerHidesWhileEmptyAndCutsLongTextToThreeLines()
    {
        QWidget window;
        auto *banner = new ErrorBanner(&window);
        banner->setFixedWidth(300);
        window.resize(320, 200);
        window.show();
        QVERIFY(!banner->isVisible());
        QSignalSpy changed(banner, &ErrorBanner::textChanged);

        const QString longText = QString("The service could not take this address because ").repeated(6);
        banner->setText(longText);
        QVERIFY(banner->isVisible());
        QCOMPARE(banner->text(), longText); // the whole text is kept; only what shows is cut
        QTRY_VERIFY(banner->shownText().endsWith(QChar(0x2026)));
        QVERIFY(banner->shownText().size() < longText.size());
        // chopped(1) takes off the ellipsis, and the first 40 characters left must be the start of
        // the text: the cut is made at the end, not in the middle.
        QVERIFY(longText.startsWith(banner->shownText().chopped(1).left(40)));
        QCOMPARE(banner->accessibleName(), longText);

        QTest::mouseClick(banner->closeButton(), Qt::LeftButton);
        QCOMPARE(banner->text(), QString());
        QVERIFY(!banner->isVisible());
        // One signal for setText and one for the close button, which empties the text and does not
        // merely hide the banner.
        QCOMPARE(changed.size(), 2);

        banner->setText("Short");
        QTRY_COMPARE(banner->shownText(), QString("Short"));
    }

    void fieldMessageStaysUntilTheNextCheck()
    {
        FormField field("Enter Email", Icons::Kind::Mail, FormField::onLight());
        // A check returns the message to show, and an empty string means that the text passed;
        // validate() returns true in that case.
        field.setCheck([](const QString &text) { return text.isEmpty() ? QString("Needed!") : QString(); });
        QCOMPARE(field.message(), QString());
        QVERIFY(!field.validate());
        QCOMPARE(field.message(), QString("Needed!"));
        QCOMPARE(field.edit()->accessibleDescription(), QString("Needed!"));
        field.edit()->setText("typed"); // typing alone does not check again
        QCOMPARE(field.message(), QString("Needed!"));
        QVERIFY(field.validate());
        QCOMPARE(field.message(), QString());
    }

    // The counted field checks as the form field does, its message beside the counter, and the
    // screen reader hears both.
    void countedFieldMessageStaysUntilTheNextCheck()
    {
        CountedField field(5, "Zip Code");
        field.setCheck([](const QString &text) { return text.size() == 5 ? QString() : QString("Five!"); });
        field.show();
        QTest::keyClicks(field.edit(), "123");
        QCOMPARE(field.message(), QString());
        QVERIFY(!field.messageLine()->isVisible());
        QVERIFY(!field.validate());
        QCOMPARE(field.message(), QString("Five!"));
        QVERIFY(field.messageLine()->isVisible());
        QCOMPARE(field.counterText(), QString("3/5"));
        // The description is the message followed by the counter in words. Once the check passes,
        // only the counter part remains, with no leading space.
        QCOMPARE(field.edit()->accessibleDescription(), QString("Five! 3 of 5 characters"));
        QTest::keyClicks(field.edit(), "45"); // typing alone does not check again
        QCOMPARE(field.message(), QString("Five!"));
        QVERIFY(field.validate());
        QCOMPARE(field.message(), QString());
        QVERIFY(!field.messageLine()->isVisible());
        QCOMPARE(field.edit()->accessibleDescription(), QString("5 of 5 characters"));
    }

    void countedFieldStopsTypingAtItsLimit()
    {
        CountedField field(5, "Zip Code");
        field.show();
        // Seven keys go to a field of five: "6" and "7" are dropped at the end, and the first five
        // characters stay as they were.
        QTest::keyClicks(field.edit(), "1234567");
        QCOMPARE(field.text(), QString("12345"));
        QCOMPARE(field.counterText(), QString("5/5"));
        field.edit()->selectAll();
        QTest::keyClicks(field.edit(), "9");
        QCOMPARE(field.text(), QString("9")); // replacing a selection is no growth
        QCOMPARE(field.counterText(), QString("1/5"));
    }

    void removingTheRoutesBelowLeavesTheGivenOneAlone()
    {
        QWidget root;
        auto *navigator = new Navigator(&root);
        root.resize(400, 300);
        navigator->resize(400, 300);
        root.show();
        // A QPointer turns null when its widget is destroyed, so these two can show that the
        // removed routes were deleted and not just hidden. The check on them is polled, which
        // leaves room for a deletion that happens later in the event loop.
        QPointer<QWidget> first = new QWidget, second = new QWidget;
        auto *third = new QWidget;
        navigator->push(first);
        navigator->push(second);
        navigator->push(third);
        QSignalSpy changed(navigator, &Navigator::routesChanged);
        navigator->removeRoutesBelow(third);
        QCOMPARE(navigator->depth(), 1);
        QCOMPARE(navigator->top(), third);
        // Two routes went in one call, yet listeners hear of one change.
        QCOMPARE(changed.size(), 1);
        // The last route cannot be popped: pop() returns false and the depth stays at 1.
        QVERIFY(!navigator->pop());
        QTRY_VERIFY(first.isNull() && second.isNull());
        navigator->removeRoutesBelow(third); // nothing beneath: nothing happens
        QCOMPARE(navigator->depth(), 1);
    }
};

QTEST_MAIN(tst_account_widgets)
#include "tst_account_widgets.moc"

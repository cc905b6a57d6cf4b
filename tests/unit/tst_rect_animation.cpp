/*
 * Checks the easing curve, the cubic Bezier solver and the rectangle interpolation with plain
 * numbers. Reference values fix the curve at a few points, a fine sweep checks its shape between
 * them, and the rectangle test then uses the curve's own output as the fraction each edge must
 * have travelled.
 */
#include "toolkit/rect_animation.h"

#include <QTest>

#include <cmath>

class tst_rect_animation : public QObject {
    Q_OBJECT
private slots:
    // Reference values of the CSS ease-out curve, found by solving x(s) = t to full precision.
    void easeOutIsTheCssCurveSolvedForX_data()
    {
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("expected");
        QTest::newRow("start") << 0.0 << 0.0;
        QTest::newRow("quarter") << 0.25 << 0.37813813082510966;
        QTest::newRow("half") << 0.5 << 0.6846431874274606;
        QTest::newRow("three quarters") << 0.75 << 0.906535349281175;
        QTest::newRow("end") << 1.0 << 1.0;
        QTest::newRow("before the start is clamped") << -0.5 << 0.0;
        QTest::newRow("after the end is clamped") << 1.5 << 1.0;
    }
    void easeOutIsTheCssCurveSolvedForX()
    {
        QFETCH(double, t);
        QFETCH(double, expected);
        // On failure the value is printed with 17 significant digits, enough to tell any two
        // doubles apart.
        QVERIFY2(std::abs(RectAnimation::easeOut.transform(t) - expected) < 1e-7,
                 qPrintable(QString::number(RectAnimation::easeOut.transform(t), 'g', 17)));
    }

    void easeOutRisesMonotonicallyAndStaysInRange()
    {
        double previous = 0.0;
        for (int i = 1; i <= 2000; ++i) {
            const double value = RectAnimation::easeOut.transform(i / 2000.0);
            QVERIFY2(value >= previous, qPrintable(QString("falls at t = %1").arg(i / 2000.0)));
            QVERIFY(value <= 1.0);
            previous = value;
        }
        // NaN compares false with everything, so a clamp built on < and > can let it through. The
        // result must be finite all the same.
        QVERIFY(std::isfinite(RectAnimation::easeOut.transform(std::nan(""))));
    }

    // A curve whose controls lie on the diagonal is the identity: the solver must not drift.
    void solverHandlesOtherCurves()
    {
        // With these controls x(s) = s and y(s) = s, so the right answer is t itself.
        const CubicBezierCurve linear(1.0 / 3, 1.0 / 3, 2.0 / 3, 2.0 / 3);
        // The slope of x falls to 0.15 at s = 0.5, where a solver that divides by the slope can
        // overshoot.
        const CubicBezierCurve steep(0.9, 0.0, 0.1, 1.0); // nearly flat in x at its middle
        for (double t = 0; t <= 1.0; t += 0.05) {
            QVERIFY(std::abs(linear.transform(t) - t) < 1e-7);
            const double value = steep.transform(t);
            QVERIFY(value >= 0.0 && value <= 1.0);
        }
        QVERIFY(std::abs(steep.transform(0.5) - 0.5) < 1e-6); // symmetric about the middle
    }

    void everyEdgeMovesInStepFromBeginToEnd()
    {
        // The edges travel different distances: left -90, top -180, right +570 and bottom +200.
        // Dividing each movement by its own distance must still give one common fraction.
        const QRectF begin(100, 200, 40, 20);
        const QRectF end(10, 20, 700, 400);
        const RectAnimation tween(begin, end);
        QCOMPARE(tween.lerp(0.0), begin);
        QCOMPARE(tween.lerp(1.0), end);

        const QRectF half = tween.lerp(0.5);
        const double e = RectAnimation::easeOut.transform(0.5);
        QVERIFY(e > 0.5);
        // Each edge has gone the same fraction, more than half, of its way.
        const double fractions[] = {
            (half.left() - begin.left()) / (end.left() - begin.left()),
            (half.top() - begin.top()) / (end.top() - begin.top()),
            (half.right() - begin.right()) / (end.right() - begin.right()),
            (half.bottom() - begin.bottom()) / (end.bottom() - begin.bottom()),
        };
        for (double fraction : fractions)
            QVERIFY2(std::abs(fraction - e) < 1e-9, qPrintable(QString::number(fraction)));
    }
};

QTEST_APPLESS_MAIN(tst_rect_animation)
#include "tst_rect_animation.moc"

#include "toolkit/rect_animation.h"

#include <algorithm>
#include <cmath>

// One coordinate of the curve at parameter s: the end points are 0 and 1, the controls a1 and a2.
double CubicBezierCurve::at(double a1, double a2, double s)
{
    const double r = 1.0 - s;
    return 3.0 * r * r * s * a1 + 3.0 * r * s * s * a2 + s * s * s;
}

double CubicBezierCurve::slopeAt(double a1, double a2, double s)
{
    const double r = 1.0 - s;
    return 3.0 * r * r * a1 + 6.0 * r * s * (a2 - a1) + 3.0 * s * s * (1.0 - a2);
}

// x(s) rises monotonically on [0, 1] for controls inside the unit square, so the root is unique.
// Newton's method finds it in a few steps where the slope is healthy; bisection takes over where
// the slope is flat (near the ends of an ease curve) and Newton could wander off.
double CubicBezierCurve::parameterFor(double x) const
{
    constexpr double tolerance = 1e-9;
    double s = x;
    for (int i = 0; i < 8; ++i) {
        const double error = at(m_x1, m_x2, s) - x;
        if (std::abs(error) < tolerance)
            return s;
        const double slope = slopeAt(m_x1, m_x2, s);
        if (std::abs(slope) < 1e-6)
            break;
        s -= error / slope;
        if (s < 0.0 || s > 1.0)
            break;
    }
    double low = 0.0;
    double high = 1.0;
    s = x;
    for (int i = 0; i < 100 && high - low > tolerance; ++i) {
        const double value = at(m_x1, m_x2, s);
        if (std::abs(value - x) < tolerance)
            return s;
        (value < x ? low : high) = s;
        s = (low + high) / 2.0;
    }
    return s;
}

double CubicBezierCurve::transform(double t) const
{
    if (!(t > 0.0)) // also a NaN: an animation value that is not a number starts the curve
        return 0.0;
    if (t >= 1.0)
        return 1.0;
    return at(m_y1, m_y2, parameterFor(t));
}

QRectF RectAnimation::lerp(double t) const
{
    const double e = easeOut.transform(t);
    const auto edge = [e](double from, double to) { return from * (1.0 - e) + to * e; };
    return QRectF(QPointF(edge(m_begin.left(), m_end.left()), edge(m_begin.top(), m_end.top())),
                  QPointF(edge(m_begin.right(), m_end.right()), edge(m_begin.bottom(), m_end.bottom())));
}

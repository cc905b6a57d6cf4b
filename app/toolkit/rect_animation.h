#pragma once

#include <QRectF>

// A timing curve: the cubic Bézier from (0, 0) to (1, 1) with control points (x1, y1) and
// (x2, y2), as CSS timing functions are written. It is solved for x, so transform(t) is the
// curve's y where its x equals t.
class CubicBezierCurve {
public:
    constexpr CubicBezierCurve(double x1, double y1, double x2, double y2) : m_x1(x1), m_y1(y1), m_x2(x2), m_y2(y2) {}

    // t is clamped to [0, 1]; 0 and 1 map to themselves.
    double transform(double t) const;

private:
    static double at(double a1, double a2, double s);
    static double slopeAt(double a1, double a2, double s);
    double parameterFor(double x) const;

    double m_x1, m_y1, m_x2, m_y2;
};

// The rectangle of a popup card's flight: each edge moves from the begin rectangle to the end
// rectangle along the ease-out curve, so the card moves fast at first and settles slowly.
class RectAnimation {
public:
    RectAnimation(const QRectF &begin, const QRectF &end) : m_begin(begin), m_end(end) {}

    QRectF lerp(double t) const;
    const QRectF &begin() const { return m_begin; }
    const QRectF &end() const { return m_end; }

    static constexpr CubicBezierCurve easeOut{0.0, 0.0, 0.58, 1.0};

private:
    QRectF m_begin;
    QRectF m_end;
};

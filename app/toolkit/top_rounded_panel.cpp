/*
 * Traces an outline with a quarter circle at each top corner and fills it at every paint with the
 * theme's colour.
 */
#include "toolkit/top_rounded_panel.h"

#include <QPainter>

QPainterPath topRoundedPath(const QRectF &r, qreal radius)
{
    // Half the shorter side is the limit, so the arcs can't overlap: a 100 x 12 strip asked for 10
    // gets 6.
    radius = qMin<qreal>(radius, qMin(r.width(), r.height()) / 2);
    QPainterPath path;
    path.moveTo(r.left(), r.bottom());
    path.lineTo(r.left(), r.top() + radius);
    // Angles start at three o'clock and grow counter-clockwise, so -90 from 180 runs clockwise
    // from the left edge to the top.
    path.arcTo(QRectF(r.left(), r.top(), 2 * radius, 2 * radius), 180, -90);
    path.lineTo(r.right() - radius, r.top());
    path.arcTo(QRectF(r.right() - 2 * radius, r.top(), 2 * radius, 2 * radius), 90, -90);
    path.lineTo(r.right(), r.bottom());
    path.closeSubpath();
    return path;
}

TopRoundedPanel::TopRoundedPanel(Colour color, int radius, QWidget *parent)
    : QWidget(parent), m_color(color), m_radius(radius)
{
}

void TopRoundedPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(topRoundedPath(QRectF(rect()), m_radius), Theme::colour(m_color));
}

/*
 * Draws each glyph as pen strokes whose points are fractions of the given box, so the proportions
 * hold at any size. paint() sets up one round-ended pen and then draws the chosen kind, and icon()
 * runs it on a transparent pixmap to make a QIcon. The painter's state is saved and restored
 * around the drawing, so a caller's pen and brush survive.
 */
#include "glyph.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace Glyph {

namespace {

// For a box of 20 by 20 at the origin the points are (3, 11), (8, 15.6) and (17, 5).
QPainterPath checkPath(const QRectF &b)
{
    QPainterPath path;
    path.moveTo(b.left() + b.width() * 0.15, b.top() + b.height() * 0.55);
    path.lineTo(b.left() + b.width() * 0.40, b.top() + b.height() * 0.78);
    path.lineTo(b.left() + b.width() * 0.85, b.top() + b.height() * 0.25);
    return path;
}

} // namespace

void paint(QPainter &painter, Kind kind, const QRectF &box, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is a tenth of the box's width but at least 1.5, so small glyphs do not turn faint: a
    // width of 24 gives 2.4, and 12 gives 1.5 rather than 1.2.
    QPen pen(color, qMax(1.5, box.width() / 10), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    switch (kind) {
    case Kind::Check:
        painter.drawPath(checkPath(box));
        break;
    case Kind::DoubleCheck: {
        // This tick's box runs from -0.1 to 0.8 of the width and its copy from 0.2 to 1.1. As a
        // tick keeps 0.15 clear at either side of its own box, the points of both still fall
        // inside the full one.
        const QRectF left = box.adjusted(-box.width() * 0.1, 0, -box.width() * 0.2, 0);
        painter.drawPath(checkPath(left));
        painter.drawPath(checkPath(left.translated(box.width() * 0.3, 0)));
        break;
    }
    case Kind::AlarmClock: {
        const QRectF face = box.adjusted(box.width() * 0.18, box.height() * 0.22, -box.width() * 0.18, -box.height() * 0.1);
        painter.drawEllipse(face);
        const QPointF c = face.center();
        painter.drawLine(c, c - QPointF(0, face.height() * 0.3));
        painter.drawLine(c, c + QPointF(face.width() * 0.22, face.height() * 0.1));
        // drawArc() counts in sixteenths of a degree, anticlockwise from three o'clock. This arc
        // runs from 70 to 170 degrees, and the next from 10 to 110, its mirror image.
        painter.drawArc(QRectF(box.left(), box.top(), box.width() * 0.4, box.height() * 0.4), 70 * 16, 100 * 16);
        painter.drawArc(QRectF(box.right() - box.width() * 0.4, box.top(), box.width() * 0.4, box.height() * 0.4), 10 * 16, 100 * 16);
        break;
    }
    case Kind::Launch: {
        const QRectF frame = box.adjusted(box.width() * 0.15, box.height() * 0.2, -box.width() * 0.2, -box.height() * 0.15);
        QPainterPath open;
        // The outline starts partway along the top and ends partway up the right side, which
        // leaves the upper right corner open for the arrow.
        open.moveTo(frame.left() + frame.width() * 0.45, frame.top());
        open.lineTo(frame.topLeft());
        open.lineTo(frame.bottomLeft());
        open.lineTo(frame.bottomRight());
        open.lineTo(frame.right(), frame.top() + frame.height() * 0.55);
        painter.drawPath(open);
        const QPointF tip(box.right() - box.width() * 0.1, box.top() + box.height() * 0.1);
        painter.drawLine(tip, frame.center());
        painter.drawLine(tip, tip - QPointF(box.width() * 0.3, 0));
        painter.drawLine(tip, tip + QPointF(0, box.height() * 0.3));
        break;
    }
    case Kind::ArrowBack: {
        const qreal y = box.center().y();
        const QPointF tip(box.left() + box.width() * 0.18, y);
        painter.drawLine(tip, QPointF(box.right() - box.width() * 0.15, y));
        painter.drawLine(tip, tip + QPointF(box.width() * 0.3, -box.height() * 0.3));
        painter.drawLine(tip, tip + QPointF(box.width() * 0.3, box.height() * 0.3));
        break;
    }
    }
    painter.restore();
}

QIcon icon(Kind kind, const QColor &color, int size)
{
    // Twice the pixels at a pixel ratio of 2 keep the icon sharp on dense screens. Painting still
    // counts in logical units: size 24 means 48 pixels and a box of 24.
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(painter, kind, QRectF(0, 0, size, size), color);
    return QIcon(pixmap);
}

} // namespace Glyph

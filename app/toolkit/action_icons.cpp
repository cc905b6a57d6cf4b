/*
 * Draws each icon with painter calls on one fixed grid and caches the result by kind and colour.
 * icon() looks in the cache first; on a miss it scales the painter for several pixmap sizes, has
 * draw() paint each one, and stores them together as one QIcon.
 */
#include "action_icons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ActionIcons {

namespace {

// Draws on a 24 x 24 grid.
void draw(QPainter &p, Kind kind, const QColor &color)
{
    QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (kind) {
    case Kind::Calendar:
        p.drawRoundedRect(QRectF(3.5, 5, 17, 15.5), 2, 2);
        p.fillRect(QRectF(3.5, 5, 17, 4.5), color);
        p.drawLine(QPointF(8, 3), QPointF(8, 6.5));
        p.drawLine(QPointF(16, 3), QPointF(16, 6.5));
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        // Two rows of three day squares: the columns start at 6.5, 10.5 and 14.5 and the last ends
        // at 17, inside the frame's right edge at 20.5.
        for (int row = 0; row < 2; ++row) {
            for (int col = 0; col < 3; ++col)
                p.drawRect(QRectF(6.5 + col * 4, 12 + row * 4, 2.5, 2.5));
        }
        break;
    case Kind::Add:
        // The painter holds its own copy of the pen, so a new width counts only after setPen is
        // called again.
        pen.setWidthF(2.5);
        p.setPen(pen);
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        break;
    case Kind::Delete: {
        p.drawLine(QPointF(4, 6.5), QPointF(20, 6.5));
        p.drawLine(QPointF(9.5, 3.5), QPointF(14.5, 3.5));
        // The sides slope in from 12 units wide at the top to 9.6 at the bottom. The path stays
        // open, as the lid's line closes it.
        QPainterPath can;
        can.moveTo(6, 6.5);
        can.lineTo(7.2, 20.5);
        can.lineTo(16.8, 20.5);
        can.lineTo(18, 6.5);
        p.drawPath(can);
        p.drawLine(QPointF(10, 10), QPointF(10, 17));
        p.drawLine(QPointF(14, 10), QPointF(14, 17));
        break;
    }
    case Kind::Search:
        pen.setWidthF(2.2);
        p.setPen(pen);
        p.drawEllipse(QPointF(10, 10), 6, 6);
        // The circle's edge crosses the diagonal at about 14.24, so the handle starts just outside
        // it.
        p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
        break;
    case Kind::DropDown: {
        QPainterPath triangle;
        triangle.moveTo(7, 10);
        triangle.lineTo(17, 10);
        triangle.lineTo(12, 15);
        triangle.closeSubpath();
        p.setPen(Qt::NoPen);
        p.fillPath(triangle, color);
        break;
    }
    }
}

} // namespace

QIcon icon(Kind kind, const QColor &color)
{
    // Bars and rows ask again on every paint; each icon is drawn once per run.
    static QHash<QPair<int, QRgb>, QIcon> drawn;
    // rgba() includes the alpha, so the same colour at another opacity gets an icon of its own.
    const QPair<int, QRgb> key(int(kind), color.rgba());
    if (const auto it = drawn.constFind(key); it != drawn.constEnd())
        return *it;
    QIcon result;
    for (int size : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Stroke widths scale too: a 2-unit line is 4 pixels wide at size 48.
        painter.scale(size / 24.0, size / 24.0);
        draw(painter, kind, color);
        // Painting has to end before the pixmap is copied into the icon.
        painter.end();
        result.addPixmap(pixmap);
    }
    drawn.insert(key, result);
    return result;
}

} // namespace ActionIcons

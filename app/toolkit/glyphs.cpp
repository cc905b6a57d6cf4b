/*
 * Builds each icon as one outline on a 24-unit grid and fills it at whatever size Qt asks for, so
 * no picture of a fixed size is stored. shape() turns strokes into areas with stroked(), which
 * lets it join and cut them before a single fill in one colour. GlyphEngine holds just the kind
 * and the colour and builds the path anew on each paint. icon() hands a new engine to the QIcon,
 * which owns it.
 */
#include "glyphs.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPixmap>

namespace {

// Shapes are drawn on a 24 x 24 grid and scaled to the requested rectangle.
QPainterPath stroked(const QPainterPath &path, qreal width)
{
    QPainterPathStroker stroker;
    // The width is in grid units and grows with the icon: 2 units are 4 pixels at a size of 48.
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path);
}

QPainterPath disc(QPointF centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath eyeOutline()
{
    QPainterPath outline;
    // Four curves run from the left corner over the top to the right corner and back underneath,
    // mirrored about the grid's centre at (12, 12).
    outline.moveTo(2, 12);
    outline.cubicTo(5, 6, 9, 5, 12, 5);
    outline.cubicTo(15, 5, 19, 6, 22, 12);
    outline.cubicTo(19, 18, 15, 19, 12, 19);
    outline.cubicTo(9, 19, 5, 18, 2, 12);
    return stroked(outline, 2).united(disc({12, 12}, 3.5));
}

QPainterPath shape(Glyphs::Kind kind)
{
    using Glyphs::Kind;
    switch (kind) {
    case Kind::Email: {
        QPainterPath box;
        box.addRoundedRect(3, 5, 18, 14, 2, 2);
        QPainterPath flap;
        flap.moveTo(3.5, 6.5);
        flap.lineTo(12, 13);
        flap.lineTo(20.5, 6.5);
        return stroked(box, 2).united(stroked(flap, 2));
    }
    case Kind::Lock: {
        QPainterPath body;
        body.addRoundedRect(5, 10, 14, 11, 2, 2);
        QPainterPath shackle;
        shackle.moveTo(8, 10.5);
        shackle.lineTo(8, 7);
        // The arc's box has its centre at (12, 7) and a radius of 4, so it starts at (8, 7), where
        // the line before it ends. A negative sweep goes clockwise over the top to (16, 7); a
        // positive one would pass underneath.
        shackle.arcTo(8, 3, 8, 8, 180, -180);
        shackle.lineTo(16, 10.5);
        // The keyhole is a real hole, so whatever lies behind the icon shows through it.
        return body.subtracted(disc({12, 15.5}, 1.6)).united(stroked(shackle, 2));
    }
    case Kind::Eye:
        return eyeOutline();
    case Kind::EyeOff: {
        // The slash is used at two widths: 4.5 is cut out and 2 is drawn back, which leaves (4.5 -
        // 2) / 2 = 1.25 units clear on each side.
        QPainterPath slash;
        slash.moveTo(4, 3);
        slash.lineTo(20, 21);
        // A gap on either side of the slash keeps it readable over the eye.
        return eyeOutline().subtracted(stroked(slash, 4.5)).united(stroked(slash, 2));
    }
    case Kind::Error: {
        QPainterPath mark;
        mark.addRoundedRect(11, 6.5, 2, 7.5, 1, 1);
        mark.addEllipse(QPointF(12, 17), 1.25, 1.25);
        // Cutting the mark out of the disc, rather than painting it on top, lets the icon do with
        // one colour on any background.
        return disc({12, 12}, 10).subtracted(mark);
    }
    case Kind::Close: {
        QPainterPath cross;
        cross.moveTo(6, 6);
        cross.lineTo(18, 18);
        cross.moveTo(18, 6);
        cross.lineTo(6, 18);
        return stroked(cross, 2.2);
    }
    case Kind::CheckCircle: {
        QPainterPath tick;
        tick.moveTo(7, 12.5);
        tick.lineTo(10.5, 16);
        tick.lineTo(17, 9);
        return disc({12, 12}, 10).subtracted(stroked(tick, 2.2));
    }
    case Kind::AccountCircle: {
        QPainterPath shoulders;
        shoulders.moveTo(5.5, 18.5);
        shoulders.cubicTo(7, 15, 9.5, 14, 12, 14);
        shoulders.cubicTo(14.5, 14, 17, 15, 18.5, 18.5);
        // The head and the stroked shoulders are joined first, so that one subtraction cuts both
        // out of the disc.
        QPainterPath cut = disc({12, 9}, 3.5).united(stroked(shoulders, 2.6));
        return disc({12, 12}, 10).subtracted(cut);
    }
    }
    // A value outside the enum gives an empty path, which fills nothing.
    return {};
}

class GlyphEngine : public QIconEngine {
public:
    GlyphEngine(Glyphs::Kind kind, QColor color) : m_kind(kind), m_color(std::move(color)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        const qreal side = qMin(rect.width(), rect.height());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // The square grid is centred in the rectangle at the length of its shorter side: 40 by 24
        // gives a side of 24 and a shift of 8 to the right. The shift comes before the scale, so
        // it is counted in the rectangle's own units.
        painter->translate(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2);
        painter->scale(side / 24.0, side / 24.0);
        QColor color = m_color;
        // The alpha is scaled rather than replaced, so a colour that is already translucent gets
        // fainter still: 0.5 becomes 0.2.
        if (mode == QIcon::Disabled)
            color.setAlphaF(color.alphaF() * 0.4);
        painter->fillPath(shape(m_kind), color);
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        // A new QPixmap starts with undefined pixels, and the shape covers only part of them.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    // The kind and the colour are the engine's whole state, so the copy draws the same icon.
    QIconEngine *clone() const override { return new GlyphEngine(m_kind, m_color); }

private:
    Glyphs::Kind m_kind;
    QColor m_color;
};

} // namespace

namespace Glyphs {

QIcon icon(Kind kind, const QColor &color)
{
    return QIcon(new GlyphEngine(kind, color));
}

} // namespace Glyphs

#include "toolkit/icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

namespace {

QPainterPath circle(qreal x, qreal y, qreal r)
{
    QPainterPath path;
    path.addEllipse(QPointF(x, y), r, r);
    return path;
}

QPainterPath roundedRect(qreal x, qreal y, qreal w, qreal h, qreal r)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), r, r);
    return path;
}

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

// A speech bubble with its tail at the bottom, on the left or the right.
QPainterPath bubble(qreal x, qreal y, qreal w, qreal h, bool tailLeft)
{
    QPainterPath path = roundedRect(x, y, w, h, 2);
    const qreal tailX = tailLeft ? x + 2 : x + w - 2;
    const qreal inner = tailLeft ? tailX + 4 : tailX - 4;
    path = path.united(polygon({{tailX, y + h - 1}, {tailX, y + h + 3.5}, {inner, y + h - 1}}));
    return path;
}

// A line turned into a filled shape, so that it can be cut out of another.
QPainterPath stroked(const QPainterPath &line, qreal width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(line);
}

QPainterPath eye()
{
    QPainterPath outline;
    outline.moveTo(2, 12);
    outline.cubicTo(5, 6, 9, 5, 12, 5);
    outline.cubicTo(15, 5, 19, 6, 22, 12);
    outline.cubicTo(19, 18, 15, 19, 12, 19);
    outline.cubicTo(9, 19, 5, 18, 2, 12);
    return stroked(outline, 2).united(circle(12, 12, 3.5));
}

QPainterPath gear()
{
    QPainterPath teeth = circle(12, 12, 6.5);
    for (int i = 0; i < 8; ++i) {
        QTransform turn;
        turn.translate(12, 12).rotate(i * 45.0).translate(-12, -12);
        teeth = teeth.united(turn.map(roundedRect(10.2, 2.5, 3.6, 4.5, 0.8)));
    }
    return teeth.subtracted(circle(12, 12, 2.8));
}

QPainterPath filledShape(Icons::Kind kind)
{
    using Icons::Kind;
    switch (kind) {
    case Kind::Menu:
        return roundedRect(3, 5.5, 18, 2.2, 1)
            .united(roundedRect(3, 10.9, 18, 2.2, 1))
            .united(roundedRect(3, 16.3, 18, 2.2, 1));
    case Kind::Bell: {
        QPainterPath bell;
        bell.moveTo(4.5, 17.5);
        bell.lineTo(6.5, 15.2);
        bell.lineTo(6.5, 11);
        bell.cubicTo(6.5, 7.6, 8.8, 5.2, 12, 5.2);
        bell.cubicTo(15.2, 5.2, 17.5, 7.6, 17.5, 11);
        bell.lineTo(17.5, 15.2);
        bell.lineTo(19.5, 17.5);
        bell.closeSubpath();
        return bell.united(circle(12, 4.4, 1.5)).united(circle(12, 19.2, 2.2));
    }
    case Kind::Account: {
        QPainterPath shoulders;
        shoulders.addEllipse(QPointF(12, 20.5), 7.2, 5.2);
        return circle(12, 12, 10)
            .subtracted(circle(12, 9.2, 3.6))
            .subtracted(shoulders.intersected(circle(12, 12, 8.3)));
    }
    case Kind::Pencil:
        return polygon({{3.5, 20.5}, {4.6, 16.1}, {14.9, 5.8}, {18.2, 9.1}, {7.9, 19.4}})
            .united(polygon({{16.2, 4.5}, {18.1, 2.6}, {21.4, 5.9}, {19.5, 7.8}}));
    case Kind::QuestionAnswer: {
        const QPainterPath front = bubble(9, 9, 13, 9.5, false);
        QPainterPath gap = front;
        gap.addRoundedRect(QRectF(7.6, 7.6, 15.8, 12.3), 3, 3);
        return bubble(2, 3, 13, 9.5, true).subtracted(gap).united(front);
    }
    case Kind::AppSettings:
        return gear();
    case Kind::Bank:
        return polygon({{2, 8.5}, {12, 2.8}, {22, 8.5}})
            .united(roundedRect(2.5, 9.3, 19, 1.6, 0.4))
            .united(roundedRect(4.6, 11.6, 2.6, 6.2, 0.3))
            .united(roundedRect(10.7, 11.6, 2.6, 6.2, 0.3))
            .united(roundedRect(16.8, 11.6, 2.6, 6.2, 0.3))
            .united(roundedRect(2, 18.6, 20, 2.6, 0.5));
    case Kind::Add:
        return roundedRect(10.8, 4.5, 2.4, 15, 1).united(roundedRect(4.5, 10.8, 15, 2.4, 1));
    case Kind::DropDown:
        return polygon({{7, 10}, {17, 10}, {12, 15}});
    case Kind::Lock: {
        QPainterPath shackle;
        shackle.moveTo(8, 10.5);
        shackle.lineTo(8, 7);
        shackle.arcTo(8, 3, 8, 8, 180, -180);
        shackle.lineTo(16, 10.5);
        return roundedRect(5, 10, 14, 11, 2).subtracted(circle(12, 15.5, 1.6)).united(stroked(shackle, 2));
    }
    case Kind::Eye:
        return eye();
    case Kind::EyeOff: {
        QPainterPath slash;
        slash.moveTo(4, 3);
        slash.lineTo(20, 21);
        // A gap on either side of the slash keeps it readable over the eye.
        return eye().subtracted(stroked(slash, 4.5)).united(stroked(slash, 2));
    }
    case Kind::Error:
        return circle(12, 12, 10).subtracted(roundedRect(11, 6.5, 2, 7.5, 1)).subtracted(circle(12, 17, 1.25));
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
        return circle(12, 12, 10).subtracted(stroked(tick, 2.2));
    }
    case Kind::Info: // an "i" in a ring
        return circle(12, 12, 10)
            .subtracted(circle(12, 12, 8))
            .united(roundedRect(11, 10.5, 2, 7, 1))
            .united(circle(12, 7.5, 1.25));
    case Kind::Wallet:
        return roundedRect(2.5, 5, 17, 15, 2.2)
            .subtracted(roundedRect(13, 9.5, 9, 6, 1.5))
            .united(roundedRect(14.5, 10.8, 7.5, 3.4, 1).subtracted(circle(17.2, 12.5, 1.1)));
    default:
        return {};
    }
}

// The icons drawn with lines rather than filled shapes.
void strokeShape(QPainter *p, Icons::Kind kind)
{
    using Icons::Kind;
    switch (kind) {
    case Kind::Mail:
        p->drawRoundedRect(QRectF(3, 5.5, 18, 13), 2, 2);
        p->drawPolyline(QPolygonF({QPointF(3.8, 7), QPointF(12, 12.8), QPointF(20.2, 7)}));
        break;
    case Kind::ContactPhone:
        p->drawRoundedRect(QRectF(2.5, 4.5, 19, 15), 2, 2);
        p->drawLine(QPointF(14, 9.5), QPointF(18.5, 9.5));
        p->drawLine(QPointF(14, 13), QPointF(18.5, 13));
        p->save();
        p->setBrush(p->pen().color()); // before the pen goes: Qt::NoPen is black
        p->setPen(Qt::NoPen);
        p->drawEllipse(QPointF(8.5, 9.6), 2.1, 2.1);
        p->drawChord(QRectF(4.8, 12.8, 7.4, 6), 0, 180 * 16);
        p->restore();
        break;
    case Kind::Check:
        p->drawPolyline(QPolygonF({QPointF(4.5, 12.5), QPointF(9.5, 17.5), QPointF(19.5, 6.5)}));
        break;
    case Kind::AlarmClock:
        p->drawEllipse(QPointF(12, 13), 7, 7);
        p->drawPolyline(QPolygonF({QPointF(12, 9), QPointF(12, 13), QPointF(15, 15)}));
        p->drawArc(QRectF(2, 2, 7, 7), 80 * 16, 100 * 16);
        p->drawArc(QRectF(15, 2, 7, 7), 0, 100 * 16);
        break;
    case Kind::Launch:
        p->drawPolyline(QPolygonF({QPointF(11, 5), QPointF(5, 5), QPointF(5, 19), QPointF(19, 19), QPointF(19, 13)}));
        p->drawLine(QPointF(11, 13), QPointF(19.5, 4.5));
        p->drawPolyline(QPolygonF({QPointF(14, 4.5), QPointF(19.5, 4.5), QPointF(19.5, 10)}));
        break;
    case Kind::ArrowBack:
        p->drawLine(QPointF(4.5, 12), QPointF(19.5, 12));
        p->drawPolyline(QPolygonF({QPointF(11, 5.5), QPointF(4.5, 12), QPointF(11, 18.5)}));
        break;
    case Kind::Logout:
        p->drawPolyline(QPolygonF({QPointF(11, 4), QPointF(5, 4), QPointF(5, 20), QPointF(11, 20)}));
        p->drawLine(QPointF(10, 12), QPointF(20, 12));
        p->drawPolyline(QPolygonF({QPointF(16, 8), QPointF(20, 12), QPointF(16, 16)}));
        break;
    case Kind::CreditCard:
        p->drawRoundedRect(QRectF(2.5, 5, 19, 14), 2, 2);
        p->drawLine(QPointF(6, 15.5), QPointF(10, 15.5));
        p->save();
        p->setBrush(p->pen().color()); // before the pen goes: Qt::NoPen is black
        p->setPen(Qt::NoPen);
        p->drawRect(QRectF(2.5, 8.2, 19, 2.8));
        p->restore();
        break;
    case Kind::Calendar:
        p->drawRoundedRect(QRectF(3.5, 5, 17, 15.5), 2, 2);
        p->drawLine(QPointF(8, 3), QPointF(8, 6.5));
        p->drawLine(QPointF(16, 3), QPointF(16, 6.5));
        p->save();
        p->setBrush(p->pen().color()); // before the pen goes: Qt::NoPen is black
        p->setPen(Qt::NoPen);
        p->drawRect(QRectF(3.5, 5, 17, 4.5));
        for (int row = 0; row < 2; ++row) {
            for (int col = 0; col < 3; ++col)
                p->drawRect(QRectF(6.5 + col * 4, 12 + row * 4, 2.5, 2.5));
        }
        p->restore();
        break;
    case Kind::Delete:
        p->drawLine(QPointF(4, 6.5), QPointF(20, 6.5));
        p->drawLine(QPointF(9.5, 3.5), QPointF(14.5, 3.5));
        p->drawPolyline(QPolygonF({QPointF(6, 6.5), QPointF(7.2, 20.5), QPointF(16.8, 20.5), QPointF(18, 6.5)}));
        p->drawLine(QPointF(10, 10), QPointF(10, 17));
        p->drawLine(QPointF(14, 10), QPointF(14, 17));
        break;
    case Kind::Search:
        p->drawEllipse(QPointF(10, 10), 6, 6);
        p->drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
        break;
    case Kind::Phone: {
        QPen thick = p->pen();
        thick.setWidthF(3.6);
        p->setPen(thick);
        p->drawArc(QRectF(6, -2, 20, 20), 180 * 16, 90 * 16);
        p->setPen(Qt::NoPen);
        p->setBrush(thick.color());
        p->drawRoundedRect(QRectF(3.2, 4, 5.6, 6), 1.5, 1.5);
        p->drawRoundedRect(QRectF(14, 15.2, 6, 5.6), 1.5, 1.5);
        break;
    }
    default:
        break;
    }
}

class DrawnIconEngine : public QIconEngine {
public:
    DrawnIconEngine(Icons::Kind kind, Colour role) : m_kind(kind), m_role(role) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        QColor color = Theme::colour(m_role);
        if (mode == QIcon::Disabled)
            color.setAlphaF(color.alphaF() * 0.38);
        Icons::paint(painter, m_kind, color, rect);
    }
    // The default pixmap is not cleared first, so an icon would be drawn over stray memory.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }
    QIconEngine *clone() const override { return new DrawnIconEngine(m_kind, m_role); }

private:
    Icons::Kind m_kind;
    Colour m_role;
};

} // namespace

namespace Icons {

QIcon icon(Kind kind, Colour role)
{
    return QIcon(new DrawnIconEngine(kind, role));
}

void paint(QPainter *painter, Kind kind, const QColor &color, const QRectF &box)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(box.width(), box.height());
    painter->translate(box.center() - QPointF(side / 2, side / 2));
    painter->scale(side / 24.0, side / 24.0);
    const QPainterPath shape = filledShape(kind);
    if (!shape.isEmpty()) {
        painter->fillPath(shape, color);
    } else {
        QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        strokeShape(painter, kind);
    }
    painter->restore();
}

} // namespace Icons

IconLabel::IconLabel(Icons::Kind kind, Colour role, int side, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_role(role), m_side(side)
{
}

void IconLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF box(QPointF(width() - m_side, height() - m_side) / 2, QSizeF(m_side, m_side));
    Icons::paint(&painter, m_kind, Theme::colour(m_role), box);
}

/*
 * Draws a turning arc whose angle comes from a looping animation. Each new value asks for a
 * repaint, and paintEvent() reads the current angle; showing starts the loop and hiding stops it.
 */
#include "toolkit/spinner.h"

#include <QPainter>
#include <QVariantAnimation>

Spinner::Spinner(Colour color, int diameter, QWidget *parent)
    : QWidget(parent), m_color(color), m_diameter(diameter), m_turn(new QVariantAnimation(this))
{
    setAccessibleName(tr("Loading"));
    setFixedSize(diameter, diameter);
    m_turn->setStartValue(0);
    m_turn->setEndValue(360);
    m_turn->setDuration(1000);
    // A loop count of -1 repeats the turn until stop().
    m_turn->setLoopCount(-1);
    connect(m_turn, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void Spinner::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_turn->start();
}

void Spinner::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_turn->stop();
}

void Spinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int stroke = qMax(3, m_diameter / 10);
    QPen pen(Theme::colour(m_color), stroke, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    // The pen is centred on the arc, so the inset keeps it inside the widget: diameter 36 gives
    // stroke 3 and a box 30 wide.
    const QRectF box = QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke);
    const int angle = m_turn->currentValue().toInt();
    // Qt counts in sixteenths of a degree, anticlockwise, so the minus sign turns the arc
    // clockwise: 90 becomes -1440.
    painter.drawArc(box, -angle * 16, 270 * 16);
}

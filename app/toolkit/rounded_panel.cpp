#include "toolkit/rounded_panel.h"

#include <QPainter>

RoundedPanel::RoundedPanel(QColor color, int radius, QWidget *parent)
    : QWidget(parent), m_color(std::move(color)), m_radius(radius)
{
}

void RoundedPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(m_color);
    if (m_border.isValid()) {
        painter.setPen(QPen(m_border, 1));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    } else {
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(rect(), m_radius, m_radius);
    }
}

#include "rounded_panel.h"

#include <QPainter>

RoundedPanel::RoundedPanel(QColor color, int radius, QWidget *parent)
    : QWidget(parent), m_color(std::move(color)), m_radius(radius)
{
}

void RoundedPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawRoundedRect(rect(), m_radius, m_radius);
}

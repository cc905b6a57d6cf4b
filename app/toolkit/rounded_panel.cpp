/*
 * Paints a filled rounded rectangle, looking its colours up in the theme at each paint.
 */
#include "toolkit/rounded_panel.h"

#include <QPainter>

RoundedPanel::RoundedPanel(Colour color, int radius, QWidget *parent)
    : QWidget(parent), m_color(color), m_radius(radius)
{
}

void RoundedPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Theme::colour(m_color));
    if (m_border) {
        painter.setPen(QPen(Theme::colour(*m_border), 1));
        // Half a pixel in on each side, the 1-pixel pen stays wholly inside the widget instead of
        // being clipped.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    } else {
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(rect(), m_radius, m_radius);
    }
}

/*
 * Turns a fractional page position into one stretched dot over a row of plain ones. setPosition()
 * clamps and stores the position, activeRect() derives the rectangle from it, and paintEvent()
 * draws that last.
 */
#include "shell/dot_indicator.h"

#include <QPainter>

#include <cmath>

// At least one dot keeps the range 0 to count - 1 in setPosition() valid.
DotIndicator::DotIndicator(int count, QWidget *parent) : QWidget(parent), m_count(qMax(1, count))
{
    setObjectName(QStringLiteral("dotIndicator"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize DotIndicator::sizeHint() const
{
    return {m_count * dotSize + (m_count - 1) * spacing, dotSize};
}

void DotIndicator::setPosition(qreal position)
{
    position = qBound<qreal>(0, position, m_count - 1);
    // qFuzzyCompare does not work against zero, so both sides are moved up by one.
    if (qFuzzyCompare(position + 1, m_position + 1))
        return;
    m_position = position;
    update();
}

QRectF DotIndicator::activeRect() const
{
    constexpr qreal step = dotSize + spacing;
    const qreal index = std::floor(m_position);
    const qreal fraction = m_position - index;
    qreal left = index * step;
    qreal right = left + dotSize;
    // With a step of 24, position 0.25 spans 0 to 28, 0.5 spans 0 to 40 and 0.75 spans 12 to 40.
    // Both branches meet at 0.5, so the dot does not jump.
    if (fraction <= 0.5) {
        right += 2 * fraction * step;
    } else {
        left += (2 * fraction - 1) * step;
        right = (index + 1) * step + dotSize;
    }
    return QRectF(left, 0, right - left, dotSize);
}

void DotIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(otherColor);
    for (int i = 0; i < m_count; ++i)
        painter.drawEllipse(QRectF(i * (dotSize + spacing), 0, dotSize, dotSize));
    painter.setBrush(currentColor);
    painter.drawRoundedRect(activeRect(), dotSize / 2.0, dotSize / 2.0);
}

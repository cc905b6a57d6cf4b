/*
 * Paints an ordinary tool button and then a pill with the count over it. setCount() stores the
 * text and asks for a repaint, and badgeRect() measures the stored text anew, so the pill widens
 * with the count while the button keeps its size.
 */
#include "shell/count_badge.h"

#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QFontMetrics>
#include <QPainter>

CountBadge::CountBadge(const QIcon &icon, int iconSize, Colour badgeColor, const QString &toolTip, QWidget *parent)
    : QToolButton(parent), m_badgeColor(badgeColor)
{
    setIcon(icon);
    setIconSize(QSize(iconSize, iconSize));
    setToolTip(toolTip);
    setAccessibleName(toolTip);
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    // Room above and beside the icon for the pill.
    setFixedSize(iconSize + 24, iconSize + 20);
    // Going through the setter gives the button its accessible description from the start.
    setCount(QStringLiteral("0"));
}

void CountBadge::setCount(const QString &count)
{
    m_count = count;
    setAccessibleDescription(tr("%1 unread").arg(count));
    update();
}

QRect CountBadge::badgeRect() const
{
    // This must be the font that paintEvent() draws with, or the pill would not fit its text.
    const QFontMetrics metrics(pixelFont(TextSize::tiny, QFont::Bold));
    const int h = 17;
    const int w = qMax(h, metrics.horizontalAdvance(m_count) + 10);
    const QPoint iconTopRight(width() / 2 + iconSize().width() / 2, height() / 2 - iconSize().height() / 2);
    // The pill is centred on the icon's top right corner, one pixel lower. With an icon of 24 the
    // button is 48 by 44 and the corner (36, 10), so the smallest pill, a circle of 17, starts at
    // (28, 3).
    return QRect(iconTopRight.x() - w / 2, iconTopRight.y() - h / 2 + 1, w, h);
}

void CountBadge::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect pill = badgeRect();
    painter.setPen(Qt::NoPen);
    const QColor badge = badgeColor();
    painter.setBrush(badge);
    painter.drawRoundedRect(pill, pill.height() / 2.0, pill.height() / 2.0);
    // Dark figures on a light pill (amber), white ones on a dark pill (blue).
    painter.setPen(badge.lightnessF() > 0.6 ? Theme::onBright() : Theme::onAccent());
    painter.setFont(pixelFont(TextSize::tiny, QFont::Bold));
    painter.drawText(pill, Qt::AlignCenter, m_count);
}

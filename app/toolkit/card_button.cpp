/*
 * A clickable card that paints only its own rounded ground and edge, and leaves the text to a
 * child label, which can wrap where a button's own text would not. The label sits in a layout, so
 * the card's size follows the wrapped text. Text colour lives in the label's palette and nowhere
 * else.
 */
#include "toolkit/card_button.h"

#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

CardButton::CardButton(const QString &text, QColor background, int radius, QWidget *parent)
    : QAbstractButton(parent), m_label(styledLabel(text, TextSize::callout, QFont::Medium, Theme::inkStrong)),
      m_background(std::move(background)), m_radius(radius)
{
    // The button's text is not painted by paintEvent(); what the user sees is the label, made from
    // the same string.
    setText(text);
    setAccessibleName(text);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    m_label->setWordWrap(true);
    // A child of a button would otherwise draw with the button's text role, not its own colour.
    m_label->setForegroundRole(QPalette::WindowText);
    // Clicks on the text belong to the card.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(m_label);
    // Minimum makes the hinted height the least one, so a layout may stretch the card but not
    // squeeze its text.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

void CardButton::setTextColor(const QColor &color)
{
    // Changes a copy of the palette, so the label's other roles keep their colours.
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, color);
    m_label->setPalette(palette);
}

QColor CardButton::textColor() const
{
    return m_label->palette().color(m_label->foregroundRole());
}

void CardButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(hasFocus() ? QPen(Theme::headerStrip, 2) : QPen(Theme::cardButtonEdge, 1));
    painter.setBrush(isDown() ? m_background.darker(106) : m_background);
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), m_radius, m_radius);
}

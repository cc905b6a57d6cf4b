#include "help/card_button.h"

#include "toolkit/text.h"
#include "toolkit/theme.h"
#include "toolkit/theme_follow.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

CardButton::CardButton(const QString &text, const QColor &background, int radius, QWidget *parent)
    : QAbstractButton(parent), m_label(styledLabel(text, TextSize::callout, QFont::Medium, Theme::inkStrong)),
      m_background(background), m_radius(radius)
{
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
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

void CardButton::setTextColor(const QColor &color)
{
    setThemedColour(m_label, QPalette::WindowText, color);
}

QColor CardButton::textColor() const
{
    return m_label->palette().color(m_label->foregroundRole());
}

void CardButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(hasFocus() ? QPen(Theme::focusRing, 2) : QPen(Theme::cardButtonEdge, 1));
    painter.setBrush(isDown() ? m_background.value().darker(106) : m_background.value());
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), m_radius, m_radius);
}

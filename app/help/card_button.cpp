/*
 * Draws a rounded card itself and leaves the text to a child QLabel, which can wrap it. Clicks and
 * key presses are handled by QAbstractButton; paintEvent() only turns focus and the pressed state
 * into a border and a darker shade.
 */
#include "help/card_button.h"

#include "toolkit/app_style.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

CardButton::CardButton(const QString &text, Colour background, int radius, QWidget *parent)
    : QAbstractButton(parent), m_label(styledLabel(text, TextSize::callout, QFont::Medium, Colour::text)),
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

void CardButton::setTextColor(Colour tone)
{
    setTone(m_label, tone);
}

QColor CardButton::textColor() const
{
    // Applies a style still pending on the label first; otherwise the palette could hold the
    // colour from before it.
    m_label->ensurePolished();
    return m_label->palette().color(m_label->foregroundRole());
}

void CardButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(hasFocus() ? QPen(Theme::focusRing(), 2) : QPen(Theme::divider(), 1));
    const QColor background = Theme::colour(m_background);
    painter.setBrush(isDown() ? background.darker(106) : background);
    // The inset of one pixel leaves room for the outer half of the two-pixel focus border, which
    // the widget's edge would otherwise clip.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), m_radius, m_radius);
}

/*
 * Makes the two kinds of text button, both returned without a parent for the caller to place. The
 * pill paints itself from its colours and its current state, while the link is a flat button whose
 * look comes wholly from a themed style sheet.
 */
#include "toolkit/buttons.h"

#include "toolkit/text.h"
#include "toolkit/theme.h"
#include "toolkit/theme_follow.h"

#include <QPainter>
#include <QPushButton>

namespace {

// Drawn here rather than by a style sheet: style sheets draw a pill whose radius is half its
// height in three visibly different pieces.
class PillButton : public QPushButton {
public:
    PillButton(const QString &text, const QColor &background, const QColor &foreground)
        : QPushButton(text), m_background(background), m_foreground(foreground)
    {
        // Makes the button repaint when the pointer enters or leaves, which the lighter fill in
        // paintEvent depends on.
        setAttribute(Qt::WA_Hover);
        setFont(pixelFont(TextSize::callout, QFont::Medium));
    }

    QSize sizeHint() const override
    {
        const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
        // Leaves 28 pixels on each side of the text: a text 80 wide gives 136 x 44. As this is
        // also the minimum hint, a layout does not squeeze the text.
        return {text.width() + 56, 44};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = m_background.value();
        // Pressed is tested first because the pointer is normally over a pressed button too.
        if (isDown())
            fill = m_background.value().darker(115);
        else if (underMouse())
            fill = m_background.value().lighter(112);
        if (!isEnabled())
            fill.setAlphaF(0.5);
        // Leaves room for the focus ring, whose 2-pixel line is centred on the pill's edge. A
        // button 44 high gets a pill of 42 and a radius of 21.
        const QRectF pill = QRectF(rect()).adjusted(1, 1, -1, -1);
        const qreal radius = pill.height() / 2;
        painter.setPen(hasFocus() ? QPen(m_background.value().lighter(150), 2) : Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(pill, radius, radius);
        painter.setPen(m_foreground.value());
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    ThemedColour m_background;
    ThemedColour m_foreground;
};

} // namespace

QPushButton *pillButton(const QString &text, const QColor &background, const QColor &foreground)
{
    auto *button = new PillButton(text, background, foreground);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(44);
    return button;
}

QPushButton *linkButton(const QString &text, const QColor &color, int pixelSize)
{
    auto *button = new QPushButton(text);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    // The colour and the size are filled in first, while @linkFocus stays in the text for
    // setThemedStyleSheet to resolve.
    setThemedStyleSheet(button,
                        QStringLiteral("QPushButton { color: %1; font-size: %2px; border: none; padding: 4px 6px;"
                                       " background: transparent; }"
                                       "QPushButton:hover { text-decoration: underline; }"
                                       "QPushButton:focus { text-decoration: underline; background: @linkFocus;"
                                       " border-radius: 4px; }")
                            .arg(colourInSheet(color))
                            .arg(pixelSize));
    return button;
}

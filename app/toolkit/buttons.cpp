/*
 * Builds the two kinds of button that forms use, with two ways of drawing them. The pill keeps two
 * colour roles and looks them up in the theme at each paint, so a change of scheme shows at its
 * next repaint. The link is a plain flat button whose look and tone come from style sheet
 * properties. Both are returned without a parent, so the caller has to put them in a layout or
 * give them one.
 */
#include "toolkit/buttons.h"

#include "toolkit/app_style.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QPainter>
#include <QPushButton>

namespace {

// Drawn here rather than by a style sheet: style sheets draw a pill whose radius is half its
// height in three visibly different pieces.
class PillButton : public QPushButton {
public:
    PillButton(const QString &text, Colour background, Colour foreground)
        : QPushButton(text), m_background(background), m_foreground(foreground)
    {
        // Makes Qt repaint the button when the pointer enters or leaves; without it the
        // underMouse() test in paintEvent() could show a stale fill.
        setAttribute(Qt::WA_Hover);
        setFont(pixelFont(TextSize::callout, QFont::Medium));
    }

    QSize sizeHint() const override
    {
        const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
        // Leaves 28 pixels on each side of the text: a text 60 wide asks for 116 by 44.
        return {text.width() + 56, 44};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor background = Theme::colour(m_background);
        QColor fill = background;
        // Pressed is tested before hovered, because a button held down by the mouse is under it as
        // well.
        if (isDown())
            fill = background.darker(115);
        else if (underMouse())
            fill = background.lighter(112);
        if (!isEnabled())
            fill.setAlphaF(0.5);
        // The inset keeps the 2-pixel focus outline, which is centred on the edge, inside the
        // widget. At a height of 44 the pill is 42 high and its radius 21.
        const QRectF pill = QRectF(rect()).adjusted(1, 1, -1, -1);
        const qreal radius = pill.height() / 2;
        painter.setPen(hasFocus() ? QPen(background.lighter(150), 2) : Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(pill, radius, radius);
        painter.setPen(Theme::colour(m_foreground));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    Colour m_background;
    Colour m_foreground;
};

} // namespace

QPushButton *pillButton(const QString &text, Colour background, Colour foreground)
{
    auto *button = new PillButton(text, background, foreground);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(44);
    return button;
}

QPushButton *linkButton(const QString &text, Colour tone, int pixelSize)
{
    auto *button = new QPushButton(text);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(pixelFont(pixelSize));
    setLook(button, "link");
    setTone(button, tone);
    return button;
}

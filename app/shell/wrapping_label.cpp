/*
 * Measures and paints wrapped text with one routine, layOut(), so the height reported to layouts
 * matches the lines that are drawn. heightForWidth() and paintEvent() both take the margins off
 * the width before they call it. sizeHint() picks a width first and then asks heightForWidth() for
 * the height.
 */
#include "shell/wrapping_label.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {

// The widest a label asks to be before it wraps, in average characters.
constexpr int kPreferredCharacters = 60;
// The narrowest it can be squeezed to: a few characters a line.
constexpr int kLeastCharacters = 4;

} // namespace

WrappingLabel::WrappingLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

qreal WrappingLabel::layOut(QTextLayout &layout, qreal width) const
{
    QString shown = text();
    // QTextLayout breaks lines at the separator character, not at a newline.
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator); // the text's own line breaks stay
    layout.setText(shown);
    layout.setFont(font());
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Margins wider than the label would make the width negative; a line gets at least one
        // pixel.
        line.setLineWidth(qMax<qreal>(1, width));
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

int WrappingLabel::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    QTextLayout layout;
    const qreal lines = layOut(layout, width - margins.left() - margins.right());
    // Rounded up so that the last line is not cut: 34.5 pixels of text with margins of 4 above and
    // below need 43.
    return int(std::ceil(lines)) + margins.top() + margins.bottom();
}

QSize WrappingLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    // The spare pixel covers rounding in the measured width, which could otherwise wrap a text
    // that just fits.
    const int natural = fontMetrics().horizontalAdvance(text()) + 1;
    // At an average of 7 pixels a character the text asks for at most 420, plus the margins.
    const int width =
        qMin(natural, fontMetrics().averageCharWidth() * kPreferredCharacters) + margins.left() + margins.right();
    return {width, heightForWidth(width)};
}

QSize WrappingLabel::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    const int width = fontMetrics().averageCharWidth() * kLeastCharacters + margins.left() + margins.right();
    return {width, fontMetrics().height() + margins.top() + margins.bottom()};
}

void WrappingLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect box = contentsRect();
    QTextLayout layout;
    const qreal height = layOut(layout, box.width());
    QPointF topLeft = box.topLeft();
    // Text 40 high in a box of 60 starts 10 down; text taller than the box starts at its top, so
    // its beginning stays visible.
    if (alignment() & Qt::AlignVCenter)
        topLeft.ry() += qMax<qreal>(0, (box.height() - height) / 2);
    else if (alignment() & Qt::AlignBottom)
        topLeft.ry() += qMax<qreal>(0, box.height() - height);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    layout.draw(&painter, topLeft);
}

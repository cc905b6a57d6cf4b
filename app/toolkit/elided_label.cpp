/*
 * Lays the text out into at most the allowed number of lines for the present width and draws those
 * lines itself instead of leaving it to QLabel. The lines are not stored: painting, shownLines()
 * and isElided() each compute them afresh through linesOf(), so they agree after a change of text,
 * font or width.
 */
#include "toolkit/elided_label.h"

#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    // Ignored lets a layout make the label narrower than its text, which is when the ellipsis is
    // needed.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setWordWrap(false);
}

void ElidedLabel::setMaxLines(int lines)
{
    m_maxLines = qMax(1, lines);
    updateGeometry();
    update();
}

QSize ElidedLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    return QSize(fontMetrics().horizontalAdvance(text()) + margins.left() + margins.right(),
                 fontMetrics().lineSpacing() * m_maxLines + margins.top() + margins.bottom());
}

QSize ElidedLabel::minimumSizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance(QStringLiteral("…")) * 2, sizeHint().height());
}

QStringList ElidedLabel::shownLines() const
{
    return linesOf(text(), font(), contentsRect().width(), m_maxLines);
}

QStringList ElidedLabel::linesOf(const QString &text, const QFont &font, int width, int maxLines)
{
    const QFontMetrics metrics(font);
    if (maxLines <= 1)
        return {metrics.elidedText(text, Qt::ElideRight, width)};
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList lines;
    while (lines.size() < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // The last allowed line takes the whole rest of the text, not just what would wrap onto
        // it, so the ellipsis stands for everything left out. With two lines allowed and the
        // second starting at character 20, everything from 20 on is elided to the width.
        if (lines.size() == maxLines - 1) {
            lines << metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
            break;
        }
        // A word longer than the line stays whole on it; drawn as it is, it would be clipped
        // mid-word with no sign that something is missing.
        lines << metrics.elidedText(text.mid(line.textStart(), line.textLength()).trimmed(), Qt::ElideRight, width);
    }
    layout.endLayout();
    return lines;
}

bool ElidedLabel::isElided() const
{
    const QStringList lines = shownLines();
    const QChar ellipsis(0x2026);
    // A text that itself ends in an ellipsis and fits is not counted, since its line is found
    // unchanged in the text.
    return std::any_of(lines.begin(), lines.end(),
                       [&](const QString &line) { return line.endsWith(ellipsis) && !text().contains(line); });
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect box = contentsRect();
    const int lineHeight = fontMetrics().lineSpacing();
    const QStringList lines = shownLines();
    // Two lines of 20 pixels in a box 60 high start 10 below its top when centred; other vertical
    // alignments start at the top.
    const int blockTop =
        (alignment() & Qt::AlignVCenter) ? box.top() + (box.height() - lineHeight * int(lines.size())) / 2 : box.top();
    for (int i = 0; i < lines.size(); ++i) {
        const QRect lineBox(box.left(), blockTop + i * lineHeight, box.width(), lineHeight);
        style()->drawItemText(&painter, lineBox, int(alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
                              palette(), isEnabled(), lines.at(i), foregroundRole());
    }
}

/*
 * Shows an error text cut to a few lines in a painted, rounded box. setText() stores the full
 * text, and updateShownText() derives the label's text, height and tooltip from it, again on each
 * resize. The close button goes through setText() with an empty text, so hiding and the
 * textChanged signal follow the same path as any other change.
 */
#include "accounts/error_banner.h"

#include "toolkit/app_style.h"
#include "toolkit/icons.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>
#include <QToolButton>

namespace {

// The cut text together with the number of lines laid out for it, from which updateShownText()
// works out the label's height.
struct Fitted {
    QString text;
    int lines = 1;
};

// The text as it fits in `lines` lines of `width` pixels, the last line cut with an ellipsis.
Fitted fitLines(const QString &text, const QFont &font, int width, int lines)
{
    if (width <= 0)
        return {text, 1};
    QTextLayout layout(text, font);
    layout.beginLayout();
    // Counts from 0 here, not from the member's default of 1, because the loop adds one for each
    // line laid out.
    Fitted fitted{QString(), 0};
    for (int i = 0; i < lines; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        ++fitted.lines;
        // On the last permitted line with text still to come, everything from that line's start is
        // elided as one piece. With a limit of 3, a third line covering characters 120 to 179 of
        // 200 gives 180 < 200, so the text from 120 on is cut to the width.
        if (i == lines - 1 && line.textStart() + line.textLength() < text.size()) {
            // Line breaks in the remainder become spaces, so that the elided part stays on one
            // line.
            const QString rest = text.mid(line.textStart()).simplified();
            fitted.text += QFontMetrics(font).elidedText(rest, Qt::ElideRight, width);
            break;
        }
        fitted.text += text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    fitted.lines = qMax(1, fitted.lines);
    return fitted;
}

} // namespace

ErrorBanner::ErrorBanner(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("errorBanner"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 8, 4, 8);
    layout->setSpacing(8);
    auto *icon = new IconLabel(Icons::Kind::Error, Colour::onBright, 22);
    layout->addWidget(icon, 0, Qt::AlignTop);
    m_label = styledLabel(QString(), TextSize::subhead, QFont::Normal, Colour::onBright);
    m_label->setObjectName(QStringLiteral("errorBannerText"));
    m_label->setWordWrap(true);
    // With the label's own width hint ignored, a long message cannot widen the banner.
    m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(m_label, 1);
    m_close = new QToolButton;
    m_close->setObjectName(QStringLiteral("errorBannerClose"));
    m_close->setIcon(Icons::icon(Icons::Kind::Close, Colour::onBright));
    m_close->setIconSize(QSize(18, 18));
    m_close->setToolTip(tr("Close"));
    m_close->setAccessibleName(tr("Close error message"));
    m_close->setAutoRaise(true);
    m_close->setCursor(Qt::PointingHandCursor);
    setLook(m_close, "iconButton");
    layout->addWidget(m_close, 0, Qt::AlignTop);
    connect(m_close, &QToolButton::clicked, this, [this] { setText(QString()); });
    hide();
}

void ErrorBanner::setText(const QString &text)
{
    // The alert is raised only when a message appears where there was none; one message replacing
    // another raises no new alert. Name, text and visibility are set first, so a screen reader
    // that reacts to the alert finds them in place.
    const bool wasEmpty = m_text.isEmpty();
    m_text = text;
    setAccessibleName(text);
    updateShownText();
    setVisible(!text.isEmpty());
    if (wasEmpty && !text.isEmpty()) {
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
    emit textChanged(text);
}

QString ErrorBanner::shownText() const
{
    return m_label->text();
}

void ErrorBanner::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateShownText();
}

void ErrorBanner::updateShownText()
{
    // Before the first layout the label has no width yet; it is cut again once it has one.
    const int width = m_label->width() > 1 ? m_label->contentsRect().width() : 0;
    // Cut from the full m_text, not from what the label shows, so widening the banner brings words
    // back. Three lines at a line spacing of 18 pixels give a minimum height of 3 * 18 + 2 = 56.
    const Fitted fitted = fitLines(m_text, m_label->font(), width, maxLines);
    m_label->setText(fitted.text);
    // The label's own height for its width lags one layout behind; the line count does not.
    m_label->setMinimumHeight(fitted.lines * QFontMetrics(m_label->font()).lineSpacing() + 2);
    m_label->setToolTip(m_label->text() == m_text ? QString() : plainToolTip(m_text));
}

void ErrorBanner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::warningFill());
    painter.drawRoundedRect(rect(), 4, 4);
}

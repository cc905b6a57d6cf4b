/*
 * Measures a page in the device's own pixels, builds text documents for it and paints them between
 * a header band and a footer line. A caller takes the three rectangles from frameOf, fills a
 * document and lays it out (table does both in one call), then paints it at a point in the body.
 * Heights mean something only after layOut, which ties a document to the device's resolution. Each
 * painting function saves and restores the painter, so none depends on the pen or font another
 * left behind. Nothing here starts a new page; that is left to the caller.
 */
#include "history/paper_pages.h"

#include "core/readable.h"
#include "core/service_text.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace PaperPages {

namespace {

// Lengths on paper in inches, turned into the device's pixels where they are used.
constexpr qreal kHeaderInches = 0.6;
constexpr qreal kFooterInches = 0.35;
constexpr qreal kGapInches = 0.2;
// A table's padding and rules are in the document's own pixels, which its layout turns into the
// device's (as 96 to the inch).
constexpr qreal kCellPadding = 2.5;
constexpr qreal kRule = 0.5;
constexpr qreal kTextPoints = 9;

// Uses the vertical resolution, as the lengths converted with it are heights: at 1200 dots per
// inch, 0.6 becomes 720 pixels.
qreal inches(const QPagedPaintDevice *device, qreal length)
{
    return length * device->logicalDpiY();
}

// Loaded on the first call and only read afterwards. A QImage, unlike a QPixmap, may be used away
// from the window's thread.
const QImage &icon()
{
    static const QImage image(QStringLiteral(":/assets/images/app-icon.png"));
    return image;
}

} // namespace

PageFrame frameOf(QPagedPaintDevice *device)
{
    const QRectF page(0, 0, device->width(), device->height());
    const qreal header = inches(device, kHeaderInches);
    const qreal footer = inches(device, kFooterInches);
    const qreal gap = inches(device, kGapInches);
    // On a page 1000 pixels high at 100 to the inch, the header takes 0 to 60, the body 80 to 945
    // and the footer 965 to 1000, which leaves a gap of 20 on both sides of the body.
    return {QRectF(page.left(), page.top(), page.width(), header),
            QRectF(page.left(), page.top() + header + gap, page.width(), page.height() - header - footer - 2 * gap),
            QRectF(page.left(), page.bottom() - footer, page.width(), footer)};
}

QString plain(const QString &text, int limit)
{
    // A whole run of separators becomes one space, so a Windows line break followed by a tab does
    // not leave three.
    static const QRegularExpression separators(QStringLiteral("[\\t\\r\\n\\x{2028}\\x{2029}]+"));
    QString flat = withoutBidiControls(text).replace(separators, QStringLiteral(" "));
    // The ellipsis counts towards the limit: "abcdefg" with a limit of 5 becomes four letters and
    // the ellipsis. `limit` must be at least 1.
    if (flat.size() > limit)
        flat = flat.left(limit - 1) + QChar(0x2026);
    return flat;
}

QString amountText(const Money &amount)
{
    return (amount.cents() < 0 ? QStringLiteral("-$ ") : QStringLiteral("$ ")) + readableAmount(amount);
}

QString amountText(const QString &text, int limit)
{
    // Only a text that reads as money is rewritten; any other goes through plain, so the reader
    // still sees what the service sent.
    const std::optional<Money> amount = Money::fromText(text);
    return amount ? amountText(*amount) : plain(text, limit);
}

QFont font(qreal points, QFont::Weight weight)
{
    // No family is set, so the application's default font is used. Sizes are in points, which
    // keeps the print equally large at any resolution.
    QFont font;
    font.setPointSizeF(points);
    font.setWeight(weight);
    return font;
}

QTextCharFormat textFormat(qreal points, QFont::Weight weight, const QColor &ink)
{
    QTextCharFormat format;
    format.setFont(font(points, weight));
    format.setForeground(ink);
    return format;
}

std::unique_ptr<QTextDocument> document()
{
    auto document = std::make_unique<QTextDocument>();
    // A QTextDocument has a margin of its own by default, which would set the text in from the
    // edges of the header and footer.
    document->setDocumentMargin(0);
    document->setDefaultFont(font(kTextPoints));
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(option);
    return document;
}

void layOut(QTextDocument &document, QPagedPaintDevice *device, qreal width)
{
    // The device comes first, so that the width is applied to text measured at its resolution and
    // not the screen's. The document keeps this pointer, so the device must outlive its use.
    document.documentLayout()->setPaintDevice(device);
    document.setTextWidth(width);
}

std::unique_ptr<QTextDocument> table(QPagedPaintDevice *device, qreal width, const TableColumns &columns,
                                     const QList<QStringList> &rows)
{
    auto document = PaperPages::document();
    // `width` is in device pixels but padding and rules are in 96ths of an inch. At 1200 dots per
    // inch the factor is 12.5, so both sides of a cell take 2 * (2.5 + 0.5) * 12.5 = 75 pixels.
    const qreal toDevice = device->logicalDpiX() / 96.0;
    QTextTableFormat format;
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QList<QTextLength> widths;
    for (const qreal share : columns.shares)
        widths << QTextLength(QTextLength::PercentageLength, share);
    format.setColumnWidthConstraints(widths);
    format.setCellPadding(kCellPadding);
    format.setCellSpacing(0);
    format.setBorder(kRule);
    // Neighbouring cells share one rule instead of drawing two side by side.
    format.setBorderCollapse(true);
    format.setBorderBrush(PaperColour::rule);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setHeaderRowCount(1);
    format.setMargin(0);

    QTextCursor cursor(document.get());
    QTextTable *grid = cursor.insertTable(int(rows.size()) + 1, int(columns.titles.size()), format);
    const QTextCharFormat heading = textFormat(kTextPoints, QFont::Bold);
    const QTextCharFormat text = textFormat(kTextPoints);
    // Measured for the device, so that texts are cut by the same widths the layout will use.
    const QFontMetricsF metrics(text.font(), device);
    const QFontMetricsF headingMetrics(heading.font(), device);
    // Writes one cell, cut to fit. With a width of 9000 pixels and a share of 20 at 1200 dots per
    // inch, the column is 1800 wide and the text gets 1800 * 0.96 - 75 = 1653.
    const auto fill = [&](int row, int column, const QString &words, const QTextCharFormat &characters,
                          const QFontMetricsF &measure) {
        // Room for the text: the column less its padding and borders, and a little more, so that
        // a cut text never widens its column.
        const qreal room = width * columns.shares[column] / 100 * 0.96 - 2 * (kCellPadding + kRule) * toDevice;
        QTextCursor cell = grid->cellAt(row, column).firstCursorPosition();
        QTextBlockFormat block;
        // A column missing from `rightAligned` is aligned left, whereas `shares` is indexed
        // directly and needs an entry for every title.
        block.setAlignment(columns.rightAligned.value(column) ? Qt::AlignRight : Qt::AlignLeft);
        // Overrides the document's wrapping, which would otherwise be free to break a long text
        // into a second line and make its row taller.
        block.setNonBreakableLines(true);
        cell.setBlockFormat(block);
        cell.insertText(measure.elidedText(words, Qt::ElideRight, room), characters);
    };
    for (int column = 0; column < columns.titles.size(); ++column)
        fill(0, column, columns.titles[column], heading, headingMetrics);
    for (int row = 0; row < rows.size(); ++row) {
        // Row 0 holds the titles, so the data starts one row down. A row with too few texts leaves
        // its last cells empty, and texts beyond the last title are ignored.
        for (int column = 0; column < columns.titles.size(); ++column)
            fill(row + 1, column, rows[row].value(column), text, metrics);
    }
    layOut(*document, device, width);
    return document;
}

qreal heightOf(const QTextDocument &document)
{
    // In device pixels, so it can be compared directly with the height of the body from frameOf.
    return document.documentLayout()->documentSize().height();
}

void paint(QPainter &painter, const QTextDocument &document, QPointF at)
{
    painter.save();
    // The layout draws from its own origin, so the painter is moved instead; the clip below is
    // therefore in the document's coordinates, not the page's.
    painter.translate(at);
    QAbstractTextDocumentLayout::PaintContext context;
    // Applies to text without a colour of its own; characters from textFormat keep the ink they
    // were given.
    context.palette.setColor(QPalette::Text, PaperColour::ink);
    context.clip = QRectF(QPointF(0, 0), document.documentLayout()->documentSize());
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}

void paintHeader(QPainter &painter, QPagedPaintDevice *device, const PageFrame &frame, const QString &title,
                 const QString &subtitle)
{
    painter.save();
    const QRectF band = frame.header;
    // The icon is a square of 70% of the band's height, which keeps it clear of the rule along the
    // bottom. In a band 720 pixels high it is 504 wide, and the name starts at 630.
    const qreal side = band.height() * 0.7;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(band.left(), band.top(), side, side), icon());
    const QFont nameFont = font(16, QFont::Bold);
    painter.setFont(nameFont);
    painter.setPen(PaperColour::ink);
    const QRectF nameBox(band.left() + side * 1.25, band.top(), band.width() / 2, side);
    painter.drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Orvotally"));

    const qreal half = band.width() / 2;
    const QRectF right(band.right() - half, band.top(), half, side);
    const QFont titleFont = font(11, QFont::Bold);
    const QFont subtitleFont = font(8.5);
    painter.setFont(titleFont);
    // The title rests on the middle line of the icon and the subtitle hangs from it, so the two
    // stay together whatever their font sizes. Both are cut to half the band.
    painter.drawText(QRectF(right.left(), right.top(), half, side / 2), Qt::AlignRight | Qt::AlignBottom,
                     QFontMetricsF(titleFont, device).elidedText(title, Qt::ElideRight, half));
    painter.setFont(subtitleFont);
    painter.setPen(PaperColour::inkSoft);
    painter.drawText(QRectF(right.left(), right.top() + side / 2, half, side / 2), Qt::AlignRight | Qt::AlignTop,
                     QFontMetricsF(subtitleFont, device).elidedText(subtitle, Qt::ElideRight, half));
    // A hundredth of an inch, but at least one pixel: 12 at 1200 dots per inch, and 1 instead of
    // 0.72 at 72.
    painter.setPen(QPen(PaperColour::rule, qMax<qreal>(1, device->logicalDpiY() / 100.0)));
    painter.drawLine(QPointF(band.left(), band.bottom()), QPointF(band.right(), band.bottom()));
    painter.restore();
}

void paintFooter(QPainter &painter, QPagedPaintDevice *device, const PageFrame &frame, const QString &left,
                 const QString &right)
{
    painter.save();
    const QRectF band = frame.footer;
    painter.setPen(QPen(PaperColour::rule, qMax<qreal>(1, device->logicalDpiY() / 100.0)));
    painter.drawLine(QPointF(band.left(), band.top()), QPointF(band.right(), band.top()));
    const QFont small = font(8);
    painter.setFont(small);
    painter.setPen(PaperColour::inkSoft);
    const qreal half = band.width() / 2;
    const QFontMetricsF metrics(small, device);
    // Each side is cut to 95% of its half, so two long texts still have a gap between them.
    painter.drawText(QRectF(band.left(), band.top(), half, band.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(left, Qt::ElideRight, half * 0.95));
    painter.drawText(QRectF(band.right() - half, band.top(), half, band.height()), Qt::AlignRight | Qt::AlignVCenter,
                     metrics.elidedText(right, Qt::ElideRight, half * 0.95));
    painter.restore();
}

} // namespace PaperPages

#pragma once

#include "core/money.h"
#include "toolkit/theme.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>

#include <memory>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

// What every paper the client writes (a receipt, a statement) is made of: pages with Orvotally's
// icon and name in a band at the top beside the paper's title, a footer line, and between them
// documents of plain text (QTextDocument, filled through a cursor, never from markup) laid out for
// the device they are painted on: a PDF writer or the user's printer. Nothing here touches a
// widget, so a paper can be painted away from the window's thread.
namespace PaperPages {

// Where the parts of one page lie, in the device's coordinates (inside its margins).
struct PageFrame {
    QRectF header;
    QRectF body;
    QRectF footer;
};
PageFrame frameOf(QPagedPaintDevice *device);

// A service text as a paper shows it: without bidirectional controls, its line breaks and tabs
// as spaces, and cut with an ellipsis after `limit` characters, so that no text can push the rest
// of a page out of place.
QString plain(const QString &text, int limit);

// "$ 4,736.47" ("-$ 3.20" for a negative amount).
QString amountText(const Money &amount);
// The same for a text that may not be an amount, which is then shown as it came (cut to `limit`).
QString amountText(const QString &text, int limit = 40);

// A new, empty document in the papers' font, wrapping long words anywhere. Fill it first, then
// lay it out (layOut): a document laid out while it is filled lays a table out again at every cell.
std::unique_ptr<QTextDocument> document();
// Lays the filled document out for `device`, `width` wide.
void layOut(QTextDocument &document, QPagedPaintDevice *device, qreal width);
// Characters of the papers' font at `points`, in paper ink.
QTextCharFormat textFormat(qreal points, QFont::Weight weight = QFont::Normal, const QColor &ink = PaperColour::ink);
// The papers' font at `points`.
QFont font(qreal points, QFont::Weight weight = QFont::Normal);

// A table of columns sharing the width (`shares` add up to 100), one line of text per cell: each
// text is cut with an ellipsis to its column's width, so that every row has the height of one
// line and a page holds a known number of rows. `rightAligned` columns hold amounts and counts.
struct TableColumns {
    QStringList titles;
    QList<qreal> shares;
    QList<bool> rightAligned;
};
std::unique_ptr<QTextDocument> table(QPagedPaintDevice *device, qreal width, const TableColumns &columns,
                                     const QList<QStringList> &rows);

// The height `document` takes laid out.
qreal heightOf(const QTextDocument &document);
// Paints `document` with its top left at `at`, in paper ink whatever the window's colour scheme.
void paint(QPainter &painter, const QTextDocument &document, QPointF at);

// The band at the top of a page (the icon, "Orvotally", and on the right `title` over
// `subtitle`) and the footer line (`left` and `right`), each over or under a thin rule.
void paintHeader(QPainter &painter, QPagedPaintDevice *device, const PageFrame &frame, const QString &title,
                 const QString &subtitle);
void paintFooter(QPainter &painter, QPagedPaintDevice *device, const PageFrame &frame, const QString &left,
                 const QString &right);

} // namespace PaperPages

/*
 * Lays out and paints a statement of payments, page by page, on a paged device. paint() begins a
 * painter and builds a StatementPages, whose constructor sums the payments with totalsOf(),
 * measures the blocks and a table row on the device, and hands those heights to planPages(). The
 * plan holds just piece kinds and row ranges; paintPage() builds the documents of one page when it
 * is painted and drops them afterwards. The plan fits only while measured and painted pieces are
 * alike, so a change of text, size or margin must reach both.
 */
#include "history/statement_paper.h"

#include "core/display_language.h"
#include "core/iso_date.h"
#include "core/readable.h"
#include "history/left_out_note.h"
#include "history/paper_pages.h"
#include "models/history_filter.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// The statement's own words, translated as "StatementPaper".
struct Words {
    Q_DECLARE_TR_FUNCTIONS(StatementPaper)
};

constexpr int kTextLimit = 300;
constexpr qreal kGapInches = 0.18;

QString title()
{
    return Words::tr("Statement of payments");
}

// Made at each call, so that the titles are in the language in use.
PaperPages::TableColumns paymentColumns()
{
    // The three lists run in parallel, one entry per column, and paymentCells() fills its cells in
    // the same order. The widths add up to 100 (17 + 41 + 26 + 16), as do those of the subtotals.
    return {{Words::tr("Date"), Words::tr("Biller"), Words::tr("Payment ID"), Words::tr("Amount")},
            {17, 41, 26, 16},
            {false, false, false, true}};
}

PaperPages::TableColumns subtotalColumns()
{
    return {{Words::tr("Biller"), Words::tr("Payments"), Words::tr("Subtotal")}, {58, 17, 25}, {false, true, true}};
}

QString countText(qsizetype count)
{
    return displayLocale().toString(qint64(count));
}

QString paymentsText(qsizetype count)
{
    // Only exactly 1 takes the singular, so an empty statement reads "0 payments".
    return count == 1 ? Words::tr("1 payment") : Words::tr("%1 payments").arg(countText(count));
}

// What goes on a page, top to bottom: whole blocks, and runs of rows of the two tables.
enum class PieceKind { Opening, Payments, SubtotalHeading, Subtotals, Closing, NoPayments };
// For the two tables, first and count give a run of rows as indexes into the payments or the
// biller subtotals. Other kinds leave both at 0.
struct Piece {
    PieceKind kind;
    int first = 0;
    int count = 0;
};
using PagePlan = QList<Piece>;

// The heights the plan is made from, measured once on the device: each block, and a table as
// its titles' row plus one line per row.
struct Heights {
    qreal body = 0;
    qreal gap = 0;
    qreal opening = 0;
    qreal noPayments = 0;
    qreal subtotalHeading = 0;
    qreal closing = 0;
    qreal tableTop = 0;
    qreal row = 0;
};

// Fills pages from the top, tracking the used height in y. With body 100, gap 2, opening 20,
// tableTop 5 and row 10, twelve payments split like this: y is 22 after the opening, 7 rows fit
// ((100 - 22 - 5) / 10), y becomes 99, no further row fits, and the other 5 start a second page.
QList<PagePlan> planPages(const Heights &h, int payments, int billers)
{
    QList<PagePlan> pages{PagePlan{}};
    qreal y = 0;
    const auto newPage = [&] {
        pages.append(PagePlan{});
        y = 0;
    };
    // A block is never split. The y > 0 test lets a block taller than the body stay on a fresh
    // page instead of leaving a blank one before it. The gap after a block is not counted when
    // deciding whether it fits.
    const auto block = [&](PieceKind kind, qreal height, qreal keepWith = 0) {
        if (y > 0 && y + height + keepWith > h.body)
            newPage();
        pages.last().append({kind});
        y += height + h.gap;
    };
    const auto rows = [&](PieceKind kind, int total) {
        for (int done = 0; done < total;) {
            int fit = int((h.body - y - h.tableTop) / h.row);
            // No row fits below what is already there, so the run is tried again on a new page.
            // There y is 0 and the clamp below grants at least one row, which keeps the loop
            // moving even if the body is shorter than a row.
            if (fit < 1 && y > 0) {
                newPage();
                continue;
            }
            fit = std::clamp(fit, 1, total - done);
            pages.last().append({kind, done, fit});
            y += h.tableTop + fit * h.row + h.gap;
            done += fit;
        }
    };
    block(PieceKind::Opening, h.opening);
    // With no payments, rows() adds nothing, so this line stands where the table would be.
    if (payments == 0)
        block(PieceKind::NoPayments, h.noPayments);
    rows(PieceKind::Payments, payments);
    if (billers > 0) {
        block(PieceKind::SubtotalHeading, h.subtotalHeading, h.tableTop + h.row);
        rows(PieceKind::Subtotals, billers);
    }
    block(PieceKind::Closing, h.closing);
    return pages;
}

// Plans all pages when constructed and then paints any of them by index. It keeps a reference to
// the facts and a bare pointer to the device, so both must outlive it.
class StatementPages {
public:
    StatementPages(const StatementFacts &facts, QPagedPaintDevice *device)
        : m_facts(facts), m_device(device), m_totals(StatementPaper::totalsOf(facts.payments)),
          m_frame(PaperPages::frameOf(device))
    {
        // Must come before closing() is measured: the note on left-out payments is part of that
        // block, and its height would otherwise be planned without these.
        m_totals.leftOut.unreadableDates += facts.unreadableDatesLeftOut;
        const qreal width = m_frame.body.width();
        Heights h;
        h.body = m_frame.body.height();
        h.gap = kGapInches * device->logicalDpiY();
        h.opening = PaperPages::heightOf(*opening());
        // This text and size, and those of the subtotal heading below, are repeated in
        // pieceDocument() and must stay the same there.
        h.noPayments = PaperPages::heightOf(*line(Words::tr("No payments match these choices."), 10));
        h.subtotalHeading = PaperPages::heightOf(*line(Words::tr("Subtotals by biller"), 12, QFont::Bold));
        h.closing = PaperPages::heightOf(*closing());
        // One line more is one row more: the rows' height and what the table adds to them.
        const qreal one = PaperPages::heightOf(*PaperPages::table(device, width, paymentColumns(), {QStringList{"x"}}));
        // If one row measures 30 and two measure 42, a row is 12 and the part above the rows is
        // 18. The subtotals table is planned with these same figures.
        const qreal two = PaperPages::heightOf(*PaperPages::table(device, width, paymentColumns(), {{"x"}, {"x"}}));
        h.row = two - one;
        h.tableTop = one - h.row;
        m_pages = planPages(h, int(facts.payments.size()), int(m_totals.billers.size()));
    }

    int pageCount() const { return int(m_pages.size()); }

    // Repeats the plan's arithmetic on the page: each piece starts at the body's top plus the
    // heights and gaps of the pieces before it. The index counts from 0 while the footer counts
    // from 1, so index 2 of 12 pages reads "Page 3 of 12".
    void paintPage(QPainter &painter, int index) const
    {
        const QString pageText = Words::tr("Page %1 of %2").arg(countText(index + 1), countText(pageCount()));
        PaperPages::paintHeader(painter, m_device, m_frame, title(), m_facts.period);
        QPointF at = m_frame.body.topLeft();
        const qreal gap = kGapInches * m_device->logicalDpiY();
        for (const Piece &piece : m_pages[index]) {
            const auto document = pieceDocument(piece);
            PaperPages::paint(painter, *document, at);
            at.ry() += PaperPages::heightOf(*document) + gap;
        }
        const QString left =
            m_facts.payerEmail.isEmpty()
                ? Words::tr("Orvotally statement")
                : Words::tr("Orvotally statement for %1").arg(PaperPages::plain(m_facts.payerEmail, 254));
        PaperPages::paintFooter(painter, m_device, m_frame, left, pageText);
    }

private:
    // Builds one piece for painting. A table gets only the rows of its run, which keeps the memory
    // in use to about a page's worth however long the statement is.
    std::unique_ptr<QTextDocument> pieceDocument(const Piece &piece) const
    {
        const qreal width = m_frame.body.width();
        switch (piece.kind) {
        case PieceKind::Opening:
            return opening();
        case PieceKind::NoPayments:
            return line(Words::tr("No payments match these choices."), 10);
        case PieceKind::SubtotalHeading:
            return line(Words::tr("Subtotals by biller"), 12, QFont::Bold);
        case PieceKind::Closing:
            return closing();
        case PieceKind::Payments: {
            QList<QStringList> rows;
            rows.reserve(piece.count);
            for (int i = piece.first; i < piece.first + piece.count; ++i)
                rows.append(paymentCells(m_facts.payments.at(i)));
            return PaperPages::table(m_device, width, paymentColumns(), rows);
        }
        case PieceKind::Subtotals: {
            QList<QStringList> rows;
            rows.reserve(piece.count);
            for (int i = piece.first; i < piece.first + piece.count; ++i) {
                const StatementTotals::Subtotal &subtotal = m_totals.billers.at(i);
                rows.append(
                    {billerText(subtotal.biller), countText(subtotal.count), PaperPages::amountText(subtotal.total)});
            }
            return PaperPages::table(m_device, width, subtotalColumns(), rows);
        }
        }
        // Every present kind returns above; one added without a case would end up here as an empty
        // document.
        return PaperPages::document();
    }

    static QString billerText(const QString &name)
    {
        return name.isEmpty() ? Words::tr("(no name)") : PaperPages::plain(name, kTextLimit);
    }

    // A date that yields no day is shown as the service sent it, so the row still tells what the
    // payment carried.
    static QStringList paymentCells(const PaymentHistory &payment)
    {
        const std::optional<QDate> day = paidDay(payment);
        return {day ? readableDate(*day) : PaperPages::plain(payment.date_paid, kTextLimit), billerText(payment.biller),
                PaperPages::plain(payment.transaction_id, kTextLimit),
                PaperPages::amountText(payment.paid_amount, kTextLimit)};
    }

    // The document is laid out to the body's width before it is returned, since callers go
    // straight on to measure or paint it.
    std::unique_ptr<QTextDocument> line(const QString &text, qreal points, QFont::Weight weight = QFont::Normal) const
    {
        auto document = PaperPages::document();
        QTextCursor(document.get()).insertText(text, PaperPages::textFormat(points, weight));
        PaperPages::layOut(*document, m_device, m_frame.body.width());
        return document;
    }

    std::unique_ptr<QTextDocument> opening() const
    {
        auto document = PaperPages::document();
        QTextCursor cursor(document.get());
        cursor.insertText(title(), PaperPages::textFormat(18, QFont::Bold));
        QTextBlockFormat spaced;
        spaced.setTopMargin(m_device->logicalDpiY() * 0.08);
        // The lambda sets the top margin to 0 after its first use, so only the first fact stands
        // off from the title, whether that is the payer or, without an e-mail address, the period.
        const auto fact = [&](const QString &name, const QString &value) {
            cursor.insertBlock(spaced);
            cursor.insertText(name + QStringLiteral(": "),
                              PaperPages::textFormat(10, QFont::Normal, PaperColour::inkSoft));
            cursor.insertText(value, PaperPages::textFormat(10, QFont::DemiBold));
            spaced.setTopMargin(0);
        };
        if (!m_facts.payerEmail.isEmpty())
            fact(Words::tr("Prepared for"), PaperPages::plain(m_facts.payerEmail, 254));
        fact(Words::tr("Period"), m_facts.period);
        fact(Words::tr("Biller"), PaperPages::plain(m_facts.biller, kTextLimit));
        // A search of nothing but spaces counts as no search and gets no line.
        if (!m_facts.search.trimmed().isEmpty())
            fact(Words::tr("Search"),
                 QStringLiteral("\u201C") + PaperPages::plain(m_facts.search, kTextLimit) + QStringLiteral("\u201D"));
        fact(Words::tr("Prepared on"), readableDate(m_facts.preparedOn));
        QTextBlockFormat summary;
        summary.setTopMargin(m_device->logicalDpiY() * 0.08);
        cursor.insertBlock(summary);
        cursor.insertText(Words::tr("%1, total %2")
                              .arg(paymentsText(m_facts.payments.size()), PaperPages::amountText(m_totals.total)),
                          PaperPages::textFormat(11, QFont::Bold));
        PaperPages::layOut(*document, m_device, m_frame.body.width());
        return document;
    }

    // Depends on m_totals being complete, as the left-out note adds a second paragraph, and so
    // height, only when it has words.
    std::unique_ptr<QTextDocument> closing() const
    {
        auto document = PaperPages::document();
        QTextCursor cursor(document.get());
        cursor.insertText(Words::tr("Total of %1: %2")
                              .arg(paymentsText(m_facts.payments.size()), PaperPages::amountText(m_totals.total)),
                          PaperPages::textFormat(12, QFont::Bold));
        const QString leftOut = LeftOutNote::words(m_totals.leftOut);
        if (!leftOut.isEmpty()) {
            cursor.insertBlock();
            cursor.insertText(leftOut, PaperPages::textFormat(9, QFont::Normal, PaperColour::inkSoft));
        }
        PaperPages::layOut(*document, m_device, m_frame.body.width());
        return document;
    }

    const StatementFacts &m_facts;
    QPagedPaintDevice *m_device;
    StatementTotals m_totals;
    PaperPages::PageFrame m_frame;
    QList<PagePlan> m_pages;
};

} // namespace

namespace StatementPaper {

// Groups by the exact biller name in one pass: running holds the billers in order of first
// appearance, and place maps each name to its index there. Payments of 10 to "Beta", 5 to "Alpha"
// and 2 to "Beta" give Beta two payments and 12, Alpha one and 5, listed with Alpha first.
StatementTotals totalsOf(const QList<PaymentHistory> &payments)
{
    struct Running {
        QString biller;
        int count = 0;
        PaidSum sum;
    };
    QList<Running> running;
    QHash<QString, int> place;
    PaidSum total;
    StatementTotals totals;
    LeftOut ofBillers; // each amount is counted once, in the total's own LeftOut
    for (const PaymentHistory &payment : payments) {
        const std::optional<Money> amount = paidAmount(payment);
        total.add(amount, totals.leftOut);
        auto found = place.constFind(payment.biller);
        if (found == place.cend()) {
            found = place.insert(payment.biller, int(running.size()));
            Running first;
            first.biller = payment.biller;
            running.append(first);
        }
        // Taken only after the append above, which may move the list's elements and leave an
        // earlier reference dangling. The count goes up even when the payment has no amount to
        // add.
        Running &biller = running[*found];
        ++biller.count;
        biller.sum.add(amount, ofBillers);
    }
    totals.total = total.total();
    // Sorts pairs of folded name and index. Names that fold alike remain separate subtotals, and
    // the index puts the one seen first ahead.
    QList<std::pair<QString, int>> order;
    order.reserve(running.size());
    for (int i = 0; i < running.size(); ++i)
        order.append({HistoryFilter::folded(running[i].biller), i});
    std::sort(order.begin(), order.end());
    for (const auto &[key, i] : order)
        totals.billers.append({running[i].biller, running[i].count, running[i].sum.total()});
    return totals;
}

// The painter begins on the first page, so newPage() is called only between pages. Progress is
// optional and is told of each page once painted; a false answer ends the painter and gives
// Stopped, even after the last page.
Paper::Painted paint(const StatementFacts &facts, QPagedPaintDevice *device, const Paper::Progress &progress)
{
    QPainter painter;
    if (!painter.begin(device))
        return Paper::Painted::NotPainted;
    const StatementPages pages(facts, device);
    for (int page = 0; page < pages.pageCount(); ++page) {
        if (page > 0 && !device->newPage())
            return Paper::Painted::NotPainted;
        pages.paintPage(painter, page);
        if (progress && !progress(page + 1, pages.pageCount())) {
            painter.end();
            return Paper::Painted::Stopped;
        }
    }
    // Whole is reported only if ending the painter succeeds too.
    return painter.end() ? Paper::Painted::Whole : Paper::Painted::NotPainted;
}

Paper paper(const StatementFacts &facts)
{
    // The facts are captured by value, because the function may run long after the caller's facts
    // are gone and StatementPages only refers to them.
    return {
        Words::tr("statement"), QStringLiteral("orvotally-statement.pdf"),
        [facts](QPagedPaintDevice *device, const Paper::Progress &progress) { return paint(facts, device, progress); }};
}

} // namespace StatementPaper

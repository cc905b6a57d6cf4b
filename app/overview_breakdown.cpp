/*
 * Builds the payment history page: a subtitle, a row of column titles and a scrolling list with
 * one card per payment. HistoryModel holds the payments and turns each into four texts, given to
 * the delegate as a list and to other readers as one line of text. HistoryRowDelegate paints those
 * texts in cells as wide as the titles above, since both use columnWidth. The model has no way to
 * change its payments, so the page shows them as they were when it was built.
 */
#include "overview_breakdown.h"

#include "money.h"
#include "text.h"

#include <QAbstractListModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QVBoxLayout>

namespace {

// The order must match cellsOf, since titles and cells are paired by index; a cell more than there
// are titles would read past the end of this list.
const QStringList kColumns{QStringLiteral("Payment Id"), QStringLiteral("Biller"), QStringLiteral("Date"),
                           QStringLiteral("Amount")};

// Amounts with two decimals; an amount that is not a number is shown as it came.
QStringList cellsOf(const paymentHistory &p) { return {p.transaction_id, p.biller, p.date_paid, moneyText(p.paid_amount)}; }

class HistoryModel : public QAbstractListModel {
public:
    HistoryModel(QList<paymentHistory> payments, QObject *parent)
        : QAbstractListModel(parent), m_payments(std::move(payments)) {}

    // The list is flat: only the invalid root index has rows, and a payment has none below it.
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : int(m_payments.size()); }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        const QStringList cells = cellsOf(m_payments.at(index.row()));
        // The delegate needs the four texts apart, to place each in its own column.
        if (role == Qt::UserRole)
            return cells;
        // Since the cells are only painted, this text is what a screen reader gets. Payment 42 to
        // Water begins "Payment Id: 42, Biller: Water".
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
            QStringList spoken;
            for (int i = 0; i < cells.size(); ++i)
                spoken << kColumns[i] + QStringLiteral(": ") + cells[i];
            return spoken.join(QStringLiteral(", "));
        }
        return {};
    }

private:
    QList<paymentHistory> m_payments;
};

// Draws one payment as a white card with four centred cells of at most two lines each.
class HistoryRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The hint is the same for every row, which setUniformItemSizes relies on: 720 pixels wide and
    // 56 high, of which paint leaves 3 free above and below the 50 pixel card.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {overviewBreakdown::columnWidth * 4, overviewBreakdown::rowHeight + 6};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRect card = option.rect.adjusted(0, 3, 0, -3);
        // Only the row with the keyboard focus gets an outline.
        painter->setPen((option.state & QStyle::State_HasFocus) ? QPen(QColor(33, 150, 243), 2) : Qt::NoPen);
        painter->setBrush(Qt::white);
        painter->drawRoundedRect(card, 6, 6);
        // Text is drawn with the pen, which may be Qt::NoPen after the card, so it must be set
        // again here.
        painter->setPen(QColor(40, 40, 40));
        const QFont font = pixelFont(13);
        painter->setFont(font);
        const QStringList cells = index.data(Qt::UserRole).toStringList();
        for (int i = 0; i < cells.size(); ++i) {
            // Each cell keeps 6 pixels free on both sides: the second starts 186 pixels from the
            // card's left edge and is 168 wide.
            const QRect cell(card.left() + i * overviewBreakdown::columnWidth + 6, card.top() + 2,
                             overviewBreakdown::columnWidth - 12, card.height() - 4);
            drawTwoLines(painter, font, cell, cells[i]);
        }
        painter->restore();
    }

private:
    // Wraps to two centred lines at most; a longer text ends in an ellipsis.
    static void drawTwoLines(QPainter *painter, const QFont &font, const QRect &cell, const QString &text)
    {
        const QFontMetrics metrics(font);
        QTextLayout layout(text, font);
        QTextOption wrap(Qt::AlignHCenter);
        wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(wrap);
        layout.beginLayout();
        QStringList lines;
        while (lines.size() < 2) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            // Setting the width is what breaks the line, so its start and length can be read only
            // after this.
            line.setLineWidth(cell.width());
            // The space at a line break is trimmed, or it would push the centred text off the
            // middle.
            lines << text.mid(line.textStart(), line.textLength()).trimmed();
            // If the second line stops short of the end, all the text from its start is cut to one
            // line instead. With 60 characters and 25 to a line, characters 25 to 59 are shortened
            // to fit, with an ellipsis.
            if (lines.size() == 2 && line.textStart() + line.textLength() < text.size())
                lines.last() = metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, cell.width());
        }
        layout.endLayout();
        const int height = int(lines.size()) * metrics.lineSpacing();
        // Centres the block of lines: two lines of 16 pixels in a 46 pixel cell start 7 pixels
        // below its top.
        int y = cell.top() + (cell.height() - height) / 2;
        for (const QString &line : lines) {
            painter->drawText(QRect(cell.left(), y, cell.width(), metrics.lineSpacing()), Qt::AlignCenter, line);
            y += metrics.lineSpacing();
        }
    }
};

} // namespace

overviewBreakdown::overviewBreakdown(const QList<paymentHistory> &payments, const QString &title,
                                     const QString &subtitle, QWidget *parent)
    : SecondaryPage(title, parent), m_list(new QListView)
{
    setObjectName(QStringLiteral("overviewBreakdown"));
    auto *subtitleLabel = styledLabel(subtitle, 16, QFont::DemiBold, QColor(30, 30, 30));
    subtitleLabel->setObjectName(QStringLiteral("subtitle"));
    body()->addWidget(subtitleLabel);

    auto *header = new QWidget;
    auto *titles = new QHBoxLayout(header);
    titles->setContentsMargins(0, 0, 0, 0);
    titles->setSpacing(0);
    for (const QString &column : kColumns) {
        auto *label = styledLabel(column, 14, QFont::DemiBold, QColor(60, 60, 60));
        label->setAlignment(Qt::AlignCenter);
        label->setFixedWidth(columnWidth);
        titles->addWidget(label);
    }
    // The stretch takes the spare width, so the titles stay packed on the left above their cells.
    titles->addStretch();
    body()->addWidget(header);

    m_list->setObjectName(QStringLiteral("historyList"));
    m_list->setAccessibleName(subtitle);
    // The model and the delegate are children of the list and are destroyed with it; the view
    // itself would not own them.
    m_list->setModel(new HistoryModel(payments, m_list));
    m_list->setItemDelegate(new HistoryRowDelegate(m_list));
    m_list->setUniformItemSizes(true); // rows are laid out and drawn only as they come into view
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    m_list->setMinimumWidth(columnWidth * 4 + 20);
    body()->addWidget(m_list, 1);
}

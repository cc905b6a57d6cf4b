#include "history/overview_breakdown.h"

#include "core/readable.h"
#include "core/session_store.h"
#include "history/history_export.h"
#include "history/history_filter_bar.h"
#include "history/paper_job.h"
#include "history/receipt_paper.h"
#include "history/statement_paper.h"
#include "models/history_columns.h"
#include "models/paid_figures.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QAbstractListModel>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// In the order of historyColumns(), as people read them: "Dec 15, 2026" and "4,736.47". A date or
// an amount that cannot be read is shown as it came.
QStringList cellsOf(const PaymentHistory &p)
{
    const std::optional<Money> amount = paidAmount(p);
    return {p.transaction_id, p.biller, readableDateText(p.date_paid),
            amount ? readableAmount(*amount) : p.paid_amount};
}

// The rows the filters leave, as places in the history: a new set of rows replaces the old at once
// (a reset), which costs nothing per payment, so the view stays as lazy as over the whole history.
class HistoryModel : public QAbstractListModel {
public:
    HistoryModel(QList<PaymentHistory> payments, QObject *parent)
        : QAbstractListModel(parent), m_payments(std::move(payments)), m_columns(historyColumns())
    {
    }

    void showRows(QList<int> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }

    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : int(m_rows.size()); }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_rows.size())
            return {};
        const QStringList cells = cellsOf(m_payments.at(m_rows.at(index.row())));
        if (role == Qt::UserRole)
            return cells;
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
            QStringList spoken;
            for (int i = 0; i < cells.size(); ++i)
                spoken << m_columns.value(i) + QStringLiteral(": ") + cells[i];
            return spoken.join(QStringLiteral(", "));
        }
        return {};
    }

private:
    QList<PaymentHistory> m_payments;
    QList<int> m_rows;
    QStringList m_columns;
};

// The lines a cell shows in `width`: the payment id on one line (an id broken over two lines
// reads as two ids), the other cells wrapped at word boundaries onto two. A text that does not fit,
// or a word longer than the cell, ends in an ellipsis rather than being cut unmarked. `cut` says
// whether anything was left out.
// A tab or a line break inside a service text would push the rest of it out of sight in a cell,
// and into other cells or rows wherever a copied line is pasted; both get a space instead.
QString flattened(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[\\t\\r\\n\\x{2028}\\x{2029}]+"));
    return QString(text).replace(separators, QStringLiteral(" "));
}

QStringList cellLines(const QFont &font, int width, int column, const QString &cell, bool *cut)
{
    const QString text = flattened(cell);
    const QFontMetrics metrics(font);
    QStringList lines;
    *cut = false;
    if (column == 0) {
        lines << metrics.elidedText(text, Qt::ElideRight, width);
        *cut = lines.first() != text;
        return lines;
    }
    QTextLayout layout(text, font);
    QTextOption wrap(Qt::AlignHCenter);
    wrap.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(wrap);
    layout.beginLayout();
    while (lines.size() < 2) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        const bool last = lines.size() == 1;
        const QString rest =
            last ? text.mid(line.textStart()).trimmed() : text.mid(line.textStart(), line.textLength()).trimmed();
        const QString shown = metrics.elidedText(rest, Qt::ElideRight, width);
        *cut = *cut || shown != rest;
        lines << shown;
    }
    layout.endLayout();
    return lines;
}

const QFont &cellFont()
{
    static const QFont font = pixelFont(TextSize::footnote);
    return font;
}

QRect cellRect(const QRect &card, int column)
{
    return {card.left() + column * OverviewBreakdown::columnWidth + 6, card.top() + 2,
            OverviewBreakdown::columnWidth - 12, card.height() - 4};
}

// Draws one payment as a white card with four centred cells of at most two lines each; a cell cut
// short shows its whole text as a tooltip.
class HistoryRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {OverviewBreakdown::columnWidth * 4, OverviewBreakdown::rowHeight + 6};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRect card = option.rect.adjusted(0, 3, 0, -3);
        painter->setPen((option.state & QStyle::State_HasFocus) ? QPen(Theme::link(), 2) : Qt::NoPen);
        painter->setBrush((option.state & QStyle::State_Selected) ? Theme::selection() : Theme::surface());
        painter->drawRoundedRect(card, 6, 6);
        painter->setPen(Theme::text());
        painter->setFont(cellFont());
        const QFontMetrics metrics(cellFont());
        const QStringList cells = index.data(Qt::UserRole).toStringList();
        for (int i = 0; i < cells.size(); ++i) {
            const QRect cell = cellRect(card, i);
            bool cut = false;
            const QStringList lines = cellLines(cellFont(), cell.width(), i, cells[i], &cut);
            const int height = int(lines.size()) * metrics.lineSpacing();
            int y = cell.top() + (cell.height() - height) / 2;
            for (const QString &line : lines) {
                painter->drawText(QRect(cell.left(), y, cell.width(), metrics.lineSpacing()), Qt::AlignCenter, line);
                y += metrics.lineSpacing();
            }
        }
        painter->restore();
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        if (event->type() != QEvent::ToolTip || !index.isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QRect card = option.rect.adjusted(0, 3, 0, -3);
        const QStringList cells = index.data(Qt::UserRole).toStringList();
        for (int i = 0; i < cells.size(); ++i) {
            const QRect cell = cellRect(card, i);
            if (event->pos().x() < cell.left() - 6 || event->pos().x() > cell.right() + 6)
                continue;
            bool cut = false;
            cellLines(cellFont(), cell.width(), i, cells[i], &cut);
            if (cut) {
                QToolTip::showText(event->globalPos(), plainToolTip(cells[i]), view->viewport(), cell);
                return true;
            }
            break;
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
};

} // namespace

OverviewBreakdown::OverviewBreakdown(const QList<PaymentHistory> &payments, const QString &title,
                                     const QString &subtitle, QWidget *parent)
    : SecondaryPage(title, parent), m_filter(payments), m_bar(new HistoryFilterBar(m_filter.billers())),
      m_rowsArea(new QStackedWidget), m_list(new QListView), m_noMatch(new QWidget)
{
    setObjectName(QStringLiteral("OverviewBreakdown"));
    auto *subtitleLabel = styledLabel(subtitle, TextSize::callout, QFont::DemiBold, Colour::text);
    subtitleLabel->setObjectName(QStringLiteral("subtitle"));
    body()->addWidget(subtitleLabel);
    body()->addWidget(m_bar);

    auto *header = new QWidget;
    auto *titles = new QHBoxLayout(header);
    titles->setContentsMargins(0, 0, 0, 0);
    titles->setSpacing(0);
    for (const QString &column : historyColumns()) {
        auto *label = styledLabel(column, TextSize::subhead, QFont::DemiBold, Colour::secondaryText);
        label->setAlignment(Qt::AlignCenter);
        label->setFixedWidth(columnWidth);
        titles->addWidget(label);
    }
    titles->addStretch();
    body()->addWidget(header);

    m_list->setObjectName(QStringLiteral("historyList"));
    m_list->setAccessibleName(subtitle);
    m_list->setModel(new HistoryModel(payments, m_list));
    m_list->setItemDelegate(new HistoryRowDelegate(m_list));
    m_list->setUniformItemSizes(true); // rows are laid out and drawn only as they come into view
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMinimumWidth(columnWidth * 4 + 20);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_rowsArea->addWidget(m_list);

    m_noMatch->setObjectName(QStringLiteral("noMatch"));
    auto *noMatchColumn = new QVBoxLayout(m_noMatch);
    noMatchColumn->setContentsMargins(0, 24, 0, 0);
    noMatchColumn->setSpacing(6);
    m_noMatchTitle = styledLabel(QString(), TextSize::callout, QFont::DemiBold, Colour::hint);
    m_noMatchHint = styledLabel(QString(), TextSize::subhead, QFont::Normal, Colour::hint);
    for (QLabel *line : {m_noMatchTitle, m_noMatchHint}) {
        line->setAlignment(Qt::AlignHCenter);
        line->setWordWrap(true);
        noMatchColumn->addWidget(line);
    }
    noMatchColumn->addStretch(1);
    m_rowsArea->addWidget(m_noMatch);
    body()->addWidget(m_rowsArea, 1);

    // A payment id is what support asks for; the cells are drawn, not typed into fields, so the
    // row is copied as a whole: Ctrl+C on the list, or "Copy" from its context menu.
    m_copy = new QAction(tr("Copy"), m_list);
    m_copy->setShortcut(QKeySequence::Copy);
    m_copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_list->addAction(m_copy);
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_copy, &QAction::triggered, this, [this] {
        const QModelIndexList selected = m_list->selectionModel()->selectedIndexes();
        if (!selected.isEmpty())
            QGuiApplication::clipboard()->setText(rowText(selected.first().data(Qt::UserRole).toStringList()));
    });

    connect(m_bar, &HistoryFilterBar::criteriaChanged, this, &OverviewBreakdown::narrow);
    HistoryExport::attach(m_bar->exportButton(), [this] { return shownPayments(); });
    addPapers();
    narrow();
}

// A receipt of the payment selected ("Save receipt..." beside the export, or in the row's context
// menu), and a statement of the list, saved ("Save statement...") or printed ("Print...", Ctrl+P).
void OverviewBreakdown::addPapers()
{
    m_saveReceipt = new QAction(tr("Save receipt..."), m_list);
    m_list->addAction(m_saveReceipt);
    m_saveReceipt->setEnabled(false);
    auto *receipts = new PaperJob(m_bar->saveReceiptButton());
    const auto saveReceipt = [this, receipts] {
        const std::optional<PaymentHistory> payment = selectedPayment();
        if (payment)
            receipts->save(ReceiptPaper::paper(
                ReceiptPaper::ofPayment(*payment, SessionStore::getUserEmail().value_or(QString()))));
    };
    connect(m_bar->saveReceiptButton(), &QPushButton::clicked, this, saveReceipt);
    connect(m_saveReceipt, &QAction::triggered, this, saveReceipt);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const bool chosen = selectedPayment().has_value();
        m_bar->saveReceiptButton()->setEnabled(chosen);
        m_saveReceipt->setEnabled(chosen);
    });

    auto *statements = new PaperJob(m_bar->saveStatementButton());
    connect(m_bar->saveStatementButton(), &QPushButton::clicked, this,
            [this, statements] { statements->save(StatementPaper::paper(statementFacts())); });
    auto *printing = new PaperJob(m_bar->printButton());
    const auto print = [this, printing] { printing->print(StatementPaper::paper(statementFacts())); };
    connect(m_bar->printButton(), &QPushButton::clicked, this, print);
    auto *printKey = new QShortcut(QKeySequence::Print, this);
    printKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(printKey, &QShortcut::activated, this, print);
}

std::optional<PaymentHistory> OverviewBreakdown::selectedPayment() const
{
    const QModelIndexList selected = m_list->selectionModel()->selectedIndexes();
    if (selected.isEmpty() || selected.first().row() >= m_matches.rows.size())
        return std::nullopt;
    return m_filter.payments().at(m_matches.rows.at(selected.first().row()));
}

StatementFacts OverviewBreakdown::statementFacts() const
{
    const HistoryCriteria criteria = m_bar->criteria();
    StatementFacts facts;
    facts.payerEmail = SessionStore::getUserEmail().value_or(QString());
    const QDate today = QDate::currentDate();
    auto [first, last] = criteria.period == HistoryPeriod::Custom ? std::pair(criteria.from, criteria.to)
                                                                  : HistoryFilter::periodDays(criteria.period, today);
    if (first.isValid() && last.isValid() && first > last)
        std::swap(first, last);
    facts.period = m_bar->periodChoice()->currentText();
    if (first.isValid() && last.isValid())
        facts.period += QStringLiteral(": ") + tr("%1 to %2").arg(readableDate(first), readableDate(last));
    else if (first.isValid())
        facts.period += QStringLiteral(": ") + tr("from %1").arg(readableDate(first));
    else if (last.isValid())
        facts.period += QStringLiteral(": ") + tr("up to %1").arg(readableDate(last));
    facts.biller = criteria.biller ? *criteria.biller : m_bar->billerChoice()->currentText();
    facts.search = criteria.search.simplified();
    facts.preparedOn = today;
    facts.payments = shownPayments();
    facts.unreadableDatesLeftOut = m_matches.leftOut.unreadableDates;
    return facts;
}

void OverviewBreakdown::narrow()
{
    const HistoryCriteria criteria = m_bar->criteria();
    m_matches = m_filter.apply(criteria, QDate::currentDate());
    static_cast<HistoryModel *>(m_list->model())->showRows(m_matches.rows);
    m_bar->saveReceiptButton()->setEnabled(false); // a reset clears the selection
    m_saveReceipt->setEnabled(false);
    m_bar->showMatches(m_matches);
    // An empty history with nothing narrowed keeps its empty list under the titles.
    const bool nothingMatches = m_matches.rows.isEmpty() && !criteria.isEmpty();
    if (nothingMatches)
        showNoMatch(criteria);
    m_rowsArea->setCurrentWidget(nothingMatches ? m_noMatch : m_list);
}

void OverviewBreakdown::showNoMatch(const HistoryCriteria &criteria)
{
    // A named period alone is said by its name: the overview's "Last Month" opens the page so.
    QString period;
    if (!criteria.biller && HistoryFilter::folded(criteria.search).isEmpty()) {
        switch (criteria.period) {
        case HistoryPeriod::ThisMonth:
            period = tr("No payments this month");
            break;
        case HistoryPeriod::LastMonth:
            period = tr("No payments last month");
            break;
        case HistoryPeriod::Last3Months:
            period = tr("No payments in the last 3 months");
            break;
        case HistoryPeriod::Last12Months:
            period = tr("No payments in the last 12 months");
            break;
        case HistoryPeriod::All:
        case HistoryPeriod::Custom:
            break;
        }
    }
    m_noMatchTitle->setText(period.isEmpty() ? tr("No payments match") : period);
    m_noMatchHint->setText(period.isEmpty() ? tr("Try other words or another period, or clear the filters.")
                                            : tr("Choose another period to see other payments."));
}

QList<PaymentHistory> OverviewBreakdown::shownPayments() const
{
    QList<PaymentHistory> shown;
    shown.reserve(m_matches.rows.size());
    for (int row : m_matches.rows)
        shown.append(m_filter.payments().at(row));
    return shown;
}

QString OverviewBreakdown::rowText(const QStringList &cells)
{
    QStringList flat;
    for (const QString &cell : cells)
        flat << flattened(cell);
    return flat.join(QLatin1Char('\t'));
}

void OverviewBreakdown::showPeriod(const QDate &first, const QDate &last)
{
    m_bar->setCustomPeriod(first, last);
}

void OverviewBreakdown::showPeriod(HistoryPeriod period)
{
    m_bar->setPeriod(period);
}

#pragma once

#include "history/statement_paper.h"
#include "models/history_filter.h"
#include "models/payment_history.h"
#include "toolkit/secondary_page.h"

class HistoryFilterBar;
class QAction;
class QLabel;
class QListView;
class QStackedWidget;

// The history page: a subtitle, four column titles and one 50 px card per payment, showing the
// texts as received. Only the rows in view are drawn, so long histories scroll smoothly. A cell
// too long for its place ends in an ellipsis, and its tooltip holds the whole text. A row can be
// selected and copied (Ctrl+C or the context menu's "Copy") as one tab-separated line.
// Above the titles, a filter bar narrows the rows as the user types (search, period, biller), shows
// the count and exact total of the rows in the list, and exports them as CSV. The list holds only
// the places of the matching payments, so a change costs one pass over the history and the view
// still lays out and draws only the rows in view. Beside the export, the papers: the receipt of the
// payment selected, and a statement of the list, saved as a PDF or printed (Ctrl+P).
class OverviewBreakdown : public SecondaryPage {
    Q_OBJECT
public:
    OverviewBreakdown(const QList<PaymentHistory> &payments, const QString &title, const QString &subtitle,
                      QWidget *parent = nullptr);

    QListView *list() const { return m_list; }
    QAction *copyAction() const { return m_copy; }
    QAction *saveReceiptAction() const { return m_saveReceipt; }
    HistoryFilterBar *filterBar() const { return m_bar; }
    // In place of the list while the filters leave nothing: "No payments match", or for a named
    // period alone its own words ("No payments last month").
    QWidget *noMatch() const { return m_noMatch; }

    // The payments the list shows now, in its order.
    QList<PaymentHistory> shownPayments() const;

    // What a statement of the list covers now: its payments, and the period, biller and search in words.
    StatementFacts statementFacts() const;

    // The four cells as the one line the clipboard gets: tab-separated, with tabs and line
    // breaks inside a cell turned into spaces.
    static QString rowText(const QStringList &cells);

    // Narrows the list to the payments paid from `first` to `last`, both days included, shown as a
    // custom period in the page's period choice (the monthly chart opens the history this way).
    void showPeriod(const QDate &first, const QDate &last);
    // Narrows the list to a named period, chosen in the page's period choice (the overview's
    // "Last Month" opens the history this way).
    void showPeriod(HistoryPeriod period);

    static constexpr int rowHeight = 50;
    static constexpr int columnWidth = 180;

private:
    void narrow();
    void addPapers();
    std::optional<PaymentHistory> selectedPayment() const;
    void showNoMatch(const HistoryCriteria &criteria);

    HistoryFilter m_filter;
    HistoryMatches m_matches;
    HistoryFilterBar *m_bar;
    QStackedWidget *m_rowsArea;
    QListView *m_list;
    QWidget *m_noMatch;
    QLabel *m_noMatchTitle;
    QLabel *m_noMatchHint;
    QAction *m_copy;
    QAction *m_saveReceipt = nullptr;
};

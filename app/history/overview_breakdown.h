#pragma once

#include "models/payment_history.h"
#include "toolkit/secondary_page.h"

class QAction;
class QListView;

// The history page: a subtitle, four column titles and one 50 px card per payment, showing the
// texts as received. Only the rows in view are drawn, so long histories scroll smoothly. A cell
// too long for its place ends in an ellipsis, and its tooltip holds the whole text. A row can be
// selected and copied (Ctrl+C or the context menu's "Copy") as one tab-separated line.
class OverviewBreakdown : public SecondaryPage {
    Q_OBJECT
public:
    OverviewBreakdown(const QList<PaymentHistory> &payments, const QString &title, const QString &subtitle,
                      QWidget *parent = nullptr);

    QListView *list() const { return m_list; }
    QAction *copyAction() const { return m_copy; }

    // The four cells as the one line the clipboard gets: tab-separated, with tabs and line
    // breaks inside a cell turned into spaces.
    static QString rowText(const QStringList &cells);

    // Narrows the list to the payments paid from `first` to `last`, both days included, shown as a
    // custom period in the page's period choice (the monthly chart opens the history this way).
    void showPeriod(const QDate &first, const QDate &last);

    static constexpr int rowHeight = 50;
    static constexpr int columnWidth = 180;

private:
    QListView *m_list;
    QAction *m_copy;
};

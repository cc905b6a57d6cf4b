#pragma once

#include "payment_history.h"
#include "secondary_page.h"

class QListView;

// The history page: a subtitle, four column titles and one 50 px card per payment, showing the
// texts as received. Only the rows in view are drawn, so long histories scroll smoothly.
class overviewBreakdown : public SecondaryPage {
    Q_OBJECT
public:
    overviewBreakdown(const QList<paymentHistory> &payments, const QString &title, const QString &subtitle,
                      QWidget *parent = nullptr);

    QListView *list() const { return m_list; }

    static constexpr int rowHeight = 50;
    static constexpr int columnWidth = 180;

private:
    QListView *m_list;
};

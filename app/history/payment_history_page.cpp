/*
 * Fetches the payment history and then hands over to the full history page, removing itself so
 * that going back does not lead to a finished loading page.
 */
#include "history/payment_history_page.h"

#include "history/overview_breakdown.h"
#include "models/payment_history.h"
#include "toolkit/fetch_area.h"
#include "toolkit/navigator.h"

#include <QTimer>
#include <QVBoxLayout>

PaymentHistoryPage::PaymentHistoryPage(ServiceClient *client, QWidget *parent)
    : SecondaryPage(tr("Payment History"), parent), m_client(client),
      m_area(new FetchArea(tr("Could not load your payment history.")))
{
    setObjectName(QStringLiteral("PaymentHistoryPage"));
    body()->addWidget(m_area, 1);
    // The swap waits for the next turn of the event loop, because the area still needs the widget
    // this callback returns, and the swap removes the page that holds the area.
    m_area->follow([this] { return getPaymentHistory(m_client, this); },
                   [this](const QList<PaymentHistory> &history) -> QWidget * {
                       // The history page takes this page's place once the answer is in.
                       QTimer::singleShot(0, this, [this, history] {
                           Navigator *navigator = Navigator::of(this);
                           if (!navigator)
                               return;
                           navigator->push(new OverviewBreakdown(history, tr("Payment History"), tr("All Payments")));
                           navigator->remove(this);
                       });
                       // An empty placeholder, in place only until the swap.
                       return new QWidget;
                   });
}

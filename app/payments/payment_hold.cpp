#include "payments/payment_hold.h"

#include "toolkit/navigator.h"
#include "toolkit/toast.h"

PaymentHold::PaymentHold(QWidget *page) : QObject(page), m_navigator(Navigator::of(page))
{
    if (!m_navigator)
        return;
    m_navigator->hold(this, text());
    // The snack bar is shown from the held page: it finds its navigator among the page's parents.
    connect(m_navigator, &Navigator::moveRefused, this, [page](const QString &why) { Toast::show(page, why, 4000); });
    // Once the hold has ended (here, or as the navigator goes), there is nothing to release.
    connect(m_navigator, &Navigator::released, this, [this] { m_navigator = nullptr; });
}

PaymentHold::~PaymentHold()
{
    if (m_navigator)
        m_navigator->release(this);
}

QString PaymentHold::text()
{
    return tr("A payment is being processed. Wait for its outcome before you leave this page.");
}

#include "overview_breakdown.h"

#include "spinner.h"

#include <QVBoxLayout>

paymentOverviewTab::paymentOverviewTab(ServiceClient *client, int windowHeight, QWidget *parent)
    : QWidget(parent), m_client(client), m_windowHeight(windowHeight)
{
    setObjectName(QStringLiteral("paymentOverviewTab"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new Spinner, 0, Qt::AlignCenter);
}

#include "main_scaffold.h"

#include <QVBoxLayout>

// For now only the body; the app bar, drawer and bottom bar come with the navigation chrome.
MainScaffold::MainScaffold(ServiceClient *client, const QString &current, QWidget *body, QWidget *parent)
    : QWidget(parent), m_client(client), m_current(current), m_body(body)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(body, 1);
}

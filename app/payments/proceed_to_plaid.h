#pragma once

#include "platform/plaid_link.h"
#include "toolkit/secondary_page.h"

class QPushButton;
class ServiceClient;

// Links a bank account through Plaid Link: explains what linking means and, on request, fetches a
// link token and opens Link with it. What Link reports changes nothing on this screen.
class ProceedToPlaid : public SecondaryPage {
    Q_OBJECT
public:
    explicit ProceedToPlaid(ServiceClient *client, QWidget *parent = nullptr);

    QPushButton *proceedButton() const { return m_proceed; }
    const LinkTokenConfiguration &linkTokenConfiguration() const { return m_linkConfiguration; }

private:
    void proceed();
    void linkSucceeded(const QString &publicToken, const QJsonObject &metadata);
    void linkEvent(const QString &eventName, const QJsonObject &metadata);
    void linkExited(const QJsonObject &error, const QJsonObject &metadata);

    ServiceClient *m_client;
    QPushButton *m_proceed = nullptr;
    LinkTokenConfiguration m_linkConfiguration;
};

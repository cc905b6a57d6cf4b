#pragma once

#include <QWidget>

class ServiceClient;

// The "Payment Overview" tab of the payments screen. Until the overview and its history pages
// are built, it shows the overview's loading state. It follows the window's height for its
// spacing, as the "Payment Methods" tab does.
class paymentOverviewTab : public QWidget {
    Q_OBJECT
public:
    paymentOverviewTab(ServiceClient *client, int windowHeight, QWidget *parent = nullptr);

    void setWindowHeight(int windowHeight) { m_windowHeight = windowHeight; }
    int windowHeight() const { return m_windowHeight; }

private:
    ServiceClient *m_client;
    int m_windowHeight;
};

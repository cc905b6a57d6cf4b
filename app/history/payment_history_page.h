#pragma once

#include "toolkit/secondary_page.h"

class FetchArea;
class ServiceClient;

// Opens the whole payment history from elsewhere (a payment's receipt, a payment whose outcome is
// unknown): fetches it afresh, with a spinner and "Try again", then puts the history page with
// "All Payments" in its own place.
class PaymentHistoryPage : public SecondaryPage {
    Q_OBJECT
public:
    explicit PaymentHistoryPage(ServiceClient *client, QWidget *parent = nullptr);

private:
    ServiceClient *m_client;
    FetchArea *m_area;
};

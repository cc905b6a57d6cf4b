#pragma once

#include "models/bill_being_paid.h"
#include "payments/card_checkout_page.h"

// Pays one bill by card: the bill, with its amount, comes from the amount popup.
class StripeCheckout : public CardCheckoutPage {
    Q_OBJECT
public:
    StripeCheckout(ServiceClient *client, const BillBeingPaid &bill, QWidget *parent = nullptr);
};

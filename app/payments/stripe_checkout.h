#pragma once

#include "payments/card_checkout_page.h"

// Pays one bill by card. The texts come from the amount popup, in the order it hands them over.
class StripeCheckout : public CardCheckoutPage {
    Q_OBJECT
public:
    StripeCheckout(ServiceClient *client, const QString &billerName, const QString &billerId, const QString &firstName,
                   const QString &lastName, const QString &billingAccountNumber, const QString &amount,
                   QWidget *parent = nullptr);
};

#pragma once

#include "payments/card_checkout_page.h"

// Adds funds to the Orvo Wallet by card: the card checkout with the top-up's texts and call, leading
// on to a fresh wallet screen (which fetches the raised balance) once the success dialog is closed.
class WalletStripeCheckout : public CardCheckoutPage {
    Q_OBJECT
public:
    WalletStripeCheckout(ServiceClient *client, const QString &amount, QWidget *parent = nullptr);
};

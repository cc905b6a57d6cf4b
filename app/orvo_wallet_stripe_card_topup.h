/*
 * Shows the placeholder screen under the name "walletStripeCheckout"; the amount does not change
 * what it shows.
 */
#pragma once

#include "placeholder_screen.h"

class walletStripeCheckout : public PlaceholderScreen {
    Q_OBJECT
public:
    walletStripeCheckout(ServiceClient *client, const QString &amount, QWidget *parent = nullptr)
        : PlaceholderScreen(QStringLiteral("walletStripeCheckout"), client, parent)
    {
        Q_UNUSED(amount)
    }
};

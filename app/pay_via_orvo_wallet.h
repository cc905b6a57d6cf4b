/*
 * Shows the placeholder screen under the name "payViaOrvoWallet". Only the client and the parent
 * are passed on; the account, the names, the biller and the amount do not change what it shows.
 */
#pragma once

#include "placeholder_screen.h"

class payViaOrvoWallet : public PlaceholderScreen {
    Q_OBJECT
public:
    payViaOrvoWallet(ServiceClient *client, const QString &billingAccountNumber, const QString &billerId,
                     const QString &firstName, const QString &lastName, const QString &amount,
                     const QString &billerName, QWidget *parent = nullptr)
        : PlaceholderScreen(QStringLiteral("payViaOrvoWallet"), client, parent)
    {
        Q_UNUSED(billingAccountNumber) Q_UNUSED(billerId) Q_UNUSED(firstName) Q_UNUSED(lastName) Q_UNUSED(amount)
        Q_UNUSED(billerName)
    }
};

/*
 * A placeholder screen that already takes the biller's details, so callers can pass them.
 */
#pragma once

#include "placeholder_screen.h"

class makePayment : public PlaceholderScreen {
    Q_OBJECT
public:
    makePayment(ServiceClient *client, const QString &billerName, qint64 billerId, const QString &logoUrl,
                const QString &serviceIndustry, const QString &billingAccountNumber, QWidget *parent = nullptr)
        : PlaceholderScreen(QStringLiteral("makePayment"), client, parent)
    {
        /* The five biller values are accepted but neither kept nor shown; only client and parent
           go further. */
        Q_UNUSED(billerName) Q_UNUSED(billerId) Q_UNUSED(logoUrl) Q_UNUSED(serviceIndustry) Q_UNUSED(billingAccountNumber)
    }
};

/*
 * Shows the placeholder screen under the name "orvoWallet", with no behaviour added.
 */
#pragma once

#include "placeholder_screen.h"

class orvoWallet : public PlaceholderScreen {
    Q_OBJECT
public:
    explicit orvoWallet(ServiceClient *client, QWidget *parent = nullptr)
        : PlaceholderScreen(QStringLiteral("orvoWallet"), client, parent) {}
};

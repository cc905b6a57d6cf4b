/*
 * A placeholder page titled "Payments"; everything it does comes from PlaceholderScreen.
 */
#pragma once

#include "placeholder_screen.h"

class Payments : public PlaceholderScreen {
    Q_OBJECT
public:
    explicit Payments(ServiceClient *client, QWidget *parent = nullptr)
        : PlaceholderScreen(QStringLiteral("Payments"), client, parent) {}
};

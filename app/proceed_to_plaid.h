/*
 * A screen that adds nothing to PlaceholderScreen but the name it hands over.
 */
#pragma once

#include "placeholder_screen.h"

class proceedToPlaid : public PlaceholderScreen {
    Q_OBJECT
public:
    explicit proceedToPlaid(ServiceClient *client, QWidget *parent = nullptr)
        : PlaceholderScreen(QStringLiteral("proceedToPlaid"), client, parent) {}
};

/*
 * Gives the shared placeholder screen the name logOutSplash; everything else is inherited.
 */
#pragma once

#include "placeholder_screen.h"

class logOutSplash : public PlaceholderScreen {
    Q_OBJECT
public:
    explicit logOutSplash(ServiceClient *client, QWidget *parent = nullptr)
        : PlaceholderScreen(QStringLiteral("logOutSplash"), client, parent) {}
};

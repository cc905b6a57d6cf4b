/*
 * A screen that gives PlaceholderScreen its name and adds nothing else.
 */
#pragma once

#include "placeholder_screen.h"

class registerPage : public PlaceholderScreen {
    Q_OBJECT
public:
    explicit registerPage(ServiceClient *client, QWidget *parent = nullptr)
        : PlaceholderScreen(QStringLiteral("registerPage"), client, parent) {}
};

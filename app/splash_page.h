/*
 * A PlaceholderScreen that adds nothing but its own name; its case sets it apart from SplashPage.
 */
#pragma once

#include "placeholder_screen.h"

class splashPage : public PlaceholderScreen {
    Q_OBJECT
public:
    explicit splashPage(ServiceClient *client, QWidget *parent = nullptr)
        : PlaceholderScreen(QStringLiteral("splashPage"), client, parent) {}
};

#pragma once

#include "placeholder_screen.h"

class loginPage : public PlaceholderScreen {
    Q_OBJECT
public:
    explicit loginPage(ServiceClient *client, QWidget *parent = nullptr)
        : PlaceholderScreen(QStringLiteral("loginPage"), client, parent) {}
};

/*
 * Gives the shared placeholder screen the name manageProfile and passes on client and parent.
 */
#pragma once

#include "placeholder_screen.h"

class manageProfile : public PlaceholderScreen {
    Q_OBJECT
public:
    explicit manageProfile(ServiceClient *client, QWidget *parent = nullptr)
        : PlaceholderScreen(QStringLiteral("manageProfile"), client, parent) {}
};

/*
 * Supplies the BillsProfile screen as a placeholder, with no behaviour beyond its base class.
 */
#pragma once

#include "placeholder_screen.h"

class BillsProfile : public PlaceholderScreen {
    Q_OBJECT
public:
    explicit BillsProfile(ServiceClient *client, QWidget *parent = nullptr)
        : PlaceholderScreen(QStringLiteral("BillsProfile"), client, parent) {}
};

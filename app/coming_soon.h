/*
 * Builds a PlaceholderScreen from one fixed string and a null second argument.
 */
#pragma once

#include "placeholder_screen.h"

class comingSoon : public PlaceholderScreen {
    Q_OBJECT
public:
    explicit comingSoon(QWidget *parent = nullptr) : PlaceholderScreen(QStringLiteral("comingSoon"), nullptr, parent) {}
};

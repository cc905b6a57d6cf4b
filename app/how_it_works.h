/*
 * Declares two screens that differ only in the name they hand to PlaceholderScreen; both pass null
 * as its second argument.
 */
#pragma once

#include "placeholder_screen.h"

class howItWorks : public PlaceholderScreen {
    Q_OBJECT
public:
    explicit howItWorks(QWidget *parent = nullptr) : PlaceholderScreen(QStringLiteral("howItWorks"), nullptr, parent) {}
};

class Support : public PlaceholderScreen {
    Q_OBJECT
public:
    explicit Support(QWidget *parent = nullptr) : PlaceholderScreen(QStringLiteral("Support"), nullptr, parent) {}
};

/*
 * Passes PlaceholderScreen the name "Faqs" and a null second argument.
 */
#pragma once

#include "placeholder_screen.h"

class Faqs : public PlaceholderScreen {
    Q_OBJECT
public:
    explicit Faqs(QWidget *parent = nullptr) : PlaceholderScreen(QStringLiteral("Faqs"), nullptr, parent) {}
};

#pragma once

#include "intro/intro_page.h"

// The second introduction page: see every bill and pay it on time, also from the wallet.
class introScreenTwo : public IntroPage {
    Q_OBJECT
public:
    explicit introScreenTwo(QWidget *parent = nullptr);
};

#pragma once

#include "intro/intro_page.h"

// The second introduction page: see every bill and pay it on time, also from the wallet.
class IntroScreenTwo : public IntroPage {
    Q_OBJECT
public:
    explicit IntroScreenTwo(QWidget *parent = nullptr);
};

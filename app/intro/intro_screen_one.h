#pragma once

#include "intro/intro_page.h"

// The first introduction page: access, pay and store your bills online.
class IntroScreenOne : public IntroPage {
    Q_OBJECT
public:
    explicit IntroScreenOne(QWidget *parent = nullptr);
};

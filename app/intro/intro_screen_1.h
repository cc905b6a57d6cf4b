#pragma once

#include "intro/intro_page.h"

// The first introduction page: access, pay and store your bills online.
class introScreenOne : public IntroPage {
    Q_OBJECT
public:
    explicit introScreenOne(QWidget *parent = nullptr);
};

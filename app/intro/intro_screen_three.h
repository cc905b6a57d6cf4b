#pragma once

#include "intro/intro_page.h"

// The third introduction page: reminders so that no bill is paid late.
class IntroScreenThree : public IntroPage {
    Q_OBJECT
public:
    explicit IntroScreenThree(QWidget *parent = nullptr);
};

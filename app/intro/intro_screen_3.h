#pragma once

#include "intro/intro_page.h"

// The third introduction page: reminders so that no bill is paid late.
class introScreenThree : public IntroPage {
    Q_OBJECT
public:
    explicit introScreenThree(QWidget *parent = nullptr);
};

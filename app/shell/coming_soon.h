#pragma once

#include "toolkit/secondary_page.h"

// Says that a payment method is not available yet; only its back button reacts.
class comingSoon : public SecondaryPage {
    Q_OBJECT
public:
    explicit comingSoon(QWidget *parent = nullptr);
};

#pragma once

#include "toolkit/secondary_page.h"

// Says that a payment method is not available yet; only its back button reacts.
class ComingSoon : public SecondaryPage {
    Q_OBJECT
public:
    explicit ComingSoon(QWidget *parent = nullptr);
};

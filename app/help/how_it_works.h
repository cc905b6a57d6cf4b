#pragma once

#include "toolkit/secondary_page.h"

class QPushButton;

// Points to the how-it-works page of the web site: the link shows the host and path without a
// scheme; a tap opens the https address in the system's browser when the platform can.
class HowItWorks : public SecondaryPage {
    Q_OBJECT
public:
    explicit HowItWorks(QWidget *parent = nullptr);

    QPushButton *link() const { return m_link; }
    // "https://" + websiteHost + "/how-it-works/".
    static QUrl address();

private:
    void openAddress();

    QPushButton *m_link;
};

// The support e-mail address and telephone number, as plain texts.
class Support : public SecondaryPage {
    Q_OBJECT
public:
    explicit Support(QWidget *parent = nullptr);
};

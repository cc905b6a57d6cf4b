#pragma once

#include "toolkit/secondary_page.h"

class QPushButton;

// Points to the how-it-works page of the web site: the link shows the host and path without a
// scheme; a tap opens the https address in the system's browser, or says that no browser could
// be opened and shows the address to copy.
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

// The support e-mail address and telephone number, as mailto: and tel: links to the desktop's
// mail and telephone programs, each with a Copy button (and "Copy" in its context menu); when no
// program can open one, it says so and shows the address to copy.
class Support : public SecondaryPage {
    Q_OBJECT
public:
    explicit Support(QWidget *parent = nullptr);
};

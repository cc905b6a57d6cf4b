#pragma once

#include "toolkit/animated_splash.h"

class ServiceClient;

// The logout screen: "Logging you out..." slides in from the right, rests, and the screen
// replaces itself with sign-in. Logging out forgets the stored token and leaves sign-in as the
// only screen, so that nothing signed-in can be reached again without signing in.
class LogOutSplash : public AnimatedSplash {
    Q_OBJECT
public:
    explicit LogOutSplash(ServiceClient *client, QWidget *parent = nullptr);

    static constexpr int slideMs = 1500;
    static constexpr int waitMs = 2500;

protected:
    void showEvent(QShowEvent *event) override;

private:
    ServiceClient *m_client;
    bool m_loggedOut = false;
};

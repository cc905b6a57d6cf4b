#pragma once

#include "platform/main_window.h"
#include "toolkit/animated_splash.h"

#include <QPointer>

class ServiceClient;

// The start screen: it creates the one service client, plays the welcome, and replaces itself
// with the introduction, the sign-in or the verification wait screen, chosen from the flags
// stored when it was created. While it exists it asks before the window closes.
class WelcomeScreen : public AnimatedSplash, public WindowListener {
    Q_OBJECT
public:
    // The service client is created here, from the settings of this run, as a child of the window.
    explicit WelcomeScreen(MainWindow *window, QWidget *parent = nullptr);

    ServiceClient *client() const { return m_client; }
    ~WelcomeScreen() override;

    enum class Next { LoginPage, Introduction, RegistrationSuccessful };
    // The table of start screens by the stored flags.
    static Next chooseNext(bool registered, bool verified);

    void onWindowClose() override;

    static constexpr int growMs = 1500;
    static constexpr int waitMs = 3000;

private:
    QWidget *buildNext();

    ServiceClient *m_client;
    QPointer<MainWindow> m_window;
    bool m_registered;
    bool m_verified;
    QString m_email;
};

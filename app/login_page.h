#pragma once

#include <QWidget>

class ErrorBanner;
class FormField;
class PasswordField;
class QPushButton;
class ServiceClient;

// The sign-in screen: e-mail and password, checked by the service. A sign-in stores the token
// and e-mail, asks whether the address is verified, and moves on to the payments screen or to the
// verification wait screen.
class loginPage : public QWidget {
    Q_OBJECT
public:
    explicit loginPage(ServiceClient *client, QWidget *parent = nullptr);

    FormField *emailField() const { return m_email; }
    PasswordField *passwordField() const { return m_password; }
    QPushButton *loginButton() const { return m_login; }
    ErrorBanner *errorBanner() const { return m_banner; }

    static constexpr int snackBarMs = 300;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildCard();
    void login();
    void signedIn(const QString &email, const QString &token);
    void checkVerification(const QString &token);
    // Pushes the next screen and removes every route beneath it.
    void openSignedIn(QWidget *screen);

    ServiceClient *m_client;
    ErrorBanner *m_banner;
    FormField *m_email;
    PasswordField *m_password;
    QPushButton *m_login;
};

#pragma once

#include <QWidget>

class ErrorBanner;
class FormField;
class PasswordField;
class QColor;
class QPushButton;
class ServiceClient;
class TokenNotKeptWarning;

// The sign-in screen: e-mail and password, checked by the service. A sign-in stores the token
// and e-mail, asks whether the address is verified, and moves on to the payments screen or to the
// verification wait screen. While the request and the check after it are outstanding, "Login"
// is busy; a sign-in that gets no usable answer says why in a dialog.
class LoginPage : public QWidget {
    Q_OBJECT
public:
    explicit LoginPage(ServiceClient *client, QWidget *parent = nullptr);

    FormField *emailField() const { return m_email; }
    PasswordField *passwordField() const { return m_password; }
    QPushButton *loginButton() const { return m_login; }
    QPushButton *createAccountLink() const { return m_createAccount; }
    QPushButton *backControl() const { return m_back; }
    ErrorBanner *errorBanner() const { return m_banner; }

    // The page after the service stopped accepting the session's token: the banner says so and
    // the e-mail address of the session is filled in.
    void showSessionEnded();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildCard();
    void login();
    void checkVerification(const QString &token);
    void setSending(bool sending);
    // Ends the attempt with the failure dialog and the words for what went wrong.
    void failed(const QString &reason);
    // Pushes the next screen and removes every route beneath it.
    void openSignedIn(QWidget *screen);

    ServiceClient *m_client;
    ErrorBanner *m_banner;
    FormField *m_email;
    PasswordField *m_password;
    QPushButton *m_login;
    QPushButton *m_createAccount;
    QPushButton *m_back;
    TokenNotKeptWarning *m_tokenNotKept;
    bool m_sending = false;
};

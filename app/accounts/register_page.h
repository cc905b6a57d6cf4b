#pragma once

#include <QWidget>

class ErrorBanner;
class FormField;
class PasswordField;
class QPushButton;
class ServiceClient;

// The registration form: e-mail, password and its confirmation. A registration the service
// accepts stores the e-mail, the registered flag and the user's key, empties the form and shows
// the verification wait screen; one it refuses shows the service's reason in the banner. While the
// request is outstanding "Register" is busy; one that gets no usable answer says why in a dialog.
class RegisterPage : public QWidget {
    Q_OBJECT
public:
    explicit RegisterPage(ServiceClient *client, QWidget *parent = nullptr);

    FormField *emailField() const { return m_email; }
    PasswordField *passwordField() const { return m_password; }
    PasswordField *confirmationField() const { return m_confirmation; }
    QPushButton *registerButton() const { return m_register; }
    QPushButton *loginLink() const { return m_loginNow; }
    QPushButton *backControl() const { return m_back; }
    ErrorBanner *errorBanner() const { return m_banner; }
    const QString &registeredEmail() const { return m_registeredEmail; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildColumn();
    void submit();
    void registered(const QString &email);
    void setSending(bool sending);
    void failed(const QString &reason);

    ServiceClient *m_client;
    ErrorBanner *m_banner;
    FormField *m_email;
    PasswordField *m_password;
    PasswordField *m_confirmation;
    QPushButton *m_register;
    QPushButton *m_loginNow;
    QPushButton *m_back;
    QString m_registeredEmail;
    bool m_sending = false;
};

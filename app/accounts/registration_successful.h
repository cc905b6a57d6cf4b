#pragma once

#include <QWidget>

class QPushButton;
class ServiceClient;

// The verification wait screen: it says where the verification link went and offers "Got It",
// which asks the service whether the address is verified now and then leads to sign-in. Two links
// leave it whatever the service says: back to registration with another address, and to sign-in.
class RegistrationSuccessful : public QWidget {
    Q_OBJECT
public:
    RegistrationSuccessful(const QString &email, ServiceClient *client, QWidget *parent = nullptr);

    const QString &email() const { return m_email; }
    QPushButton *gotItButton() const { return m_gotIt; }
    QPushButton *resendButton() const { return m_resend; }
    QPushButton *anotherAddressLink() const { return m_anotherAddress; }
    QPushButton *signInLink() const { return m_signIn; }
    QPushButton *backControl() const { return m_back; }

    // The text that tells the user what to do instead of resending the link.
    static QString resendAdvice();
    // What "Got It" says when the service answers that the address is not verified yet.
    static QString notYetVerified();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void gotIt();
    void openSignIn();
    void registerAnotherAddress();
    void setChecking(bool checking);

    QString m_email;
    ServiceClient *m_client;
    QPushButton *m_resend;
    QPushButton *m_gotIt;
    QPushButton *m_anotherAddress;
    QPushButton *m_signIn;
    QPushButton *m_back;
    bool m_checking = false;
};

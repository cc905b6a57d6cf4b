#pragma once

#include <QWidget>

class QPushButton;
class ServiceClient;

// The verification wait screen: it says where the verification link went and offers "Got It",
// which asks the service whether the address is verified now and then leads to sign-in.
class registrationSuccessful : public QWidget {
    Q_OBJECT
public:
    registrationSuccessful(const QString &email, ServiceClient *client, QWidget *parent = nullptr);

    const QString &email() const { return m_email; }
    QPushButton *gotItButton() const { return m_gotIt; }
    QPushButton *resendButton() const { return m_resend; }

    // The text that tells the user what to do instead of resending the link.
    static QString resendAdvice();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void gotIt();
    void openSignIn();

    QString m_email;
    ServiceClient *m_client;
    QPushButton *m_resend;
    QPushButton *m_gotIt;
};

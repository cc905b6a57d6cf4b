#pragma once

#include "toolkit/secondary_page.h"

class HeroDialogRoute;
class QBoxLayout;
class QComboBox;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class ServiceClient;

// The screen on which the user starts paying one bill: which biller, the payer's details and the
// payment method. "Pay this Bill" validates the form and opens the amount card, which grows out
// of the button. The back button leads to a new bill profile.
class MakePayment : public SecondaryPage {
    Q_OBJECT
public:
    MakePayment(ServiceClient *client, const QString &billerName, qint64 billerId, const QString &logoUrl,
                const QString &serviceIndustry, const QString &billingAccountNumber, QWidget *parent = nullptr);

    static QStringList paymentMethods();

    QLineEdit *accountField() const { return m_account.field; }
    QLineEdit *firstNameField() const { return m_firstName.field; }
    QLineEdit *lastNameField() const { return m_lastName.field; }
    QComboBox *methodField() const { return m_method; }
    QPushButton *payButton() const { return m_pay; }
    // The method stored by the last validation that found a real one; "" until then.
    const QString &paymentMethod() const { return m_paymentMethod; }

private:
    struct Field {
        QLineEdit *field = nullptr;
        QLabel *message = nullptr;
    };

    QWidget *buildBillerCard(const QString &logoUrl, const QString &serviceIndustry);
    QWidget *buildPayerCard(const QString &billingAccountNumber);
    Field addTextField(QVBoxLayout *column, const QString &label, const QString &text);
    QLabel *addMessage(QBoxLayout *column);
    bool validate();
    void payThisBill();

    ServiceClient *m_client;
    QString m_billerName;
    qint64 m_billerId;
    QString m_paymentMethod;
    Field m_account;
    Field m_firstName;
    Field m_lastName;
    QComboBox *m_method = nullptr;
    QLabel *m_methodMessage = nullptr;
    QPushButton *m_pay = nullptr;
};

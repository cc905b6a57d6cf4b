#pragma once

#include "payments/payment_method.h"
#include "toolkit/secondary_page.h"

#include <optional>

class CountedField;
class FieldMessage;
class QComboBox;
class QVBoxLayout;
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

    QLineEdit *accountField() const;
    QLineEdit *firstNameField() const;
    QLineEdit *lastNameField() const;
    // Its items carry their PaymentMethod as item data; the first, which asks for a choice, none.
    QComboBox *methodField() const { return m_method; }
    QPushButton *payButton() const { return m_pay; }
    // The method chosen in the list now, if any.
    std::optional<PaymentMethod> paymentMethod() const;

private:
    QWidget *buildBillerCard(const QString &logoUrl, const QString &serviceIndustry);
    QWidget *buildPayerCard(const QString &billingAccountNumber);
    // A field under its caption `label`; `name` is what a screen reader calls the field.
    CountedField *addTextField(QVBoxLayout *column, const QString &label, const QString &name, const QString &text,
                               QString (*check)(const QString &));
    bool validate();
    void payThisBill();

    ServiceClient *m_client;
    QString m_billerName;
    qint64 m_billerId;
    CountedField *m_account = nullptr;
    CountedField *m_firstName = nullptr;
    CountedField *m_lastName = nullptr;
    QComboBox *m_method = nullptr;
    FieldMessage *m_methodMessage = nullptr;
    QPushButton *m_pay = nullptr;
};

#pragma once

#include "models/bill_being_paid.h"
#include "payments/payment_method.h"
#include "toolkit/field_message.h"
#include "toolkit/rounded_panel.h"

class PopupCardRoute;
class QLabel;
class QLineEdit;
class QPushButton;
class ServiceClient;

// The small card in which the user types an amount before paying, shown in a PopupCardRoute.
// The bill payment card ("Proceed to Checkout") closes itself and opens the checkout of the
// payment method chosen on the make payment screen; the wallet top-up card ("Top Up Orvo
// Wallet") opens the top-up checkout on top of itself for an amount above 0.
class EnterAmountCard : public RoundedPanel {
    Q_OBJECT
public:
    // The bill payment card, given the bill from the make payment screen (its amount is the one
    // typed here) and the payment method chosen there.
    EnterAmountCard(ServiceClient *client, const BillBeingPaid &bill, PaymentMethod paymentMethod,
                    QWidget *parent = nullptr);
    // The wallet top-up card.
    explicit EnterAmountCard(ServiceClient *client, QWidget *parent = nullptr);

    // Opens the wallet top-up card over `from`'s page.
    static PopupCardRoute *openWalletTopUp(QWidget *from, ServiceClient *client);

    // The amount taken by the last tap on the button, as it is sent ("12.50"); "" until a payable
    // one was taken.
    const QString &amount() const { return m_amount; }
    QLineEdit *amountField() const { return m_field; }
    QPushButton *actionButton() const { return m_button; }
    // Says why nothing opens for a bank payment; hidden otherwise.
    QLabel *note() const { return m_note; }
    // Says that the amount cannot be paid; hidden until a tap on the button refuses one.
    QLabel *amountMessage() const { return m_amountMessage; }

    QSize sizeHint() const override;

    static QString bankNote();

private:
    void build(const QString &buttonText);
    bool takePayableAmount();
    void proceedToCheckout();
    void topUp();
    void leadOn(QWidget *screen);

    ServiceClient *m_client;
    bool m_billPayment;
    BillBeingPaid m_bill;
    PaymentMethod m_paymentMethod = PaymentMethod::Bank;
    QString m_amount;
    QLineEdit *m_field = nullptr;
    QPushButton *m_button = nullptr;
    QLabel *m_note = nullptr;
    FieldMessage *m_amountMessage = nullptr;
};

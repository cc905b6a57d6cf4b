#pragma once

#include "models/bill_being_paid.h"
#include "models/wallet.h"
#include "toolkit/secondary_page.h"

#include <QPointer>

class PaymentHold;
class QPushButton;
class ServiceClient;
class Spinner;
class WalletBalance;

// Pays one bill from the Orvo Wallet: the balance, the biller and one button that sends the
// payment. The service decides whether the balance covers it. While the payment is outstanding
// the user cannot leave the page (PaymentHold); a success shows the receipt and takes the page
// out of the stack; an unknown outcome disarms the button for good.
class PayViaOrvoWallet : public SecondaryPage {
    Q_OBJECT
public:
    PayViaOrvoWallet(ServiceClient *client, const BillBeingPaid &bill, QWidget *parent = nullptr);

    QPushButton *payButton() const { return m_pay; }
    WalletBalance *balance() const { return m_balance; }
    bool isPaying() const { return !m_hold.isNull(); }

private:
    QWidget *buildBalanceLine();
    QPushButton *buildPayButton(const QString &amount);
    void pay();
    void setPaying(bool paying);
    void showVerdict(const PayViaWalletResponse &response);

    ServiceClient *m_client;
    WalletPayment m_payment;
    QString m_billerName;
    WalletBalance *m_balance = nullptr;
    QPushButton *m_pay = nullptr;
    Spinner *m_spinner = nullptr;
    QPointer<PaymentHold> m_hold;
};

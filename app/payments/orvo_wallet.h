#pragma once

#include <QWidget>

class MainScreenFrame;
class QAbstractButton;
class ServiceClient;
class WalletBalance;

// The main screen of the Orvo Wallet, with the chrome of the main screens ("wallet" current): the
// balance twice (in the header and on the balance card), each display fetching it for itself, and
// two "Add Funds" controls that open the top-up popup.
class OrvoWallet : public QWidget {
    Q_OBJECT
public:
    explicit OrvoWallet(ServiceClient *client, QWidget *parent = nullptr);

    MainScreenFrame *scaffold() const { return m_scaffold; }
    WalletBalance *headerBalance() const { return m_headerBalance; }
    WalletBalance *cardBalance() const { return m_cardBalance; }
    QAbstractButton *headerAddFunds() const { return m_headerAddFunds; }
    QAbstractButton *cardAddFunds() const { return m_cardAddFunds; }

    // The route argument of the top-up popup.
    static constexpr const char *topUpArgument = "orvo-wallet";

private:
    QWidget *buildHeader();
    QWidget *buildBalanceCard();
    void openTopUp();

    ServiceClient *m_client;
    WalletBalance *m_headerBalance = nullptr;
    WalletBalance *m_cardBalance = nullptr;
    QAbstractButton *m_headerAddFunds = nullptr;
    QAbstractButton *m_cardAddFunds = nullptr;
    MainScreenFrame *m_scaffold;
};

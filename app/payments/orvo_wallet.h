#pragma once

#include <QWidget>

class MainScaffold;
class QAbstractButton;
class ServiceClient;
class walletBalance;

// The main screen of the Orvo Wallet, with the chrome of the main screens ("wallet" current): the
// balance twice (in the header and on the balance card), each display fetching it for itself, and
// two "Add Funds" controls that open the top-up popup.
class orvoWallet : public QWidget {
    Q_OBJECT
public:
    explicit orvoWallet(ServiceClient *client, QWidget *parent = nullptr);

    MainScaffold *scaffold() const { return m_scaffold; }
    walletBalance *headerBalance() const { return m_headerBalance; }
    walletBalance *cardBalance() const { return m_cardBalance; }
    QAbstractButton *headerAddFunds() const { return m_headerAddFunds; }
    QAbstractButton *cardAddFunds() const { return m_cardAddFunds; }

    // The route argument of the top-up popup.
    static constexpr const char *topUpArgument = "orvo-wallet";

private:
    QWidget *buildHeader();
    QWidget *buildBalanceCard();
    void openTopUp();

    ServiceClient *m_client;
    walletBalance *m_headerBalance = nullptr;
    walletBalance *m_cardBalance = nullptr;
    QAbstractButton *m_headerAddFunds = nullptr;
    QAbstractButton *m_cardAddFunds = nullptr;
    MainScaffold *m_scaffold;
};

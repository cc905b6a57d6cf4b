#include "payments/wallet_stripe_checkout.h"

#include "core/money.h"
#include "core/readable.h"
#include "destinations.h"
#include "toolkit/theme.h"

#include <QCoreApplication>

namespace {

CheckoutSetup walletTopUp(ServiceClient *client, const QString &amount)
{
    CheckoutSetup setup;
    const QString shownAmount = readableAmountText(amount);
    setup.title = QCoreApplication::translate("WalletStripeCheckout", "Wallet Top-Up");
    setup.payButtonText = QCoreApplication::translate("WalletStripeCheckout", "Add $%1 to Wallet").arg(shownAmount);
    setup.charge = [=](QObject *context, const CardDetails &card, const ChargeSending &sending) {
        return topUpWalletViaCardDesktop(client, context, amount, card, sending);
    };
    setup.amount = amount;
    setup.payee = QCoreApplication::translate("WalletStripeCheckout", "Orvo Wallet");
    setup.receiptTitle = QCoreApplication::translate("WalletStripeCheckout", "Wallet top-up receipt");
    setup.successMessage =
        QCoreApplication::translate("WalletStripeCheckout", "$%1 Added to Orvo Wallet Successfully").arg(shownAmount);
    setup.failureMessage =
        QCoreApplication::translate("WalletStripeCheckout", "Wallet top-up unsuccessful, please try again!");
    setup.destination = [client] { return Destinations::build(Destination::Wallet, client); };
    return setup;
}

} // namespace

WalletStripeCheckout::WalletStripeCheckout(ServiceClient *client, const QString &amount, QWidget *parent)
    : CardCheckoutPage(client, walletTopUp(client, amount), parent)
{
    setObjectName(QStringLiteral("WalletStripeCheckout"));
}

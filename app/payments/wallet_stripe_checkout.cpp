#include "payments/wallet_stripe_checkout.h"

#include "core/money.h"
#include "core/readable.h"
#include "destinations.h"
#include "toolkit/theme.h"

namespace {

CheckoutSetup walletTopUp(ServiceClient *client, const QString &amount)
{
    CheckoutSetup setup;
    setup.title = QStringLiteral("Wallet Top-Up");
    setup.payButtonText = QStringLiteral("Add $") + readableAmountText(amount) + QStringLiteral(" to Wallet");
    setup.charge = [=](QObject *context, const CardDetails &card, const ChargeSending &sending) {
        return topUpWalletViaCardDesktop(client, context, amount, card, sending);
    };
    setup.amount = amount;
    setup.payee = QStringLiteral("Orvo Wallet");
    setup.receiptTitle = QStringLiteral("Wallet top-up receipt");
    setup.successMessage =
        QStringLiteral("$") + readableAmountText(amount) + QStringLiteral(" Added to Orvo Wallet Successfully");
    setup.failureMessage = QStringLiteral("Wallet top-up unsuccessful, please try again!");
    setup.destination = [client] { return Destinations::build(Destination::Wallet, client); };
    return setup;
}

} // namespace

WalletStripeCheckout::WalletStripeCheckout(ServiceClient *client, const QString &amount, QWidget *parent)
    : CardCheckoutPage(client, walletTopUp(client, amount), parent)
{
    setObjectName(QStringLiteral("WalletStripeCheckout"));
}

#include "payments/stripe_checkout.h"

#include "destinations.h"
#include "core/money.h"

namespace {

CheckoutSetup billCheckout(ServiceClient *client, const QString &billerName, const QString &billerId,
                           const QString &firstName, const QString &lastName, const QString &billingAccountNumber,
                           const QString &amount)
{
    CheckoutSetup setup;
    setup.title = QStringLiteral("Pay ") + billerName;
    setup.payButtonText = QStringLiteral("Pay $") + moneyText(amount);
    setup.charge = [=](QObject *context, const CardDetails &card, const ChargeSending &sending) {
        return payViaCardDesktop(client, context, billerId, lastName, firstName, billingAccountNumber, amount, card, sending);
    };
    setup.successMessage = billerName + QStringLiteral(" Payment Successful");
    setup.successColor = QColor(46, 125, 50);
    setup.failureMessage = QStringLiteral("Payment unsuccessful, please try again!");
    setup.destination = [client] { return Destinations::build(Destination::BillProfile, client); };
    return setup;
}

} // namespace

StripeCheckout::StripeCheckout(ServiceClient *client, const QString &billerName, const QString &billerId,
                               const QString &firstName, const QString &lastName, const QString &billingAccountNumber,
                               const QString &amount, QWidget *parent)
    : CardCheckoutPage(client, billCheckout(client, billerName, billerId, firstName, lastName, billingAccountNumber, amount), parent)
{
    setObjectName(QStringLiteral("StripeCheckout"));
}

#include "payments/stripe_checkout.h"

#include "core/money.h"
#include "core/readable.h"
#include "destinations.h"

#include <QCoreApplication>

namespace {

CheckoutSetup billCheckout(ServiceClient *client, const BillBeingPaid &bill)
{
    CheckoutSetup setup;
    setup.title =
        QCoreApplication::translate("StripeCheckout", "Pay %1", "the page's title: the biller").arg(bill.billerName);
    setup.payButtonText = QCoreApplication::translate("StripeCheckout", "Pay $%1").arg(readableAmountText(bill.amount));
    setup.charge = [=](QObject *context, const CardDetails &card, const ChargeSending &sending) {
        return payViaCardDesktop(client, context, bill.billerId, bill.lastName, bill.firstName,
                                 bill.billingAccountNumber, bill.amount, card, sending);
    };
    setup.amount = bill.amount;
    setup.payee = bill.billerName;
    setup.successMessage =
        QCoreApplication::translate("StripeCheckout", "%1 Payment Successful", "the biller").arg(bill.billerName);
    setup.failureMessage = QCoreApplication::translate("StripeCheckout", "Payment unsuccessful, please try again!");
    setup.destination = [client] { return Destinations::build(Destination::BillProfile, client); };
    return setup;
}

} // namespace

StripeCheckout::StripeCheckout(ServiceClient *client, const BillBeingPaid &bill, QWidget *parent)
    : CardCheckoutPage(client, billCheckout(client, bill), parent)
{
    setObjectName(QStringLiteral("StripeCheckout"));
}

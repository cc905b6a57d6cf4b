#include "help/faqs_contents.h"

namespace {

QMap<QString, QString> entry(const char *question, const char *answer)
{
    return {{QStringLiteral("question"), QString::fromUtf8(question)},
            {QStringLiteral("answer"), QString::fromUtf8(answer)}};
}

} // namespace

const QList<QMap<QString, QString>> &frequently_asked_questions()
{
    static const QList<QMap<QString, QString>> entries{
        entry("How Does Orvotally Work?",
              "Orvotally aims to make it easier and more convenient for consumers to pay their bills through a single "
              "account. Users can create their account on Orvotally, add billers to their profile, set the due dates "
              "and billing cycle for every bill and pay all their bills from the app."),
        entry("Why Should I Use Orvotally Instead of Paying Directly on My Biller's Website?",
              "Paying your bills using Orvotally allows you to view all your bills and make payments from one place. "
              "It's hectic to log on to every biller's website to make payments. Also, some billers don't support "
              "e-payments on their platforms as they are yet to go paperless. With Orvotally, you get to pay all your "
              "bills with a click of a button. How convenient!"),
        entry("Which Payment Methods Are Available on Orvotally?",
              "There are 6 payment methods available for you. You can choose to pay with your bank account, credit "
              "card, debit card, Orvo Wallet, Apple Pay and Google Pay."),
        entry("What is Orvo Wallet?",
              "Orvo Wallet is our app-based digital wallet that allows you to make payments quickly without using your "
              "credit card or bank. You just have to top up funds to your Orvo Wallet. Payments made through Orvo "
              "Wallet are processed on the same day."),
        entry("How Does Orvotally Deliver Payments to Billers?",
              "Once you make payments, Orvotally will deliver them to your biller through direct deposit, bank bill "
              "payment or through a check."),
        entry("How Much Does it Cost to Use Orvotally?",
              "Orvotally charges payment fees. The charges depend on the payment method a user chooses, the urgency of "
              "the bill and whether the said biller is enrolled on Orvotally."),
        entry(
            "What is the Default Payment Completion Duration?",
            "Payments made through credit card, debit card, Apple Pay and Google Pay take 1 business day to process, "
            "after which they are sent to the respective biller. For bank payments, it takes up to 3 business days to "
            "process the payments before they are sent to the respective billers. Payments made from Orvo Wallet are "
            "processed on the same day and sent on the same day."),
        entry("Does Orvotally Keep My Information Secure?",
              "We have put in place security measures to keep all your information safe and secure. We use end-to-end "
              "SSL encryption to protect your data from unauthorized access."),
    };
    return entries;
}

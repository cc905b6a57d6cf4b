/*
 * Sorts the HTTP status of a payment call into verdict, refused or unknown, and turns a refusal's
 * reason code into a sentence for the user. The two functions share no state: settlePayment() uses
 * the first to choose its branch, and the second is a plain table lookup.
 */
#include "models/payment_outcome.h"

#include <QHash>

PaymentAnswer judgePaymentAnswer(int status)
{
    if (status == 200)
        return PaymentAnswer::Verdict;
    if (status >= 400 && status < 500)
        return PaymentAnswer::Refused;
    // 201, 302 and 503 all land here. Counting them as refused would say that no money moved,
    // which these statuses do not prove.
    return PaymentAnswer::Unknown;
}

QString paymentRefusalReason(const QString &reason)
{
    static const QHash<QString, QString> words{
        {QStringLiteral("card_declined"),
         QStringLiteral("Your card was declined. Try another card or call your bank.")},
        {QStringLiteral("insufficient_funds"),
         QStringLiteral("Your card does not have enough funds for this payment.")},
        {QStringLiteral("expired_card"), QStringLiteral("Your card has expired.")},
        {QStringLiteral("incorrect_cvc"), QStringLiteral("The CVV does not match the card.")},
        {QStringLiteral("incorrect_number"), QStringLiteral("The card number is not correct.")},
        {QStringLiteral("invalid_expiry"), QStringLiteral("The expiry date is not valid.")},
        {QStringLiteral("invalid_expiry_month"), QStringLiteral("The expiry date is not valid.")},
        {QStringLiteral("insufficient wallet balance"),
         QStringLiteral("Your Orvo Wallet balance is too low for this payment. Add funds and try again.")},
        {QStringLiteral("invalid amount"), QStringLiteral("The amount is not valid.")},
        {sessionEndedReason, FailureWords::sessionEnded()},
    };
    // The match is exact and case-sensitive: "Expired_Card" is not found and gives an empty
    // string.
    return words.value(reason);
}

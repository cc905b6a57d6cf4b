#include "models/payment_outcome.h"

#include <QCoreApplication>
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

QString paymentNotConfirmed()
{
    return QCoreApplication::translate(
        "payment_outcome", "We could not confirm this payment. Check your payment history before you pay again.");
}

QString paymentRefusalReason(const QString &reason)
{
    // The English words, translated when asked for: the table is made once, the language may
    // change after.
    static const QHash<QString, const char *> words{
        {QStringLiteral("card_declined"),
         QT_TRANSLATE_NOOP("payment_outcome", "Your card was declined. Try another card or call your bank.")},
        {QStringLiteral("insufficient_funds"),
         QT_TRANSLATE_NOOP("payment_outcome", "Your card does not have enough funds for this payment.")},
        {QStringLiteral("expired_card"), QT_TRANSLATE_NOOP("payment_outcome", "Your card has expired.")},
        {QStringLiteral("incorrect_cvc"), QT_TRANSLATE_NOOP("payment_outcome", "The CVV does not match the card.")},
        {QStringLiteral("incorrect_number"), QT_TRANSLATE_NOOP("payment_outcome", "The card number is not correct.")},
        {QStringLiteral("invalid_expiry"), QT_TRANSLATE_NOOP("payment_outcome", "The expiry date is not valid.")},
        {QStringLiteral("invalid_expiry_month"), QT_TRANSLATE_NOOP("payment_outcome", "The expiry date is not valid.")},
        {QStringLiteral("insufficient wallet balance"),
         QT_TRANSLATE_NOOP("payment_outcome",
                           "Your Orvo Wallet balance is too low for this payment. Add funds and try again.")},
        {QStringLiteral("invalid amount"), QT_TRANSLATE_NOOP("payment_outcome", "The amount is not valid.")},
    };
    if (reason == sessionEndedReason)
        return FailureWords::sessionEnded();
    const char *english = words.value(reason);
    return english ? QCoreApplication::translate("payment_outcome", english) : QString();
}

#include "card_payments.h"

#include "record_reader.h"
#include "service_client.h"
#include "user_simple_preferences.h"

AsyncResult<stripeCard> stripeCard::fromJson(const QJsonObject &object)
{
    RecordReader read(object);
    stripeCard record{read.string("verdict")};
    if (!read.ok())
        return AsyncResult<stripeCard>::failed(read.error());
    return AsyncResult<stripeCard>::done(record);
}

namespace {

FormFields cardFields(const QString &paidAmount, const CardDetails &card)
{
    return {{QStringLiteral("paidAmount"), paidAmount},
            {QStringLiteral("cardNumber"), card.number},
            {QStringLiteral("expiryMonth"), card.expiryMonth},
            {QStringLiteral("expiryYear"), card.expiryYear},
            {QStringLiteral("cardCVC"), card.cvc}};
}

// The answer is never logged beyond its endpoint and status: the request carried the card.
Task<QString> charge(ServiceClient *client, QObject *context, const QString &endpoint, const FormFields &fields,
                     const ChargeSending &sending)
{
    if (UserSimplePreferences::getUserToken().value_or(QString()).isEmpty())
        return Task<QString>::resolved(cardChargeFailed);
    if (sending)
        sending();
    Task<QString> verdict;
    client->post(endpoint, fields, TokenRule::Stored).onFinished(context, [verdict, endpoint](const AsyncResult<ServiceReply> &reply) {
        // No answer, or one that cannot be read, says nothing of whether the card was charged.
        if (reply.isFailed())
            return verdict.fail(reply.error());
        if (!reply.value().ok())
            return verdict.succeed(cardChargeFailed);
        const AsyncResult<QJsonObject> object = decodeJsonObject(reply.value().body);
        const AsyncResult<stripeCard> record =
            object.isDone() ? stripeCard::fromJson(object.value()) : AsyncResult<stripeCard>::failed(object.error());
        if (record.isFailed()) {
            qCDebug(lcService) << endpoint << "unreadable answer:" << record.error();
            return verdict.fail(record.error());
        }
        verdict.succeed(record.value().verdict);
    });
    return verdict;
}

} // namespace

Task<QString> payViaCardDesktop(ServiceClient *client, QObject *context, const QString &billId,
                                const QString &lastName, const QString &firstName, const QString &billingAccnt,
                                const QString &paidAmount, const CardDetails &card, const ChargeSending &sending)
{
    FormFields fields{{QStringLiteral("billId"), billId},
                      {QStringLiteral("lastName"), lastName},
                      {QStringLiteral("firstName"), firstName},
                      {QStringLiteral("billingAccnt"), billingAccnt}};
    fields += cardFields(paidAmount, card);
    return charge(client, context, QStringLiteral("pay-via-card-desktop/"), fields, sending);
}

Task<QString> topUpWalletViaCardDesktop(ServiceClient *client, QObject *context, const QString &paidAmount,
                                        const CardDetails &card, const ChargeSending &sending)
{
    return charge(client, context, QStringLiteral("top-up-wallet-via-card-desktop/"), cardFields(paidAmount, card), sending);
}

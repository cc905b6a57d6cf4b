/*
 * Sends card charges for bills and wallet top-ups and turns the replies into a ChargeVerdict. Both
 * public functions only assemble form fields; charge does the rest, checking for a token,
 * announcing the sending, posting, and leaving the reply to settlePayment together with a function
 * that words a refusal.
 */
#include "models/card_payments.h"

#include "core/record_reader.h"
#include "core/service_client.h"
#include "core/session_store.h"
#include "models/payment_outcome.h"

AsyncResult<ChargeVerdict> ChargeVerdict::fromJson(const QJsonObject &object)
{
    RecordReader read(object);
    // The reads in the braces run from left to right and are finished before ok() is asked. Only
    // the verdict is required; an answer without a reason or an id is still a good one.
    ChargeVerdict record{read.string("verdict"), read.optionalString("reason"), read.optionalString("transaction_id")};
    if (!read.ok())
        return AsyncResult<ChargeVerdict>::failed(read.error());
    return AsyncResult<ChargeVerdict>::done(record);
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
Task<ChargeVerdict> charge(ServiceClient *client, QObject *context, const QString &endpoint, const FormFields &fields,
                           const ChargeSending &sending)
{
    // A missing and an empty token are treated alike. The check has to come before `sending`, or
    // the caller would show progress for a charge that never leaves. The task returned here is
    // already finished.
    if (SessionStore::getUserToken().value_or(QString()).isEmpty())
        return Task<ChargeVerdict>::resolved({cardChargeFailed, {}, {}});
    // Calling an empty std::function throws, so callers may pass none.
    if (sending)
        sending();
    Task<ChargeVerdict> verdict;
    client->post(endpoint, fields, TokenRule::Stored)
        .onFinished(context, [verdict, endpoint](const AsyncResult<ServiceReply> &reply) {
            // The inner function borrows `reply`, so it may only be called while this callback is
            // running.
            settlePayment<ChargeVerdict>(reply, verdict, endpoint, [&reply](const QByteArray &body) {
                // A refusal may still say why ("card_declined"); nothing else of its body is used.
                const AsyncResult<QJsonObject> refusal = decodeJsonObject(body);
                // A refusal whose body is not a JSON object gives an empty reason; the verdict
                // stays the same.
                QString reason =
                    refusal.isFailed() ? QString() : RecordReader(refusal.value()).optionalString("reason");
                // This comes after the reading, so a 401 has the session's reason whatever its
                // body says.
                if (reply.value().status == 401)
                    reason = sessionEndedReason;
                return ChargeVerdict{cardChargeFailed, reason, {}};
            });
        });
    return verdict;
}

} // namespace

Task<ChargeVerdict> payViaCardDesktop(ServiceClient *client, QObject *context, const QString &billId,
                                      const QString &lastName, const QString &firstName, const QString &billingAccnt,
                                      const QString &paidAmount, const CardDetails &card, const ChargeSending &sending)
{
    FormFields fields{{QStringLiteral("billId"), billId},
                      {QStringLiteral("lastName"), lastName},
                      {QStringLiteral("firstName"), firstName},
                      {QStringLiteral("billingAccnt"), billingAccnt}};
    // The bill's four fields are followed by the same five that a top-up sends alone.
    fields += cardFields(paidAmount, card);
    return charge(client, context, QStringLiteral("pay-via-card-desktop/"), fields, sending);
}

Task<ChargeVerdict> topUpWalletViaCardDesktop(ServiceClient *client, QObject *context, const QString &paidAmount,
                                              const CardDetails &card, const ChargeSending &sending)
{
    return charge(client, context, QStringLiteral("top-up-wallet-via-card-desktop/"), cardFields(paidAmount, card),
                  sending);
}

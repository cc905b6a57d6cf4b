#pragma once

#include "core/async_result.h"
#include "core/failure_words.h"
#include "core/record_reader.h"
#include "core/service_client.h"

#include <QJsonObject>
#include <QString>

#include <functional>

// What a payment screen says when a payment was sent but no answer came back that says what
// became of it (no answer, a time-out, a broken answer, a redirect, a 5xx from a gateway): the
// money may or may not have moved, so the user is sent to the history rather than told to try
// again.
QString paymentNotConfirmed();

// What an answer to a call that moves money says of the money. Only a 200 carries the service's
// verdict, and only a 4xx is the service refusing the request (nothing moved). Any other status
// (a 5xx that a gateway sends after passing the payment on, a redirect, a 2xx without a verdict)
// says nothing of whether the money moved.
enum class PaymentAnswer { Verdict, Refused, Unknown };
PaymentAnswer judgePaymentAnswer(int status);

// Settles `verdict` from the reply to a payment: the Record read from a 200 answer; `refusal`
// (given the refused answer's body) for a 4xx; a failure, which the screens say as an unknown
// outcome, for no answer, another status or a 200 that does not read as a Record. `what` names the
// call in the debug log; nothing else of the request or answer is logged.
template <typename Record>
void settlePayment(const AsyncResult<ServiceReply> &reply, const Task<Record> &verdict, const QString &what,
                   const std::function<Record(const QByteArray &body)> &refusal)
{
    if (reply.isFailed())
        return verdict.fail(reply.error());
    switch (judgePaymentAnswer(reply.value().status)) {
    case PaymentAnswer::Refused:
        return verdict.succeed(refusal(reply.value().body));
    case PaymentAnswer::Unknown:
        qCDebug(lcService) << what << "answered" << reply.value().status << ": outcome unknown";
        return verdict.fail(FailureWords::serviceError(reply.value().status));
    case PaymentAnswer::Verdict:
        break;
    }
    const AsyncResult<QJsonObject> object = decodeJsonObject(reply.value().body);
    const AsyncResult<Record> record =
        object.isDone() ? Record::fromJson(object.value()) : AsyncResult<Record>::failed(object.error());
    if (record.isFailed()) {
        qCDebug(lcService) << what << "unreadable answer:" << record.error();
        return verdict.fail(record.error());
    }
    verdict.succeed(record.value());
}

// Why the service refused a payment, in words a person can act on, for the refusals that name a
// reason: a card charge's "reason" ("card_declined", "insufficient_funds", ...) or a wallet
// payment's verdict ("insufficient wallet balance", "invalid amount"). Empty for anything else.
QString paymentRefusalReason(const QString &reason);

// The reason a refusal carries when the service no longer accepted the session's token (401).
inline const QString sessionEndedReason = QStringLiteral("session ended");

#pragma once

#include <QString>

// What a payment screen says when a payment was sent but no readable answer came back (no answer,
// a time-out, a broken answer, a redirect): the money may or may not have moved, so the user is
// sent to the history rather than told to try again.
inline const QString paymentNotConfirmed =
    QStringLiteral("We could not confirm this payment. Check your payment history before you pay again.");

// Why the service refused a payment, in words a person can act on, for the refusals that name a
// reason: a card charge's "reason" ("card_declined", "insufficient_funds", ...) or a wallet
// payment's verdict ("insufficient wallet balance", "invalid amount"). Empty for anything else.
QString paymentRefusalReason(const QString &reason);

#pragma once

#include <QString>

// What a payment screen says when a payment was sent but no readable answer came back (no answer,
// a time-out, a broken answer, a redirect): the money may or may not have moved, so the user is
// sent to the history rather than told to try again.
inline const QString paymentNotConfirmed =
    QStringLiteral("We could not confirm this payment. Check your payment history before you pay again.");

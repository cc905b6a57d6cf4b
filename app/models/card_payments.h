#pragma once

#include "core/async_result.h"

#include <QJsonObject>
#include <QString>

#include <functional>

class ServiceClient;

// The verdict of a card charge (a bill payment or a wallet top-up), the reason the service gave
// for a refusal, where it gave one ("card_declined"; "" otherwise), and the id of the charge where
// the answer names one (for the receipt; "" otherwise).
struct ChargeVerdict {
    QString verdict;
    QString reason;
    QString transactionId;

    static AsyncResult<ChargeVerdict> fromJson(const QJsonObject &object);
};

// The one success verdict of a card charge; any other text, in any letter case, is a failure.
inline const QString cardChargeSucceeded = QStringLiteral("succeeded");
// What a charge yields when it was not sent, not answered with 200, or not readable.
inline const QString cardChargeFailed = QStringLiteral("charge failed");

// The card as typed: the number without spaces, the expiry month and year as typed ("07", "26").
struct CardDetails {
    QString number;
    QString expiryMonth;
    QString expiryYear;
    QString cvc;
};

// Runs just before a charge leaves, never when it is not sent; the checkouts cover the screen
// with their progress dialog from there.
using ChargeSending = std::function<void()>;

// POST pay-via-card-desktop/, sent at most once. Without a stored token nothing is sent and the
// verdict is "charge failed", as it is for a 4xx refusal (with the answer's reason, where it has
// one; `sessionEndedReason` for a 401). A charge that got no answer, a 5xx or another status, or
// an answer that cannot be read (a broken body, a redirect) fails the task: whether the card was
// charged is then unknown.
Task<ChargeVerdict> payViaCardDesktop(ServiceClient *client, QObject *context, const QString &billId,
                                      const QString &lastName, const QString &firstName, const QString &billingAccnt,
                                      const QString &paidAmount, const CardDetails &card, const ChargeSending &sending);

// POST top-up-wallet-via-card-desktop/, by the same rules.
Task<ChargeVerdict> topUpWalletViaCardDesktop(ServiceClient *client, QObject *context, const QString &paidAmount,
                                              const CardDetails &card, const ChargeSending &sending);

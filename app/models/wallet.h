#pragma once

#include "core/async_result.h"

#include <QJsonObject>
#include <QString>

class ServiceClient;

// The answer to a wallet payment: "payment successful" when the bill was paid from the wallet, and
// the payment's id where the answer names one (for the receipt; "" otherwise).
struct PayViaWalletResponse {
    QString verdict;
    QString transactionId;

    static inline const QString success = QStringLiteral("payment successful");
    bool succeeded() const { return verdict == success; }
    static AsyncResult<PayViaWalletResponse> fromJson(const QJsonObject &object);
};

// A link token for opening bank linking, or the literal below when the service could not make one.
struct PlaidToken {
    QString link_token;

    static inline const QString creationError = QStringLiteral("error creating link token");
    static AsyncResult<PlaidToken> fromJson(const QJsonObject &object);
};

// The wallet balance as display text ("25.00"); never read as a number.
struct WalletBalanceAnswer {
    QString wallet_balance;

    static AsyncResult<WalletBalanceAnswer> fromJson(const QJsonObject &object);
};

// What the payer and the bill of a wallet payment are.
struct WalletPayment {
    QString billerId;
    QString firstName;
    QString lastName;
    QString billingAccountNumber;
    QString amount;
};

// POST pay-via-wallet/, sent at most once, even without a stored token. Done with the service's
// verdict when it answered 200 with a readable body, and with an unsuccessful verdict for a 4xx
// refusal (`sessionEndedReason` for a 401, else empty). Failed when no answer came, another status
// came (a 5xx) or the answer could not be read (a broken body, a redirect): whether the bill was
// paid is then unknown.
Task<PayViaWalletResponse> payViaWallet(ServiceClient *client, const WalletPayment &payment);

// GET get-link-token/. Done with a usable link token; failed without a stored token (nothing is
// sent), on another status than 200, on a transport failure, on an unreadable body and on the
// service's "error creating link token".
Task<QString> getLinkToken(ServiceClient *client);

// GET get-orvo-wallet-balance/. Without a stored token the balance is "0.00" and nothing is sent;
// any status but 200, a transport failure or an unreadable body fails the task.
Task<QString> getWalletBalance(ServiceClient *client);

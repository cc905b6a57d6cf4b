#include "models/wallet.h"

#include "core/failure_words.h"
#include "core/record_reader.h"
#include "core/service_client.h"
#include "core/user_simple_preferences.h"

#include <optional>

namespace {

// The one text field every wallet answer carries.
template <typename Record>
AsyncResult<Record> readText(const QJsonObject &object, const char *key)
{
    RecordReader reader(object);
    Record record{reader.string(key)};
    if (!reader.ok())
        return AsyncResult<Record>::failed(reader.error());
    return AsyncResult<Record>::done(record);
}

// Follows a request through to its record: done for a 200 answer that reads as a Record, and with
// `otherStatus` (where given) for an answer with another status.
template <typename Record>
Task<Record> readAnswer(ServiceClient *client, const Task<ServiceReply> &request, const QString &what,
                        const std::optional<Record> &otherStatus = std::nullopt)
{
    Task<Record> answer;
    request.onFinished(client, [answer, what, otherStatus](const AsyncResult<ServiceReply> &reply) {
        if (reply.isFailed()) {
            answer.fail(reply.error());
            return;
        }
        if (!reply.value().ok() && otherStatus) {
            answer.succeed(*otherStatus);
            return;
        }
        if (!reply.value().ok()) {
            answer.fail(reply.value().skipped ? FailureWords::signedOut()
                                              : FailureWords::serviceError(reply.value().status));
            return;
        }
        const AsyncResult<QJsonObject> body = decodeJsonObject(reply.value().body);
        const AsyncResult<Record> record =
            body.isDone() ? Record::fromJson(body.value()) : AsyncResult<Record>::failed(body.error());
        if (record.isFailed()) {
            qCDebug(lcService) << what << "unreadable answer:" << record.error();
            answer.fail(record.error());
            return;
        }
        answer.succeed(record.value());
    });
    return answer;
}

} // namespace

AsyncResult<PayViaWalletResponse> PayViaWalletResponse::fromJson(const QJsonObject &object)
{
    return readText<PayViaWalletResponse>(object, "verdict");
}

AsyncResult<PlaidToken> PlaidToken::fromJson(const QJsonObject &object)
{
    return readText<PlaidToken>(object, "link_token");
}

AsyncResult<MyWalletBalance> MyWalletBalance::fromJson(const QJsonObject &object)
{
    return readText<MyWalletBalance>(object, "wallet_balance");
}

Task<PayViaWalletResponse> payViaWallet(ServiceClient *client, const WalletPayment &payment)
{
    const FormFields fields{
        {QStringLiteral("product_id"), payment.billerId},
        {QStringLiteral("first_name"), payment.firstName},
        {QStringLiteral("last_name"), payment.lastName},
        {QStringLiteral("account_for_bill"), payment.billingAccountNumber},
        {QStringLiteral("amount_total"), payment.amount},
    };
    const QString endpoint = QStringLiteral("pay-via-wallet/");
    // The service refused the payment: a verdict that is not a success.
    const PayViaWalletResponse refused;
    return readAnswer<PayViaWalletResponse>(client, client->post(endpoint, fields, TokenRule::StoredEvenEmpty),
                                            endpoint, refused);
}

Task<QString> getLinkToken(ServiceClient *client)
{
    const QString endpoint = QStringLiteral("get-link-token/");
    Task<QString> token;
    readAnswer<PlaidToken>(client, client->get(endpoint, TokenRule::Stored), endpoint)
        .onFinished(client, [token](const AsyncResult<PlaidToken> &answer) {
            if (answer.isFailed())
                token.fail(answer.error());
            else if (answer.value().link_token == PlaidToken::creationError)
                token.fail(PlaidToken::creationError);
            else
                token.succeed(answer.value().link_token);
        });
    return token;
}

Task<QString> getWalletBalance(ServiceClient *client)
{
    if (UserSimplePreferences::getUserToken().value_or(QString()).isEmpty())
        return Task<QString>::resolved(QStringLiteral("0.00"));
    const QString endpoint = QStringLiteral("get-orvo-wallet-balance/");
    return readAnswer<MyWalletBalance>(client, client->get(endpoint, TokenRule::Stored), endpoint)
        .map(client, [](const MyWalletBalance &balance) { return balance.wallet_balance; });
}

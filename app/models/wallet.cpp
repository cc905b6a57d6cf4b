#include "models/wallet.h"

#include "core/failure_words.h"
#include "core/record_reader.h"
#include "core/service_client.h"
#include "core/session_store.h"
#include "models/payment_outcome.h"

namespace {

// The one text field every wallet answer carries.
template <typename Record>
AsyncResult<Record> readText(const QJsonObject &object, const char *key)
{
    RecordReader reader(object);
    // Fills the record by position, so the text must be the first member of Record. The reader is
    // checked only afterwards, and a record read with an error is dropped.
    Record record{reader.string(key)};
    if (!reader.ok())
        return AsyncResult<Record>::failed(reader.error());
    return AsyncResult<Record>::done(record);
}

// Follows a request through to its record: done for a 200 answer that reads as a Record.
template <typename Record>
Task<Record> readAnswer(ServiceClient *client, const Task<ServiceReply> &request, const QString &what)
{
    Task<Record> answer;
    request.onFinished(client, [answer, what](const AsyncResult<ServiceReply> &reply) {
        if (reply.isFailed()) {
            answer.fail(reply.error());
            return;
        }
        // A request that was not sent for lack of a token arrives here as a reply marked
        // `skipped`, not as a failed result. It has to be told apart from a real bad status, or
        // the user would see a service error instead of being told they are signed out.
        if (!reply.value().ok()) {
            answer.fail(reply.value().skipped ? FailureWords::signedOut()
                                              : FailureWords::serviceError(reply.value().status));
            return;
        }
        const AsyncResult<QJsonObject> body = decodeJsonObject(reply.value().body);
        // A body that is not a JSON object keeps its own error, so both kinds of unreadable answer
        // leave through the one check below.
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
    RecordReader reader(object);
    // The values follow the order in which the members are declared; swapping either side would
    // put the id in the verdict.
    PayViaWalletResponse record{reader.string("verdict"), reader.optionalString("transaction_id")};
    if (!reader.ok())
        return AsyncResult<PayViaWalletResponse>::failed(reader.error());
    return AsyncResult<PayViaWalletResponse>::done(record);
}

AsyncResult<PlaidToken> PlaidToken::fromJson(const QJsonObject &object)
{
    return readText<PlaidToken>(object, "link_token");
}

AsyncResult<WalletBalanceAnswer> WalletBalanceAnswer::fromJson(const QJsonObject &object)
{
    return readText<WalletBalanceAnswer>(object, "wallet_balance");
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
    Task<PayViaWalletResponse> verdict;
    client->post(endpoint, fields, TokenRule::StoredEvenEmpty)
        .onFinished(client, [verdict, endpoint](const AsyncResult<ServiceReply> &reply) {
            // A refusal is a verdict that is not a success; a 401 says why.
            settlePayment<PayViaWalletResponse>(reply, verdict, endpoint, [&reply](const QByteArray &) {
                // Holding `reply` by reference is sound because settlePayment() calls this
                // function before it returns. A 403 gives an empty verdict and a 401 gives
                // sessionEndedReason; neither equals `success`, so succeeded() is false for both.
                return PayViaWalletResponse{reply.value().status == 401 ? sessionEndedReason : QString(), {}};
            });
        });
    return verdict;
}

Task<QString> getLinkToken(ServiceClient *client)
{
    const QString endpoint = QStringLiteral("get-link-token/");
    Task<QString> token;
    readAnswer<PlaidToken>(client, client->get(endpoint, TokenRule::Stored), endpoint)
        .onFinished(client, [token](const AsyncResult<PlaidToken> &answer) {
            // The service can report a failure inside a 200 answer, so the text is compared with
            // creationError before it is passed on as a token.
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
    if (SessionStore::getUserToken().value_or(QString()).isEmpty())
        return Task<QString>::resolved(QStringLiteral("0.00"));
    const QString endpoint = QStringLiteral("get-orvo-wallet-balance/");
    return readAnswer<WalletBalanceAnswer>(client, client->get(endpoint, TokenRule::Stored), endpoint)
        .map(client, [](const WalletBalanceAnswer &balance) { return balance.wallet_balance; });
}

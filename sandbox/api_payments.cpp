// Payments: card charges for bills and wallet top-ups, wallet payments, the wallet balance,
// the payment history and the bank-linking token.
#include "api.h"
#include "card_judge.h"
#include "json_writer.h"
#include "store.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QUuid>

#include <algorithm>
#include <charconv>

namespace sandbox {

namespace {

// Takes card and wallet payments, keeps the wallet balance and its history, and hands out link
// tokens. A card charge passes judgeCharge first, and only an accepted one reaches
// recordCardPayment; a wallet payment debits the balance and inserts its own row. Where the
// balance changes, the update and the payments row share a transaction, and each refusal returns
// before commit(), so balance and history stay in step. Refused amounts, cards and balances are
// answered through jsonAnswer with a verdict, while malformed requests and billers outside the
// profile get an error status. Amounts are held as whole cents.
constexpr int kMaxNameLength = 100;
// Link tokens stay valid for the Link page until this many newer ones were handed out.
constexpr qsizetype kLinkTokensKept = 1000;

// Twelve bytes from the system generator become 24 hex digits after the prefix. Uniqueness rests
// on that randomness; nothing is looked up here.
QString newTransactionId(const char *prefix)
{
    quint32 words[3];
    QRandomGenerator::system()->fillRange(words);
    QByteArray bytes(reinterpret_cast<const char *>(words), sizeof words);
    return QLatin1String(prefix) + QString::fromLatin1(bytes.toHex());
}

// Local time without a zone. The fixed width makes text order follow the clock reading, which
// paymentHistory sorts by, and it also cuts the date from the first ten characters, so the date
// must stay in front.
QString nowLocalText()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// The texts a card charge answers with. Only "succeeded" means the card was charged.
QJsonObject chargeFailed(const QString &reason)
{
    return QJsonObject{{"verdict", "charge failed"}, {"reason", reason}};
}

// The amount and the card of a charge request as the processor would judge them; `refusal` is
// the answer to send when either is refused.
struct JudgedCharge {
    qint64 cents = 0;
    // Left at its default when the amount is refused, so read it only if refusal is empty.
    CardVerdict verdict;
    std::optional<HttpResponse> refusal;
};

// The caller must have run requireFields on the amount and the four card fields, because they are
// dereferenced here without a test. The amount is judged first: a bad amount with a bad card
// answers invalid_amount.
JudgedCharge judgeCharge(const Call &call, const QDate &today)
{
    JudgedCharge judged;
    const auto cents = parseAmountCents(*formField(call, "paidAmount"));
    if (!cents) {
        judged.refusal = jsonAnswer(chargeFailed(QStringLiteral("invalid_amount")));
        return judged;
    }
    judged.cents = *cents;
    judged.verdict = judgeCard({*formField(call, "cardNumber"), *formField(call, "expiryMonth"),
                                *formField(call, "expiryYear"), *formField(call, "cardCVC")},
                               today);
    if (!judged.verdict.charged)
        judged.refusal = jsonAnswer(chargeFailed(judged.verdict.reason));
    return judged;
}

// formatCents into a buffer of the caller's, without a QString: the history writes one for
// every payment.
QByteArrayView centsText(qint64 cents, char (&buffer)[32])
{
    // Examples: 123456 gives "1234.56", and -5 gives "-0.05", since the sign is written separately
    // and both decimals always appear.
    char *out = buffer;
    if (cents < 0)
        *out++ = '-';
    // Subtracting in unsigned arithmetic gives the right magnitude even for the smallest qint64,
    // whose plain negation would overflow.
    const quint64 magnitude = cents < 0 ? 0 - quint64(cents) : quint64(cents);
    // Stopping at 28 keeps room for the point and two decimals. The whole part has at most 17
    // digits, so it fits even after a sign.
    out = std::to_chars(out, buffer + 28, magnitude / 100).ptr;
    *out++ = '.';
    *out++ = char('0' + magnitude % 100 / 10);
    *out++ = char('0' + magnitude % 10);
    // The view points into the caller's buffer and is not null-terminated; the next call with the
    // same buffer overwrites it.
    return QByteArrayView(buffer, out - buffer);
}

} // namespace

// Inserts the payment row and returns its identifier. The biller is taken from call.pathId, which
// callers must set beforehand; the balance is left to the caller.
std::optional<QString> Api::recordCardPayment(Call &call, const char *method, qint64 cents, const QString &brand,
                                              const QString &lastFour)
{
    const QString transaction = newTransactionId(qstrcmp(method, "topup") == 0 ? "top_" : "ch_");
    // A negative pathId means no biller: the null variant is stored as NULL, the name lookup below
    // then matches nothing, and COALESCE supplies an empty name.
    const QVariant billerId = call.pathId >= 0 ? QVariant(call.pathId) : QVariant();
    // The biller's name is copied into the row, so the history needs no join and survives later
    // changes to the catalogue. Fields missing from the form are stored as empty text, not NULL.
    m_store.run("INSERT INTO payments (user_id, transaction_id, method, biller_id, biller_name, account,"
                " payer_first, payer_last, amount_cents, card_brand, card_last4, paid_at)"
                " SELECT ?, ?, ?, ?, COALESCE((SELECT name FROM billers WHERE id = ?), ''), ?, ?, ?, ?, ?, ?, ?",
                {call.userId, transaction, QLatin1String(method), billerId, billerId,
                 formField(call, "billingAccnt").value_or(QStringLiteral("")),
                 formField(call, "firstName").value_or(QStringLiteral("")),
                 formField(call, "lastName").value_or(QStringLiteral("")), cents, brand, lastFour, nowLocalText()});
    // The result always holds a value, so callers dereference it untested.
    return transaction;
}

HttpResponse Api::payViaCard(Call &call)
{
    const QJsonObject failed = chargeFailed(QStringLiteral("invalid_request"));
    if (auto missing = requireFields(call,
                                     {"billId", "lastName", "firstName", "billingAccnt", "paidAmount", "cardNumber",
                                      "expiryMonth", "expiryYear", "cardCVC"},
                                     failed)) {
        return *missing;
    }
    const auto billerId = parseId(*formField(call, "billId"));
    if (!billerId)
        return errorAnswer(400, QStringLiteral("\"billId\" must be a decimal identifier"), failed);
    if (formField(call, "firstName")->size() > kMaxNameLength || formField(call, "lastName")->size() > kMaxNameLength
        || formField(call, "billingAccnt")->size() > kMaxNameLength) {
        return errorAnswer(400, QStringLiteral("a name or account number is too long"), failed);
    }
    // Checked before the card is judged, so a biller outside the profile gives 404 whatever the
    // card.
    if (!m_store.scalar("SELECT 1 FROM user_billers WHERE user_id = ? AND biller_id = ?", {call.userId, *billerId})
             .isValid())
        return errorAnswer(404, QStringLiteral("the biller is not in the bill profile"), failed);

    const JudgedCharge charge = judgeCharge(call, today());
    if (charge.refusal)
        return *charge.refusal;

    // recordCardPayment reads the biller from pathId, while this request sends it as a form field.
    call.pathId = *billerId;
    const auto transaction =
        recordCardPayment(call, "card", charge.cents, charge.verdict.brand, charge.verdict.lastFour);
    return jsonAnswer(QJsonObject{{"verdict", "succeeded"}, {"transaction_id", *transaction}});
}

HttpResponse Api::topUpWallet(Call &call)
{
    const QJsonObject failed = chargeFailed(QStringLiteral("invalid_request"));
    if (auto missing =
            requireFields(call, {"paidAmount", "cardNumber", "expiryMonth", "expiryYear", "cardCVC"}, failed))
        return *missing;
    const JudgedCharge charge = judgeCharge(call, today());
    if (charge.refusal)
        return *charge.refusal;

    // Covers the limit test, the credit and the payment row together, so a top-up is never
    // credited without its record.
    Transaction tx(m_store);
    const qint64 balance = m_store.scalar("SELECT wallet_cents FROM users WHERE id = ?", {call.userId}).toLongLong();
    // The limit is ten times the largest single amount; a balance landing exactly on it is
    // accepted.
    if (balance + charge.cents > kMaxAmountCents * 10)
        return jsonAnswer(chargeFailed(QStringLiteral("wallet_limit_exceeded")));
    m_store.run("UPDATE users SET wallet_cents = wallet_cents + ? WHERE id = ?", {charge.cents, call.userId});
    // Marks the payment as having no biller, whatever pathId held before.
    call.pathId = -1;
    const auto transaction =
        recordCardPayment(call, "topup", charge.cents, charge.verdict.brand, charge.verdict.lastFour);
    tx.commit();
    return jsonAnswer(QJsonObject{{"verdict", "succeeded"}, {"transaction_id", *transaction}});
}

HttpResponse Api::payViaWallet(Call &call)
{
    if (auto missing =
            requireFields(call, {"product_id", "first_name", "last_name", "account_for_bill", "amount_total"},
                          {{"verdict", "payment failed"}})) {
        return *missing;
    }
    const auto billerId = parseId(*formField(call, "product_id"));
    if (!billerId)
        return errorAnswer(400, QStringLiteral("\"product_id\" must be a decimal identifier"),
                           {{"verdict", "payment failed"}});
    const QString first = *formField(call, "first_name");
    const QString last = *formField(call, "last_name");
    const QString account = *formField(call, "account_for_bill");
    if (first.size() > kMaxNameLength || last.size() > kMaxNameLength || account.size() > kMaxNameLength)
        return errorAnswer(400, QStringLiteral("a name or account number is too long"),
                           {{"verdict", "payment failed"}});
    // One query both proves that the biller is in the profile and fetches the name to record; no
    // row yields an empty string.
    const QString billerName = m_store
                                   .scalar("SELECT b.name FROM user_billers ub JOIN billers b ON b.id = ub.biller_id "
                                           "WHERE ub.user_id = ? AND ub.biller_id = ?",
                                           {call.userId, *billerId})
                                   .toString();
    if (billerName.isEmpty())
        return errorAnswer(404, QStringLiteral("the biller is not in the bill profile"),
                           {{"verdict", "payment failed"}});
    const auto cents = parseAmountCents(*formField(call, "amount_total"));
    if (!cents)
        return jsonAnswer(QJsonObject{{"verdict", "invalid amount"}});

    Transaction tx(m_store);
    // The balance test and the debit are one statement, so a balance never goes negative.
    m_store.run("UPDATE users SET wallet_cents = wallet_cents - ? WHERE id = ? AND wallet_cents >= ?",
                {*cents, call.userId, *cents});
    // No row changed means the balance was too small: 4999 cents against a price of 5000 is
    // refused, while exactly 5000 pays and leaves 0.
    if (m_store.rowsAffected() == 0)
        return jsonAnswer(QJsonObject{{"verdict", "insufficient wallet balance"}});
    const QString transaction = newTransactionId("wal_");
    m_store.run("INSERT INTO payments (user_id, transaction_id, method, biller_id, biller_name, account,"
                " payer_first, payer_last, amount_cents, paid_at) VALUES (?, ?, 'wallet', ?, ?, ?, ?, ?, ?, ?)",
                {call.userId, transaction, *billerId, billerName, account, first, last, *cents, nowLocalText()});
    tx.commit();
    return jsonAnswer(QJsonObject{{"verdict", "payment successful"}, {"transaction_id", transaction}});
}

HttpResponse Api::linkToken(Call &)
{
    // The shape of a bank-linking sandbox token; each call gets a fresh one.
    const QString token = QStringLiteral("link-sandbox-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_linkTokens.append(token);
    // Each call appends one token, so dropping one is enough to hold the limit; the oldest goes
    // first.
    if (m_linkTokens.size() > kLinkTokensKept)
        m_linkTokens.removeFirst();
    return jsonAnswer(QJsonObject{{"link_token", token}});
}

HttpResponse Api::walletBalance(Call &call)
{
    const qint64 cents = m_store.scalar("SELECT wallet_cents FROM users WHERE id = ?", {call.userId}).toLongLong();
    return jsonAnswer(QJsonObject{{"wallet_balance", formatCents(cents)}});
}

HttpResponse Api::paymentHistory(Call &call)
{
    // Top-ups are left out, since they pay no bill. The id breaks ties between payments of the
    // same second, newest first.
    Rows rows = m_store.rows("SELECT paid_at, amount_cents, biller_name, transaction_id"
                             " FROM payments WHERE user_id = ? AND method IN ('card', 'wallet')"
                             " ORDER BY paid_at DESC, id DESC",
                             {call.userId});
    qsizetype &lastSize = m_answerBytes["payment history"];
    JsonWriter json(lastSize + lastSize / 8);
    json.beginObject();
    json.key(QLatin1StringView("payment_history"));
    json.beginArray();
    // One buffer serves all rows; each amount is written out before the next row overwrites it.
    char cents[32];
    while (rows.next()) {
        json.beginObject(); // keys in the order QJsonObject writes them: sorted
        json.key(QLatin1StringView("biller"));
        writeText(json, rows, 2);
        json.key(QLatin1StringView("date_paid"));
        // The date of "yyyy-MM-ddTHH:mm:ss": its first ten characters, which are ASCII bytes.
        const QByteArrayView paidAt = rows.text(0);
        // The min keeps first() within bounds for a text shorter than ten bytes.
        const QByteArrayView date = paidAt.first(std::min<qsizetype>(10, paidAt.size()));
        // Ten bytes equal ten characters only in ASCII. With other bytes the cut could split a
        // character, so the text is then decoded first and cut by characters; a false from
        // utf8String takes the same route.
        if (std::any_of(date.begin(), date.end(), [](char c) { return uchar(c) >= 0x80; }) || !json.utf8String(date))
            json.string(rows.qtText(0).left(10));
        json.key(QLatin1StringView("paid_amount"));
        json.ownUtf8String(centsText(rows.integer(1), cents));
        json.key(QLatin1StringView("transaction_id"));
        writeText(json, rows, 3);
        json.endObject();
    }
    json.endArray();
    json.endObject();
    QByteArray body = json.take();
    lastSize = body.size();
    return jsonAnswer(std::move(body));
}

} // namespace sandbox

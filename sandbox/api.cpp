/*
 * Turns an HttpRequest into an HttpResponse. handle() decodes the address and picks a route; for
 * API names, dispatchApi() checks the request step by step and calls a handler through the table
 * filled in the constructor. A handler receives a Call whose user, path identifier and form have
 * already been worked out, and builds its answer with the free functions here. Verification pages
 * and logos bypass that table and need no token. Login tokens and verification keys are looked up
 * in the store by digest, and drawn logos are kept in memory by biller id.
 */
#include "api.h"

#include "credentials.h"
#include "json_writer.h"
#include "logo_art.h"
#include "store.h"

#include <QJsonDocument>
#include <QRegularExpression>

namespace sandbox {

HttpResponse jsonAnswer(const QJsonObject &object, int status)
{
    return {status, "application/json", QJsonDocument(object).toJson(QJsonDocument::Compact), {}};
}

HttpResponse jsonAnswer(const QJsonArray &array, int status)
{
    return {status, "application/json", QJsonDocument(array).toJson(QJsonDocument::Compact), {}};
}

// Takes the bytes as they are, without parsing them, so the caller must pass one complete JSON
// value. Moving them in spares a copy of a long answer.
HttpResponse jsonAnswer(QByteArray json, int status)
{
    return {status, "application/json", std::move(json), {}};
}

void writeText(JsonWriter &json, const Rows &rows, int column)
{
    // A true result means the value is already written; the QString route runs only on false, so
    // that the column yields one JSON value.
    if (!json.utf8String(rows.text(column)))
        json.string(rows.qtText(column));
}

// The message is inserted last, so it replaces any "error" entry in extra. Other keys in extra
// stay beside it, such as the empty "user_id" that registration sends.
HttpResponse errorAnswer(int status, const QString &message, QJsonObject extra)
{
    extra.insert(QStringLiteral("error"), message);
    return jsonAnswer(extra, status);
}

HttpResponse htmlPage(int status, const QString &bodyHtml)
{
    const QString html = QStringLiteral("<!doctype html><meta charset=\"utf-8\"><title>Orvotally</title>"
                                        "<body style=\"font-family:sans-serif\">%1</body>")
                             .arg(bodyHtml);
    return HttpResponse{status, "text/html; charset=utf-8", html.toUtf8(), {}};
}

// An empty value still counts as present: "a=" gives an engaged optional holding an empty string.
// On a GET call the form is never filled, so the result is always nullopt.
std::optional<QString> formField(const Call &call, const char *name)
{
    const QLatin1String key(name);
    for (const auto &field : call.form) {
        if (field.first == key)
            return field.second;
    }
    return std::nullopt;
}

// The result is inverted: a value means failure and is the answer to send, nullopt means go on.
// After nullopt, a handler may dereference formField() for the names it listed. Names are tried in
// the order given, which decides the one reported when several are missing.
std::optional<HttpResponse> requireFields(const Call &call, std::initializer_list<const char *> names,
                                          const QJsonObject &extra)
{
    for (const char *name : names) {
        if (!formField(call, name))
            return errorAnswer(400, QStringLiteral("missing form field \"%1\"").arg(QLatin1String(name)), extra);
    }
    return std::nullopt;
}

// The pattern allows "0" or up to 18 digits without a leading zero, so "17" passes while "017",
// "-1" and "+1" do not. The largest value, 999999999999999999, fits in a qint64, so the conversion
// cannot overflow.
std::optional<qint64> parseId(const QString &text)
{
    static const QRegularExpression decimal(QStringLiteral("^(0|[1-9][0-9]{0,17})$"));
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    return text.toLongLong();
}

// Fills the routing table that dispatchApi() reads. The three flags in a row are positional, so
// swapping two still compiles but changes who may call the endpoint. "get-verification-status"
// needs a token yet admits unverified accounts, since they are the ones waiting for that answer.
Api::Api(Store &store, bool autoVerify, QObject *parent) : QObject(parent), m_store(store), m_autoVerify(autoVerify)
{
    const QByteArray get = "GET";
    const QByteArray post = "POST";
    // name: method, token, identifier segment, open to unverified accounts, handler
    m_endpoints = {
        {"login", {post, false, false, true, &Api::login}},
        {"get-verification-status", {post, true, false, true, &Api::verificationStatus}},
        {"register", {post, false, false, true, &Api::registerUser}},
        {"get-profile-details", {get, true, false, false, &Api::profileDetails}},
        {"edit-profile-details", {post, true, false, false, &Api::editProfile}},
        {"add-biller", {get, true, false, false, &Api::catalogue}},
        {"add-single-biller", {post, true, false, false, &Api::addSingleBiller}},
        {"search-biller", {post, true, false, false, &Api::searchBiller}},
        {"bill-profile", {get, true, false, false, &Api::billProfile}},
        {"delete-biller", {post, true, false, false, &Api::deleteBiller}},
        {"get-biller-payment-details", {get, true, true, false, &Api::billerPaymentDetails}},
        {"post-biller-payment-details", {post, true, true, false, &Api::postBillerPaymentDetails}},
        {"get-biller-calendar", {get, true, false, false, &Api::billerCalendar}},
        {"pay-via-card-desktop", {post, true, false, false, &Api::payViaCard}},
        {"pay-via-wallet", {post, true, false, false, &Api::payViaWallet}},
        {"get-link-token", {get, true, false, false, &Api::linkToken}},
        {"get-orvo-wallet-balance", {get, true, false, false, &Api::walletBalance}},
        {"top-up-wallet-via-card-desktop", {post, true, false, false, &Api::topUpWallet}},
        {"get-payment-history", {get, true, false, false, &Api::paymentHistory}},
        {"get-notifications", {post, true, false, false, &Api::notifications}},
        {"get-messages", {post, true, false, false, &Api::messages}},
    };
}

// An invalid m_today, its initial state, means the machine's local date. Passing a null QDate to
// setToday() therefore returns to the real clock.
QDate Api::today() const
{
    return m_today.isValid() ? m_today : QDate::currentDate();
}

// Chooses the route by segment count as well as by name. "/orvo-api/login/" splits into "",
// "orvo-api", "login" and "", which makes four; a closing slash always adds an empty last segment.
HttpResponse Api::handle(const HttpRequest &request)
{
    // Split before decoding, so that an encoded "/" inside a segment cannot forge a path.
    const QList<QByteArray> rawSegments = request.rawPath.split('/');
    QList<QString> segments;
    segments.reserve(rawSegments.size());
    for (const QByteArray &raw : rawSegments) {
        // Each segment is decoded before any route is tried, so a malformed one gives 400 even
        // where the address would match nothing.
        const auto bytes = percentDecode(raw, false);
        const auto text = bytes ? strictUtf8(*bytes) : std::nullopt;
        if (!text)
            return errorAnswer(400, QStringLiteral("malformed percent-encoding or UTF-8 in the address"));
        segments.append(*text);
    }

    // segments[0] is the empty text before the leading "/".
    if (segments.size() >= 3 && segments[1] == QLatin1String("orvo-api"))
        return dispatchApi(request, segments);
    if (segments.size() == 4 && segments[1] == QLatin1String("verify") && segments[3].isEmpty())
        return serveVerification(request, segments[2]);
    // A logo address has no closing slash: in "/media/logos/17.png" the fourth segment is the file
    // name itself.
    if (segments.size() == 4 && segments[1] == QLatin1String("media") && segments[2] == QLatin1String("logos"))
        return serveLogo(request, segments[3]);
    if (segments.size() == 3 && segments[1] == QLatin1String("plaid-link") && segments[2].isEmpty())
        return serveLinkPage(request);
    if (request.rawPath == "/") {
        return jsonAnswer(
            QJsonObject{{"service", "orvotally-sandbox"}, {"api", m_base.toString() + QStringLiteral("/orvo-api/")}});
    }
    return errorAnswer(404, QStringLiteral("no such address"));
}

// The checks run in a fixed order: address (404), method (405), query and identifier (400), token
// (401), verified account (403), then the form (415 or 400). A caller without a valid token is
// thus turned away before the body is parsed. handle() guarantees at least three segments, so
// segments[2] exists.
HttpResponse Api::dispatchApi(const HttpRequest &request, const QList<QString> &segments)
{
    // "/orvo-api/<name>/" or "/orvo-api/<name>/<id>/"
    const QString &name = segments[2];
    const auto found = m_endpoints.constFind(name);
    const bool slashEnded = segments.last().isEmpty();
    // An endpoint with an identifier has five segments, as in
    // "/orvo-api/get-biller-payment-details/17/", and the others four. The end-iterator test must
    // come first, because an unknown name has no entry to read takesId from.
    const qsizetype expected = (found != m_endpoints.cend() && found->takesId) ? 5 : 4;
    if (found == m_endpoints.cend() || !slashEnded || segments.size() != expected) {
        return errorAnswer(
            404, QStringLiteral("no such endpoint (addresses are /orvo-api/<name>/, with the closing slash)"));
    }
    const Endpoint &endpoint = *found;
    if (request.method != endpoint.method) {
        HttpResponse answer = errorAnswer(405, QStringLiteral("use %1").arg(QLatin1String(endpoint.method)));
        // HTTP requires a 405 answer to name the permitted methods in Allow.
        answer.extraHeaders.append({"Allow", endpoint.method});
        return answer;
    }
    if (request.hasQuery)
        return errorAnswer(400, QStringLiteral("the service takes no query string"));

    // Call refers to the request rather than copying it, so it must not outlive this function. Id
    // 0 and path id -1 remain where the endpoint uses no token or no identifier.
    Call call{request, {}, 0, -1};
    if (endpoint.takesId) {
        const auto id = parseId(segments[3]);
        if (!id)
            return errorAnswer(400, QStringLiteral("malformed biller identifier in the address"));
        call.pathId = *id;
    }
    if (endpoint.needsToken) {
        bool verified = false;
        const auto user = authenticate(request, &verified);
        if (!user)
            return errorAnswer(401, QStringLiteral("missing or unknown token"));
        if (!verified && !endpoint.allowUnverified)
            return errorAnswer(403, QStringLiteral("the e-mail address is not verified yet"));
        call.userId = *user;
    }
    if (endpoint.method == "POST") {
        // Lower-casing the whole header makes the comparisons ignore case.
        // "application/x-www-form-urlencoded; charset=UTF-8" splits into the type and "
        // charset=utf-8", which is trimmed before its value is compared. split() returns at least
        // one element even for an absent header, so first() is valid.
        const QByteArray type = request.header("content-type").toLower();
        const QList<QByteArray> params = type.split(';');
        const bool isForm = params.first().trimmed() == "application/x-www-form-urlencoded";
        bool utf8 = true;
        for (qsizetype i = 1; i < params.size(); ++i) {
            const QByteArray param = params[i].trimmed();
            if (param.startsWith("charset="))
                utf8 = param.mid(8).replace('"', "") == "utf-8";
        }
        // An empty body passes whatever its type; a handler that needs fields then reports the
        // first missing one.
        if (!request.body.isEmpty() && (!isForm || !utf8))
            return errorAnswer(415, QStringLiteral("send an application/x-www-form-urlencoded UTF-8 form"));
        switch (parseForm(request.body, &call.form)) {
        case FormError::None:
            break;
        case FormError::BadEncoding:
            return errorAnswer(400, QStringLiteral("malformed percent-encoding or UTF-8 in the form"));
        case FormError::DuplicateField:
            return errorAnswer(400, QStringLiteral("a form field was given twice"));
        }
    }
    return (this->*endpoint.handler)(call);
}

// Returns the user id for an "Authorization: Token ..." header, or nullopt. The scheme word is
// matched in any case, but the token keeps its case because its digest depends on it. *verified is
// written only when a user is found, so the caller has to initialise it.
std::optional<qint64> Api::authenticate(const HttpRequest &request, bool *verified)
{
    const QByteArray value = request.header("authorization");
    if (value.size() < 6 || value.left(6).toLower() != "token ")
        return std::nullopt;
    const QByteArray token = value.mid(6);
    if (!looksLikeSecretToken(token))
        return std::nullopt;
    const QByteArray digest = tokenDigest(token);
    QSqlQuery &query =
        m_store.run("SELECT t.digest, t.user_id, u.verified FROM tokens t JOIN users u ON u.id = t.user_id"
                    " WHERE t.digest = ?",
                    {digest});
    std::optional<qint64> user;
    // The values are copied out before finish(), after which the row can no longer be read.
    if (query.next() && constantTimeEquals(query.value(0).toByteArray(), digest)) {
        user = query.value(1).toLongLong();
        *verified = query.value(2).toBool();
    }
    query.finish();
    return user;
}

// Marks the account verified and removes its keys in one transaction, so a link works once:
// opening it again finds no row and gives the 404 page. Only the key's digest is compared with the
// table.
HttpResponse Api::serveVerification(const HttpRequest &request, const QString &key)
{
    auto page = [](int status, const QString &text) {
        return htmlPage(status, QStringLiteral("<p>%1</p>").arg(text.toHtmlEscaped()));
    };
    if (request.method != "GET")
        return HttpResponse{405, "text/plain", "use GET\n", {{"Allow", "GET"}}};
    const QByteArray keyBytes = key.toLatin1();
    if (!looksLikeSecretToken(keyBytes))
        return page(404, QStringLiteral("This verification link is not valid."));
    Transaction tx(m_store);
    const QVariant user =
        m_store.scalar("SELECT user_id FROM verification_keys WHERE digest = ?", {tokenDigest(keyBytes)});
    if (!user.isValid())
        return page(404, QStringLiteral("This verification link is not valid or was already used."));
    m_store.run("UPDATE users SET verified = 1 WHERE id = ?", {user});
    // Deletes by user rather than by digest, so that any other key of the same account stops
    // working too.
    m_store.run("DELETE FROM verification_keys WHERE user_id = ?", {user});
    tx.commit();
    return page(200, QStringLiteral("Your e-mail address is verified. You can sign in to Orvotally now."));
}

// Draws a logo on its first request and serves it from m_logoCache afterwards, without a query. An
// id that has no logo is not remembered, so it is looked up each time. A change to the name or
// colour in the database does not replace an image already cached.
HttpResponse Api::serveLogo(const HttpRequest &request, const QString &file)
{
    if (request.method != "GET")
        return HttpResponse{405, "text/plain", "use GET\n", {{"Allow", "GET"}}};
    static const QRegularExpression shape(QStringLiteral("^([1-9][0-9]{0,8})\\.png$"));
    const QRegularExpressionMatch m = shape.match(file);
    if (!m.hasMatch())
        return errorAnswer(404, QStringLiteral("no such logo"));
    const qint64 id = m.captured(1).toLongLong();
    auto cached = m_logoCache.constFind(id);
    if (cached == m_logoCache.cend()) {
        QSqlQuery &query = m_store.run("SELECT name, logo_color FROM billers WHERE id = ? AND has_logo = 1", {id});
        if (!query.next()) {
            query.finish();
            return errorAnswer(404, QStringLiteral("no such logo"));
        }
        // Both columns must be read before finish() releases the row.
        const QByteArray png = drawLogoPng(query.value(0).toString(), query.value(1).toString());
        query.finish();
        // insert() returns an iterator to the new entry; the earlier one was the end iterator and
        // cannot be dereferenced below.
        cached = m_logoCache.insert(id, png);
    }
    HttpResponse answer{200, "image/png", *cached, {}};
    answer.extraHeaders.append(qMakePair(QByteArray("Cache-Control"), QByteArray("max-age=3600")));
    return answer;
}

// m_prefixSize is initialised from m_buffer, which works because m_buffer is declared first in the
// class. The base address is read once, so a later setBaseUrl() does not reach an existing object.
LogoUrls::LogoUrls(const Api &api)
    : m_buffer((api.baseUrl().toString() + QStringLiteral("/media/logos/")).toUtf8()), m_prefixSize(m_buffer.size())
{
}

QByteArrayView LogoUrls::url(qint64 billerId, bool hasLogo)
{
    if (!hasLogo)
        return "no_media";
    // Cutting back to the prefix drops the previous biller's part: after "17.png", biller 204
    // leaves the prefix plus "204.png". Appending overwrites or moves the bytes that an earlier
    // view points to.
    m_buffer.truncate(m_prefixSize);
    m_buffer.append(QByteArray::number(billerId)).append(".png");
    return m_buffer;
}

} // namespace sandbox

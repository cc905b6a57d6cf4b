#include "core/service_client.h"

#include "core/app_settings.h"
#include "core/failure_words.h"
#include "core/session_store.h"

Q_LOGGING_CATEGORY(lcService, "orvotally.service", QtInfoMsg)

ServiceClient::ServiceClient(QUrl baseUrl, int requestTimeoutMs, QObject *parent)
    : QObject(parent), m_baseUrl(std::move(baseUrl)), m_requestTimeoutMs(requestTimeoutMs)
{
}

NetworkTransport *ServiceClient::transport()
{
    if (!m_transport)
        m_transport = new NetworkTransport(this);
    return m_transport;
}

QUrl ServiceClient::endpointUrl(const QString &endpoint, std::optional<qint64> id) const
{
    QString path = QStringLiteral("/orvo-api/") + endpoint;
    if (id)
        path += QString::number(*id) + QLatin1Char('/');
    QUrl url = m_baseUrl;
    url.setPath(path);
    return url;
}

QByteArray ServiceClient::encodeForm(const FormFields &fields)
{
    QByteArray body;
    for (const auto &[key, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

std::optional<QByteArray> ServiceClient::authorizationFor(TokenRule rule) const
{
    if (rule == TokenRule::None)
        return QByteArray();
    const QString token = SessionStore::getUserToken().value_or(QString());
    if (token.isEmpty() && rule == TokenRule::Stored)
        return std::nullopt;
    return QByteArray("Token ") + token.toUtf8();
}

bool ServiceClient::carriesStoredToken(TokenRule rule)
{
    return rule != TokenRule::None && !SessionStore::getUserToken().value_or(QString()).isEmpty();
}

Task<ServiceReply> ServiceClient::get(const QString &endpoint, TokenRule rule, std::optional<qint64> id)
{
    return send(QStringLiteral("GET"), endpoint, id, authorizationFor(rule), nullptr, carriesStoredToken(rule));
}

Task<ServiceReply> ServiceClient::post(const QString &endpoint, const FormFields &fields, TokenRule rule,
                                       std::optional<qint64> id)
{
    const QByteArray form = encodeForm(fields);
    return send(QStringLiteral("POST"), endpoint, id, authorizationFor(rule), &form, carriesStoredToken(rule));
}

Task<ServiceReply> ServiceClient::postWithToken(const QString &endpoint, const FormFields &fields, const QString &token)
{
    const QByteArray form = encodeForm(fields);
    return send(QStringLiteral("POST"), endpoint, std::nullopt, QByteArray("Token ") + token.toUtf8(), &form, false);
}

Task<ServiceReply> ServiceClient::send(const QString &method, const QString &endpoint, std::optional<qint64> id,
                                       const std::optional<QByteArray> &authorization, const QByteArray *form,
                                       bool storedToken)
{
    if (!authorization) {
        qCDebug(lcService) << method << endpoint << "not sent: no token stored";
        ServiceReply skipped;
        skipped.skipped = true;
        return Task<ServiceReply>::resolved(skipped);
    }
    TransportRequest request;
    request.url = endpointUrl(endpoint, id);
    request.authorization = *authorization;
    if (form)
        request.form = *form;
    request.timeoutMs = m_requestTimeoutMs;
    request.limit = m_limits.answerBytes;
    const QString what = method + QLatin1Char(' ') + endpoint;
    Task<ServiceReply> task;
    transport()->exchange(request, [this, task, what, storedToken](const TransportAnswer &answer) {
        if (!answer.refusal.isEmpty()) {
            qCDebug(lcService) << what << "failed:" << answer.refusal;
            task.fail(FailureWords::unreadable());
            return;
        }
        // A 4xx or 5xx also counts as failed, but its body is a real answer: only a reply without
        // any HTTP status, or one whose connection broke after the status (closed mid-body, timed
        // out), is a transport failure: its body is only part of what was sent.
        if (!answer.status || answer.brokeInTransit) {
            qCDebug(lcService) << what << "failed:" << answer.errorText;
            task.fail(FailureWords::unreachable());
            return;
        }
        // Not followed (the transport never follows one), so it is no answer at all: the callers
        // read it as none came.
        const int code = *answer.status;
        if (code >= 300 && code < 400) {
            qCDebug(lcService) << what << "failed: redirect" << code;
            task.fail(FailureWords::unreadable());
            return;
        }
        ServiceReply reply;
        reply.status = code;
        reply.body = answer.body;
        qCDebug(lcService) << what << "answered" << reply.status;
        // Told before the caller hears its answer, so no screen acts on the old token first.
        if (code == 401 && storedToken)
            emit sessionEnded();
        task.succeed(reply);
    });
    return task;
}

namespace {

// A picture is fetched over https, or over plain http from this machine only: a logo address the
// service hands out must not make the client speak in the clear across the network.
bool pictureAddressAllowed(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    return url.scheme() == QLatin1String("https")
           || (url.scheme() == QLatin1String("http") && isLoopbackHost(url.host()));
}

} // namespace

bool ServiceClient::downloadRedirectAllowed(const QUrl &from, const QUrl &to)
{
    // Plain http only between loopback hosts: a logo server elsewhere must not be able to send
    // the client to a local port.
    return pictureAddressAllowed(to) && (to.scheme() == QLatin1String("https") || isLoopbackHost(from.host()));
}

Task<QByteArray> ServiceClient::download(const QUrl &url)
{
    if (!pictureAddressAllowed(url))
        return Task<QByteArray>::rejected(QStringLiteral("not an https address, nor one of this machine"));
    Task<QByteArray> task;
    fetchPicture(url, kMaxDownloadRedirects, task);
    return task;
}

// Redirects are followed here, one fresh request per hop, rather than by Qt: the next request
// then carries nothing but what is set below, whatever the redirect says. (Qt 6.4's own
// user-verified following also sends the request of a second hop several times over.)
void ServiceClient::fetchPicture(const QUrl &url, int redirectsLeft, const Task<QByteArray> &task)
{
    TransportRequest request;
    request.url = url;
    request.timeoutMs = m_requestTimeoutMs;
    request.limit = m_limits.logoBytes;
    // No credentials Qt may have cached for a host are offered to it unasked.
    request.offerKnownCredentials = false;
    transport()->exchange(request, [this, task, url, redirectsLeft](const TransportAnswer &answer) {
        if (!answer.refusal.isEmpty()) {
            task.fail(answer.refusal);
            return;
        }
        const int status = answer.status.value_or(0);
        if (answer.redirectTarget.isValid() && status >= 300 && status < 400 && !answer.failed) {
            const QUrl target = url.resolved(answer.redirectTarget);
            if (redirectsLeft <= 0 || !downloadRedirectAllowed(url, target)) {
                qCDebug(lcService) << "picture download: redirect" << status << "not followed";
                task.fail(QStringLiteral("The picture's address redirects where it may not be followed"));
                return;
            }
            fetchPicture(target, redirectsLeft - 1, task);
            return;
        }
        if (answer.failed || status != 200)
            task.fail(answer.errorText);
        else
            task.succeed(answer.body);
    });
}

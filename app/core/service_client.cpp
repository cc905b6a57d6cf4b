#include "core/service_client.h"

#include "core/app_settings.h"
#include "core/failure_words.h"
#include "core/reply_body.h"
#include "core/user_simple_preferences.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

Q_LOGGING_CATEGORY(lcService, "orvotally.service", QtInfoMsg)

ServiceClient::ServiceClient(QUrl baseUrl, int transferTimeoutMs, QObject *parent)
    : QObject(parent), m_baseUrl(std::move(baseUrl)), m_transferTimeoutMs(transferTimeoutMs),
      m_network(new QNetworkAccessManager(this))
{
    // Each request sets its own policy; this default only covers a request that forgets to.
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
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
    const QString token = UserSimplePreferences::getUserToken().value_or(QString());
    if (token.isEmpty() && rule == TokenRule::Stored)
        return std::nullopt;
    return QByteArray("Token ") + token.toUtf8();
}

QNetworkRequest ServiceClient::request(const QUrl &url) const
{
    QNetworkRequest req(url);
    req.setTransferTimeout(m_transferTimeoutMs);
    return req;
}

Task<ServiceReply> ServiceClient::get(const QString &endpoint, TokenRule rule, std::optional<qint64> id)
{
    return send(QStringLiteral("GET"), endpoint, id, authorizationFor(rule), nullptr);
}

Task<ServiceReply> ServiceClient::get(const QString &endpoint, TokenRule rule, ArrivalListener onArrival)
{
    return send(QStringLiteral("GET"), endpoint, std::nullopt, authorizationFor(rule), nullptr, std::move(onArrival));
}

Task<ServiceReply> ServiceClient::post(const QString &endpoint, const FormFields &fields, TokenRule rule,
                                       std::optional<qint64> id)
{
    const QByteArray form = encodeForm(fields);
    return send(QStringLiteral("POST"), endpoint, id, authorizationFor(rule), &form);
}

Task<ServiceReply> ServiceClient::postWithToken(const QString &endpoint, const FormFields &fields, const QString &token)
{
    const QByteArray form = encodeForm(fields);
    return send(QStringLiteral("POST"), endpoint, std::nullopt, QByteArray("Token ") + token.toUtf8(), &form);
}

Task<ServiceReply> ServiceClient::send(const QString &method, const QString &endpoint, std::optional<qint64> id,
                                       const std::optional<QByteArray> &authorization, const QByteArray *form,
                                       ArrivalListener onArrival)
{
    if (!authorization) {
        qCDebug(lcService) << method << endpoint << "not sent: no token stored";
        ServiceReply skipped;
        skipped.skipped = true;
        return Task<ServiceReply>::resolved(skipped);
    }
    QNetworkRequest req = request(endpointUrl(endpoint, id));
    // Qt copies every header of the request, and for a 307 or 308 the form too, to the address a
    // redirect names: the token and card fields must never go anywhere but the service.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (!authorization->isEmpty())
        req.setRawHeader("authorization", *authorization);
    QNetworkReply *reply = nullptr;
    if (form) {
        req.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded; charset=UTF-8"));
        reply = m_network->post(req, *form);
    } else {
        reply = m_network->get(req);
    }
    return track(reply, method + QLatin1Char(' ') + endpoint, std::move(onArrival));
}

namespace {
// The connection errors (closed, timed out, cancelled) and a reply that could not be parsed. Other
// errors come with a status and a whole body: Qt names 4xx and 5xx answers with them (400 as a
// protocol error, 407 as a proxy one).
bool brokeInTransit(QNetworkReply::NetworkError error)
{
    return (error >= QNetworkReply::ConnectionRefusedError && error <= QNetworkReply::UnknownNetworkError)
           || error == QNetworkReply::ProtocolFailure;
}

} // namespace

bool ServiceClient::downloadRedirectAllowed(const QUrl &from, const QUrl &to)
{
    if (!to.isValid() || to.host().isEmpty() || !to.userInfo().isEmpty())
        return false;
    if (to.scheme() == QLatin1String("https"))
        return true;
    // Plain http only between loopback hosts: a logo server elsewhere must not be able to send
    // the client to a local port.
    return to.scheme() == QLatin1String("http") && isLoopbackHost(to.host()) && isLoopbackHost(from.host());
}

Task<ServiceReply> ServiceClient::track(QNetworkReply *reply, const QString &what, ArrivalListener onArrival)
{
    Task<ServiceReply> task;
    const std::shared_ptr<ReplyBody> body = ReplyBody::collect(reply, m_limits.answerBytes, std::move(onArrival));
    connect(reply, &QNetworkReply::finished, this, [reply, task, what, body] {
        reply->deleteLater();
        if (!body->refusal().isEmpty()) {
            qCDebug(lcService) << what << "failed:" << body->refusal();
            task.fail(FailureWords::unreadable());
            return;
        }
        // A 4xx or 5xx also sets error(), but its body is a real answer: only a reply without
        // any HTTP status, or one whose connection broke after the status (closed mid-body, timed
        // out), is a transport failure: its body is only part of what was sent.
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid() || brokeInTransit(reply->error())) {
            qCDebug(lcService) << what << "failed:" << reply->errorString();
            task.fail(FailureWords::unreachable());
            return;
        }
        // Not followed (see send), so it is no answer at all: the callers read it as none came.
        const int code = status.toInt();
        if (code >= 300 && code < 400) {
            qCDebug(lcService) << what << "failed: redirect" << code;
            task.fail(FailureWords::unreadable());
            return;
        }
        ServiceReply answer;
        answer.status = code;
        answer.body = body->take(reply);
        qCDebug(lcService) << what << "answered" << answer.status;
        task.succeed(answer);
    });
    return task;
}

Task<QByteArray> ServiceClient::download(const QUrl &url)
{
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
        return Task<QByteArray>::rejected(QStringLiteral("not a web address"));
    }
    Task<QByteArray> task;
    fetchPicture(url, kMaxDownloadRedirects, task);
    return task;
}

// Redirects are followed here, one fresh request per hop, rather than by Qt: the next request
// then carries nothing but what is set below, whatever the redirect says. (Qt 6.4's own
// user-verified following also sends the request of a second hop several times over.)
void ServiceClient::fetchPicture(const QUrl &url, int redirectsLeft, const Task<QByteArray> &task)
{
    QNetworkRequest req = request(url);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // No credentials Qt may have cached for a host are offered to it unasked.
    req.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    QNetworkReply *reply = m_network->get(req);
    const std::shared_ptr<ReplyBody> body = ReplyBody::collect(reply, m_limits.logoBytes);
    connect(reply, &QNetworkReply::finished, this, [this, reply, task, body, url, redirectsLeft] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (!body->refusal().isEmpty()) {
            task.fail(body->refusal());
            return;
        }
        const QVariant location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
        if (location.isValid() && status >= 300 && status < 400 && reply->error() == QNetworkReply::NoError) {
            const QUrl target = url.resolved(location.toUrl());
            if (redirectsLeft <= 0 || !downloadRedirectAllowed(url, target)) {
                qCDebug(lcService) << "picture download: redirect" << status << "not followed";
                task.fail(QStringLiteral("The picture's address redirects where it may not be followed"));
                return;
            }
            fetchPicture(target, redirectsLeft - 1, task);
            return;
        }
        if (reply->error() != QNetworkReply::NoError || status != 200)
            task.fail(reply->errorString());
        else
            task.succeed(body->take(reply));
    });
}

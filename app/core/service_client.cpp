#include "service_client.h"

#include "user_simple_preferences.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

Q_LOGGING_CATEGORY(lcService, "orvotally.service", QtInfoMsg)

ServiceClient::ServiceClient(QUrl baseUrl, int transferTimeoutMs, QObject *parent)
    : QObject(parent), m_baseUrl(std::move(baseUrl)), m_transferTimeoutMs(transferTimeoutMs),
      m_network(new QNetworkAccessManager(this))
{
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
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

Task<ServiceReply> ServiceClient::post(const QString &endpoint, const FormFields &fields, TokenRule rule,
                                       std::optional<qint64> id)
{
    const QByteArray form = encodeForm(fields);
    return send(QStringLiteral("POST"), endpoint, id, authorizationFor(rule), &form);
}

Task<ServiceReply> ServiceClient::postWithToken(const QString &endpoint, const FormFields &fields,
                                                const QString &token)
{
    const QByteArray form = encodeForm(fields);
    return send(QStringLiteral("POST"), endpoint, std::nullopt, QByteArray("Token ") + token.toUtf8(), &form);
}

Task<ServiceReply> ServiceClient::send(const QString &method, const QString &endpoint, std::optional<qint64> id,
                                       const std::optional<QByteArray> &authorization, const QByteArray *form)
{
    if (!authorization) {
        qCDebug(lcService) << method << endpoint << "not sent: no token stored";
        ServiceReply skipped;
        skipped.skipped = true;
        return Task<ServiceReply>::resolved(skipped);
    }
    QNetworkRequest req = request(endpointUrl(endpoint, id));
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
    return track(reply, method + QLatin1Char(' ') + endpoint);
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

Task<ServiceReply> ServiceClient::track(QNetworkReply *reply, const QString &what)
{
    Task<ServiceReply> task;
    connect(reply, &QNetworkReply::finished, this, [reply, task, what] {
        reply->deleteLater();
        // A 4xx or 5xx also sets error(), but its body is a real answer: only a reply without
        // any HTTP status, or one whose connection broke after the status (closed mid-body, timed
        // out), is a transport failure: its body is only part of what was sent.
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid() || brokeInTransit(reply->error())) {
            qCDebug(lcService) << what << "failed:" << reply->errorString();
            task.fail(reply->errorString());
            return;
        }
        ServiceReply answer;
        answer.status = status.toInt();
        answer.body = reply->readAll();
        qCDebug(lcService) << what << "answered" << answer.status;
        task.succeed(answer);
    });
    return task;
}

Task<QByteArray> ServiceClient::download(const QUrl &url)
{
    Task<QByteArray> task;
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
        return Task<QByteArray>::rejected(QStringLiteral("not a web address"));
    }
    QNetworkReply *reply = m_network->get(request(url));
    connect(reply, &QNetworkReply::finished, this, [reply, task] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status != 200)
            task.fail(reply->errorString());
        else
            task.succeed(reply->readAll());
    });
    return task;
}

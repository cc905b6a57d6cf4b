#include "on_demand/network_transport.h"

#include "on_demand/reply_body.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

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

NetworkTransport::NetworkTransport(QObject *parent) : QObject(parent), m_network(new QNetworkAccessManager(this))
{
    // Each request sets its own policy; this default only covers a request that forgets to.
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

void NetworkTransport::exchange(const TransportRequest &request, Answered answered)
{
    QNetworkRequest req(request.url);
    req.setTransferTimeout(request.timeoutMs);
    // Qt copies every header of the request, and for a 307 or 308 the form too, to the address a
    // redirect names: the token and card fields must never go anywhere but the service.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (!request.offerKnownCredentials)
        req.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    if (!request.authorization.isEmpty())
        req.setRawHeader("authorization", request.authorization);
    QNetworkReply *reply = nullptr;
    if (request.form) {
        req.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded; charset=UTF-8"));
        reply = m_network->post(req, *request.form);
    } else {
        reply = m_network->get(req);
    }

    const std::shared_ptr<ReplyBody> body = ReplyBody::collect(reply, request.limit, request.onArrival);
    connect(reply, &QNetworkReply::finished, this, [reply, answered = std::move(answered), body] {
        reply->deleteLater();
        TransportAnswer answer;
        answer.refusal = body->refusal();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid())
            answer.status = status.toInt();
        answer.failed = reply->error() != QNetworkReply::NoError;
        answer.brokeInTransit = brokeInTransit(reply->error());
        answer.errorText = reply->errorString();
        answer.redirectTarget = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        if (answer.refusal.isEmpty())
            answer.body = body->take(reply);
        answered(answer);
    });
}

#include "core/network_transport.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// A form that Qt's HTTP layer can read once and never rewind. When a connection closes before
// any answer, the layer sends the request again on a new connection if it can rewind the body.
// This body it cannot: the reply ends with ContentReSendError instead, so a form (a payment
// above all) reaches the service at most once, and its outcome is then unknown.
class OneShotBody : public QIODevice {
public:
    OneShotBody(QByteArray bytes, QObject *parent) : QIODevice(parent), m_bytes(std::move(bytes))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override { return m_bytes.size() - m_read + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 left = m_bytes.size() - m_read;
        if (left <= 0)
            return -1;
        const qint64 count = qMin(left, maxSize);
        std::copy_n(m_bytes.constData() + m_read, count, data);
        m_read += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_read = 0;
};

// The connection errors (closed, timed out, cancelled) and a reply that could not be parsed. Other
// errors come with a status and a whole body: Qt names 4xx and 5xx answers with them (400 as a
// protocol error, 407 as a proxy one).
bool brokeInTransit(QNetworkReply::NetworkError error)
{
    return (error >= QNetworkReply::ConnectionRefusedError && error <= QNetworkReply::UnknownNetworkError)
           || error == QNetworkReply::ProtocolFailure;
}

// Cuts `reply` off once its body is announced, or has arrived, past `limit` bytes (unpacked, for a
// compressed one): a runaway or hostile answer costs bounded memory. Returns where the reason is
// written; it stays empty while the reply is within its limit.
std::shared_ptr<QString> cutOffPastLimit(QNetworkReply *reply, qint64 limit)
{
    auto refusal = std::make_shared<QString>();
    const auto refuseOver = [reply, limit, refusal](qint64 bytes) {
        if (bytes <= limit || !refusal->isEmpty())
            return;
        *refusal = QStringLiteral("The answer is larger than %1 bytes").arg(limit);
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, refuseOver] {
        refuseOver(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply,
                     [reply, refuseOver] { refuseOver(reply->bytesAvailable()); });
    return refusal;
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
        req.setHeader(QNetworkRequest::ContentLengthHeader, request.form->size());
        // The layer must send the body as it reads it rather than keep a copy it could send again.
        req.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        // HTTP/2 would carry the form as a stream the layer may start again; a form is small
        // enough that HTTP/1.1 costs nothing.
        req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        auto *body = new OneShotBody(*request.form, m_network);
        reply = m_network->post(req, body);
        body->setParent(reply);
    } else {
        reply = m_network->get(req);
    }

    // The deadline counts from the start, whatever arrives meanwhile: Qt's own transfer time-out
    // starts again with every byte, so a peer that trickles its answer would never be cut off.
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline->start(request.timeoutMs);

    const std::shared_ptr<QString> refusal = cutOffPastLimit(reply, request.limit);
    connect(reply, &QNetworkReply::finished, this,
            [reply, answered = std::move(answered), refusal, deadline, timeoutMs = request.timeoutMs] {
                // Still running unless it has fired (and aborted the reply).
                const bool deadlinePassed = !deadline->isActive();
                deadline->stop();
                reply->deleteLater();
                TransportAnswer answer;
                answer.refusal = *refusal;
                const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
                if (status.isValid())
                    answer.status = status.toInt();
                answer.failed = reply->error() != QNetworkReply::NoError;
                answer.brokeInTransit = brokeInTransit(reply->error());
                answer.errorText = deadlinePassed ? QStringLiteral("No whole answer within %1 ms").arg(timeoutMs)
                                                  : reply->errorString();
                answer.redirectTarget = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
                if (answer.refusal.isEmpty())
                    answer.body = reply->readAll();
                answered(answer);
            });
}

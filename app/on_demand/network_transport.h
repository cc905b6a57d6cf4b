#pragma once

#include "core/service_client.h"
#include "core/service_transport.h"

#include <QObject>

class QNetworkAccessManager;

// The service client's transport over Qt Network: one QNetworkAccessManager, redirects never
// followed, each body read as it arrives into one buffer with its limit (ReplyBody).
class NetworkTransport : public QObject, public ServiceTransport {
    Q_OBJECT
public:
    explicit NetworkTransport(QObject *parent = nullptr);

    void exchange(const TransportRequest &request, Answered answered) override;

    QNetworkAccessManager *manager() const { return m_network; }

private:
    QNetworkAccessManager *m_network;
};

// The manager behind a service client's transport, where the tests and the benchmarks watch the
// replies; nullptr without one.
inline QNetworkAccessManager *networkOf(ServiceClient *client)
{
    auto *transport = dynamic_cast<NetworkTransport *>(client->transport());
    return transport ? transport->manager() : nullptr;
}

/*
 * Joins the HTTP listener to the Api and the Store behind it. A request goes from HttpServer
 * through the lambda to Api::handle(), whose response goes back the same way. start() opens the
 * database, seeds it and only then listens, so the first request finds its tables and rows.
 */
#include "sandbox_service.h"

#include "demo_data.h"

namespace sandbox {

SandboxService::SandboxService(ServiceOptions options, QObject *parent) : QObject(parent), m_options(std::move(options))
{
    m_api = new Api(m_store, m_options.autoVerify, this);
    connect(m_api, &Api::verificationLinkIssued, this, &SandboxService::verificationLinkIssued);
    m_server = new HttpServer([this](const HttpRequest &request) { return m_api->handle(request); }, this);
}

SandboxService::~SandboxService()
{
    // The listener goes first, so that no request reaches a closed database.
    delete m_server;
    m_server = nullptr;
}

bool SandboxService::start(quint16 port, QString *error)
{
    if (!m_store.open(m_options.databasePath, error))
        return false;
    try {
        if (m_options.reset)
            m_store.wipe();
        if (m_store.isEmpty()) {
            seedDemoData(m_store, m_api->today());
            m_seeded = true;
        }
    } catch (const StoreError &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
    if (!m_server->listen(port)) {
        if (error)
            *error = m_server->errorString();
        return false;
    }
    // Only now is the port known: for port 0 the system picked it in listen().
    m_api->setBaseUrl(baseUrl());
    return true;
}

quint16 SandboxService::port() const
{
    return m_server->port();
}

QUrl SandboxService::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port()));
}

} // namespace sandbox

#pragma once

#include "api.h"
#include "http_server.h"
#include "store.h"

#include <QObject>
#include <QUrl>

#include <memory>

namespace sandbox {

struct ServiceOptions {
    QString databasePath = QStringLiteral(":memory:");
    bool reset = false;      // wipe the database and create the demo data again
    bool autoVerify = false; // new accounts are verified at once
};

// The whole sandbox: database, endpoints and the loopback HTTP listener.
class SandboxService : public QObject {
    Q_OBJECT

public:
    explicit SandboxService(ServiceOptions options, QObject *parent = nullptr);
    ~SandboxService() override;

    // Opens the database (seeding it when empty or when reset) and listens on 127.0.0.1.
    bool start(quint16 port, QString *error);

    quint16 port() const;
    QUrl baseUrl() const; // http://127.0.0.1:<port>, no trailing slash
    bool seededDemoData() const { return m_seeded; }

    Api &api() { return *m_api; }
    Store &store() { return m_store; }

signals:
    void verificationLinkIssued(const QString &email, const QUrl &link);

private:
    ServiceOptions m_options;
    Store m_store;
    Api *m_api = nullptr;
    HttpServer *m_server = nullptr;
    bool m_seeded = false;
};

} // namespace sandbox

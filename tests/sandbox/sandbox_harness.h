#pragma once

#include "sandbox_service.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QPair>

#include <memory>

// Drives an in-process sandbox over real HTTP on a free loopback port.

struct Reply {
    int status = 0; // 0: no HTTP answer at all
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;

    QJsonObject object() const { return QJsonDocument::fromJson(body).object(); }
    QJsonArray array() const { return QJsonDocument::fromJson(body).array(); }
    bool isJsonObject() const { return QJsonDocument::fromJson(body).isObject(); }
    QByteArray header(const QByteArray &name) const;
};

using Fields = QList<QPair<QString, QString>>;

class SandboxHarness {
public:
    explicit SandboxHarness(bool autoVerify = false);
    ~SandboxHarness();

    sandbox::SandboxService &service() { return *m_service; }
    QString base() const;

    Reply get(const QString &path, const QByteArray &token = {});
    Reply post(const QString &path, const Fields &fields, const QByteArray &token = {});
    // Any method, any headers, any body, through the network stack.
    Reply send(const QByteArray &method, const QString &path, const QByteArray &body,
               const QList<QPair<QByteArray, QByteArray>> &headers);
    // Bytes straight onto a socket; answers the first response (or what arrived before close).
    Reply raw(const QByteArray &bytes);

    QByteArray login(const QString &email, const QString &password);
    QByteArray demoToken();
    // Registers, opens the verification link and signs in.
    QByteArray newVerifiedUser(const QString &email, const QString &password = QStringLiteral("Secret-pass1"));

    // The link of the last registration, as the sandbox printed it.
    QUrl lastVerificationLink() const { return m_lastLink; }

    static QByteArray encodeForm(const Fields &fields);

private:
    Reply wait(class QNetworkReply *reply);

    std::unique_ptr<sandbox::SandboxService> m_service;
    QNetworkAccessManager m_network;
    QUrl m_lastLink;
};

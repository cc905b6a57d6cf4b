#pragma once

#include "core/async_result.h"
#include "core/network_transport.h"

#include <QByteArray>
#include <QList>
#include <QLoggingCategory>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcService)

// Form fields in the order they are sent.
using FormFields = QList<QPair<QString, QString>>;

// What the service answered. A call that was not sent (no token where one is required) is
// reported as `skipped`; callers treat it like any answer other than 200.
struct ServiceReply {
    int status = 0;
    QByteArray body;
    bool skipped = false;

    bool ok() const { return status == 200; }
};

// How much one reply may bring. An answer announced or received past its limit is cut off at
// once and fails its task like a broken answer, so a runaway or hostile reply costs bounded memory.
struct TransferLimits {
    qint64 answerBytes = 64 * 1024 * 1024; // a service answer; the longest biller list is a few MB
    qint64 logoBytes = 5 * 1024 * 1024;    // one logo
};

// How a call authenticates itself.
enum class TokenRule {
    None,            // login and registration: no authorization header at all
    Stored,          // the stored token; not sent at all while no token is stored
    StoredEvenEmpty, // the stored token; sent as "Token " while no token is stored
};

// The one object that talks to the service. It forms addresses from the base URL, adds the
// authorization header by the token rules, posts URL-encoded UTF-8 forms, and hands back the
// status and body. A reply without an HTTP status (refused, broken, timed out) fails the task.
// Service calls never follow a redirect: the request carries the token and, for payments, card
// fields, which must reach no other address and never be posted twice; a 3xx answer fails the
// task. A form (every POST) is sent at most once: when the connection closes before an answer,
// the task fails and nothing is sent again. Logo downloads follow a few redirects to https (or
// loopback http) addresses.
//
// The requests themselves go through a NetworkTransport, made on the first request.
class ServiceClient : public QObject {
    Q_OBJECT
public:
    explicit ServiceClient(QUrl baseUrl, int requestTimeoutMs = 30000, QObject *parent = nullptr);

    QUrl endpointUrl(const QString &endpoint, std::optional<qint64> id = std::nullopt) const;

    Task<ServiceReply> get(const QString &endpoint, TokenRule rule, std::optional<qint64> id = std::nullopt);
    Task<ServiceReply> post(const QString &endpoint, const FormFields &fields, TokenRule rule,
                            std::optional<qint64> id = std::nullopt);
    // For the one call made with a token that is not (yet) the stored one.
    Task<ServiceReply> postWithToken(const QString &endpoint, const FormFields &fields, const QString &token);

    // A plain GET of an absolute address (logos), never carrying the token.
    Task<QByteArray> download(const QUrl &url);
    // Redirects a download follows at most.
    static constexpr int kMaxDownloadRedirects = 5;
    // Whether a download at `from` may follow a redirect to `to`: https, or plain http to a
    // loopback host when `from` is on a loopback host too, and never with a user name.
    static bool downloadRedirectAllowed(const QUrl &from, const QUrl &to);

    const TransferLimits &limits() const { return m_limits; }
    void setLimits(const TransferLimits &limits) { m_limits = limits; }

    static QByteArray encodeForm(const FormFields &fields);

    // The transport, made on first use.
    NetworkTransport *transport();
    const QUrl &baseUrl() const { return m_baseUrl; }

signals:
    // The service answered 401 to a call that carried the stored token: it no longer accepts it.
    // Emitted before the call's own task hears the answer.
    void sessionEnded();

private:
    std::optional<QByteArray> authorizationFor(TokenRule rule) const;
    static bool carriesStoredToken(TokenRule rule);
    Task<ServiceReply> send(const QString &method, const QString &endpoint, std::optional<qint64> id,
                            const std::optional<QByteArray> &authorization, const QByteArray *form, bool storedToken);
    void fetchPicture(const QUrl &url, int redirectsLeft, const Task<QByteArray> &task);

    QUrl m_baseUrl;
    int m_requestTimeoutMs;
    TransferLimits m_limits;
    NetworkTransport *m_transport = nullptr;
};

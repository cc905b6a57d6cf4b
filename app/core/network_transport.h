#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QNetworkAccessManager;

// One HTTP request as the service client sends it. Redirects are never followed by the
// transport: the client decides what a 3xx means.
struct TransportRequest {
    QUrl url;
    QByteArray authorization;          // the authorization header; empty: none
    std::optional<QByteArray> form;    // a POST of this URL-encoded UTF-8 form; without, a GET
    int timeoutMs = 30000;             // of the whole request, from its start
    qint64 limit = 0;                  // bytes the body may have; past it the transfer is cut off
    bool offerKnownCredentials = true; // false: no credentials cached for the host are offered
};

// What came of a request.
struct TransportAnswer {
    std::optional<int> status;   // the HTTP status; none when no answer came
    QByteArray body;             // the whole body (a refused one is empty)
    QString refusal;             // why the body was cut off (past its limit); empty when it was not
    bool brokeInTransit = false; // refused, timed out, closed before the end, or not HTTP
    bool failed = false;         // any error, a 4xx or 5xx status included
    QString errorText;           // the error, for the log and a picture's failure
    QUrl redirectTarget;         // the Location of a 3xx, as sent
};

// The service client's requests over Qt Network: one QNetworkAccessManager, redirects never
// followed, each body cut off past its limit. It only
// sends and reports; what a status or a redirect means is the client's to decide.
class NetworkTransport : public QObject {
    Q_OBJECT
public:
    using Answered = std::function<void(const TransportAnswer &answer)>;

    explicit NetworkTransport(QObject *parent = nullptr);

    // Sends `request`; `answered` hears what came of it, once, as the reply finishes (not if the
    // transport goes first, with the client that owns it).
    void exchange(const TransportRequest &request, Answered answered);

    // Where the tests and the benchmarks watch the replies.
    QNetworkAccessManager *manager() const { return m_network; }

private:
    QNetworkAccessManager *m_network;
};

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// Told of a body as it arrives: the body so far, and its announced length (or -1). A reader that
// reads a large answer while it is still arriving (JsonStream::ListFeed) leaves little to do
// after its last byte.
using ArrivalListener = std::function<void(QByteArrayView soFar, qint64 announced)>;

// Bytes after a body that a reader may look at (simdjson's SIMDJSON_PADDING): every body a
// transport hands back has that room after it, zeroed.
inline constexpr qsizetype kBodyPadding = 64;

// One HTTP request as the service client sends it. Redirects are never followed by the
// transport: the client decides what a 3xx means.
struct TransportRequest {
    QUrl url;
    QByteArray authorization;          // the authorization header; empty: none
    std::optional<QByteArray> form;    // a POST of this URL-encoded UTF-8 form; without, a GET
    int timeoutMs = 30000;             // of the whole request, from its start
    qint64 limit = 0;                  // bytes the body may have; past it the transfer is cut off
    bool offerKnownCredentials = true; // false: no credentials cached for the host are offered
    ArrivalListener onArrival;         // hears of every piece of the body, where given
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

// Sends requests for the service client. The one real transport (the plug-in's, over Qt Network)
// is made on the client's first request.
class ServiceTransport {
public:
    using Answered = std::function<void(const TransportAnswer &answer)>;

    virtual ~ServiceTransport() = default;
    // Sends `request`; `answered` hears what came of it, once, as the reply finishes (not if the
    // transport goes first, with the client that owns it).
    virtual void exchange(const TransportRequest &request, Answered answered) = 0;
};

// The plug-in's maker of transports (OnDemand). The transport is a child of `parent`.
class ServiceTransportMaker {
public:
    virtual ~ServiceTransportMaker() = default;
    virtual ServiceTransport *makeTransport(QObject *parent) = 0;
};

#define ServiceTransportMaker_iid "org.orvotally.ServiceTransportMaker/1"
Q_DECLARE_INTERFACE(ServiceTransportMaker, ServiceTransportMaker_iid)

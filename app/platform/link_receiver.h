#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

// Where a Link page in the system's browser reports back (BrowserPlaidLink): a listener on the
// loopback interface, made by the plug-in (OnDemand's LinkRedirectReceiver). Each attempt has an
// address of its own; a report for an earlier attempt is refused.
class LinkReceiver {
public:
    using Report = std::function<void(const QString &kind, const QHash<QString, QString> &fields)>;

    virtual ~LinkReceiver() = default;
    // Starts listening if need be and returns the address of a new attempt (ending in "/"); the
    // address of the attempt before stops working. Empty when no loopback port could be had.
    virtual QUrl beginAttempt() = 0;
    // Refuses every report until the next attempt.
    virtual void endAttempt() = 0;
    // `report` hears of every report of the current attempt; it replaces the one set before.
    virtual void onReport(Report report) = 0;
};

// The plug-in's maker of receivers; the receiver is a child of `parent`.
class LinkReceiverMaker {
public:
    virtual ~LinkReceiverMaker() = default;
    virtual LinkReceiver *makeLinkReceiver(QObject *parent) = 0;
};

#define LinkReceiverMaker_iid "org.orvotally.LinkReceiverMaker/1"
Q_DECLARE_INTERFACE(LinkReceiverMaker, LinkReceiverMaker_iid)

#pragma once

#include "platform/plaid_link.h"

#include <QHash>
#include <QObject>
#include <QUrl>

class LinkRedirectReceiver;

// Plaid Link on the desktop: the Link page for the token opens in the system's browser, and the
// page reports back to a loopback address of this application (see LinkRedirectReceiver):
//
//   <link page>?token=<link token>&redirect_uri=http://127.0.0.1:<port>/<secret>/
//   <redirect_uri>event?event_name=<name>&metadata=<JSON object>       any number of times
//   <redirect_uri>connected?public_token=<token>&metadata=<JSON object> once, on success
//   <redirect_uri>exit?error=<JSON object>&metadata=<JSON object>      once, when the user leaves
//
// A browser was chosen over a web view inside the window: the web view needs a web engine, a
// very large dependency that the client does not otherwise have.
class BrowserPlaidLink : public QObject, public PlaidLink {
    Q_OBJECT
public:
    explicit BrowserPlaidLink(QUrl linkPage, QObject *parent = nullptr);

    void open(const LinkTokenConfiguration &configuration) override;

    // The address of the Link page opened for a configuration and a report address.
    static QUrl pageFor(const QUrl &linkPage, const LinkTokenConfiguration &configuration, const QUrl &redirect);

private:
    void takeReport(const QString &kind, const QHash<QString, QString> &fields);

    QUrl m_linkPage;
    LinkRedirectReceiver *m_receiver;
};

/*
 * Carries a bank-linking attempt from the application to the system browser and back. open() gets
 * a report address from the receiver, puts it and the link token into the page's query, and
 * launches that page. What the browser sends back arrives through the receiver's reported signal
 * in takeReport(), which turns it into a success, exit or event report.
 */
#include "platform/browser_plaid_link.h"

#include "core/app_settings.h"
#include "core/record_reader.h"
#include "platform/link_redirect_receiver.h"
#include "platform/url_launcher.h"

#include <QApplication>
#include <QPointer>
#include <QUrlQuery>

namespace {

// Text that does not decode to a JSON object gives an empty object, so a report with unusable
// metadata is still passed on.
QJsonObject jsonField(const QHash<QString, QString> &fields, const QString &name)
{
    const AsyncResult<QJsonObject> object = decodeJsonObject(fields.value(name).toUtf8());
    return object.isFailed() ? QJsonObject() : object.value();
}

QJsonObject failure(const QString &code, const QString &message)
{
    return QJsonObject{{QStringLiteral("error_code"), code}, {QStringLiteral("error_message"), message}};
}

} // namespace

BrowserPlaidLink::BrowserPlaidLink(QUrl linkPage, QObject *parent)
    : QObject(parent), m_linkPage(std::move(linkPage)), m_receiver(new LinkRedirectReceiver(this))
{
    connect(m_receiver, &LinkRedirectReceiver::reported, this, &BrowserPlaidLink::takeReport);
}

QUrl BrowserPlaidLink::pageFor(const QUrl &linkPage, const LinkTokenConfiguration &configuration, const QUrl &redirect)
{
    QUrl page = linkPage;
    QUrlQuery query(page);
    // QUrlQuery takes values already percent-encoded and leaves a plus sign alone, so both values
    // are encoded first: a token "a+b" goes out as "a%2Bb".
    query.addQueryItem(QStringLiteral("token"), QString::fromLatin1(QUrl::toPercentEncoding(configuration.token)));
    query.addQueryItem(QStringLiteral("redirect_uri"),
                       QString::fromLatin1(QUrl::toPercentEncoding(redirect.toString(QUrl::FullyEncoded))));
    page.setQuery(query);
    return page;
}

void BrowserPlaidLink::open(const LinkTokenConfiguration &configuration)
{
    // Comes before the page is built, because the page must carry the address this attempt listens
    // on.
    const QUrl redirect = m_receiver->beginAttempt();
    if (redirect.isEmpty()) {
        qCWarning(lcPlaid) << "bank linking could not listen for its reports";
        reportExit(failure(QStringLiteral("LINK_NOT_OPENED"), QStringLiteral("The Link page could not be opened.")),
                   {});
        return;
    }
    const QUrl page = pageFor(m_linkPage, configuration, redirect);
    if (!UrlLauncher::launch(page)) {
        // The attempt stays open: the user may open the page in a browser by hand, and its
        // reports still come back here.
        qCWarning(lcPlaid) << "bank linking could not be opened in the browser";
        QJsonObject error =
            failure(QStringLiteral("LINK_NOT_OPENED"), QStringLiteral("The Link page could not be opened."));
        error.insert(QStringLiteral("link_page"), page.toString(QUrl::FullyEncoded));
        reportExit(error, {});
        return;
    }
    reportEvent(QStringLiteral("OPEN"), {});
}

void BrowserPlaidLink::takeReport(const QString &kind, const QHash<QString, QString> &fields)
{
    const QJsonObject metadata = jsonField(fields, QStringLiteral("metadata"));
    // A kind other than these three is dropped; an absent public_token is passed on as an empty
    // string.
    if (kind == QLatin1String("connected"))
        reportSuccess(fields.value(QStringLiteral("public_token")), metadata);
    else if (kind == QLatin1String("exit"))
        reportExit(jsonField(fields, QStringLiteral("error")), metadata);
    else if (kind == QLatin1String("event"))
        reportEvent(fields.value(QStringLiteral("event_name")), metadata);
}

PlaidLink *PlaidLink::platformLink()
{
    // Owned by the application, so that its listener goes before the event loop does.
    static QPointer<BrowserPlaidLink> link;
    // The QPointer turns null when the application deletes the link, so the static never holds a
    // dangling pointer. The page address is read only on creation.
    if (!link)
        link = new BrowserPlaidLink(AppSettings::current().linkPageUrl(), qApp);
    return link;
}

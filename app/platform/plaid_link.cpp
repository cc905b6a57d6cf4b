/*
 * Keeps the three handlers with their contexts, lets subclasses fire them, and picks which Link
 * the client uses: the test's while one is held, the platform's otherwise.
 */
#include "platform/plaid_link.h"

#include <QCoreApplication>

Q_LOGGING_CATEGORY(lcPlaid, "orvotally.plaid")

namespace {
// Not owned: whoever makes the TestPlatform must keep the link alive as long as it.
PlaidLink *g_testLink = nullptr;
} // namespace

void PlaidLink::onSuccess(QObject *context, SuccessHandler handler)
{
    m_success = {context, std::move(handler)};
}
void PlaidLink::onEvent(QObject *context, EventHandler handler)
{
    m_event = {context, std::move(handler)};
}
void PlaidLink::onExit(QObject *context, ExitHandler handler)
{
    m_exit = {context, std::move(handler)};
}

// Copies are called so that a handler may replace itself while it runs.
void PlaidLink::reportSuccess(const QString &publicToken, const QJsonObject &metadata)
{
    if (m_success.live())
        SuccessHandler(m_success.handler)(publicToken, metadata);
}

void PlaidLink::reportEvent(const QString &eventName, const QJsonObject &metadata)
{
    if (m_event.live())
        EventHandler(m_event.handler)(eventName, metadata);
}

void PlaidLink::reportExit(const QJsonObject &error, const QJsonObject &metadata)
{
    if (m_exit.live())
        ExitHandler(m_exit.handler)(error, metadata);
}

PlaidLink *PlaidLink::instance()
{
    return g_testLink ? g_testLink : platformLink();
}

PlaidLink::TestPlatform::TestPlatform(PlaidLink *link)
{
    g_testLink = link;
}
PlaidLink::TestPlatform::~TestPlatform()
{
    g_testLink = nullptr;
}

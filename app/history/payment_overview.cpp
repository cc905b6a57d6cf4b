/*
 * Shows one fetched history as cards and a monthly chart, and opens the history page from them.
 * The tab fetches the payments, works out the totals, builds a PaymentOverview inside a scroll
 * area and then starts the separate request that fills the pending bills card. The window height
 * affects only the spacing between the cards; the tab remembers it, so cards built by a later
 * answer start with the latest value.
 */
#include "history/payment_overview.h"

#include "history/monthly_chart.h"
#include "history/overview_breakdown.h"
#include "history/pending_bills.h"
#include "toolkit/fetch_area.h"
#include "toolkit/icons.h"
#include "toolkit/info_card.h"
#include "toolkit/navigator.h"
#include "toolkit/page_scroll.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

PaymentOverview::PaymentOverview(Money totalPaid, Money lastMonthTotal, const QList<PaymentHistory> &all,
                                 const QList<PaymentHistory> &lastMonth, double windowHeight, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PaymentOverview"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(Theme::sectionSpacing(int(windowHeight)));
    column->addWidget(styledLabel(QStringLiteral("Overview"), TextSize::title, QFont::DemiBold, Theme::ink));

    // `column` is captured by reference, so this helper can run only while the constructor does.
    // The buttons all read "View"; the accessible name is what tells them apart for a screen
    // reader. The object name matters too, as followPendingBills finds its card by it.
    auto card = [&](const char *name, const QString &title, const QString &value, const QString &actionName) {
        auto *c = new InfoCard(title, value, Icons::Kind::Launch, QStringLiteral("View"));
        c->setObjectName(QString::fromLatin1(name));
        c->action()->setAccessibleName(actionName);
        column->addWidget(c);
        return c;
    };
    InfoCard *total =
        card("totalPaidCard", QStringLiteral("Total Paid"), totalPaid.withDollarSpace(), tr("View all payments"));
    total->addBadge(Icons::Kind::Check, Theme::teal);
    total->addBadge(Icons::Kind::Check, Theme::indigo);
    // The lambda keeps its own QList, because the constructor's reference may be gone by the time
    // of a click. The copy is cheap: the lists share their data until one of them is changed.
    connect(total, &InfoCard::actionTriggered, this, [this, all] { openHistory(all, QStringLiteral("All Payments")); });

    InfoCard *month = card("lastMonthCard", QStringLiteral("Last Month"), lastMonthTotal.withDollarSpace(),
                           tr("View last month's payments"));
    month->addBadge(Icons::Kind::Check, Theme::teal);
    connect(month, &InfoCard::actionTriggered, this,
            [this, lastMonth] { openHistory(lastMonth, QStringLiteral("Last Month")); });

    // The bills overdue or due within a week, from the bill profile (followPendingBills).
    InfoCard *pending =
        card("pendingBillsCard", QStringLiteral("Pending Bills"), QStringLiteral("..."), tr("View pending bills"));
    pending->addBadge(Icons::Kind::AlarmClock, Theme::amber);

    // A bar opens the whole history narrowed to its month.
    auto *chart = new MonthlyChart(all, QDate::currentDate());
    column->addWidget(chart);
    connect(chart, &MonthlyChart::monthChosen, this, [this, all](const QDate &first, const QDate &last) {
        // The page is pushed with the whole history and then narrowed, so clearing the filters
        // there brings back every payment, not just the month's. Outside a navigator there is no
        // page to narrow.
        if (OverviewBreakdown *page = openHistory(all, QStringLiteral("All Payments")))
            page->showPeriod(first, last);
    });
    column->addStretch();
}

void PaymentOverview::followPendingBills(ServiceClient *client)
{
    // The name must stay equal to the one given to the card in the constructor, or the lookup
    // yields null.
    PendingBills::follow(findChild<InfoCard *>(QStringLiteral("pendingBillsCard")), client);
}

void PaymentOverview::setWindowHeight(double windowHeight)
{
    // Uses the constructor's formula, so a resized overview is spaced like a newly built one. The
    // fraction is dropped: 899.7 counts as 899.
    layout()->setSpacing(Theme::sectionSpacing(int(windowHeight)));
}

OverviewBreakdown *PaymentOverview::openHistory(const QList<PaymentHistory> &payments, const QString &subtitle)
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return nullptr;
    // Made without a parent, hence only once there is a navigator to push it to.
    auto *page = new OverviewBreakdown(payments, QStringLiteral("Payment History"), subtitle);
    navigator->push(page);
    return page;
}

PaymentOverviewTab::PaymentOverviewTab(ServiceClient *client, int windowHeight, QWidget *parent)
    : QWidget(parent), m_client(client), m_area(new FetchArea(QString())), m_windowHeight(windowHeight)
{
    setObjectName(QStringLiteral("PaymentOverviewTab"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_area);
    // A history that could not be fetched says so: zero totals would look like an empty account.
    m_area->follow([this] { return getPaymentHistory(m_client, this); },
                   [this](const QList<PaymentHistory> &history) -> QWidget * {
                       // The date is read when the answer arrives, not when the tab is made, so a
                       // fetch that runs past midnight on the last of a month counts from the new
                       // day.
                       const PaymentTotals totals = workOutTotals(history, QDate::currentDate());
                       // A window shorter than the cards scrolls them rather than squeezing them together.
                       auto *overview = new PaymentOverview(totals.totalPaid, totals.lastMonthTotal, history,
                                                            totals.lastMonth, m_windowHeight);
                       // The card already exists here, since the constructor makes it; each newly
                       // built overview asks for the bill profile again.
                       overview->followPendingBills(m_client);
                       QScrollArea *scroll = pageScrollArea(overview);
                       scroll->setObjectName(QStringLiteral("overviewScroll"));
                       return scroll;
                   });
    // The history may hold a hundred thousand payments: a revisit of Payments does not keep a second copy.
    m_area->releaseWhileCovered();
}

void PaymentOverviewTab::setWindowHeight(int windowHeight)
{
    // Stored even when there are no cards to adjust, for instance before the answer: the callback
    // above reads it when it builds them. Otherwise the search goes through the content's
    // descendants, because the content is the scroll area and not the overview itself.
    m_windowHeight = windowHeight;
    if (auto *cards = m_area->content() ? m_area->content()->findChild<PaymentOverview *>() : nullptr)
        cards->setWindowHeight(windowHeight);
}

#include "history/payment_overview.h"

#include "core/readable.h"
#include "history/left_out_note.h"
#include "history/monthly_chart.h"
#include "history/overview_breakdown.h"
#include "history/pending_bills.h"
#include "models/history_filter.h"
#include "models/paid_figures.h"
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

PaymentOverview::PaymentOverview(const QList<PaymentHistory> &all, const QDate &today, double windowHeight,
                                 QWidget *parent)
    : QWidget(parent)
{
    // Read as the history page reads them: its "All dates" and "Last month" list the same payments
    // with the same totals and say the same about what could not be read.
    const PaidFigures figures(all);
    const HistoryMatches everything = figures.within(DayRange::everyDay());
    HistoryCriteria lastMonthOnly;
    lastMonthOnly.period = HistoryPeriod::LastMonth;
    const HistoryMatches lastMonthPaid = figures.within(HistoryFilter::daysOf(lastMonthOnly, today));

    setObjectName(QStringLiteral("PaymentOverview"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(Theme::sectionSpacing(int(windowHeight)));
    column->addWidget(styledLabel(tr("Overview"), TextSize::title, QFont::DemiBold, Colour::text));

    auto card = [&](const char *name, const QString &title, const QString &value, const QString &actionName,
                    QBoxLayout *into = nullptr) {
        auto *c = new InfoCard(title, value, Icons::Kind::Launch, tr("View"));
        c->setObjectName(QString::fromLatin1(name));
        c->action()->setAccessibleName(actionName);
        (into ? into : column)->addWidget(c);
        return c;
    };
    // A total, and right under its card what it leaves out, which a screen reader hears with the
    // card's View.
    auto totalCard = [&](const char *name, const QString &title, const HistoryMatches &paid,
                         const QString &actionName) {
        auto *withNote = new QVBoxLayout;
        withNote->setSpacing(4);
        column->addLayout(withNote);
        InfoCard *c = card(name, title, readableDollars(paid.total), actionName, withNote);
        QLabel *note = LeftOutNote::make(c->objectName() + QStringLiteral("Note"));
        withNote->addWidget(note);
        LeftOutNote::show(note, paid.leftOut);
        c->action()->setAccessibleDescription(note->text());
        return c;
    };
    InfoCard *total = totalCard("totalPaidCard", tr("Total Paid"), everything, tr("View all payments"));
    total->addBadge(Icons::Kind::Check, Colour::secondaryAccent);
    total->addBadge(Icons::Kind::Check, Colour::accent);
    connect(total, &InfoCard::actionTriggered, this, [this, all] { openHistory(all, tr("All Payments")); });

    InfoCard *month = totalCard("lastMonthCard", tr("Last Month"), lastMonthPaid, tr("View last month's payments"));
    month->addBadge(Icons::Kind::Check, Colour::secondaryAccent);
    // The whole history with "Last month" chosen, so the page and this card list the same payments.
    connect(month, &InfoCard::actionTriggered, this, [this, all] {
        if (OverviewBreakdown *page = openHistory(all, tr("Last Month")))
            page->showPeriod(HistoryPeriod::LastMonth);
    });

    // The bills overdue or due within a week, from the bill profile (followPendingBills).
    InfoCard *pending = card("pendingBillsCard", tr("Pending Bills"), QStringLiteral("..."), tr("View pending bills"));
    pending->addBadge(Icons::Kind::AlarmClock, Colour::warningFill);

    // A bar opens the whole history narrowed to its month.
    auto *chart = new MonthlyChart(figures, today);
    column->addWidget(chart);
    connect(chart, &MonthlyChart::monthChosen, this, [this, all](const QDate &first, const QDate &last) {
        if (OverviewBreakdown *page = openHistory(all, tr("All Payments")))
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
    auto *page = new OverviewBreakdown(payments, tr("Payment History"), subtitle);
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
                       // A window shorter than the cards scrolls them rather than squeezing them together.
                       auto *overview = new PaymentOverview(history, QDate::currentDate(), m_windowHeight);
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

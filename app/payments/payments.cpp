#include "payments/payments.h"

#include "core/app_settings.h"
#include "destinations.h"
#include "history/payment_overview.h"
#include "shell/main_screen_frame.h"
#include "toolkit/app_style.h"
#include "toolkit/info_card.h"
#include "toolkit/navigator.h"
#include "toolkit/page_scroll.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"
#include "toolkit/top_rounded_panel.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

Payments::Payments(ServiceClient *client, QWidget *parent)
    : QWidget(parent), m_client(client), m_tabs(new QTabBar), m_pages(new QStackedWidget),
      // Until the screen is first laid out in its window, the window is taken to be at its start size.
      m_overview(new PaymentOverviewTab(client, parent ? parent->window()->height()
                                                       : AppSettings::current().windowSize.height()))
{
    setObjectName(QStringLiteral("Payments"));
    auto *body = new QWidget;
    setGround(body, Colour::ground);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTabStrip());
    m_pages->addWidget(m_overview);
    m_pages->addWidget(buildMethods());
    column->addWidget(m_pages, 1);

    m_scaffold = new MainScreenFrame(client, QStringLiteral("pay"), body);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    followWindowHeight(m_overview->windowHeight());
}

QWidget *Payments::buildTabStrip()
{
    // The header strip under the app bar that the tab bar stands on.
    auto *strip = new TopRoundedPanel(Colour::brand, 16);
    strip->setObjectName(QStringLiteral("headerStrip"));
    auto *layout = new QVBoxLayout(strip);
    layout->setContentsMargins(8, 4, 8, 0);
    m_tabs->setObjectName(QStringLiteral("paymentTabs"));
    m_tabs->addTab(tr("Payment Overview"));
    m_tabs->addTab(tr("Payment Methods"));
    m_tabs->setExpanding(true);
    m_tabs->setDrawBase(false);
    m_tabs->setDocumentMode(true);
    m_tabs->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_tabs);
    return strip;
}

QWidget *Payments::buildMethods()
{
    m_methods = new QWidget;
    m_methods->setObjectName(QStringLiteral("paymentMethodsContent"));
    setGround(m_methods, Colour::ground);
    m_methodsColumn = new QVBoxLayout(m_methods);
    m_methodsColumn->setContentsMargins(16, 16, 16, 16);
    m_methodsColumn->addWidget(
        styledLabel(tr("Set Up Your Payment Method"), TextSize::title, QFont::DemiBold, Colour::text));
    // Each card is named by its English title, whatever the language shows.
    struct Method {
        const char *title;
        const char *count;
        const char *action;
        Icons::Kind icon;
        Destination opens;
    };
    static constexpr Method methods[]{
        {QT_TR_NOOP("Bank Accounts"), QT_TR_NOOP("0 accounts"), QT_TR_NOOP("Add Bank Account"), Icons::Kind::Bank,
         Destination::BankLinking},
        {QT_TR_NOOP("Credit Cards"), QT_TR_NOOP("0 Cards"), QT_TR_NOOP("Add Credit Card"), Icons::Kind::CreditCard,
         Destination::ComingSoon},
        {QT_TR_NOOP("Debit Cards"), QT_TR_NOOP("0 Cards"), QT_TR_NOOP("Add Debit Card"), Icons::Kind::CreditCard,
         Destination::ComingSoon},
    };
    for (const Method &method : methods) {
        QWidget *card = methodCard(tr(method.title), tr(method.count), tr(method.action), method.icon,
                                   [this, opens = method.opens] { return Destinations::build(opens, m_client); });
        card->setObjectName(QString::fromLatin1(method.title));
        m_methodsColumn->addWidget(card);
    }
    m_methodsColumn->addStretch(1);
    QScrollArea *scroll = pageScrollArea(m_methods);
    scroll->setObjectName(QStringLiteral("paymentMethods"));
    return scroll;
}

// The counts are fixed texts: the service is never asked how many accounts or cards there are.
QWidget *Payments::methodCard(const QString &title, const QString &count, const QString &action, Icons::Kind icon,
                              const std::function<QWidget *()> &opens)
{
    auto *card = new InfoCard(title, count, Icons::Kind::Add, action);
    card->valueLabel()->setObjectName(QStringLiteral("methodCount"));
    card->action()->setObjectName(QStringLiteral("addAction"));
    card->addBadge(icon, Colour::brand);
    connect(card, &InfoCard::actionTriggered, this, [this, opens] {
        if (Navigator *navigator = Navigator::of(this))
            navigator->push(opens());
    });
    return card;
}

int Payments::methodsSpacing() const
{
    return m_methodsColumn->spacing();
}

void Payments::followWindowHeight(int height)
{
    // Expects the constructor to have created both the column and the overview, as neither is
    // checked for null.
    m_methodsColumn->setSpacing(spacingFor(height));
    m_overview->setWindowHeight(height);
}

void Payments::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Uses the height of the whole window and not of this widget, which matches the height the
    // constructor starts from. A change of width alone also comes here and applies the same height
    // again.
    followWindowHeight(window()->height());
}

/*
 * Builds the payments screen: a tab strip above a stack of two pages, the overview and a scrolling
 * column of payment method cards, all inside a MainScaffold. The index of the tab bar selects the
 * page in the stack, so tabs and pages must be added in the same order. The button on a card makes
 * a new page when clicked and pushes it on the Navigator. On each resize the window's height goes
 * through followWindowHeight to both pages, so that they are spaced for the same height.
 */
#include "payments.h"

#include "app_settings.h"
#include "coming_soon.h"
#include "main_scaffold.h"
#include "navigator.h"
#include "overview_breakdown.h"
#include "proceed_to_plaid.h"
#include "rounded_panel.h"
#include "text.h"
#include "theme.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor countBlue{21, 101, 192};

// The header strip under the app bar, with rounded top corners, that the tab bar stands on.
class TabStrip : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The rounded shape and the plain rectangle overlap in the lower half. The winding rule
        // fills the overlap, which the default odd-even rule would leave as a hole; the result is
        // round at the top and square at the bottom.
        path.setFillRule(Qt::WindingFill);
        path.addRoundedRect(QRectF(rect()), 16, 16);
        path.addRect(QRectF(0, height() / 2.0, width(), height() / 2.0));
        painter.fillPath(path, Theme::headerStrip);
    }
};

// A method's icon, white in a filled circle.
QLabel *circledIcon(Icons::Kind kind)
{
    constexpr int side = 64;
    const qreal ratio = qApp->devicePixelRatio();
    // The pixmap is made in device pixels and painted in logical ones: at a ratio of 2 it holds
    // 128 by 128 pixels and still covers 64 by 64, so the icon stays sharp.
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::headerStrip);
    painter.drawEllipse(QRectF(0, 0, side, side));
    // A 32 pixel icon in a 64 pixel circle leaves 16 on each side.
    Icons::paint(&painter, kind, Qt::white, QRectF(16, 16, 32, 32));
    // Painting ends here so that the label is given the finished picture.
    painter.end();
    auto *label = new QLabel;
    label->setPixmap(pixmap);
    label->setFixedSize(side, side);
    return label;
}

} // namespace

// The tab bar, the stack and the overview are made without a parent and before the body runs,
// because the build methods fill them and the layouts then adopt them.
Payments::Payments(ServiceClient *client, QWidget *parent)
    : QWidget(parent), m_client(client), m_tabs(new QTabBar), m_pages(new QStackedWidget),
      // Until the screen is first laid out in its window, the window is taken to be at its start size.
      m_overview(new paymentOverviewTab(client, parent ? parent->window()->height() : AppSettings::current().windowSize.height()))
{
    setObjectName(QStringLiteral("Payments"));
    auto *body = new QWidget;
    body->setAutoFillBackground(true);
    body->setPalette(QPalette(Theme::pageBody));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTabStrip());
    // The overview is page 0 and the methods page 1, the order in which buildTabStrip adds their
    // tabs.
    m_pages->addWidget(m_overview);
    m_pages->addWidget(buildMethods());
    column->addWidget(m_pages, 1);

    m_scaffold = new MainScaffold(client, QStringLiteral("pay"), body);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);
    // Connected only once both pages are in. The first tab was made current earlier, without
    // reaching the stack, but the stack also starts at page 0, so the two agree.
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    // This must follow buildMethods, which creates the column whose spacing is set here. The
    // height comes from the overview, so both pages start from the same one.
    followWindowHeight(m_overview->windowHeight());
}

QWidget *Payments::buildTabStrip()
{
    auto *strip = new TabStrip;
    strip->setObjectName(QStringLiteral("headerStrip"));
    auto *layout = new QVBoxLayout(strip);
    layout->setContentsMargins(8, 4, 8, 0);
    m_tabs->setObjectName(QStringLiteral("paymentTabs"));
    m_tabs->addTab(QStringLiteral("Payment Overview"));
    m_tabs->addTab(QStringLiteral("Payment Methods"));
    m_tabs->setExpanding(true);
    m_tabs->setDrawBase(false);
    m_tabs->setDocumentMode(true);
    m_tabs->setCursor(Qt::PointingHandCursor);
    // Tabs that are not selected have a transparent border as thick as the white one of the
    // selected tab, so the text does not move when the selection changes.
    m_tabs->setStyleSheet(QStringLiteral(
        "QTabBar::tab { background: transparent; color: black; border: none; border-bottom: 3px solid transparent;"
        " padding: 12px 16px; font-size: 15px; font-weight: 600; }"
        "QTabBar::tab:selected { color: white; border-bottom: 3px solid white; }"
        "QTabBar:focus { outline: none; }"
        "QTabBar::tab:focus { text-decoration: underline; }"));
    layout->addWidget(m_tabs);
    return strip;
}

QWidget *Payments::buildMethods()
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("paymentMethods"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content take the width of the scroll area, so the cards grow and shrink with the
    // window.
    scroll->setWidgetResizable(true);
    m_methods = new QWidget;
    m_methods->setObjectName(QStringLiteral("paymentMethodsContent"));
    m_methods->setAutoFillBackground(true);
    m_methods->setPalette(QPalette(Theme::pageBody));
    m_methodsColumn = new QVBoxLayout(m_methods);
    m_methodsColumn->setContentsMargins(16, 16, 16, 16);
    m_methodsColumn->addWidget(styledLabel(QStringLiteral("Set Up Your Payment Method"), 18, QFont::DemiBold, QColor(33, 33, 33)));
    // The last argument is kept and called at each click, so every visit gets a new page and none
    // is built along with this screen.
    m_methodsColumn->addWidget(methodCard(QStringLiteral("Bank Accounts"), QStringLiteral("0 accounts"),
                                          QStringLiteral("Add Bank Account"), Icons::Kind::Bank,
                                          [this] { return new proceedToPlaid(m_client); }));
    m_methodsColumn->addWidget(methodCard(QStringLiteral("Credit Cards"), QStringLiteral("0 Cards"),
                                          QStringLiteral("Add Credit Card"), Icons::Kind::CreditCard,
                                          [] { return new comingSoon; }));
    m_methodsColumn->addWidget(methodCard(QStringLiteral("Debit Cards"), QStringLiteral("0 Cards"),
                                          QStringLiteral("Add Debit Card"), Icons::Kind::CreditCard,
                                          [] { return new comingSoon; }));
    // Takes the height left over, so the cards stay together at the top.
    m_methodsColumn->addStretch(1);
    // The content gets its layout before it is handed over; Qt does not show a widget whose layout
    // is added after setWidget.
    scroll->setWidget(m_methods);
    return scroll;
}

// The counts are fixed texts: the service is never asked how many accounts or cards there are.
QWidget *Payments::methodCard(const QString &title, const QString &count, const QString &action, Icons::Kind icon,
                              const std::function<QWidget *()> &opens)
{
    auto *card = new RoundedPanel(Qt::white, 8);
    // The title tells the cards apart by object name, while the count and the button have the same
    // names in every card.
    card->setObjectName(title);
    // The height is fixed, so a change of window height alters only the gaps between the cards.
    card->setFixedHeight(120);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(20, 10, 20, 10);
    auto *left = new QVBoxLayout;
    left->setSpacing(2);
    left->addWidget(styledLabel(title, 16, QFont::Medium, QColor(66, 66, 66)));
    auto *countLabel = styledLabel(count, 26, QFont::Bold, countBlue);
    countLabel->setObjectName(QStringLiteral("methodCount"));
    left->addWidget(countLabel);
    auto *add = new QToolButton;
    add->setObjectName(QStringLiteral("addAction"));
    add->setText(action);
    add->setAccessibleName(action);
    add->setIcon(Icons::icon(Icons::Kind::Add, Theme::headerStrip));
    add->setIconSize(QSize(18, 18));
    add->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    add->setAutoRaise(true);
    add->setCursor(Qt::PointingHandCursor);
    add->setFont(pixelFont(14, QFont::Medium));
    add->setStyleSheet(QStringLiteral("QToolButton { color: %1; padding: 2px 4px 2px 0; }").arg(Theme::headerStrip.name()));
    // The function is captured by value, because the reference passed in does not outlast this
    // call while the button can be clicked much later.
    connect(add, &QToolButton::clicked, this, [this, opens] {
        // The navigator is looked up at the click, when the screen has its place in the window.
        // The page is made only if there is one, so none is left without an owner.
        if (Navigator *navigator = Navigator::of(this))
            navigator->push(opens());
    });
    left->addWidget(add, 0, Qt::AlignLeft);
    row->addLayout(left, 1);
    row->addWidget(circledIcon(icon), 0, Qt::AlignVCenter);
    return card;
}

// Reads back the gap that followWindowHeight last set.
int Payments::methodsSpacing() const { return m_methodsColumn->spacing(); }

// The one place where a new height is applied, so that the two pages cannot drift apart. It needs
// m_methodsColumn and m_overview to exist already.
void Payments::followWindowHeight(int height)
{
    m_methodsColumn->setSpacing(spacingFor(height));
    m_overview->setWindowHeight(height);
}

void Payments::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Takes the height of the whole window, not of this widget, which may fill only a part of it.
    // The first resize inside the window thus replaces the height assumed in the constructor.
    followWindowHeight(window()->height());
}

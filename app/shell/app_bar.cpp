#include "shell/app_bar.h"

#include "models/inbox.h"
#include "shell/count_badge.h"
#include "shell/notification_card.h"
#include "toolkit/icons.h"
#include "toolkit/navigator.h"
#include "toolkit/picture.h"
#include "toolkit/popup_card_route.h"
#include "toolkit/theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QToolButton>

#include <memory>
#include <optional>

AppBar::AppBar(ServiceClient *client, QWidget *parent)
    : QWidget(parent), m_client(client), m_menu(new QToolButton),
      m_messages(new CountBadge(Icons::icon(Icons::Kind::Mail, Colour::text), 26, Colour::link, tr("Messages"))),
      m_notifications(
          new CountBadge(Icons::icon(Icons::Kind::Bell, Colour::text), 26, Colour::warningFill, tr("Notifications")))
{
    setObjectName(QStringLiteral("appBar"));
    setFixedHeight(preferredHeight);
    m_menu->setObjectName(QStringLiteral("menuButton"));
    m_menu->setIcon(Icons::icon(Icons::Kind::Menu, Colour::text));
    m_menu->setIconSize(QSize(35, 35));
    m_menu->setAutoRaise(true);
    m_menu->setCursor(Qt::PointingHandCursor);
    m_menu->setToolTip(tr("Open navigation menu"));
    m_menu->setAccessibleName(m_menu->toolTip());
    m_messages->setObjectName(QStringLiteral("messagesButton"));
    m_notifications->setObjectName(QStringLiteral("notificationsButton"));

    auto *logo = new Picture(QStringLiteral(":/assets/images/orvo-1.png"), QSize(40, 40));
    logo->setObjectName(QStringLiteral("appBarLogo"));
    logo->setFixedSize(40, 40);
    logo->setAccessibleName(QStringLiteral("Orvotally"));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 0, 8, 0);
    row->setSpacing(4);
    row->addWidget(m_menu);
    row->addSpacing(8);
    row->addWidget(logo);
    row->addStretch(1);
    row->addWidget(m_messages);
    row->addWidget(m_notifications);

    connect(m_menu, &QToolButton::clicked, this, &AppBar::menuRequested);
    connect(m_messages, &QToolButton::clicked, this, [this] { openInbox(QStringLiteral("message")); });
    connect(m_notifications, &QToolButton::clicked, this, [this] { openInbox(QStringLiteral("notification")); });
    fetchCounts();
}

// The route may close by its close button, Escape, a tap on the barrier or the back action (which
// pops it without a dismissed()), so the bar watches for the route leaving the stack rather than
// for one way of closing it. Its deletion is no signal either: that also happens while the
// whole window goes, when there is nothing left to fetch for.
void AppBar::openInbox(const QString &kind)
{
    Navigator *navigator = Navigator::of(this);
    PopupCardRoute *route = NotificationCard::open(this, kind, m_client);
    if (!navigator || !route)
        return;
    const QPointer<QWidget> opened = route;
    const auto watch = std::make_shared<QMetaObject::Connection>();
    *watch = connect(navigator, &Navigator::routesChanged, this, [this, navigator, opened, watch] {
        if (opened && navigator->routes().contains(opened.data()))
            return;
        disconnect(*watch);
        fetchCounts();
    });
}

// The two counts are independent: each badge changes as soon as its own answer is in. Only the
// latest round may change a badge, so an answer that comes in after a later one cannot bring
// back a count from before the user read the inbox. The first round shows "0" for a failure
// (there is nothing else to show); a later one keeps the last count rather than claim none.
void AppBar::fetchCounts()
{
    const int round = ++m_countRound;
    const auto show = [this, round](CountBadge *badge, const std::optional<int> &unread) {
        if (round != m_countRound)
            return;
        if (unread)
            badge->setCount(QString::number(*unread));
        else if (round == 1)
            badge->setCount(QStringLiteral("0"));
    };
    const QString action = QStringLiteral("getCount");
    getMyMessages(m_client, action).onFinished(this, [this, show](const AsyncResult<QList<MyMessagesResponse>> &r) {
        show(m_messages, r.isDone() ? std::optional<int>(unreadCount(r.value())) : std::nullopt);
    });
    getMyNotifications(m_client, action)
        .onFinished(this, [this, show](const AsyncResult<QList<MyNotificationsResponse>> &r) {
            show(m_notifications, r.isDone() ? std::optional<int>(unreadCount(r.value())) : std::nullopt);
        });
}

void AppBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::surface());
    painter.fillRect(QRect(0, height() - 1, width(), 1), Theme::divider());
}

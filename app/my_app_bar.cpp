/*
 * Builds the bar at the top of a page: a menu button and logo on the left, message and
 * notification badges on the right. The menu button only emits menuRequested(), leaving the
 * response to whoever is connected, while each badge opens its inbox popup itself. The constructor
 * ends by asking the service for both inboxes and writes the unread totals into the badges as the
 * answers come in.
 */
#include "my_app_bar.h"

#include "colors.h"
#include "count_badge.h"
#include "icons.h"
#include "inbox.h"
#include "notification_card.h"
#include "picture.h"
#include "theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

MyAppBar::MyAppBar(ServiceClient *client, QWidget *parent)
    : QWidget(parent), m_client(client), m_menu(new QToolButton),
      m_messages(new CountBadge(Icons::icon(Icons::Kind::Mail, AppColor::registerPageBackground), 26,
                                Theme::linkBlue, tr("Messages"))),
      m_notifications(new CountBadge(Icons::icon(Icons::Kind::Bell, AppColor::registerPageBackground), 26,
                                     Theme::amber, tr("Notifications")))
{
    setObjectName(QStringLiteral("myAppBar"));
    setFixedHeight(preferredHeight);
    m_menu->setObjectName(QStringLiteral("menuButton"));
    m_menu->setIcon(Icons::icon(Icons::Kind::Menu, AppColor::registerPageBackground));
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

    // The buttons, the badges and the logo are created without a parent; adding them to this
    // layout makes the bar their owner.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 0, 8, 0);
    row->setSpacing(4);
    row->addWidget(m_menu);
    row->addSpacing(8);
    row->addWidget(logo);
    // Takes up all spare width, which keeps the badges at the right edge however wide the window
    // is.
    row->addStretch(1);
    row->addWidget(m_messages);
    row->addWidget(m_notifications);

    connect(m_menu, &QToolButton::clicked, this, &MyAppBar::menuRequested);
    // The bar is passed only so that the popup can find the navigator of its page; without one,
    // open() returns null and the click does nothing. The kind must be exactly "message", since
    // any other text opens the notifications.
    connect(m_messages, &QToolButton::clicked, this, [this] { notificationCard::open(this, QStringLiteral("message"), m_client); });
    connect(m_notifications, &QToolButton::clicked, this,
            [this] { notificationCard::open(this, QStringLiteral("notification"), m_client); });
    fetchCounts();
}

// The two counts are independent: each badge changes as soon as its own answer is in.
void MyAppBar::fetchCounts()
{
    const QString action = QStringLiteral("getCount");
    getMyMessages(m_client, action).onFinished(this, [this](const AsyncResult<QList<myMessagesResponse>> &r) {
        // A failed fetch shows as 0, the same as an inbox with nothing unread; the bar reports no
        // error of its own.
        m_messages->setCount(QString::number(r.isDone() ? unreadCount(r.value()) : 0));
    });
    getMyNotifications(m_client, action).onFinished(this, [this](const AsyncResult<QList<myNotificationsResponse>> &r) {
        m_notifications->setCount(QString::number(r.isDone() ? unreadCount(r.value()) : 0));
    });
}

void MyAppBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // A faint line along the bottom edge, drawn after the white fill so that it stays visible.
    // Rows count from 0, so in a bar 60 pixels high it is row 59.
    painter.fillRect(QRect(0, height() - 1, width(), 1), QColor(0, 0, 0, 30));
}

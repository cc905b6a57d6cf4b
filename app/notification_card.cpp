/*
 * Shows one inbox, messages or notifications, as a card in a popup. open() wraps the card in a
 * route and pushes it on the page's navigator. When the card is built it gives its FetchArea two
 * functions: one fetches the inbox and reduces it to Entry values, the other, buildList(), turns
 * those into widgets. The kind text, fixed at construction, decides which inbox is fetched and
 * which colour marks unread entries.
 */
#include "notification_card.h"

#include "fetch_area.h"
#include "hero_dialog_route.h"
#include "inbox.h"
#include "navigator.h"
#include "text.h"
#include "theme.h"

#include <QLabel>
#include <QScrollArea>
#include <QScroller>
#include <QVBoxLayout>

const QColor notificationCard::unreadNotificationColor = Theme::amber;
const QColor notificationCard::unreadMessageColor{13, 71, 161};
const QColor notificationCard::readColor{0, 0, 0, 138};

notificationCard::notificationCard(const QString &kind, ServiceClient *client, QWidget *parent)
    : RoundedPanel(Qt::white, 10, parent), m_kind(kind), m_client(client),
      m_area(new FetchArea(QStringLiteral("Error loading messages!")))
{
    setObjectName(QStringLiteral("notificationCard"));
    // Must be set before any list is built, because buildList() copies this name to the scroll
    // area.
    setAccessibleName(showsMessages() ? tr("Messages") : tr("Notifications"));
    HeroDialogRoute::tagHero(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 10, 8, 10);
    layout->addWidget(m_area);

    // Shared by both branches: once each inbox type is reduced to Entry, one builder serves them
    // both.
    const auto build = [this](const QList<Entry> &entries) { return buildList(entries); };
    if (showsMessages()) {
        m_area->follow(
            [this, client] {
                // Entry keeps just the text and the unread flag. The mapping is written out twice
                // because the two response types hold their text in differently named members.
                return getMyMessages(client, QStringLiteral("display")).map(this, [](const QList<myMessagesResponse> &list) {
                    QList<Entry> entries;
                    for (const auto &m : list)
                        entries.append({m.myMessages, m.isUnread()});
                    return entries;
                });
            },
            build);
    } else {
        m_area->follow(
            [this, client] {
                return getMyNotifications(client, QStringLiteral("display"))
                    .map(this, [](const QList<myNotificationsResponse> &list) {
                        QList<Entry> entries;
                        for (const auto &n : list)
                            entries.append({n.myNotifications, n.isUnread()});
                        return entries;
                    });
            },
            build);
    }
}

// Returns a scroll area without a parent, so the caller has to take ownership of it. An empty
// inbox gives an empty list, with no text to say so.
QWidget *notificationCard::buildList(const QList<Entry> &entries) const
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("inboxList"));
    scroll->setAccessibleName(accessibleName());
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the width of the view, so long entries wrap; with the horizontal bar
    // off, anything wider would be cut off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Touch screens get the overscroll bounce at the ends; a mouse wheel scrolls as usual.
    QScroller::grabGesture(scroll->viewport(), QScroller::TouchGesture);
    scroll->viewport()->setAutoFillBackground(false); // the panel's white shows through
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("inboxEntries"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(6);
    const QColor unread = showsMessages() ? unreadMessageColor : unreadNotificationColor;
    for (const Entry &entry : entries) {
        auto *card = new RoundedPanel(Qt::white, 5);
        card->setObjectName(QStringLiteral("inboxEntry"));
        card->setBorder(QColor(0, 0, 0, 28));
        auto *cardLayout = new QVBoxLayout(card);
        cardLayout->setContentsMargins(14, 12, 14, 12);
        auto *text = styledLabel(entry.body, 15, QFont::Normal, entry.unread ? unread : readColor);
        text->setWordWrap(true);
        // The colour alone would not reach a screen reader.
        text->setAccessibleDescription(entry.unread ? tr("Unread") : tr("Read"));
        cardLayout->addWidget(text);
        column->addWidget(card);
    }
    // Absorbs the spare height when there are few entries; otherwise the cards would stretch to
    // fill the view.
    column->addStretch(1);
    scroll->setWidget(content);
    content->setAutoFillBackground(false); // setWidget turned it on
    return scroll;
}

HeroDialogRoute *notificationCard::open(QWidget *from, const QString &kind, ServiceClient *client)
{
    // The function copies `kind`, so the caller's string may be a temporary. `client` is kept as a
    // bare pointer and must outlive the route and its card.
    auto *route = new HeroDialogRoute([kind, client] { return new notificationCard(kind, client); }, kind);
    route->setCardFraction(0.9, 0.7);
    Navigator *navigator = Navigator::of(from);
    if (!navigator) {
        // Nothing else owns the route until it is pushed, so it is deleted here. Callers must
        // expect null when `from` is not inside a navigator.
        delete route;
        return nullptr;
    }
    navigator->push(route);
    return route;
}

/*
 * Shows either messages or notifications in a card with a title and a close button. Both kinds
 * take one path: the fetch area runs the request, the answer is reduced to entries of a body and
 * an unread flag, and buildList() makes the widgets. showsMessages() decides the title, the
 * request, the empty text and the unread colour. open() pushes a popup route that creates the
 * card, and closeRoute() climbs from the card to the modal layer around it to dismiss it.
 */
#include "shell/notification_card.h"

#include "models/inbox.h"
#include "shell/wrapping_label.h"
#include "toolkit/app_style.h"
#include "toolkit/fetch_area.h"
#include "toolkit/icons.h"
#include "toolkit/modal_layer.h"
#include "toolkit/navigator.h"
#include "toolkit/popup_card_route.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QLabel>
#include <QScrollArea>
#include <QScroller>
#include <QToolButton>
#include <QVBoxLayout>

NotificationCard::NotificationCard(const QString &kind, ServiceClient *client, QWidget *parent)
    : RoundedPanel(Colour::surface, 10, parent), m_kind(kind), m_client(client),
      m_area(new FetchArea(tr("Error loading messages!"))), m_close(new QToolButton)
{
    setObjectName(QStringLiteral("NotificationCard"));
    setAccessibleName(showsMessages() ? tr("Messages") : tr("Notifications"));
    PopupCardRoute::tagHero(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 10);
    layout->setSpacing(2);

    // A title and a visible way out: Escape and a tap beside the card are not obvious to everyone.
    auto *header = new QHBoxLayout;
    header->setContentsMargins(8, 0, 0, 0);
    // The title reuses the accessible name, which therefore has to be set before this.
    auto *title = styledLabel(accessibleName(), TextSize::heading, QFont::DemiBold, Colour::text);
    title->setObjectName(QStringLiteral("inboxTitle"));
    header->addWidget(title, 1, Qt::AlignVCenter);
    m_close->setObjectName(QStringLiteral("inboxClose"));
    m_close->setIcon(Icons::icon(Icons::Kind::Close, Colour::secondaryText));
    m_close->setIconSize(QSize(20, 20));
    m_close->setToolTip(tr("Close"));
    m_close->setAccessibleName(tr("Close"));
    m_close->setAutoRaise(true);
    m_close->setFocusPolicy(Qt::StrongFocus);
    m_close->setCursor(Qt::PointingHandCursor);
    setLook(m_close, "iconButton");
    header->addWidget(m_close, 0, Qt::AlignVCenter);
    layout->addLayout(header);
    // The stretch gives the fetch area the whole height left below the header.
    layout->addWidget(m_area, 1);
    connect(m_close, &QToolButton::clicked, this, &NotificationCard::closeRoute);

    // Shared by both branches, which is why each one maps its answer to Entry first. It holds the
    // card itself; the area that calls it becomes the card's child through the layout and goes
    // with it.
    const auto build = [this](const QList<Entry> &entries) { return buildList(entries); };
    if (showsMessages()) {
        // The area receives functions and not a finished list: one that sends the request and one
        // that turns its entries into a widget.
        m_area->follow(
            [this, client] {
                return getMyMessages(client, QStringLiteral("display"))
                    .map(this, [](const QList<MyMessagesResponse> &list) {
                        // The entries keep the order of the answer; nothing is sorted, merged or
                        // left out here.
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
                    .map(this, [](const QList<MyNotificationsResponse> &list) {
                        // The same steps for the other response type, whose body is in a field of
                        // another name.
                        QList<Entry> entries;
                        for (const auto &n : list)
                            entries.append({n.myNotifications, n.isUnread()});
                        return entries;
                    });
            },
            build);
    }
}

QString NotificationCard::emptyText() const
{
    return showsMessages() ? tr("No messages yet") : tr("No notifications yet");
}

// The same way out as Escape: the route's own dismiss, so whoever watches the route sees one kind
// of closing.
void NotificationCard::closeRoute()
{
    // The search starts at the parent and stops at the nearest modal layer. If there is none
    // around the card, the click has no effect.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *layer = qobject_cast<ModalLayer *>(w)) {
            layer->dismiss();
            return;
        }
    }
}

// The widget comes back without a parent, for the caller to place. An empty list gives a single
// label and no scroll area.
QWidget *NotificationCard::buildList(const QList<Entry> &entries) const
{
    if (entries.isEmpty()) {
        // A bare white panel would look like a list still loading or one that failed to draw.
        auto *empty = styledLabel(emptyText(), TextSize::body, QFont::Normal, readTone);
        empty->setObjectName(QStringLiteral("inboxEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setWordWrap(true);
        return empty;
    }
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("inboxList"));
    scroll->setAccessibleName(accessibleName());
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the viewport, so the texts wrap there. Without this a wide
    // entry could run out of reach, as the horizontal scroll bar is off.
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
    // Only the unread colour differs between the two kinds; entries already read share one tone.
    const Colour unread = showsMessages() ? unreadMessageTone : unreadNotificationTone;
    for (const Entry &entry : entries) {
        auto *card = new RoundedPanel(Colour::surface, 5);
        card->setObjectName(QStringLiteral("inboxEntry"));
        card->setBorder(Colour::divider);
        auto *cardLayout = new QVBoxLayout(card);
        cardLayout->setContentsMargins(14, 12, 14, 12);
        // A body without spaces (a long reference, a link) wraps too, rather than running off the card.
        auto *text = new WrappingLabel(entry.body);
        text->setFont(pixelFont(TextSize::body));
        // An unread entry differs from a read one in its text colour alone; the card around it
        // looks the same.
        setTone(text, entry.unread ? unread : readTone);
        // The colour alone would not reach a screen reader.
        text->setAccessibleDescription(entry.unread ? tr("Unread") : tr("Read"));
        cardLayout->addWidget(text);
        column->addWidget(card);
    }
    // The stretch keeps a few entries together at the top rather than spread over the whole
    // height.
    column->addStretch(1);
    scroll->setWidget(content);
    content->setAutoFillBackground(false); // setWidget turned it on
    return scroll;
}

PopupCardRoute *NotificationCard::open(QWidget *from, const QString &kind, ServiceClient *client)
{
    // The route gets a function and makes the card itself. The kind is copied into it, so the
    // caller's string need not last.
    auto *route = new PopupCardRoute([kind, client] { return new NotificationCard(kind, client); });
    // Set before the push, so that the route has its proportions by the time it is shown.
    route->setCardFraction(0.9, 0.7);
    Navigator *navigator = Navigator::of(from);
    if (!navigator) {
        // Without a navigator nobody takes over the route, so it is deleted here and the caller
        // gets nullptr. After a push the returned pointer lets the caller watch the route.
        delete route;
        return nullptr;
    }
    navigator->push(route);
    return route;
}

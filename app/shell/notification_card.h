#pragma once

#include "toolkit/rounded_panel.h"
#include "toolkit/theme.h"

class FetchArea;
class PopupCardRoute;
class QToolButton;
class ServiceClient;

// The popup card that lists one inbox: messages for the kind "message", notifications for any
// other kind. It fetches its inbox with the action "display" when it is built and shows a
// spinner, "Error loading messages!" on a failure, "No messages yet" / "No notifications yet"
// for an empty inbox, or one card per entry whose text colour tells whether it is read. Its
// close button closes the popup route it lies in, as Escape does.
class NotificationCard : public RoundedPanel {
    Q_OBJECT
public:
    NotificationCard(const QString &kind, ServiceClient *client, QWidget *parent = nullptr);

    const QString &kind() const { return m_kind; }
    bool showsMessages() const { return m_kind == QLatin1String("message"); }
    FetchArea *area() const { return m_area; }
    QToolButton *closeButton() const { return m_close; }
    // What an empty inbox of this kind says.
    QString emptyText() const;

    // Opens the card for `kind` in a popup route over the page that holds `from`, taking 90 % of
    // the window's width and 70 % of its height.
    static PopupCardRoute *open(QWidget *from, const QString &kind, ServiceClient *client);

    static constexpr Colour unreadNotificationTone = Colour::warning;
    static constexpr Colour unreadMessageTone = Colour::link;
    static constexpr Colour readTone = Colour::hint;

private:
    struct Entry {
        QString body;
        bool unread;
    };
    QWidget *buildList(const QList<Entry> &entries) const;
    void closeRoute();

    QString m_kind;
    ServiceClient *m_client;
    FetchArea *m_area;
    QToolButton *m_close;
};

#pragma once

#include "rounded_panel.h"

class FetchArea;
class HeroDialogRoute;
class ServiceClient;

// The popup card that lists one inbox: messages for the kind "message", notifications for any
// other kind. It fetches its inbox with the action "display" when it is built and shows a
// spinner, "Error loading messages!" on a failure, or one card per entry whose text colour tells
// whether it is read. It has no close control: its route closes it.
class notificationCard : public RoundedPanel {
    Q_OBJECT
public:
    notificationCard(const QString &kind, ServiceClient *client, QWidget *parent = nullptr);

    const QString &kind() const { return m_kind; }
    bool showsMessages() const { return m_kind == QLatin1String("message"); }
    FetchArea *area() const { return m_area; }

    // Opens the card for `kind` in a popup route over the page that holds `from`, taking 90 % of
    // the window's width and 70 % of its height.
    static HeroDialogRoute *open(QWidget *from, const QString &kind, ServiceClient *client);

    static const QColor unreadNotificationColor;
    static const QColor unreadMessageColor;
    static const QColor readColor;

private:
    struct Entry {
        QString body;
        bool unread;
    };
    QWidget *buildList(const QList<Entry> &entries) const;

    QString m_kind;
    ServiceClient *m_client;
    FetchArea *m_area;
};

#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <optional>

class QDBusPendingCallWatcher;
class QSystemTrayIcon;

// Desktop notifications through the freedesktop notification service
// (org.freedesktop.Notifications on the session bus), each with "Pay now" and "Dismiss". Every
// call is asynchronous: nothing here waits for the bus. Where no service answers (no session bus,
// nobody owns the name, an error reply) the message goes to the tray icon given with
// setTrayIcon, if it is on show; with neither, nothing is shown and only a debug line is logged.
//
// A message is named by a key of the caller's; what the user does with it comes back with that key.
// Titles and bodies are plain text: a body must hold no markup characters, since some services
// read markup in bodies.
class DesktopNotifications : public QObject {
    Q_OBJECT
public:
    enum class Action { Open, Pay, Dismiss }; // Open: the notification itself was clicked
    enum class Route { Service, Tray };
    Q_ENUM(Action)
    Q_ENUM(Route)

    struct Message {
        QString key;
        QString title;
        QString body;
    };

    static constexpr const char *kService = "org.freedesktop.Notifications";
    static constexpr const char *kPath = "/org/freedesktop/Notifications";
    static constexpr const char *kAppName = "Orvotally";

    // On the session bus, reached at the first message (nothing touches the bus before).
    explicit DesktopNotifications(QObject *parent = nullptr);
    // On `bus` (a test's private bus; a connection that is not connected means no service).
    explicit DesktopNotifications(const QDBusConnection &bus, QObject *parent = nullptr);
    ~DesktopNotifications() override;

    // Where messages go when the service does not answer; nullptr for nowhere. Clicking a message
    // there counts as "Pay now". The icon is not owned.
    void setTrayIcon(QSystemTrayIcon *tray);

    void show(const Message &message);
    // Takes the message back: the service is asked to close it (CloseNotification), the tray's
    // bubble is taken down. One still on its way is closed as soon as the service has shown it.
    // An action the user took before the service heard of it still comes, with the key.
    void close(const QString &key);

signals:
    void shown(const QString &key, DesktopNotifications::Route route);
    void notShown(const QString &key);
    void actionInvoked(const QString &key, DesktopNotifications::Action action);
    // The notification went away (expired, dismissed, closed); not told for tray messages.
    void closed(const QString &key);

private slots:
    // The service's signals; the message tells who sent them.
    void onActionInvoked(uint id, const QString &action, const QDBusMessage &signal);
    void onNotificationClosed(uint id, uint reason, const QDBusMessage &signal);

private:
    struct OnShow {
        QString key;
        QString service; // the unique bus name of the service that showed it
    };

    void listen();
    void askToClose(uint id, const QString &service);
    void answered(QDBusPendingCallWatcher *watcher, const Message &message);
    void showInTray(const Message &message);
    void trayMessageClicked();
    // The key of our notification `id` shown by the sender of `signal`, or "".
    QString keyOf(uint id, const QDBusMessage &signal) const;

    QDBusConnection &bus();

    std::optional<QDBusConnection> m_bus;
    bool m_listening = false;
    QHash<uint, OnShow> m_onShow; // by the service's id
    QSet<QString> m_sending;      // asked for, the service's answer still to come
    QSet<QString> m_closeOnceShown;
    QPointer<QSystemTrayIcon> m_tray;
    QString m_trayKey; // the one tray message that can still be clicked
};

#include "platform/desktop_notifications.h"

#include "core/build_settings.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>
#include <QSystemTrayIcon>
#include <QTextDocument>
#include <QVariantMap>

#include <utility>

Q_LOGGING_CATEGORY(lcNotifications, "orvotally.notifications", QtInfoMsg)

namespace {

const QString kPayAction = QStringLiteral("pay");
const QString kDismissAction = QStringLiteral("dismiss");
const QString kDefaultAction = QStringLiteral("default");

constexpr int kTrayMessageMs = 15000;

// The tray's own message bubble on X11 is a label that takes anything looking like markup for
// rich text; such a text is handed over escaped inside markup, so it shows as written.
QString plainForTray(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<qt>") + text.toHtmlEscaped() + QStringLiteral("</qt>");
}

} // namespace

DesktopNotifications::DesktopNotifications(QObject *parent) : QObject(parent) {}

DesktopNotifications::DesktopNotifications(const QDBusConnection &bus, QObject *parent) : QObject(parent), m_bus(bus) {}

DesktopNotifications::~DesktopNotifications() = default;

QDBusConnection &DesktopNotifications::bus()
{
    if (!m_bus)
        m_bus = QDBusConnection::sessionBus();
    return *m_bus;
}

void DesktopNotifications::setTrayIcon(QSystemTrayIcon *tray)
{
    // Clicks on the old icon must stop counting, and passing the same icon again must not connect
    // it twice.
    if (m_tray)
        disconnect(m_tray, nullptr, this, nullptr);
    m_tray = tray;
    m_trayKey.clear();
    if (tray)
        connect(tray, &QSystemTrayIcon::messageClicked, this, &DesktopNotifications::trayMessageClicked);
}

void DesktopNotifications::show(const Message &message)
{
    m_sending.insert(message.key);
    if (!bus().isConnected()) {
        // Told from the event loop, as an answer from the bus would be.
        QMetaObject::invokeMethod(
            this,
            [this, message] {
                m_sending.remove(message.key);
                showInTray(message);
            },
            Qt::QueuedConnection);
        return;
    }
    listen();
    QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(kService), QLatin1String(kPath),
                                                       QLatin1String(kService), QStringLiteral("Notify"));
    const QStringList actions{kDefaultAction, tr("Open"), kPayAction, tr("Pay now"), kDismissAction, tr("Dismiss")};
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral(ORVO_APP_ID));
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(1))); // normal
    call << QString::fromLatin1(kAppName) << uint(0) << QStringLiteral(ORVO_APP_ID) << message.title << message.body
         << actions << hints << int(-1);
    auto *watcher = new QDBusPendingCallWatcher(bus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, message](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        answered(w, message);
    });
}

void DesktopNotifications::listen()
{
    if (m_listening)
        return;
    m_listening = true;
    // Any sender: the service's name has no owner yet where it is started on demand, and asking
    // for its owner would wait on the bus. Signals are matched to the service that gave the id.
    const QString path = QLatin1String(kPath);
    const QString interface = QLatin1String(kService);
    bus().connect(QString(), path, interface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString, QDBusMessage)));
    bus().connect(QString(), path, interface, QStringLiteral("NotificationClosed"), this,
                  SLOT(onNotificationClosed(uint, uint, QDBusMessage)));
}

void DesktopNotifications::answered(QDBusPendingCallWatcher *watcher, const Message &message)
{
    m_sending.remove(message.key);
    const QDBusPendingReply<uint> reply = *watcher;
    if (reply.isError()) {
        qCDebug(lcNotifications) << "no notification service:" << reply.error().name();
        showInTray(message);
        return;
    }
    const OnShow onShow{message.key, reply.reply().service()};
    m_onShow.insert(reply.value(), onShow);
    emit shown(message.key, Route::Service);
    if (m_closeOnceShown.remove(message.key))
        askToClose(reply.value(), onShow.service);
}

void DesktopNotifications::close(const QString &key)
{
    if (m_sending.contains(key)) {
        m_closeOnceShown.insert(key);
        return;
    }
    // Kept until the service says it has closed them, so that a click on its way is still heard.
    for (auto it = m_onShow.cbegin(); it != m_onShow.cend(); ++it) {
        if (it->key == key)
            askToClose(it.key(), it->service);
    }
    if (!m_trayKey.isEmpty() && m_trayKey == key) {
        m_trayKey.clear();
        // An empty message is how the tray's bubble is taken down.
        if (m_tray)
            m_tray->showMessage(QString(), QString(), QSystemTrayIcon::NoIcon, 0);
    }
}

void DesktopNotifications::askToClose(uint id, const QString &service)
{
    QDBusMessage close = QDBusMessage::createMethodCall(service, QLatin1String(kPath), QLatin1String(kService),
                                                        QStringLiteral("CloseNotification"));
    close << id;
    bus().send(close);
}

void DesktopNotifications::showInTray(const Message &message)
{
    // Taken back before it could be shown anywhere.
    if (m_closeOnceShown.remove(message.key)) {
        emit notShown(message.key);
        return;
    }
    if (!m_tray || !m_tray->isVisible()) {
        qCDebug(lcNotifications) << "a reminder was not shown: neither a notification service nor a tray";
        emit notShown(message.key);
        return;
    }
    m_trayKey = message.key;
    m_tray->showMessage(plainForTray(message.title), plainForTray(message.body), QSystemTrayIcon::Information,
                        kTrayMessageMs);
    emit shown(message.key, Route::Tray);
}

void DesktopNotifications::trayMessageClicked()
{
    // The key is cleared before the signal goes out: a second click reports nothing, and a
    // receiver that shows a new message at once keeps its new key.
    if (!m_trayKey.isEmpty())
        emit actionInvoked(std::exchange(m_trayKey, QString()), Action::Pay);
}

QString DesktopNotifications::keyOf(uint id, const QDBusMessage &signal) const
{
    // Ids are unique only within one service: if :1.5 showed id 7 and a service at :1.9 signals id
    // 7, the names differ and the result is empty.
    const auto found = m_onShow.constFind(id);
    return found != m_onShow.cend() && found->service == signal.service() ? found->key : QString();
}

void DesktopNotifications::onActionInvoked(uint id, const QString &action, const QDBusMessage &signal)
{
    const QString key = keyOf(id, signal);
    if (key.isEmpty())
        return;
    // Most services close a notification once an action is taken; this makes sure of it.
    askToClose(id, signal.service());
    if (action == kPayAction)
        emit actionInvoked(key, Action::Pay);
    else if (action == kDismissAction)
        emit actionInvoked(key, Action::Dismiss);
    else if (action == kDefaultAction)
        emit actionInvoked(key, Action::Open);
}

void DesktopNotifications::onNotificationClosed(uint id, uint reason, const QDBusMessage &signal)
{
    Q_UNUSED(reason);
    const QString key = keyOf(id, signal);
    if (key.isEmpty())
        return;
    m_onShow.remove(id);
    emit closed(key);
}

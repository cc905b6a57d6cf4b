#include "platform/colour_scheme_portal.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcPortal, "orvotally.colourscheme")

const QString kGroup = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

} // namespace

ColourSchemePortal::ColourSchemePortal(const QDBusConnection &bus, QObject *parent) : QObject(parent), m_bus(bus)
{
    if (!m_bus.isConnected())
        return;
    // Qt D-Bus finds the slot's argument types by name, and nothing may have registered this one
    // yet: without it the subscription is refused.
    qRegisterMetaType<QDBusVariant>();
    // Tied to the portal's name: a signal of the same name from anyone else is not delivered.
    if (!m_bus.connect(QLatin1String(kService), QLatin1String(kPath), QLatin1String(kInterface),
                       QStringLiteral("SettingChanged"), this, SLOT(onSettingChanged(QString, QString, QDBusVariant))))
        qCWarning(lcPortal) << "could not subscribe to the portal's SettingChanged: the colours will not follow"
                            << "the desktop's changes in this run";
}

ColourSchemePortal::Preference ColourSchemePortal::ask()
{
    if (!m_bus.isConnected())
        return Preference::None;
    QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(kService), QLatin1String(kPath),
                                                       QLatin1String(kInterface), QStringLiteral("Read"));
    call << kGroup << kKey;
    // Asking must not start the portal service where it is not running; the call then fails and
    // the answer is None.
    call.setAutoStartService(false);
    // Blocks the calling thread, for kAnswerWaitMs at the longest.
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, kAnswerWaitMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        qCDebug(lcPortal) << "no colour scheme from the desktop:" << reply.errorMessage();
        return Preference::None;
    }
    return fromValue(reply.arguments().constFirst());
}

ColourSchemePortal::Preference ColourSchemePortal::fromValue(const QVariant &value)
{
    // Read wraps the value in a variant, and older portals wrap it twice.
    QVariant inner = value;
    // Peels off up to four layers: an unsigned 1 inside two variants takes two passes and ends as
    // Dark below.
    for (int depth = 0;
         depth < 4 && inner.canConvert<QDBusVariant>() && inner.userType() == qMetaTypeId<QDBusVariant>(); ++depth)
        inner = inner.value<QDBusVariant>().variant();
    if (inner.userType() == qMetaTypeId<QDBusArgument>())
        return Preference::None;
    // The type must be exactly an unsigned integer; a signed 1 or the text "1" gives None rather
    // than being converted.
    if (inner.typeId() != QMetaType::UInt)
        return Preference::None;
    switch (inner.toUInt()) {
    case 1:
        return Preference::Dark;
    case 2:
        return Preference::Light;
    default:
        return Preference::None;
    }
}

void ColourSchemePortal::onSettingChanged(const QString &group, const QString &key, const QDBusVariant &value)
{
    // The signal tells of other settings too, so both the group and the key must match.
    if (group == kGroup && key == kKey)
        emit changed(fromValue(value.variant()));
}

/*
 * Answers Read from an atomic value, and changes that value and signals it in one call run in the
 * object's own thread.
 */
#include "stand_in_portal.h"

const QString StandInPortal::kGroup = QStringLiteral("org.freedesktop.appearance");
const QString StandInPortal::kKey = QStringLiteral("color-scheme");

void StandInPortal::say(uint newValue)
{
    QMetaObject::invokeMethod(this, [this, newValue] {
        value = newValue;
        emit SettingChanged(kGroup, kKey, QDBusVariant(newValue));
    });
}

QDBusVariant StandInPortal::Read(const QString &group, const QString &key)
{
    // Another group or key gets an empty string, not a D-Bus error.
    const QVariant answer = group == kGroup && key == kKey ? QVariant(value.load()) : QVariant(QString());
    emit readAnswered();
    return QDBusVariant(wrapTwice ? QVariant::fromValue(QDBusVariant(answer)) : answer);
}

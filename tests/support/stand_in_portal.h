#pragma once

#include <QDBusVariant>
#include <QObject>
#include <QString>

#include <atomic>

// The freedesktop settings portal as far as the client asks it: Read answers "color-scheme" of
// "org.freedesktop.appearance" (the value in a variant, twice over like older portals when asked),
// and say() sends SettingChanged. Registered on a connection and moved to a thread of its own, or
// run in a process of its own (stand_in_portal_process), it answers as a separate program would.
// Register it with QDBusConnection::ExportScriptableContents: what is marked Q_SCRIPTABLE is the
// portal's interface, the rest is for the test.
class StandInPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    static const QString kGroup;
    static const QString kKey;

    std::atomic<uint> value = 0;
    std::atomic<bool> wrapTwice = false;

    // Sets the value and tells of it, from the portal's own thread (D-Bus relays only the signals
    // an object sends in its thread).
    void say(uint newValue);

public slots:
    Q_SCRIPTABLE QDBusVariant Read(const QString &group, const QString &key);

signals:
    Q_SCRIPTABLE void SettingChanged(const QString &group, const QString &key, const QDBusVariant &value);
    // A Read is being answered.
    void readAnswered();
};

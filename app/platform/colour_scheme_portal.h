#pragma once

#include <QDBusConnection>
#include <QObject>

class QDBusVariant;

// What the desktop says about light and dark, through the freedesktop settings portal
// (org.freedesktop.portal.Settings, key "color-scheme" of "org.freedesktop.appearance"): 1 asks
// for dark, 2 for light, 0 says nothing. Only the portal's own answers and signals are read.
class ColourSchemePortal : public QObject {
    Q_OBJECT
public:
    enum class Preference { None, Dark, Light };
    Q_ENUM(Preference)

    static constexpr const char *kService = "org.freedesktop.portal.Desktop";
    static constexpr const char *kPath = "/org/freedesktop/portal/desktop";
    static constexpr const char *kInterface = "org.freedesktop.portal.Settings";
    static constexpr int kAnswerWaitMs = 250;

    // On `bus`; a connection that is not connected means no portal.
    explicit ColourSchemePortal(const QDBusConnection &bus, QObject *parent = nullptr);

    // Asks the portal and waits for its answer, at most kAnswerWaitMs: the client's first screen is
    // drawn in the scheme it says. A portal that is not running is not started for this. None when
    // nobody answers, or the answer is not one of the three values.
    Preference ask();

    // What a "color-scheme" value means; None for anything else.
    static Preference fromValue(const QVariant &value);

signals:
    void changed(ColourSchemePortal::Preference preference);

private slots:
    void onSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    QDBusConnection m_bus;
};

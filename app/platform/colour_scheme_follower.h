#pragma once

#include "core/desktop_preferences.h"
#include "platform/colour_scheme_portal.h"
#include "toolkit/theme.h"

#include <QObject>

// Keeps the client in the colour scheme chosen in Settings: the desktop's (light where the desktop
// says nothing or no portal answers), or light or dark whatever the desktop says. Applies it at
// once when made, and again whenever the choice or the desktop changes. The preference store must
// be open.
class ColourSchemeFollower : public QObject {
    Q_OBJECT
public:
    // On the session bus, or on `bus` (a test's private bus).
    explicit ColourSchemeFollower(QObject *parent = nullptr);
    ColourSchemeFollower(const QDBusConnection &bus, QObject *parent = nullptr);

    // The scheme for a choice and what the desktop says.
    static Theme::Scheme resolve(DesktopPreferences::ColourScheme choice, ColourSchemePortal::Preference desktop);

signals:
    void applied(Theme::Scheme scheme);

private:
    void apply();

    ColourSchemePortal *m_portal;
    ColourSchemePortal::Preference m_desktop = ColourSchemePortal::Preference::None;
    bool m_asked = false;
};

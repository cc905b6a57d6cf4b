/*
 * Combines the choice in the preferences with the desktop's own preference and applies the
 * resulting scheme. The constructor and both change signals lead to apply(), which rereads the
 * choice each time, while the desktop's last known answer is kept in m_desktop.
 */
#include "platform/colour_scheme_follower.h"

#include "toolkit/app_style.h"

ColourSchemeFollower::ColourSchemeFollower(QObject *parent)
    : ColourSchemeFollower(QDBusConnection::sessionBus(), parent)
{
}

ColourSchemeFollower::ColourSchemeFollower(const QDBusConnection &bus, QObject *parent)
    : QObject(parent), m_portal(new ColourSchemePortal(bus, this))
{
    // A signal counts as an answer: it is stored even while the choice is Light or Dark, so a
    // later switch to System needs no blocking ask().
    connect(m_portal, &ColourSchemePortal::changed, this, [this](ColourSchemePortal::Preference preference) {
        m_desktop = preference;
        m_asked = true;
        apply();
    });
    connect(DesktopPreferences::notifier(), &DesktopPreferences::changed, this, &ColourSchemeFollower::apply);
    apply();
}

Theme::Scheme ColourSchemeFollower::resolve(DesktopPreferences::ColourScheme choice,
                                            ColourSchemePortal::Preference desktop)
{
    switch (choice) {
    case DesktopPreferences::ColourScheme::Light:
        return Theme::Scheme::Light;
    case DesktopPreferences::ColourScheme::Dark:
        return Theme::Scheme::Dark;
    case DesktopPreferences::ColourScheme::System:
        break;
    }
    return desktop == ColourSchemePortal::Preference::Dark ? Theme::Scheme::Dark : Theme::Scheme::Light;
}

// Emits applied even when the scheme is unchanged; the constructor's call does so before a caller
// can connect.
void ColourSchemeFollower::apply()
{
    const DesktopPreferences::ColourScheme choice = DesktopPreferences::colourScheme();
    // The desktop is asked once, when its answer first matters; after that its signals keep it.
    if (choice == DesktopPreferences::ColourScheme::System && !m_asked) {
        m_desktop = m_portal->ask();
        m_asked = true;
    }
    const Theme::Scheme scheme = resolve(choice, m_desktop);
    applyColourScheme(scheme);
    emit applied(scheme);
}

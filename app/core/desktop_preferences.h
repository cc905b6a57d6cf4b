#pragma once

#include <QDate>
#include <QObject>
#include <QString>

// The desktop client's own choices (reminders, the tray, start at login, the colour scheme, the
// language, the bill profile's order), kept in the preference store's file beside the six values,
// under the group "desktop/": none of those six keys is read or written here. SessionStore::init()
// must have finished first.
class DesktopPreferences : public QObject {
    Q_OBJECT
public:
    enum class ColourScheme { System, Light, Dark };
    // How the bill profile lists the billers: as the service sends them, by due date, or by name.
    enum class BillOrder { Received, DueDate, Name };
    enum class LanguageChoice { System, English, Spanish };

    static constexpr int kMaxDaysAhead = 14;

    static bool remindersOn(); // default on
    static void setRemindersOn(bool on);
    static int reminderDaysAhead(); // 0 to kMaxDaysAhead; default 3
    static void setReminderDaysAhead(int days);
    static bool keepRunningInTray(); // default off
    static void setKeepRunningInTray(bool keep);
    static bool startAtLogin(); // default off; the autostart entry follows it
    static void setStartAtLogin(bool start);
    static ColourScheme colourScheme(); // default System
    static void setColourScheme(ColourScheme scheme);
    static BillOrder billOrder(); // default Received
    static void setBillOrder(BillOrder order);
    static LanguageChoice languageChoice(); // default System: the desktop's language
    static void setLanguageChoice(LanguageChoice choice);

    // Reminders already raised, so that none is raised twice, across restarts too. A reminder is
    // named by a key (the biller and the kind of reminder) and its due date; those of due dates
    // long past are forgotten.
    static bool reminderRaised(const QString &key, const QDate &dueDate);
    static void rememberReminder(const QString &key, const QDate &dueDate);

    // Tells when any value above changes, so that what depends on it can follow.
    static DesktopPreferences *notifier();

signals:
    void changed();

private:
    DesktopPreferences() = default;
};

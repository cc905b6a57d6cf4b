#include "core/desktop_preferences.h"

#include "core/iso_date.h"
#include "core/session_store.h"

#include <QSettings>

#include <algorithm>

namespace {

const QString kRemindersOn = QStringLiteral("desktop/remindersOn");
const QString kDaysAhead = QStringLiteral("desktop/reminderDaysAhead");
const QString kKeepInTray = QStringLiteral("desktop/keepRunningInTray");
const QString kStartAtLogin = QStringLiteral("desktop/startAtLogin");
const QString kColourScheme = QStringLiteral("desktop/colourScheme");
const QString kLanguage = QStringLiteral("desktop/language");
const QString kRaised = QStringLiteral("desktop/raisedReminders");
const QString kBillOrder = QStringLiteral("desktop/billOrder");

constexpr int kDefaultDaysAhead = 3;
// A raised reminder is remembered this long after its due date; then it can no longer come back.
constexpr int kRememberDaysPastDue = 90;

// QSettings objects of one process share one copy of a file, so a fresh one per call sees every
// earlier write.
QSettings storeFile()
{
    return QSettings(SessionStore::storeFilePath(), QSettings::IniFormat);
}

bool readBool(const QString &key, bool fallback)
{
    const QString text = storeFile().value(key).toString();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return fallback;
}

void writeValue(const QString &key, const QVariant &value)
{
    QSettings settings = storeFile();
    if (settings.value(key) == value)
        return;
    settings.setValue(key, value);
    settings.sync();
    emit DesktopPreferences::notifier()->changed();
}

// "<anything>@yyyy-MM-dd": the due date a raised reminder was remembered with.
QDate dueDateOf(const QString &entry)
{
    const qsizetype at = entry.lastIndexOf(QLatin1Char('@'));
    return at < 0 ? QDate() : isoDay(QStringView(entry).mid(at + 1)).value_or(QDate());
}

QString raisedEntry(const QString &key, const QDate &dueDate)
{
    return key + QLatin1Char('@') + isoDayText(dueDate);
}

} // namespace

bool DesktopPreferences::remindersOn()
{
    return readBool(kRemindersOn, true);
}
void DesktopPreferences::setRemindersOn(bool on)
{
    writeValue(kRemindersOn, on);
}

int DesktopPreferences::reminderDaysAhead()
{
    bool ok = false;
    const int days = storeFile().value(kDaysAhead).toString().toInt(&ok);
    return ok && days >= 0 && days <= kMaxDaysAhead ? days : kDefaultDaysAhead;
}

void DesktopPreferences::setReminderDaysAhead(int days)
{
    writeValue(kDaysAhead, std::clamp(days, 0, kMaxDaysAhead));
}

bool DesktopPreferences::keepRunningInTray()
{
    return readBool(kKeepInTray, false);
}
void DesktopPreferences::setKeepRunningInTray(bool keep)
{
    writeValue(kKeepInTray, keep);
}
bool DesktopPreferences::startAtLogin()
{
    return readBool(kStartAtLogin, false);
}
void DesktopPreferences::setStartAtLogin(bool start)
{
    writeValue(kStartAtLogin, start);
}

DesktopPreferences::ColourScheme DesktopPreferences::colourScheme()
{
    const QString text = storeFile().value(kColourScheme).toString();
    if (text == QLatin1String("light"))
        return ColourScheme::Light;
    if (text == QLatin1String("dark"))
        return ColourScheme::Dark;
    return ColourScheme::System;
}

void DesktopPreferences::setColourScheme(ColourScheme scheme)
{
    switch (scheme) {
    case ColourScheme::Light:
        return writeValue(kColourScheme, QStringLiteral("light"));
    case ColourScheme::Dark:
        return writeValue(kColourScheme, QStringLiteral("dark"));
    case ColourScheme::System:
        return writeValue(kColourScheme, QStringLiteral("system"));
    }
}

DesktopPreferences::BillOrder DesktopPreferences::billOrder()
{
    const QString text = storeFile().value(kBillOrder).toString();
    if (text == QLatin1String("dueDate"))
        return BillOrder::DueDate;
    if (text == QLatin1String("name"))
        return BillOrder::Name;
    return BillOrder::Received;
}

void DesktopPreferences::setBillOrder(BillOrder order)
{
    switch (order) {
    case BillOrder::DueDate:
        return writeValue(kBillOrder, QStringLiteral("dueDate"));
    case BillOrder::Name:
        return writeValue(kBillOrder, QStringLiteral("name"));
    case BillOrder::Received:
        return writeValue(kBillOrder, QStringLiteral("received"));
    }
}

DesktopPreferences::LanguageChoice DesktopPreferences::languageChoice()
{
    const QString text = storeFile().value(kLanguage).toString();
    if (text == QLatin1String("en"))
        return LanguageChoice::English;
    if (text == QLatin1String("es"))
        return LanguageChoice::Spanish;
    return LanguageChoice::System;
}

void DesktopPreferences::setLanguageChoice(LanguageChoice choice)
{
    switch (choice) {
    case LanguageChoice::English:
        return writeValue(kLanguage, QStringLiteral("en"));
    case LanguageChoice::Spanish:
        return writeValue(kLanguage, QStringLiteral("es"));
    case LanguageChoice::System:
        return writeValue(kLanguage, QStringLiteral("system"));
    }
}

bool DesktopPreferences::reminderRaised(const QString &key, const QDate &dueDate)
{
    return storeFile().value(kRaised).toStringList().contains(raisedEntry(key, dueDate));
}

void DesktopPreferences::rememberReminder(const QString &key, const QDate &dueDate)
{
    QSettings settings = storeFile();
    QStringList raised = settings.value(kRaised).toStringList();
    const QDate forgetBefore = QDate::currentDate().addDays(-kRememberDaysPastDue);
    raised.removeIf([&](const QString &entry) {
        const QDate due = dueDateOf(entry);
        return !due.isValid() || due < forgetBefore;
    });
    const QString entry = raisedEntry(key, dueDate);
    if (!raised.contains(entry))
        raised.append(entry);
    settings.setValue(kRaised, raised);
    settings.sync();
}

DesktopPreferences *DesktopPreferences::notifier()
{
    static DesktopPreferences *instance = new DesktopPreferences;
    return instance;
}

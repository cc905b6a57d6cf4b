#include "core/desktop_preferences.h"

#include "core/iso_date.h"
#include "core/session_store.h"

#include <QSettings>

#include <algorithm>
#include <utility>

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
    // toString() gives the same word whether the value is still a bool in memory or text read from
    // the file.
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
    // A value that compares equal to the stored one ends here, without a signal.
    if (settings.value(key) == value)
        return;
    settings.setValue(key, value);
    settings.sync();
    emit DesktopPreferences::notifier()->changed();
}

// A choice kept as one of a few words. The first word is the choice's default: a word the table
// does not know (none stored yet, or one from elsewhere) reads as it.
template <typename Choice>
using ChoiceWord = std::pair<Choice, const char *>;

using Scheme = DesktopPreferences::ColourScheme;
using Order = DesktopPreferences::BillOrder;
using Language = DesktopPreferences::LanguageChoice;
constexpr ChoiceWord<Scheme> kSchemeWords[] = {
    {Scheme::System, "system"}, {Scheme::Light, "light"}, {Scheme::Dark, "dark"}};
constexpr ChoiceWord<Order> kBillOrderWords[] = {
    {Order::Received, "received"}, {Order::DueDate, "dueDate"}, {Order::Name, "name"}};
constexpr ChoiceWord<Language> kLanguageWords[] = {
    {Language::System, "system"}, {Language::English, "en"}, {Language::Spanish, "es"}};

template <typename Choice, size_t N>
Choice readChoice(const QString &key, const ChoiceWord<Choice> (&words)[N])
{
    const QString text = storeFile().value(key).toString();
    for (const auto &[choice, word] : words)
        if (text == QLatin1String(word))
            return choice;
    return words[0].first;
}

template <typename Choice, size_t N>
void writeChoice(const QString &key, Choice chosen, const ChoiceWord<Choice> (&words)[N])
{
    for (const auto &[choice, word] : words)
        if (choice == chosen)
            return writeValue(key, QString::fromLatin1(word));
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
    // Out of range gives the default, not the nearest limit: a stored 20 reads as 3, while setting
    // 20 stores 14.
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
    return readChoice(kColourScheme, kSchemeWords);
}
void DesktopPreferences::setColourScheme(ColourScheme scheme)
{
    writeChoice(kColourScheme, scheme, kSchemeWords);
}

DesktopPreferences::BillOrder DesktopPreferences::billOrder()
{
    return readChoice(kBillOrder, kBillOrderWords);
}
void DesktopPreferences::setBillOrder(BillOrder order)
{
    writeChoice(kBillOrder, order, kBillOrderWords);
}

DesktopPreferences::LanguageChoice DesktopPreferences::languageChoice()
{
    return readChoice(kLanguage, kLanguageWords);
}
void DesktopPreferences::setLanguageChoice(LanguageChoice choice)
{
    writeChoice(kLanguage, choice, kLanguageWords);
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
    // On 2024-05-31 the cutoff is 2024-03-02: an entry due on 2024-03-01 goes, one due on
    // 2024-03-02 stays. Entries without a readable date go too.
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
    // Created on first use and not deleted, so connections to it can last as long as the process.
    static DesktopPreferences *instance = new DesktopPreferences;
    return instance;
}

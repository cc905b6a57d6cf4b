/*
 * Turns a list of billers into the reminders they call for on one day. plan() counts the days left
 * for a bill, picks a kind from them, and asks the caller's predicate about the key and due date
 * before it writes the title and body. Nothing is kept between calls, so a caller that does not
 * record what it raised gets the same reminder again.
 */
#include "reminders/reminder_plan.h"

#include "core/due_status.h"
#include "core/readable.h"

#include <QCoreApplication>

namespace {

constexpr int kShownNameLength = 80;
constexpr int kLeastAccountLength = 8;

// These words end up in the remembered key, so they stay untranslated, and changing one would make
// reminders already raised count as new.
QString kindName(BillReminder::Kind kind)
{
    switch (kind) {
    case BillReminder::Kind::Ahead:
        return QStringLiteral("ahead");
    case BillReminder::Kind::Due:
        return QStringLiteral("due");
    case BillReminder::Kind::Overdue:
        return QStringLiteral("overdue");
    }
    return {};
}

// "City Water is due in 2 days", "City Water is overdue by 1 day": the due status's words, in a
// sentence.
QString titleOf(const BillerRecord &biller, const QDate &due, const QDate &today)
{
    QString words = DueStatus::of(due, today).words;
    // An empty string has no first character to lower.
    if (!words.isEmpty())
        words[0] = words[0].toLower();
    // Both values go in with one arg() call, so a "%2" inside a biller's name is not taken for a
    // placeholder.
    return QCoreApplication::translate("ReminderPlan", "%1 is %2", "a biller's name and its due status")
        .arg(ReminderPlan::shownName(biller.biller_name), words);
}

QString bodyOf(const BillerRecord &biller, const QDate &due)
{
    const QString ending = ReminderPlan::accountEnding(biller.billing_account_number);
    if (ending.isEmpty())
        return QCoreApplication::translate("ReminderPlan", "Due on %1").arg(readableDate(due));
    return QCoreApplication::translate("ReminderPlan", "Due on %1, account ending %2").arg(readableDate(due), ending);
}

} // namespace

QString ReminderPlan::shownName(const QString &name)
{
    const QString simple = name.simplified();
    if (simple.isEmpty())
        return QCoreApplication::translate("ReminderPlan", "A bill");
    if (simple.size() <= kShownNameLength)
        return simple;
    // The ellipsis counts towards the limit: a name of 95 characters becomes its first 79 plus the
    // ellipsis, 80 in all.
    return simple.left(kShownNameLength - 1) + QChar(0x2026);
}

QString ReminderPlan::accountEnding(const QString &accountNumber)
{
    QString kept;
    for (const QChar c : accountNumber) {
        if (c.isSpace() || c == QLatin1Char('-'))
            continue;
        // Anything else than a plain letter or digit: not an account number to quote from.
        if (c.unicode() > 0x7f || !c.isLetterOrNumber())
            return {};
        kept += c;
    }
    // "1234-5678" keeps 8 characters and gives "5678"; "1234-567" keeps only 7 and gives nothing.
    return kept.size() >= kLeastAccountLength ? kept.right(4) : QString();
}

QList<BillReminder> ReminderPlan::plan(const QList<BillerRecord> &billers, const QDate &today, int daysAhead,
                                       const Raised &raised)
{
    QList<BillReminder> reminders;
    for (const BillerRecord &biller : billers) {
        const std::optional<QDate> due = biller.dueDate();
        if (!due)
            continue;
        // Negative once the date has passed. With today the 16th and daysAhead 3, a bill due on
        // the 18th gives 2 (Ahead), one due on the 14th gives -2 (Overdue), and one due on the
        // 20th gives 4 and is skipped.
        const qint64 daysLeft = today.daysTo(*due);
        BillReminder reminder;
        if (daysLeft < 0 && -daysLeft <= kOverdueReminderDays)
            reminder.kind = BillReminder::Kind::Overdue;
        else if (daysLeft == 0)
            reminder.kind = BillReminder::Kind::Due;
        else if (daysLeft > 0 && daysLeft <= daysAhead)
            reminder.kind = BillReminder::Kind::Ahead;
        else
            continue;
        reminder.key = QString::number(biller.biller_id) + QLatin1Char('/') + kindName(reminder.kind);
        // An empty predicate means nothing was raised before; calling it unchecked would throw.
        if (raised && raised(reminder.key, *due))
            continue;
        reminder.biller = biller;
        reminder.dueDate = *due;
        reminder.title = titleOf(biller, *due, today);
        reminder.body = bodyOf(biller, *due);
        reminders.append(reminder);
    }
    return reminders;
}

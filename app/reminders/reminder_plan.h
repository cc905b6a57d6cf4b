#pragma once

#include "models/billers.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// One desktop reminder of a bill, ready to be raised.
struct BillReminder {
    enum class Kind { Ahead, Due, Overdue };

    Kind kind = Kind::Ahead;
    BillerRecord biller;
    QDate dueDate;
    QString key;   // the biller and the kind ("17/due"); remembered with the due date once raised
    QString title; // "City Water is due in 2 days"
    QString body;  // "Due on 18 December 2026, account ending 1234"
};

// Which reminders a bill profile calls for on a given day. No clock and no store here: today and
// what was raised before are handed in.
//
// A bill due within `daysAhead` days (but not today) gets an "ahead" reminder, one due today a
// "due" one, one past its date an "overdue" one; each at most once per biller, kind and due date.
// A check raises at most one per bill, so a bill first seen overdue gets only the overdue reminder
// and one first seen on its due day only the due one. Bills without a date ("Not Set") or with a
// date that does not read are left out, and so are bills overdue by more than
// kOverdueReminderDays: such a date is stale, and the store forgets raised reminders whose dates
// are long past, so a very old date would be raised again and again.
class ReminderPlan {
public:
    using Raised = std::function<bool(const QString &key, const QDate &dueDate)>;

    static constexpr int kOverdueReminderDays = 30;

    static QList<BillReminder> plan(const QList<BillerRecord> &billers, const QDate &today, int daysAhead,
                                    const Raised &raised);

    // A biller's name as a reminder says it: on one line, cut at 80 characters, "A bill" for none.
    static QString shownName(const QString &name);

    // "1234" of an account number long enough that its last four characters give little of it
    // away (8 letters or digits at least, spaces and dashes not counted); "" otherwise. Only
    // letters and digits ever come out, so the text is safe in any notification.
    static QString accountEnding(const QString &accountNumber);
};

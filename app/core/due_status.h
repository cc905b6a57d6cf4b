#pragma once

#include <QDate>
#include <QString>

// How near a due date is, counted in local calendar days from today.
struct DueStatus {
    enum class Tone { Overdue, Near, Later }; // Near: due today or tomorrow

    int daysLeft = 0; // negative when overdue
    Tone tone = Tone::Later;
    QString words; // "Due today", "Due tomorrow", "Due in 5 days", "Overdue by 2 days"

    // The status of a bill due on `due`, seen on `today` (both calendar dates, no time of day, so
    // month ends, leap days and clock changes count as whole days).
    static DueStatus of(const QDate &due, const QDate &today);
};

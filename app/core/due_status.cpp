/*
 * Turns the signed number of days between two dates into a tone and a phrase, with singular
 * wording for one day overdue.
 */
#include "core/due_status.h"

DueStatus DueStatus::of(const QDate &due, const QDate &today)
{
    DueStatus status;
    status.daysLeft = static_cast<int>(today.daysTo(due));
    const int days = status.daysLeft;
    if (days < 0) {
        status.tone = Tone::Overdue;
        status.words =
            days == -1 ? QStringLiteral("Overdue by 1 day") : QStringLiteral("Overdue by %1 days").arg(-days);
    } else if (days == 0) {
        status.tone = Tone::Near;
        status.words = QStringLiteral("Due today");
    } else if (days == 1) {
        status.tone = Tone::Near;
        status.words = QStringLiteral("Due tomorrow");
    } else {
        // The tone keeps its default, Later: 2024-02-28 to 2024-03-01 is 2 days, "Due in 2 days".
        status.words = QStringLiteral("Due in %1 days").arg(days);
    }
    return status;
}

#include "core/due_status.h"

#include <QCoreApplication>

DueStatus DueStatus::of(const QDate &due, const QDate &today)
{
    DueStatus status;
    status.daysLeft = static_cast<int>(today.daysTo(due));
    const int days = status.daysLeft;
    if (days < 0) {
        status.tone = Tone::Overdue;
        status.words = days == -1 ? QCoreApplication::translate("DueStatus", "Overdue by 1 day")
                                  : QCoreApplication::translate("DueStatus", "Overdue by %1 days").arg(-days);
    } else if (days == 0) {
        status.tone = Tone::Near;
        status.words = QCoreApplication::translate("DueStatus", "Due today");
    } else if (days == 1) {
        status.tone = Tone::Near;
        status.words = QCoreApplication::translate("DueStatus", "Due tomorrow");
    } else {
        status.words = QCoreApplication::translate("DueStatus", "Due in %1 days").arg(days);
    }
    return status;
}

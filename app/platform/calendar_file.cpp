#include "platform/calendar_file.h"

#include "core/atomic_save.h"
#include "core/on_demand.h"

namespace CalendarFile {

Written write(const QList<CalendarDueDate> &dueDates, std::optional<int> alarmDaysAhead, const QDateTime &stamp)
{
    Written none;
    if (auto *writer = OnDemand::part<CalendarWriter>(&none.error))
        return writer->write(dueDates, alarmDaysAhead, stamp);
    none.error = QStringLiteral("The calendar file could not be written (%1). Reinstall Orvotally, then try again.")
                     .arg(none.error);
    return none;
}

AsyncResult<Unit> save(const QString &path, const QByteArray &bytes)
{
    return saveAtomically(path, bytes);
}

} // namespace CalendarFile

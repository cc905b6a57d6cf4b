#include "on_demand/on_demand_plugin.h"

#include "on_demand/ical_calendar.h"
#include "on_demand/link_redirect_receiver.h"

CalendarFile::Written OnDemandPlugin::write(const QList<CalendarDueDate> &dueDates, std::optional<int> alarmDaysAhead,
                                            const QDateTime &stamp)
{
    return writeIcalCalendar(dueDates, alarmDaysAhead, stamp);
}

LinkReceiver *OnDemandPlugin::makeLinkReceiver(QObject *parent)
{
    return new LinkRedirectReceiver(parent);
}

#pragma once

#include "platform/calendar_file.h"
#include "platform/link_receiver.h"
#include "toolkit/bar_chart.h"

#include <QObject>

// The plug-in the client loads on first use (OnDemand): the parts that need Qt Charts, libical or
// a listening socket. Built on its own as liborvotally-parts.so, and linked into the tests and benchmarks
// (app/linked_parts.cpp). It may use nothing of the program but headers: it is linked with
// --no-undefined, so a call into the program's own code fails the build.
class OnDemandPlugin : public QObject, public BarChartMaker, public CalendarWriter, public LinkReceiverMaker {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.orvotally.OnDemandParts/1")
    Q_INTERFACES(BarChartMaker CalendarWriter LinkReceiverMaker)
public:
    using QObject::QObject;

    BarChart *makeBarChart(QWidget *parent) override;
    CalendarFile::Written write(const QList<CalendarDueDate> &dueDates, std::optional<int> alarmDaysAhead,
                                const QDateTime &stamp) override;
    LinkReceiver *makeLinkReceiver(QObject *parent) override;
};

#pragma once

#include <QObject>
#include <QString>

// The parts of the client that bring large libraries with them (Qt Network for the service and
// the bank link's listener, Qt Charts for the overview's chart, libical for the calendar file)
// live in a plug-in, app/on_demand, loaded the first time one of them is needed. The first
// screens (the welcome, the introduction, the sign-in page) start without those libraries.
//
// Each part is an interface that its own layer declares (ServiceTransportMaker in core,
// BarChartMaker in toolkit, CalendarWriter and LinkReceiverMaker in platform); the plug-in's one
// object implements them all.
namespace OnDemand {

// The plug-in's object, loaded on first use from the folder of the program or, as installed,
// from lib/<triplet>/orvotally beside its bin folder. Nullptr, with the reason in `error`, when it cannot be loaded.
QObject *plugin(QString *error = nullptr);

// The part `Part` of the plug-in, or nullptr with the reason in `error`.
template <typename Part>
Part *part(QString *error = nullptr)
{
    QString why;
    QObject *object = plugin(&why);
    Part *found = object ? qobject_cast<Part *>(object) : nullptr;
    if (object && !found)
        why = QStringLiteral("The plug-in has no %1").arg(QLatin1String(qobject_interface_iid<Part *>()));
    if (!found && error)
        *error = why;
    return found;
}

// For programs that link the plug-in's code instead of loading it (the tests, the benchmarks):
// `make` gives the object to use; it is called once, on first use.
void useLinked(QObject *(*make)());

} // namespace OnDemand

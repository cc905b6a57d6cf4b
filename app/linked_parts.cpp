// Linked into the tests and the benchmarks, which build the client's code into one program: the
// plug-in's parts are linked in as well, and used as they are instead of being loaded.
#include "core/on_demand.h"
#include "on_demand/on_demand_plugin.h"

#include <QCoreApplication>

namespace {

void useLinkedParts()
{
    OnDemand::useLinked([]() -> QObject * { return new OnDemandPlugin(qApp); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(useLinkedParts)

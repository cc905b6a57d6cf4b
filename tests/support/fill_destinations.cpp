// Linked into every client test: the destination table is filled as the client's start fills it,
// as soon as the test's application object exists, so a screen under test can lead anywhere.
#include "screen_table.h"

#include <QCoreApplication>

Q_COREAPP_STARTUP_FUNCTION(fillDestinations)

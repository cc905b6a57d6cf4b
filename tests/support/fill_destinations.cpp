// Linked into every client test: the destination table is filled as the client's start fills it,
// as soon as the test's application object exists, so a screen under test can lead anywhere, and
// the texts are in English as the client's start makes them (their plural forms too).
// ORVO_TEST_SCHEME=dark runs the test in the dark colours, for a look at its screenshots.
#include "core/display_language.h"
#include "screen_table.h"
#include "toolkit/app_style.h"

#include <QApplication>

namespace {

void prepareClientTest()
{
    fillDestinations();
    useLanguage(Language::English);
    // The application palette and style sheet, as the client's start puts them in.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        applyColourScheme(qgetenv("ORVO_TEST_SCHEME") == "dark" ? Theme::Scheme::Dark : Theme::Scheme::Light);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(prepareClientTest)

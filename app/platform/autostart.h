#pragma once

#include <QString>

// Starting the client when the user logs in to the desktop: an XDG autostart entry
// ($XDG_CONFIG_HOME/autostart/orvotally.desktop) written and removed by the client.
namespace Autostart {

QString entryPath();
bool isEnabled();
// Writes the entry (starting this same program) or removes it. Empty when done; otherwise what
// went wrong, in words.
QString setEnabled(bool on);
// The Exec line's program, quoted as desktop entries want it when the path needs quoting.
QString execValue(const QString &program);

} // namespace Autostart

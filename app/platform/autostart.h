#pragma once

#include <QString>
#include <QStringList>

// Starting the client when the user logs in to the desktop: an XDG autostart entry
// ($XDG_CONFIG_HOME/autostart/orvotally.desktop) written and removed by the client.
namespace Autostart {

QString entryPath();
bool isEnabled();
// Writes the entry or removes it. The entry starts this same program with the options this run
// was given (AppSettings::startArguments), under the icon the package installs. Empty when done;
// otherwise what went wrong, in words.
QString setEnabled(bool on);
// The Exec line's value: the program and its arguments, each quoted as desktop entries want it
// when it needs quoting.
QString execValue(const QString &program, const QStringList &arguments = {});

} // namespace Autostart

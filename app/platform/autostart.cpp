#include "platform/autostart.h"

#include "core/app_settings.h"
#include "core/build_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

QString Autostart::entryPath()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(QStringLiteral("autostart/orvotally.desktop"));
}

bool Autostart::isEnabled()
{
    return QFileInfo::exists(entryPath());
}

namespace {

// One word of an Exec line: as it is when it holds nothing a desktop reads specially, else
// quoted. A quoted word escapes ", `, $ and \ with a backslash; the value as a whole is a string,
// whose own escaping doubles every backslash once more.
QString execWord(const QString &word)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9/._+=:@,-]+$"));
    if (plain.match(word).hasMatch())
        return word;
    QString quoted;
    for (const QChar c : word) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    // A per cent sign starts a field code; a line break would end the value.
    quoted.replace(QLatin1String("%"), QLatin1String("%%"));
    quoted.replace(QLatin1String("\n"), QLatin1String("\\n"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QString Autostart::execValue(const QString &program, const QStringList &arguments)
{
    QString value = execWord(program);
    // Desktops look for the program the entry names before they expand its field codes, and find
    // no file with "%%" in its path: a program given as env's argument is looked for once expanded.
    if (program.contains(QLatin1Char('%')))
        value.prepend(QStringLiteral("env "));
    for (const QString &argument : arguments)
        value += QLatin1Char(' ') + execWord(argument);
    return value;
}

QString Autostart::setEnabled(bool on)
{
    const QString path = entryPath();
    if (!on) {
        if (QFileInfo::exists(path) && !QFile::remove(path))
            return QCoreApplication::translate("Autostart", "Could not remove %1.").arg(QDir::toNativeSeparators(path));
        return {};
    }
    if (!QDir().mkpath(QFileInfo(path).path()))
        return QCoreApplication::translate("Autostart", "Could not create the folder %1.")
            .arg(QDir::toNativeSeparators(QFileInfo(path).path()));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QCoreApplication::translate("Autostart", "Could not write %1: %2.")
            .arg(QDir::toNativeSeparators(path), file.errorString());
    const QString program = QCoreApplication::applicationFilePath();
    // The icon is the one the package installs, named by the application id as the desktop entry's.
    const QString entry =
        QStringLiteral("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=Orvotally\n"
                       "Comment=Pay your bills and keep track of due dates\n"
                       "Exec=%1\n"
                       "Icon=%2\n"
                       "Terminal=false\n"
                       "X-GNOME-Autostart-enabled=true\n")
            .arg(execValue(program, AppSettings::current().startArguments()), QStringLiteral(ORVO_APP_ID));
    file.write(entry.toUtf8());
    if (!file.commit())
        return QCoreApplication::translate("Autostart", "Could not write %1: %2.")
            .arg(QDir::toNativeSeparators(path), file.errorString());
    return {};
}

#include "core/on_demand.h"

#include "core/build_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPluginLoader>

Q_LOGGING_CATEGORY(lcOnDemand, "orvotally.ondemand", QtInfoMsg)

namespace {

QObject *(*s_makeLinked)() = nullptr;
QObject *s_plugin = nullptr;
QString s_failure;

// Only the program's own folders are searched, never the working folder or a path from the
// environment: what is loaded here runs with the user's rights and sees their token.
QStringList pluginFiles()
{
    const QString fileName = QStringLiteral(ORVO_PLUGIN_FILE_NAME);
    const QDir programDir(QCoreApplication::applicationDirPath());
    return {programDir.filePath(fileName),
            QDir::cleanPath(programDir.filePath(QStringLiteral(ORVO_PLUGIN_DIR_FROM_PROGRAM "/") + fileName))};
}

QObject *load(QString *failure)
{
    QStringList problems;
    for (const QString &file : pluginFiles()) {
        if (!QFileInfo::exists(file))
            continue;
        QPluginLoader loader(file);
        // Every symbol is bound at once, so a broken plug-in fails here and not in the middle of
        // a payment.
        loader.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (QObject *instance = loader.instance()) {
            qCDebug(lcOnDemand) << "loaded" << file;
            return instance;
        }
        problems << loader.errorString();
    }
    *failure = problems.isEmpty()
                   ? QStringLiteral("%1 was not found beside the program").arg(QLatin1String(ORVO_PLUGIN_FILE_NAME))
                   : problems.join(QStringLiteral("; "));
    qCWarning(lcOnDemand) << "could not load the plug-in:" << *failure;
    return nullptr;
}

} // namespace

namespace OnDemand {

QObject *plugin(QString *error)
{
    if (!s_plugin && s_failure.isEmpty())
        s_plugin = s_makeLinked ? s_makeLinked() : load(&s_failure);
    if (!s_plugin && error)
        *error = s_failure;
    return s_plugin;
}

void useLinked(QObject *(*make)())
{
    s_makeLinked = make;
}

} // namespace OnDemand

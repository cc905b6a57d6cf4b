#include "client_start.h"
#include "core/allocator_tuning.h"
#include "core/app_settings.h"
#include "core/build_settings.h"
#include "platform/main_window.h"
#include "toolkit/animated_splash.h"

#include <QApplication>
#include <QProcessEnvironment>
#include <QTimer>

#include <cstdio>

namespace {

// For the start-up benchmark: quits once the start screen has painted its first frame.
class QuitOnFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }
};

// For the start-up benchmark: quits once the screen after the welcome has painted in its place.
// While that screen slides and fades in it is painted through an opacity effect; the frame that
// counts is the first one after the effect is gone.
class QuitOnSettledPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Paint && widget && !widget->graphicsEffect()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }
};

// Qt's own options (-platform xcb, -style fusion, ...) are for QApplication, not for us.
QStringList withoutToolkitOptions(const QStringList &arguments)
{
    static const QStringList valued{
        "-platform",    "-platformpluginpath", "-platformtheme", "-plugin",     "-qwindowgeometry",
        "-qwindowicon", "-qwindowtitle",       "-display",       "-name",       "-title",
        "-visual",      "-geometry",           "-style",         "-stylesheet", "-session"};
    static const QStringList flags{"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"};
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (valued.contains(argument)) {
            ++i;
            continue;
        }
        if (flags.contains(argument) || argument.startsWith(QLatin1String("-qmljsdebugger=")))
            continue;
        kept << argument;
    }
    return kept;
}

} // namespace

int main(int argc, char *argv[])
{
    keepLargeBlocksMapped();
    QCoreApplication::setOrganizationName(QStringLiteral("Orvotally"));
    QCoreApplication::setApplicationName(QStringLiteral("Orvotally"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORVO_VERSION));
    // Lets the desktop match the window to the installed entry (its icon and name in task bars).
    QGuiApplication::setDesktopFileName(QStringLiteral(ORVO_APP_ID));

    // Settings are read before the window system is reached, so that a refused setting or --help
    // is answered on any machine, with or without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const AppSettings::Parsed parsed =
        AppSettings::fromCommandLine(withoutToolkitOptions(arguments), QProcessEnvironment::systemEnvironment());
    if (!parsed.error.isEmpty()) {
        std::fprintf(stderr, "orvotally: %s\n", qPrintable(parsed.error));
        return 2;
    }
    if (parsed.exitNow) {
        std::fputs(qPrintable(parsed.output), stdout);
        return 0;
    }
    QApplication app(argc, argv);
    const AppSettings &settings = parsed.settings;
    QuitOnFirstPaint quitOnFirstPaint;
    QuitOnSettledPaint quitOnUsableScreen;
    const std::unique_ptr<MainWindow> window = startClient(settings, [&](QWidget *start) {
        if (settings.exitOnFirstFrame)
            start->installEventFilter(&quitOnFirstPaint);
        auto *splash = qobject_cast<AnimatedSplash *>(start);
        if (settings.exitOnFirstUsableScreen && splash) {
            QObject::connect(splash, &AnimatedSplash::replaced, &quitOnUsableScreen,
                             [&quitOnUsableScreen](QWidget *next) { next->installEventFilter(&quitOnUsableScreen); });
        }
    });
    return app.exec();
}

// The floor of the client's start-up benchmark: one empty Qt Widgets window, sized like the
// client's main window, and nothing else. Whatever a Widgets program costs before it shows
// anything of its own (the library, the platform plug-in, fonts found for the first paint, the
// window's backing store) is in this program's figures, so the client is measured against
// what it cannot avoid.
//
// With --exit-on-first-frame it quits right after its window has painted for the first time,
// the contract the client and the minimal program honour. Every other argument is ignored.

#include "first_frame_quitter.h"

#include <QApplication>
#include <QWidget>

#ifndef BARE_WINDOW_WIDTH
#define BARE_WINDOW_WIDTH 855
#endif
#ifndef BARE_WINDOW_HEIGHT
#define BARE_WINDOW_HEIGHT 645
#endif

int main(int argc, char *argv[])
{
    const bool exitOnFirstFrame = exitOnFirstFrameAsked(argc, argv);

    QApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(BARE_WINDOW_WIDTH, BARE_WINDOW_HEIGHT);

    FirstFrameQuitter quitter;
    if (exitOnFirstFrame)
        window.installEventFilter(&quitter);

    window.show();
    return app.exec();
}

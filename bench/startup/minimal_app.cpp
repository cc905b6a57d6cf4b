// The yardstick for the client's start-up benchmark: the smallest Qt Widgets program that
// looks like a real window (a label, a line edit, a button and a list over 10,000 rows).
//
// With --exit-on-first-frame it quits right after its window has painted for the first time,
// the same contract the client honours, so the runner can time start-up to first frame.
// Every other argument (the runner also passes the client's --store-dir DIR and
// --no-keychain when this program stands in for the client) is ignored.

#include "first_frame_quitter.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringList>
#include <QStringListModel>
#include <QVBoxLayout>
#include <QWidget>

#ifndef MINIMAL_WINDOW_WIDTH
#define MINIMAL_WINDOW_WIDTH 855
#endif
#ifndef MINIMAL_WINDOW_HEIGHT
#define MINIMAL_WINDOW_HEIGHT 645
#endif

int main(int argc, char *argv[])
{
    const bool exitOnFirstFrame = exitOnFirstFrameAsked(argc, argv);

    QApplication app(argc, argv);

    QStringList rows;
    rows.reserve(10000);
    for (int i = 0; i < 10000; ++i)
        rows.append(QStringLiteral("Row %1").arg(i + 1));
    QStringListModel model(rows);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Name"), &window));
    layout->addWidget(new QLineEdit(&window));
    layout->addWidget(new QPushButton(QStringLiteral("Add"), &window));
    auto *list = new QListView(&window);
    list->setModel(&model);
    layout->addWidget(list);
    window.resize(MINIMAL_WINDOW_WIDTH, MINIMAL_WINDOW_HEIGHT);

    FirstFrameQuitter quitter;
    if (exitOnFirstFrame)
        window.installEventFilter(&quitter);

    window.show();
    return app.exec();
}

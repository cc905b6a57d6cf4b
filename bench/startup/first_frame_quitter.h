#pragma once

// What the start-up yardsticks share: the --exit-on-first-frame contract the client honours too.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <cstring>

// Quits the application once, after the watched window's first paint. The quit is queued so
// that the paint in progress (children included) completes and is flushed before the loop ends.
class FirstFrameQuitter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!fired_ && event->type() == QEvent::Paint) {
            fired_ = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool fired_ = false;
};

inline bool exitOnFirstFrameAsked(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--exit-on-first-frame") == 0)
            return true;
    }
    return false;
}

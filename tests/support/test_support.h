#pragma once

#include "core/async_result.h"
#include "core/session_store.h"

#include <QAccessible>
#include <QDir>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWidget>

// Spins the event loop until the task has finished (and its listeners have had their turn).
template <typename T>
bool waitFor(const Task<T> &task, int timeoutMs = 5000)
{
    const bool finished = QTest::qWaitFor([&] { return task.isFinished(); }, timeoutMs);
    QCoreApplication::processEvents();
    return finished;
}

// A preference store of its own in a temporary folder, without the keychain.
struct ScratchStore {
    QTemporaryDir dir;

    ScratchStore() { reopen(); }
    void reopen()
    {
        PreferencesOptions options;
        options.storeDir = dir.path();
        options.useKeychain = false;
        waitFor(SessionStore::init(options));
    }
};

// Redrawn parts are replaced at once but deleted later: the one on show is the visible one.
template <typename W>
W *shown(QWidget *root, const QString &name)
{
    for (W *widget : root->findChildren<W *>(name)) {
        if (widget->isVisible())
            return widget;
    }
    return nullptr;
}

// The first widget of type W named `name` beneath `root` (or of any name when empty).
template <typename W>
W *findWidget(QObject *root, const QString &name = {})
{
    return root ? root->findChild<W *>(name) : nullptr;
}

// What a screen reader is told of the widget: its name, description, ...
inline QString accessibleText(QWidget *widget, QAccessible::Text what)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(what) : QString();
}

// With ORVO_SHOTS_DIR set, saves a picture of the widget there, for a look at a screen's state
// that is awkward to reach by hand (a dialog, a failure).
inline void saveShot(QWidget *widget, const QString &name)
{
    const QString dir = qEnvironmentVariable("ORVO_SHOTS_DIR");
    if (!dir.isEmpty() && widget)
        widget->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// The address of a loopback port that nothing listens on: every request to it is refused.
inline QUrl refusingServiceUrl()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
}

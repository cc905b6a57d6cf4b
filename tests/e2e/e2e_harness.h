#pragma once

#include "platform/main_window.h"
#include "sandbox_process.h"
#include "toolkit/navigator.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QList>
#include <QNetworkAccessManager>
#include <QPair>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

// The real client, built as start-up builds it, against the sandbox, over one store folder
// without the keychain, in the language ORVO_LANGUAGE names (English when it names none). A restart tears the window
// down and builds it again over the same folder.
class ClientRun {
public:
    explicit ClientRun(const QUrl &service);
    ~ClientRun();

    void start();
    void restart();
    void stop();

    QString storeDir() const { return m_store.path(); }
    MainWindow *window() const { return m_window.get(); }
    Navigator *navigator() const;
    QWidget *top() const;

    // Waits until the top route is a `Screen` that shows, and gives it (nullptr after `timeoutMs`).
    template <typename Screen>
    Screen *waitForTop(int timeoutMs = 10000) const;

    // The class names of the top routes seen while waiting, in order, without repeats (to tell
    // which screens a road went through).
    const QStringList &topsSeen() const { return m_topsSeen; }
    void noteTop() const;

private:
    QUrl m_service;
    QTemporaryDir m_store;
    std::unique_ptr<MainWindow> m_window;
    mutable QStringList m_topsSeen;
};

// ---- Acting on the window as a user would: by what a control says (its text, accessible name or
// object name), on visible widgets only. Texts are given in English: while the client shows
// another language (ORVO_LANGUAGE=es, the suite's *_es runs), a text also matches its translations
// in that language's file under app/translations/.

// `english` as the client shows it now: the text itself, or its translation in the language the
// client shows (the first, where classes translate it differently). For texts with place markers:
// translated("Introduction, page %1 of %2").arg(2).arg(3).
QString translated(const QString &english);

// The first visible, enabled button beneath `root` that says `name`.
QAbstractButton *findButton(QWidget *root, const QString &name);
// An item of a list, a grid or a table on screen.
struct ShownItem {
    QAbstractItemView *view = nullptr;
    QModelIndex index;
    explicit operator bool() const { return view && index.isValid(); }
};
// The first item of a visible item view beneath `root` whose text is `name` (a biller's cell in
// the catalogue's grid, a row of a list).
ShownItem findItem(QWidget *root, const QString &name);
// The first visible text field beneath `root` named `name` (accessible name, hint or object name).
QLineEdit *findField(QWidget *root, const QString &name);
// The first visible drop-down beneath `root` named `name`.
QComboBox *findChoice(QWidget *root, const QString &name);
// True when a visible label beneath `root` shows `text`, or a visible widget is named `text`.
bool showsText(QWidget *root, const QString &text);
// Every visible label text beneath `root`, for failure messages.
QStringList visibleTexts(QWidget *root);

void click(QWidget *widget);
// Clicks the middle of the item's cell.
void click(const ShownItem &item);
// Focuses the field, empties it and types `text` key by key.
void typeInto(QLineEdit *field, const QString &text);
// Presses a key on the widget that has the keyboard focus in `window`.
void pressKey(QWidget *window, int key);

template <typename Screen>
Screen *ClientRun::waitForTop(int timeoutMs) const
{
    const auto shown = [this] {
        noteTop();
        auto *screen = qobject_cast<Screen *>(top());
        return screen && screen->isVisible() ? screen : nullptr;
    };
    (void)QTest::qWaitFor([&] { return shown() != nullptr; }, timeoutMs);
    return shown();
}

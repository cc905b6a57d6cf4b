#include "toolkit/one_press.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace {

bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

bool actsOnce(const QKeyEvent *key)
{
    return isEnter(key) || key->key() == Qt::Key_Space || key->key() == Qt::Key_Escape;
}

// The push and tool buttons that Qt leaves Enter to their parents for: outside a dialog window,
// and not set to take Enter themselves.
bool leavesEnterToItsParents(QAbstractButton *button)
{
    if (qobject_cast<QDialog *>(button->window()))
        return false;
    if (auto *push = qobject_cast<QPushButton *>(button))
        return !push->autoDefault();
    return qobject_cast<QToolButton *>(button) != nullptr;
}

bool isTextArea(QObject *object)
{
    return qobject_cast<QTextEdit *>(object) || qobject_cast<QPlainTextEdit *>(object);
}

class OnePressFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick)
            return qobject_cast<QAbstractButton *>(watched) != nullptr;
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->isAutoRepeat() && actsOnce(key) && !isTextArea(watched))
            return true;
        // The button itself gets the key first; a key that another widget ignored reaches the
        // button's parents, never the button, so it is not pressed here.
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (isEnter(key) && key->modifiers() == Qt::NoModifier && button && button->hasFocus() && button->isEnabled()
            && leavesEnterToItsParents(button)) {
            button->click();
            return true;
        }
        return false;
    }
};

} // namespace

void OnePress::install()
{
    static QPointer<QObject> filter;
    if (filter || !qApp)
        return;
    filter = new OnePressFilter(qApp);
    qApp->installEventFilter(filter);
}

/*
 * One event filter, shared by the given fields, turns a press of Return or of the keypad's Enter
 * into a call of the submit function.
 */
#include "toolkit/enter_submits.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

class EnterFilter : public QObject {
public:
    EnterFilter(std::function<void()> submit, QObject *parent) : QObject(parent), m_submit(std::move(submit)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_submit();
                // Returning true ends the event here, so the field itself does not handle the key
                // as well.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_submit;
};

} // namespace

void submitOnEnter(const QList<QWidget *> &fields, QObject *context, std::function<void()> submit)
{
    // The filter is a child of the context and is deleted with it; Qt then drops it from the
    // fields by itself.
    auto *filter = new EnterFilter(std::move(submit), context);
    for (QWidget *field : fields)
        field->installEventFilter(filter);
}

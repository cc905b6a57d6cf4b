#include "toolkit/one_press.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPointer>

namespace {

class SecondPressFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return event->type() == QEvent::MouseButtonDblClick && qobject_cast<QAbstractButton *>(watched);
    }
};

} // namespace

void OnePress::install()
{
    static QPointer<QObject> filter;
    if (filter || !qApp)
        return;
    filter = new SecondPressFilter(qApp);
    qApp->installEventFilter(filter);
}

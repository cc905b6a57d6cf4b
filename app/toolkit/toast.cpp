/*
 * Lays a label over the navigator that `from` belongs to and leaves its deletion to the event
 * loop: a timer or the next call ends it, so the returned pointer, null without a navigator, is
 * good only for a short while.
 */
#include "toolkit/toast.h"

#include "toolkit/navigator.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QAccessible>
#include <QLabel>
#include <QTimer>

namespace Toast {

QWidget *show(QWidget *from, const QString &text, int durationMs)
{
    Navigator *navigator = Navigator::of(from);
    if (!navigator)
        return nullptr;
    for (QWidget *overlay : navigator->overlays()) {
        if (overlay->objectName() == QLatin1String("toast"))
            overlay->deleteLater();
    }
    QLabel *bar = plainLabel(text);
    bar->setObjectName(QStringLiteral("toast"));
    bar->setAccessibleName(text);
    bar->setAttribute(Qt::WA_TransparentForMouseEvents);
    bar->setAutoFillBackground(true);
    const int height = bar->sizeHint().height();
    bar->setGeometry(0, navigator->height() - height, navigator->width(), height);
    navigator->addOverlay(bar);
    QAccessibleEvent alert(bar, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    // The bar is the timer's context object, so one replaced before its time takes the pending
    // call with it.
    QTimer::singleShot(durationMs, bar, &QObject::deleteLater);
    return bar;
}

} // namespace Toast

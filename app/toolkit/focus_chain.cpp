/*
 * Walks the container's descendants and links each one that is ready for Tab behind the one linked
 * before it.
 */
#include "toolkit/focus_chain.h"

#include <QWidget>

QWidget *chainTabOrderAfter(QWidget *anchor, QWidget *container)
{
    QWidget *previous = anchor;
    for (QWidget *child : container->findChildren<QWidget *>()) {
        // A child passed over leaves no gap, because previous stays at the last one linked.
        if ((child->focusPolicy() & Qt::TabFocus) && child->isEnabled() && !child->isHidden()) {
            QWidget::setTabOrder(previous, child);
            previous = child;
        }
    }
    return previous;
}

/*
 * Returns a parentless scroll area for the caller to own; it takes ownership of `content`.
 */
#include "toolkit/page_scroll.h"

#include <QScrollArea>

QScrollArea *pageScrollArea(QWidget *content)
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(content);
    return scroll;
}

/*
 * Puts `centre` between two equal stretches in a scrollable content widget and fills `page` with
 * it; `page` must not have a layout yet, because a widget accepts only one.
 */
#include "toolkit/centred_scroll_page.h"

#include "toolkit/page_scroll.h"

#include <QScrollArea>
#include <QVBoxLayout>

void setCentredScrollContent(QWidget *page, QWidget *centre)
{
    auto *content = new QWidget;
    auto *centred = new QVBoxLayout(content);
    centred->setContentsMargins(16, 24, 16, 24);
    centred->addStretch();
    centred->addWidget(centre, 0, Qt::AlignHCenter);
    centred->addStretch();
    QScrollArea *scroll = pageScrollArea(content);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false); // setWidget() turned it on
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
}

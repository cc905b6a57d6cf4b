#include "toolkit/centred_scroll_page.h"

#include "toolkit/page_scroll.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

void setCentredScrollContent(QWidget *page, QWidget *centre)
{
    auto *content = new QWidget;
    auto *centred = new QVBoxLayout(content);
    centred->setContentsMargins(16, 24, 16, 24);
    // Between stretches rather than aligned: a layout asks an aligned item for its height at the
    // whole row's width, which is too little for wrapped lines in a narrower centre.
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(centre);
    row->addStretch();
    centred->addStretch();
    centred->addLayout(row);
    centred->addStretch();
    QScrollArea *scroll = pageScrollArea(content);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false); // setWidget() turned it on
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
}

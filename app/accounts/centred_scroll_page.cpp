/*
 * Puts a widget in the middle of a page inside a scroll area that fills the page. The centring
 * comes from pairs of equal stretches, which share the spare room and shrink to nothing when there
 * is none.
 */
#include "accounts/centred_scroll_page.h"

#include "toolkit/page_scroll.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

void addCentred(QBoxLayout *outer, QWidget *centre)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(centre);
    row->addStretch();
    outer->addStretch();
    outer->addLayout(row);
    outer->addStretch();
}

void setCentredScrollContent(QWidget *page, QWidget *centre)
{
    auto *content = new QWidget;
    auto *centred = new QVBoxLayout(content);
    // Keeps the centred widget off the edges once the stretches have shrunk to zero.
    centred->setContentsMargins(16, 24, 16, 24);
    addCentred(centred, centre);
    QScrollArea *scroll = pageScrollArea(content);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false); // setWidget() turned it on
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
}

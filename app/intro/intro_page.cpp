#include "intro/intro_page.h"

#include "toolkit/theme.h"

#include <QPainter>
#include <QVBoxLayout>

IntroPage::IntroPage(Colour background, QWidget *parent) : QWidget(parent), m_background(background)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 24);
    outer->addStretch();
    m_column = new QVBoxLayout;
    m_column->setSpacing(8);
    outer->addLayout(m_column);
    outer->addStretch();
}

void IntroPage::addCentred(QWidget *widget)
{
    m_column->addWidget(widget, 0, Qt::AlignHCenter);
}

void IntroPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::colour(m_background));
}

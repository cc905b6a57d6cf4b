#include "shell/main_screen_frame.h"

#include "shell/app_bar.h"
#include "shell/bottom_bar.h"
#include "shell/navigation_drawer.h"
#include "toolkit/focus_chain.h"

#include <QVBoxLayout>

MainScreenFrame::MainScreenFrame(ServiceClient *client, const QString &current, QWidget *body, QWidget *parent)
    : QWidget(parent), m_client(client), m_current(current), m_body(body), m_appBar(new AppBar(client)),
      m_bottomBar(new BottomBar(client, current))
{
    setObjectName(QStringLiteral("mainScreenFrame"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_appBar);
    layout->addWidget(body, 1);
    layout->addWidget(m_bottomBar);
    connect(m_appBar, &AppBar::menuRequested, this, [this] { NavigationDrawer::open(this, m_client); });
}

bool MainScreenFrame::focusNextPrevChild(bool next)
{
    keepBottomBarLast();
    return QWidget::focusNextPrevChild(next);
}

// What the body builds once its answers come (a fetched list, the calendar) joins the window's
// focus chain at its end, behind the bottom bar. Before Tab moves on, the bottom bar's buttons go
// back behind the body's last control.
void MainScreenFrame::keepBottomBarLast()
{
    QWidget *lastOfBody = nullptr;
    for (QWidget *w = m_appBar->nextInFocusChain(); w != m_appBar; w = w->nextInFocusChain()) {
        if (w->focusPolicy() != Qt::NoFocus && m_body->isAncestorOf(w))
            lastOfBody = w;
    }
    if (lastOfBody)
        chainTabOrderAfter(lastOfBody, m_bottomBar);
}

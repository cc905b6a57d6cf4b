/*
 * Stacks app bar, body and bottom bar without gaps. The body alone has a stretch factor, so it
 * takes the height the bars leave. The app bar only signals that its menu was tapped; the scaffold
 * answers by opening the drawer.
 */
#include "shell/main_scaffold.h"

#include "shell/my_app_bar.h"
#include "shell/my_bottom_bar.h"
#include "shell/my_drawer.h"

#include <QVBoxLayout>

MainScaffold::MainScaffold(ServiceClient *client, const QString &current, QWidget *body, QWidget *parent)
    : QWidget(parent), m_client(client), m_current(current), m_body(body), m_appBar(new MyAppBar(client)),
      m_bottomBar(new MyBottomBar(client, current))
{
    setObjectName(QStringLiteral("mainScaffold"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_appBar);
    layout->addWidget(body, 1);
    layout->addWidget(m_bottomBar);
    connect(m_appBar, &MyAppBar::menuRequested, this, [this] { MyDrawer::open(this, m_client); });
}

/*
 * Paints a plain light page with the given name as its title and a short note beneath.
 */
#include "placeholder_screen.h"

#include "text.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderScreen::PlaceholderScreen(const QString &name, ServiceClient *client, QWidget *parent)
    : QWidget(parent), m_client(client)
{
    setObjectName(name);
    // A plain child widget does not paint its palette's Window colour unless this is on; without
    // it the colour set below would not show.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(245, 247, 250));
    setPalette(palette);
    auto *layout = new QVBoxLayout(this);
    auto *title = styledLabel(name, 22, QFont::DemiBold, QColor(1, 31, 31));
    title->setAlignment(Qt::AlignCenter);
    auto *note = styledLabel(tr("This screen is on its way."), 14, QFont::Normal, QColor(90, 90, 90));
    note->setAlignment(Qt::AlignCenter);
    layout->addStretch();
    layout->addWidget(title);
    layout->addWidget(note);
    layout->addStretch();
}

/*
 * Builds a secondary page that shows one translated text twice, as its title and centred in a card
 * in the middle.
 */
#include "shell/coming_soon.h"

#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QLabel>
#include <QVBoxLayout>

ComingSoon::ComingSoon(QWidget *parent) : SecondaryPage(tr("Coming Soon..."), parent)
{
    setObjectName(QStringLiteral("ComingSoon"));
    auto *text = styledLabel(tr("Coming Soon..."), TextSize::pageTitle, QFont::DemiBold, Colour::text);
    text->setAlignment(Qt::AlignCenter);
    addMiddleCard(150)->addWidget(text);
}

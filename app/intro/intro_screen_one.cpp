/*
 * Builds the first introduction page from two headings and a picture.
 */
#include "intro/intro_screen_one.h"

#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QLabel>

IntroScreenOne::IntroScreenOne(QWidget *parent) : IntroPage(Colour::introGround, parent)
{
    setObjectName(QStringLiteral("IntroScreenOne"));
    addCentred(styledLabel(tr("Access, Pay & Store"), TextSize::display, QFont::ExtraBold, Colour::onAccent));
    addCentred(styledLabel(tr("Your Bills Online"), TextSize::pageTitle, QFont::Medium, Colour::onAccent));
    auto *hero = new Picture(QStringLiteral(":/assets/images/hero.png"), QSize(350, 350));
    // Holds the widget at the size the picture was asked for, whatever room the page has; the two
    // sizes should change together.
    hero->setFixedSize(350, 350);
    hero->setOpacity(0.8);
    addCentred(hero);
}

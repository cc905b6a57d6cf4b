/*
 * Builds the second introduction page: an animated picture, a heading and a centred text on ways
 * to pay.
 */
#include "intro/intro_screen_two.h"

#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QLabel>

IntroScreenTwo::IntroScreenTwo(QWidget *parent) : IntroPage(Colour::introGroundTwo, parent)
{
    setObjectName(QStringLiteral("IntroScreenTwo"));
    auto *animation = new Picture(QStringLiteral(":/assets/images/payments.gif"), QSize(300, 300));
    animation->setFixedSize(300, 300);
    addCentred(animation);
    addCentred(styledLabel(tr("View All Your Bills on Your Desktop"), TextSize::callout, QFont::Medium, Colour::text));
    auto *details = styledLabel(
        tr("And Make Payments on Time. Pay from Your Bank, Card \n and E-wallets. You Can Also Pay from Orvo Wallet."),
        TextSize::footnote, QFont::Medium, Colour::text);
    // Centres the two lines of the text against each other, which centring the label in the column
    // would not do.
    details->setAlignment(Qt::AlignCenter);
    addCentred(details);
}

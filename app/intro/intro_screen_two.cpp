#include "intro/intro_screen_two.h"

#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QLabel>

IntroScreenTwo::IntroScreenTwo(QWidget *parent) : IntroPage(AppColor::splashPageBackground2, parent)
{
    setObjectName(QStringLiteral("IntroScreenTwo"));
    auto *animation = new Picture(QStringLiteral(":/assets/images/payments.gif"), QSize(300, 300));
    animation->setFixedSize(300, 300);
    addCentred(animation);
    const QColor nearBlack(33, 33, 33);
    addCentred(styledLabel(QStringLiteral("View All Your Bills on Your Phone"), 16, QFont::Medium, nearBlack));
    auto *details = styledLabel(
        QStringLiteral("And Make Payments on Time. Pay from Your Bank, Card \n and E-wallets. You Can Also Pay from Orvo Wallet."),
        13, QFont::Medium, nearBlack);
    details->setAlignment(Qt::AlignCenter);
    addCentred(details);
}

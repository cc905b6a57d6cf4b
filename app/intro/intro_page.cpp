/*
 * Builds the introduction's pages as plain IntroPage widgets, each with its own ground colour. A
 * builder function per page creates it and adds pictures and labels through addCentred(), which
 * stacks them in call order in the column the constructor set up. introductionPages() gathers the
 * three in the order they are shown.
 */
#include "intro/intro_page.h"

#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The widget is fixed to the size the picture is asked for, so the layout can neither stretch nor
// shrink it.
Picture *fixedPicture(const QString &resource, int side)
{
    auto *picture = new Picture(resource, QSize(side, side));
    picture->setFixedSize(side, side);
    return picture;
}

// The alignment centres each line of a text inside the label; addCentred() only centres the label
// as a whole, which is not enough for texts with line breaks.
QLabel *centredLabel(const QString &text, int size, QFont::Weight weight)
{
    QLabel *label = styledLabel(text, size, weight, Colour::text);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

IntroPage *accessPayAndStore()
{
    auto *page = new IntroPage(Colour::introGround);
    page->setObjectName(QStringLiteral("IntroScreenOne"));
    page->addCentred(
        styledLabel(IntroPage::tr("Access, Pay & Store"), TextSize::display, QFont::ExtraBold, Colour::onAccent));
    page->addCentred(
        styledLabel(IntroPage::tr("Your Bills Online"), TextSize::pageTitle, QFont::Medium, Colour::onAccent));
    Picture *hero = fixedPicture(QStringLiteral(":/assets/images/hero.png"), 350);
    hero->setOpacity(0.8);
    page->addCentred(hero);
    return page;
}

IntroPage *viewAndPay()
{
    auto *page = new IntroPage(Colour::introGroundTwo);
    page->setObjectName(QStringLiteral("IntroScreenTwo"));
    page->addCentred(fixedPicture(QStringLiteral(":/assets/images/payments.gif"), 300));
    page->addCentred(
        centredLabel(IntroPage::tr("View All Your Bills on Your Desktop"), TextSize::callout, QFont::Medium));
    page->addCentred(centredLabel(IntroPage::tr("And Make Payments on Time. Pay from Your Bank, Card \n and "
                                                "E-wallets. You Can Also Pay from Orvo Wallet."),
                                  TextSize::footnote, QFont::Medium));
    return page;
}

IntroPage *noMissedPayments()
{
    auto *page = new IntroPage(Colour::introGroundThree);
    page->setObjectName(QStringLiteral("IntroScreenThree"));
    page->addCentred(fixedPicture(QStringLiteral(":/assets/images/due_date.png"), 250));
    page->addCentred(centredLabel(IntroPage::tr("No missed or Late Payments"), TextSize::title, QFont::ExtraBold));
    page->addCentred(
        centredLabel(IntroPage::tr("Get Timely Reminders on When a \n Bill is Due for a Spotless Credit \n Score"),
                     TextSize::body, QFont::Normal));
    return page;
}

} // namespace

// Equal stretches above and below the column share the spare height, which keeps it in the middle
// as the page is resized.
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

// Each call makes new pages without a parent, so the caller has to take them over.
QList<IntroPage *> IntroPage::introductionPages()
{
    return {accessPayAndStore(), viewAndPay(), noMissedPayments()};
}

void IntroPage::addCentred(QWidget *widget)
{
    m_column->addWidget(widget, 0, Qt::AlignHCenter);
}

// The colour is looked up at each paint rather than stored, so a repaint uses what the theme gives
// at that moment.
void IntroPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::colour(m_background));
}

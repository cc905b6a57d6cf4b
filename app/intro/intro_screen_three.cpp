/*
 * Builds the third introduction page: a picture, a heading and a centred text on reminders.
 */
#include "intro/intro_screen_three.h"

#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QLabel>

IntroScreenThree::IntroScreenThree(QWidget *parent) : IntroPage(Colour::introGroundThree, parent)
{
    setObjectName(QStringLiteral("IntroScreenThree"));
    auto *picture = new Picture(QStringLiteral(":/assets/images/due_date.png"), QSize(250, 250));
    picture->setFixedSize(250, 250);
    addCentred(picture);
    addCentred(styledLabel(tr("No missed or Late Payments"), TextSize::title, QFont::ExtraBold, Colour::text));
    auto *details = styledLabel(tr("Get Timely Reminders on When a \n Bill is Due for a Spotless Credit \n Score"),
                                TextSize::body, QFont::Normal, Colour::text);
    // The text has its own line breaks, so its lines need centring within the label; addCentred()
    // places only the label itself.
    details->setAlignment(Qt::AlignCenter);
    addCentred(details);
}

/*
 * Builds two help pages, each a middle card filled in the constructor from the current
 * AppSettings. One shows a flat button that looks like a link; its click builds the https address
 * anew and passes it to the system through UrlLauncher. The other shows the support e-mail and
 * telephone as rows made by a shared helper, with nothing to click.
 */
#include "help/how_it_works.h"

#include "core/app_settings.h"
#include "platform/url_launcher.h"
#include "toolkit/icons.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"
#include "toolkit/theme_follow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Used both in the button's text and in the URL. The leading slash is needed in both: it parts
// host from path in the text, and a QUrl with a host is invalid if its path starts otherwise.
const QString howItWorksPath = QStringLiteral("/how-it-works/");

// One contact line of the support card: an icon, a label and the value.
QHBoxLayout *contactRow(Icons::Kind icon, const QString &label, const QString &value, const QString &name)
{
    // Made without a parent: the card's addLayout takes the row over, and the labels in it then
    // become children of the card's widget.
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    auto *iconLabel = new QLabel;
    setThemedIcon(iconLabel, Icons::icon(icon, Theme::cardAction), 22);
    row->addWidget(iconLabel);
    row->addWidget(styledLabel(label, TextSize::callout, QFont::Normal, Theme::inkStrong));
    auto *valueLabel = styledLabel(value, TextSize::callout, QFont::Medium, Theme::emphasis);
    valueLabel->setObjectName(name);
    // The stretch of 1 gives the value all the spare width, so icon and label stay close together
    // at the left.
    row->addWidget(valueLabel, 1);
    return row;
}

} // namespace

HowItWorks::HowItWorks(QWidget *parent) : SecondaryPage(QStringLiteral("How it Works"), parent)
{
    setObjectName(QStringLiteral("HowItWorks"));
    QVBoxLayout *card = addMiddleCard(150);
    card->addStretch(1);
    card->addWidget(styledLabel(QStringLiteral("Please visit the link below:"), TextSize::callout, QFont::Normal,
                                Theme::inkStrong));
    m_link = new QPushButton(AppSettings::current().websiteHost + howItWorksPath);
    m_link->setObjectName(QStringLiteral("howItWorksLink"));
    m_link->setAccessibleName(m_link->text());
    m_link->setToolTip(address().toString());
    m_link->setFlat(true);
    m_link->setCursor(Qt::PointingHandCursor);
    m_link->setFont(pixelFont(TextSize::heading, QFont::Bold));
    // With the border gone, the underline is what shows keyboard focus.
    setThemedStyleSheet(m_link, u"QPushButton { color: @linkBlue; border: none; text-align: left; padding: 4px 0; }"
                                "QPushButton:focus { text-decoration: underline; }");
    card->addWidget(m_link, 0, Qt::AlignLeft);
    card->addStretch(1);
    connect(m_link, &QPushButton::clicked, this, &HowItWorks::openAddress);
}

// Set part by part rather than parsed from one string, so websiteHost has to be a bare host name;
// a scheme or a slash in it would make the URL invalid.
QUrl HowItWorks::address()
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(AppSettings::current().websiteHost);
    url.setPath(howItWorksPath);
    return url;
}

void HowItWorks::openAddress()
{
    const QUrl url = address();
    // The launch is tried only if the platform reports it can open the URL; a refusal at either
    // step ends in the same debug message.
    if (!UrlLauncher::canLaunch(url) || !UrlLauncher::launch(url))
        qCDebug(lcLauncher, "Cant load url at the moment");
}

Support::Support(QWidget *parent) : SecondaryPage(QStringLiteral("Support"), parent)
{
    setObjectName(QStringLiteral("Support"));
    const AppSettings &settings = AppSettings::current();
    QVBoxLayout *card = addMiddleCard(150);
    auto *heading = styledLabel(QStringLiteral("Support"), TextSize::pageTitle, QFont::DemiBold, Theme::linkBlue);
    heading->setAlignment(Qt::AlignCenter);
    card->addWidget(heading);
    card->addStretch(1);
    card->addLayout(
        contactRow(Icons::Kind::Mail, QStringLiteral("Email:"), settings.supportEmail, QStringLiteral("supportEmail")));
    card->addSpacing(8);
    card->addLayout(
        contactRow(Icons::Kind::Phone, QStringLiteral("Call:"), settings.supportPhone, QStringLiteral("supportPhone")));
    card->addStretch(1);
}

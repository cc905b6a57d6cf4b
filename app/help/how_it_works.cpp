/*
 * Builds two pages that lead out of the program: one with a link to a web page, one with an e-mail
 * address and a telephone number. A click follows the same path on both: ask UrlLauncher whether
 * the address can be opened, try to open it, and if either step fails, show the address for
 * copying. The host, e-mail address and number come from AppSettings, while the local helpers
 * build the links and contact rows.
 */
#include "help/how_it_works.h"

#include "core/app_settings.h"
#include "platform/url_launcher.h"
#include "toolkit/app_style.h"
#include "toolkit/copyable_address.h"
#include "toolkit/icons.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString howItWorksPath = QStringLiteral("/how-it-works/");

// A link drawn as text: blue, underlined while it has the focus, opened with a click, Enter or
// Space; the address it stands for is its tooltip, and "Copy" in its context menu copies `copied`.
QPushButton *addressLink(const QString &text, const QUrl &address, const QString &copied, int pixelSize)
{
    auto *link = new QPushButton(text);
    link->setToolTip(plainToolTip(address.toString()));
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setFont(pixelFont(pixelSize, QFont::Bold));
    setLook(link, "addressLink");
    CopyableAddress::addCopyAction(link, copied);
    return link;
}

// Opens a contact address in the desktop's mail or telephone program, or says that none could
// and shows the address to copy.
void openContact(QWidget *from, const QUrl &address, const QString &shown, const QString &problem)
{
    // Launching is tried only when the check passes, and a failure of either falls through to the
    // message below, so the user still gets the address.
    if (UrlLauncher::canLaunchContact(address) && UrlLauncher::launchContact(address))
        return;
    // Only the scheme is logged, which keeps the e-mail address or number itself out of this
    // message.
    qCDebug(lcLauncher) << "could not open" << address.scheme() << "address";
    CopyableAddress::showUnopened(from, problem, shown);
}

// One contact line of the support card: an icon, a label, the value as a link and its Copy button.
QHBoxLayout *contactRow(QWidget *page, Icons::Kind icon, const QString &label, const QString &value,
                        const QUrl &address, const QString &problem, const QString &name, const QString &copyName)
{
    // Made without a parent: the caller has to add the row to a layout, which takes ownership of
    // it and gives its widgets their parent.
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    auto *iconLabel = new IconLabel(icon, Colour::link, 22);
    row->addWidget(iconLabel);
    row->addWidget(styledLabel(label, TextSize::callout, QFont::Normal, Colour::text));
    QPushButton *link = addressLink(value, address, value, TextSize::callout);
    link->setObjectName(name);
    link->setAccessibleName(label + QLatin1Char(' ') + value);
    // The address, value and message are captured by copy, since contactRow() has long returned
    // when a click comes. With the page as context object, the connection ends when the page is
    // destroyed.
    QObject::connect(link, &QPushButton::clicked, page,
                     [page, address, value, problem] { openContact(page, address, value, problem); });
    row->addWidget(link, 0, Qt::AlignLeft);
    QToolButton *copy = CopyableAddress::copyButton(value, copyName);
    copy->setObjectName(name + QStringLiteral("Copy"));
    row->addWidget(copy);
    row->addStretch(1);
    return row;
}

} // namespace

HowItWorks::HowItWorks(QWidget *parent) : SecondaryPage(tr("How it Works"), parent)
{
    setObjectName(QStringLiteral("HowItWorks"));
    QVBoxLayout *card = addMiddleCard(150);
    card->addStretch(1);
    card->addWidget(styledLabel(tr("Please visit the link below:"), TextSize::callout, QFont::Normal, Colour::text));
    // The visible text is host plus path without a scheme, while the tooltip, the Copy action and
    // the click use the full https address from address().
    m_link = addressLink(AppSettings::current().websiteHost + howItWorksPath, address(), address().toString(),
                         TextSize::heading);
    m_link->setObjectName(QStringLiteral("howItWorksLink"));
    m_link->setAccessibleName(m_link->text());
    card->addWidget(m_link, 0, Qt::AlignLeft);
    card->addStretch(1);
    connect(m_link, &QPushButton::clicked, this, &HowItWorks::openAddress);
}

QUrl HowItWorks::address()
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(AppSettings::current().websiteHost);
    // The path has to begin with a slash: QUrl treats a URL that has a host and a relative path as
    // invalid.
    url.setPath(howItWorksPath);
    return url;
}

void HowItWorks::openAddress()
{
    const QUrl url = address();
    if (UrlLauncher::canLaunch(url) && UrlLauncher::launch(url))
        return;
    qCDebug(lcLauncher, "could not open the how-it-works page in a browser");
    CopyableAddress::showUnopened(this, tr("No browser could be opened for this page."), url.toString());
}

Support::Support(QWidget *parent) : SecondaryPage(tr("Support"), parent)
{
    setObjectName(QStringLiteral("Support"));
    const AppSettings &settings = AppSettings::current();
    QVBoxLayout *card = addMiddleCard(150);
    auto *heading = styledLabel(tr("Support"), TextSize::pageTitle, QFont::DemiBold, Colour::link);
    heading->setAlignment(Qt::AlignCenter);
    card->addWidget(heading);
    card->addStretch(1);
    // The plain setting is what the row shows and copies; the URL that UrlLauncher makes from it
    // is what a click opens.
    card->addLayout(contactRow(this, Icons::Kind::Mail, tr("Email:"), settings.supportEmail,
                               UrlLauncher::mailAddress(settings.supportEmail),
                               tr("No mail program could be opened to write to support."),
                               QStringLiteral("supportEmail"), tr("Copy e-mail address")));
    card->addSpacing(8);
    card->addLayout(contactRow(this, Icons::Kind::Phone, tr("Call:"), settings.supportPhone,
                               UrlLauncher::phoneAddress(settings.supportPhone),
                               tr("No program could be opened to call support."), QStringLiteral("supportPhone"),
                               tr("Copy telephone number")));
    card->addStretch(1);
}

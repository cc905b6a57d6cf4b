#include "payments/proceed_to_plaid.h"

#include "core/failure_words.h"
#include "models/wallet.h"
#include "toolkit/action_feedback.h"
#include "toolkit/app_style.h"
#include "toolkit/copyable_address.h"
#include "toolkit/rounded_panel.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A white panel with one text, behind a narrow black bar on its left.
QWidget *barCard(const QString &text)
{
    auto *card = new RoundedPanel(Colour::text, 4);
    card->setObjectName(QStringLiteral("linkCard"));
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(6, 0, 0, 0);
    row->setSpacing(0);
    auto *panel = new RoundedPanel(Colour::surface, 4);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 14, 16, 14);
    QLabel *label = styledLabel(text, TextSize::body, QFont::Normal, Colour::text);
    label->setWordWrap(true);
    column->addWidget(label);
    row->addWidget(panel);
    return card;
}

} // namespace

ProceedToPlaid::ProceedToPlaid(ServiceClient *client, QWidget *parent)
    : SecondaryPage(QString(), parent), m_client(client)
{
    setObjectName(QStringLiteral("ProceedToPlaid"));
    body()->setSpacing(16);
    QLabel *heading =
        styledLabel(tr("Link bank account to Orvotally"), TextSize::largeTitle, QFont::DemiBold, Colour::text);
    heading->setWordWrap(true);
    body()->addWidget(heading);
    body()->addWidget(barCard(
        tr("View your bank account balance in real time and conveniently pay your bills directly from the app.")));
    body()->addWidget(barCard(tr("Please note that Orvotally uses Plaid to securely link your bank account. "
                                 "The security of your data is therefore guaranteed.")));
    body()->addWidget(barCard(tr("By clicking on the button below, you agree to link your bank account with "
                                 "Orvotally. You will be redirected to an external page to complete the process.")));

    m_proceed = new QPushButton(tr("Proceed to Link Bank Account"));
    m_proceed->setObjectName(QStringLiteral("proceedButton"));
    m_proceed->setCursor(Qt::PointingHandCursor);
    setLook(m_proceed, "filledButton");
    connect(m_proceed, &QPushButton::clicked, this, &ProceedToPlaid::proceed);
    body()->addWidget(m_proceed, 0, Qt::AlignHCenter);
    body()->addStretch(1);
}

// A link token that cannot be had says why; Link does not open then.
void ProceedToPlaid::proceed()
{
    ActionFeedback::setBusy(m_proceed, true, tr("Connecting..."));
    getLinkToken(m_client).onFinished(this, [this](const AsyncResult<QString> &token) {
        ActionFeedback::setBusy(m_proceed, false, {});
        if (token.isFailed()) {
            const QString reason = token.error() == PlaidToken::creationError
                                       ? tr("The service could not start bank linking. Try again later.")
                                       : FailureWords::of(token.error());
            ActionFeedback::showFailure(this, tr("Could not open bank linking."), reason);
            return;
        }
        m_linkConfiguration = LinkTokenConfiguration{token.value(), false};
        PlaidLink *link = PlaidLink::instance();
        link->onSuccess(this, [this](const QString &publicToken, const QJsonObject &metadata) {
            linkSucceeded(publicToken, metadata);
        });
        link->onEvent(
            this, [this](const QString &eventName, const QJsonObject &metadata) { linkEvent(eventName, metadata); });
        link->onExit(this,
                     [this](const QJsonObject &error, const QJsonObject &metadata) { linkExited(error, metadata); });
        link->open(m_linkConfiguration);
    });
}

// The public token is not used: no service call takes it.
void ProceedToPlaid::linkSucceeded(const QString &, const QJsonObject &metadata)
{
    qCDebug(lcPlaid).noquote() << QStringLiteral("This is: ")
                                      + QString::fromUtf8(QJsonDocument(metadata).toJson(QJsonDocument::Compact));
}

void ProceedToPlaid::linkEvent(const QString &, const QJsonObject &) {}

// Link left without a word unless no browser could show it: then the page's address is shown to
// open by hand (its reports still reach this run).
void ProceedToPlaid::linkExited(const QJsonObject &error, const QJsonObject &)
{
    if (error.value(QStringLiteral("error_code")).toString() != QLatin1String("LINK_NOT_OPENED"))
        return;
    const QString page = error.value(QStringLiteral("link_page")).toString();
    if (page.isEmpty()) {
        ActionFeedback::showFailure(this, tr("Could not open bank linking."), tr("Try again later."));
        return;
    }
    CopyableAddress::showUnopened(this, tr("No browser could be opened for bank linking."), page);
}

#include "payments/wallet_balance.h"

#include "core/failure_words.h"
#include "core/money.h"
#include "core/readable.h"
#include "models/wallet.h"
#include "toolkit/app_style.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"
#include "toolkit/uncovered.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QToolButton>

WalletBalance::WalletBalance(ServiceClient *client, const QString &look, QWidget *parent)
    : QWidget(parent), m_client(client), m_text(plainLabel({})), m_retry(new QToolButton)
{
    setObjectName(QStringLiteral("walletBalanceDisplay"));
    const bool blue = look == QLatin1String("blue");
    setFont(pixelFont(blue ? TextSize::title : TextSize::body, QFont::Medium));
    const Colour tone = blue ? Colour::link : Colour::onAccent;
    // A widget the style sheet gives a colour keeps only a font of its own.
    m_text->setFont(font());
    setTone(m_text, tone);
    // As wide as what it shows, so that "Try again" stands right beside the words.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_text->setObjectName(QStringLiteral("WalletBalance"));
    row->addWidget(m_text);
    m_retry->setObjectName(QStringLiteral("balanceRetry"));
    m_retry->setText(tr("Try again"));
    m_retry->setAutoRaise(true);
    m_retry->setCursor(Qt::PointingHandCursor);
    setTone(m_retry, tone);
    m_retry->hide();
    row->addWidget(m_retry);
    connect(m_retry, &QToolButton::clicked, this, &WalletBalance::fetch);
    fetch();
}

// The balance changes on the pages opened from a wallet screen (a top-up, a wallet payment): a
// display uncovered by Back fetches it again.
void WalletBalance::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // uncoveredAgain stands ahead of the m_loading test, so it is told of each show event even
    // while a fetch is running.
    if (uncoveredAgain(event, m_shownBefore) && !m_loading)
        fetch();
}

QString WalletBalance::text() const
{
    return m_text->text();
}

void WalletBalance::fetch()
{
    m_retry->hide();
    m_loading = true;
    m_text->setText(tr(loadingText));
    m_text->setAccessibleName(tr("Loading the balance"));
    getWalletBalance(m_client).onFinished(this, [this](const AsyncResult<QString> &balance) {
        m_loading = false;
        if (balance.isDone()) {
            m_text->setText(QStringLiteral("$ ") + readableAmountText(balance.value()));
            m_text->setAccessibleName(m_text->text());
            m_text->setToolTip(QString());
            return;
        }
        m_text->setText(tr(failureText));
        // What went wrong is said to the screen reader and shown on hovering.
        const QString reason = FailureWords::of(balance.error());
        m_text->setAccessibleName(tr(failureText) + QStringLiteral(". ") + reason);
        m_text->setToolTip(plainToolTip(reason));
        m_retry->show();
    });
}

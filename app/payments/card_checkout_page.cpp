/*
 * Takes one card payment from typing to verdict. Each change in the form is copied into m_card and
 * on to the preview; pay() turns m_card into CardDetails and hands them to the setup's charge
 * function, along with a callback that puts up the progress dialog and the hold. The result comes
 * back to showVerdict(), which takes both down before it branches into unknown, declined or
 * succeeded. Because pay() empties m_card once the charge is started, a declined card is brought
 * back from the form, whose fields stay filled until wipeCard().
 */
#include "payments/card_checkout_page.h"

#include "destinations.h"
#include "models/payment_outcome.h"
#include "payments/credit_card_widget.h"
#include "payments/payment_hold.h"
#include "payments/payment_verdicts.h"
#include "toolkit/app_style.h"
#include "toolkit/dialogs.h"
#include "toolkit/navigator.h"
#include "toolkit/rounded_panel.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The base is built first, so setup.title is read before setup is moved; after that the texts must
// come from m_setup. m_card is declared ahead of m_form and so exists when the form copies it.
CardCheckoutPage::CardCheckoutPage(ServiceClient *client, CheckoutSetup setup, QWidget *parent)
    : SecondaryPage(setup.title, parent), m_client(client), m_setup(std::move(setup)),
      m_form(new CreditCardForm(m_card)), m_preview(new CreditCardWidget), m_pay(new QPushButton(m_setup.payButtonText))
{
    setBackHandled(true);
    connect(this, &SecondaryPage::backRequested, this,
            [this] { leaveFor(Destinations::build(Destination::BillProfile, m_client)); });

    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("checkoutColumn"));
    column->setFixedWidth(600);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(m_preview, 0, Qt::AlignHCenter);
    auto *card = new RoundedPanel(Colour::surface, 10);
    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(20, 16, 20, 20);
    cardLayout->addWidget(m_form);
    layout->addWidget(card);

    m_pay->setObjectName(QStringLiteral("payButton"));
    m_pay->setCursor(Qt::PointingHandCursor);
    m_pay->setMinimumHeight(44);
    setLook(m_pay, "filledButton");
    layout->addWidget(m_pay);
    body()->addWidget(column, 0, Qt::AlignHCenter);
    body()->addStretch(1);

    connect(m_form, &CreditCardForm::modelChanged, this, &CardCheckoutPage::onCreditCardModelChange);
    connect(m_pay, &QPushButton::clicked, this, &CardCheckoutPage::pay);
    // Enter in the last field takes the button's own path, so a button disabled after a success
    // starts no second charge.
    connect(m_form, &CreditCardForm::submitted, this, [this] {
        if (m_pay->isEnabled())
            m_pay->click();
    });
}

CardCheckoutPage::~CardCheckoutPage()
{
    m_card.clear();
    if (m_progress)
        m_progress->deleteLater();
}

void CardCheckoutPage::onCreditCardModelChange(const CreditCardModel &model)
{
    m_card = model;
    m_preview->setModel(m_card);
}

void CardCheckoutPage::pay()
{
    if (!m_form->validate())
        return;
    m_card.cardNumber.remove(QLatin1Char(' '));
    // For "12/27" slash is 2, which gives "12" and "27". The split needs a slash: with -1 both
    // parts would be the whole text.
    const qsizetype slash = m_card.expiryDate.indexOf(QLatin1Char('/'));
    CardDetails details{m_card.cardNumber, m_card.expiryDate.left(slash), m_card.expiryDate.mid(slash + 1),
                        m_card.cvvCode};
    // Run by the charge, not here. Until then m_progress and m_hold may be null, which
    // showVerdict() allows for.
    const auto sending = [this] {
        m_progress = Dialogs::showProgress(this, tr("Processing payment..."));
        m_hold = new PaymentHold(this);
    };
    m_setup.charge(this, details, sending).onFinished(this, [this](const AsyncResult<ChargeVerdict> &verdict) {
        showVerdict(verdict);
    });
    details = {};
    // The request holds the card now; the form keeps it only until the verdict, for another try.
    m_card.clear();
    // The preview holds its own copy of the card, so it has to be handed the emptied one.
    m_preview->setModel(m_card);
}

void CardCheckoutPage::showVerdict(const AsyncResult<ChargeVerdict> &verdict)
{
    // Deleting a null hold does nothing, so this also suits a charge that ended without calling
    // sending.
    delete m_hold;
    closeProgress();
    if (verdict.isFailed()) {
        // The card may have been charged: paying again from here could charge it twice.
        wipeCard();
        PaymentVerdicts::showNotConfirmed(this, m_client);
        return;
    }
    if (verdict.value().verdict != cardChargeSucceeded) {
        // The form still has the card that pay() removed from m_card; without this the next
        // attempt would send empty details.
        onCreditCardModelChange(m_form->model());
        Dialogs::showTapOutside(
            this, verdictLabel(m_setup.failureMessage, failureTone, paymentRefusalReason(verdict.value().reason)));
        return;
    }
    wipeCard();
    m_pay->setEnabled(false);
    PaymentReceipt receipt;
    receipt.heading = m_setup.successMessage;
    receipt.headingColour = m_setup.successColour;
    receipt.amount = m_setup.amount;
    receipt.payee = m_setup.payee;
    receipt.paidAt = QDateTime::currentDateTime();
    receipt.transactionId = verdict.value().transactionId;
    receipt.paidWith = tr("Card", "what the payment was paid with");
    receipt.paperTitle = m_setup.receiptTitle;
    // The receipt is opened from this page, so that comes before the page is removed.
    PaymentVerdicts::showReceipt(this, m_client, receipt, m_setup.destination);
    // The page leaves the stack now; what follows the dialog belongs to the navigator.
    if (Navigator *navigator = Navigator::of(this))
        navigator->remove(this);
}

void CardCheckoutPage::closeProgress()
{
    // hide() takes the dialog away at once, while deletion waits for the event loop. A second
    // deleteLater() before then is harmless.
    if (m_progress) {
        m_progress->hide();
        m_progress->deleteLater();
    }
}

void CardCheckoutPage::wipeCard()
{
    m_form->clear();
    m_card.clear();
    m_preview->setModel(m_card);
}

// Puts `screen` in this page's place: the card goes with the page.
void CardCheckoutPage::leaveFor(QWidget *screen)
{
    wipeCard();
    Navigator *navigator = Navigator::of(this);
    // With no navigator to push it to, the screen has no taker and is deleted here.
    if (!navigator) {
        delete screen;
        return;
    }
    navigator->push(screen);
    navigator->remove(this);
}

// The verdict in one line (where the window allows: a long biller name wraps rather than
// widening the dialog), and under it, for a refusal that names one, the reason in plain words.
QWidget *CardCheckoutPage::verdictLabel(const QString &text, Colour color, const QString &reason) const
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    const auto line = [column](const QString &words, const char *name, int size, Colour ink) {
        QLabel *label = styledLabel(words, size, QFont::Normal, ink);
        label->setObjectName(QString::fromLatin1(name));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        // A text 300 px wide asks for 304 and keeps to one line; one of 900 px asks for only 480
        // and may wrap.
        label->setMinimumWidth(qMin(label->fontMetrics().horizontalAdvance(words) + 4, 480));
        column->addWidget(label);
    };
    line(text, "verdictMessage", TextSize::subhead, color);
    if (!reason.isEmpty())
        line(reason, "verdictReason", TextSize::footnote, Colour::secondaryText);
    body->setAccessibleName(reason.isEmpty() ? text : text + QLatin1Char(' ') + reason);
    return body;
}

/*
 * Sends one wallet payment and turns its answer into a dialog. The constructor copies the bill
 * into m_payment, and pay sends that copy. setPaying creates the hold before the request and
 * deletes it when the answer arrives, and isPaying reads nothing but that hold. The answer then
 * ends in one of three ways: a refusal leaves the button usable, a success shows a receipt and
 * removes the page, and a request that was not completed disables the button.
 */
#include "payments/pay_via_orvo_wallet.h"

#include "core/money.h"
#include "core/readable.h"
#include "destinations.h"
#include "models/payment_outcome.h"
#include "payments/payment_hold.h"
#include "payments/payment_verdicts.h"
#include "payments/wallet_balance.h"
#include "toolkit/app_style.h"
#include "toolkit/dialogs.h"
#include "toolkit/icons.h"
#include "toolkit/navigator.h"
#include "toolkit/rounded_panel.h"
#include "toolkit/spinner.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A verdict dialog's body: a line of an icon and a text, and under it an optional note.
QWidget *verdictBody(Icons::Kind icon, Colour iconColor, const QString &text, const QString &note = {})
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("verdict"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    auto *line = new QHBoxLayout;
    auto *iconLabel = new IconLabel(icon, iconColor, 28);
    line->addWidget(iconLabel, 0, Qt::AlignTop);
    QLabel *textLabel = styledLabel(text, TextSize::subhead, QFont::Medium, Colour::text);
    textLabel->setObjectName(QStringLiteral("verdictMessage"));
    textLabel->setWordWrap(true);
    line->addWidget(textLabel, 1);
    column->addLayout(line);
    QString spoken = text;
    // An empty note adds no label, and the spoken text is then the message alone.
    if (!note.isEmpty()) {
        QLabel *noteLabel = styledLabel(note, TextSize::caption, QFont::Normal, Colour::secondaryText);
        noteLabel->setObjectName(QStringLiteral("verdictNote"));
        noteLabel->setWordWrap(true);
        // At most three lines at the dialog's width.
        noteLabel->setMaximumHeight(noteLabel->fontMetrics().lineSpacing() * 3);
        column->addWidget(noteLabel);
        spoken += QStringLiteral(". ") + note;
    }
    body->setAccessibleName(spoken);
    // The fixed width gives the wrapping labels a line length to break at.
    body->setFixedWidth(340);
    return body;
}

} // namespace

// The designated initialisers must keep the order in which WalletPayment declares its fields. The
// biller's name is stored apart from the payment because only the receipt needs it later.
PayViaOrvoWallet::PayViaOrvoWallet(ServiceClient *client, const BillBeingPaid &bill, QWidget *parent)
    : SecondaryPage(tr("Pay With Orvo Wallet"), parent),
      m_client(client), m_payment{.billerId = bill.billerId,
                                  .firstName = bill.firstName,
                                  .lastName = bill.lastName,
                                  .billingAccountNumber = bill.billingAccountNumber,
                                  .amount = bill.amount},
      m_billerName(bill.billerName)
{
    setObjectName(QStringLiteral("PayViaOrvoWallet"));
    body()->addWidget(buildBalanceLine());
    QLabel *biller = styledLabel(bill.billerName, TextSize::title, QFont::DemiBold, Colour::danger);
    biller->setObjectName(QStringLiteral("billerName"));
    biller->setWordWrap(true);
    body()->addWidget(biller);

    auto *row = new QHBoxLayout;
    // buildPayButton also sets m_pay, which setPaying, pay and showVerdict use, so it has to run
    // before any of them.
    row->addWidget(buildPayButton(bill.amount));
    m_spinner = new Spinner(Colour::successFill, 24);
    m_spinner->setAccessibleName(tr("Paying..."));
    m_spinner->hide();
    row->addWidget(m_spinner);
    row->addStretch(1);
    body()->addLayout(row);
    body()->addStretch(1);
}

QWidget *PayViaOrvoWallet::buildBalanceLine()
{
    auto *card = new RoundedPanel(Colour::surface, 10);
    card->setObjectName(QStringLiteral("balanceLine"));
    auto *line = new QHBoxLayout(card);
    line->setContentsMargins(16, 14, 16, 14);
    line->setSpacing(0);
    line->addWidget(styledLabel(tr("Your Orvo Wallet Balance is: "), TextSize::callout, QFont::Medium, Colour::text));
    m_balance = new WalletBalance(m_client, QStringLiteral("blue"));
    line->addWidget(m_balance);
    line->addStretch(1);
    return card;
}

// The label is one sentence on one line with the amount in bold blue, so the button draws it as
// labels: the words before the amount, the amount, the words after it (wherever the language puts it).
QPushButton *PayViaOrvoWallet::buildPayButton(const QString &amount)
{
    // The method both stores the button in m_pay and returns it for the layout.
    m_pay = new QPushButton;
    m_pay->setObjectName(QStringLiteral("payButton"));
    m_pay->setCursor(Qt::PointingHandCursor);
    setLook(m_pay, "walletPay");
    const QString amountText = QStringLiteral("$ ") + readableAmountText(amount);
    const QString sentence = tr("Proceed to Pay %1 for this bill?", "%1 is the amount, drawn in bold");
    // In English the marker is at index 15, so `before` is "Proceed to Pay" and `after`, cut from
    // index 17 and trimmed, is "for this bill?". If a translation lacks the marker, the whole
    // sentence becomes `before`, `after` is empty and the amount is drawn last.
    const qsizetype at = sentence.indexOf(QLatin1String("%1"));
    const QString before = (at < 0 ? sentence : sentence.left(at)).trimmed();
    const QString after = at < 0 ? QString() : sentence.mid(at + 2).trimmed();
    auto *parts = new QHBoxLayout(m_pay);
    parts->setContentsMargins(18, 10, 18, 10);
    parts->setSpacing(4);
    // The amount in a light blue, so that it stands out on the green.
    struct Part {
        QString text;
        QFont::Weight weight;
        Colour tone;
    };
    const Part partsOfLabel[]{{before, QFont::Medium, Colour::onAccent},
                              {QLatin1Char(' ') + amountText, QFont::Bold, Colour::onBrandAccent},
                              {after, QFont::Medium, Colour::onAccent}};
    for (const Part &part : partsOfLabel) {
        // A translation that starts or ends with the amount leaves one part empty; skipping it
        // avoids an empty label with spacing around it.
        if (part.text.isEmpty())
            continue;
        QLabel *label = styledLabel(part.text, TextSize::body, part.weight, part.tone);
        // The labels cover the button, so mouse events must pass through them for a press on the
        // words to count as a press on the button.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The tone identifies the amount, which works as long as no other part uses this colour.
        if (part.tone == Colour::onBrandAccent)
            label->setObjectName(QStringLiteral("payAmount"));
        parts->addWidget(label);
    }
    // The button has no text of its own, so a screen reader needs the whole sentence here.
    m_pay->setAccessibleName(sentence.arg(amountText));
    // A push button computes its size hint from its own text and icon and not from a layout inside
    // it. The minimum is therefore taken from the layout, once the labels are in it.
    m_pay->setMinimumSize(parts->sizeHint());
    connect(m_pay, &QPushButton::clicked, this, &PayViaOrvoWallet::pay);
    return m_pay;
}

// One payment at a time: a second tap while the first is under way would take the money twice.
void PayViaOrvoWallet::pay()
{
    if (isPaying())
        return;
    // The hold is set before the request goes out, so there is no moment at which a payment is
    // under way and the page can be left.
    setPaying(true);
    payViaWallet(m_client, m_payment).onFinished(this, [this](const AsyncResult<PayViaWalletResponse> &answer) {
        // The hold has to end before a verdict is shown, because showVerdict removes this page
        // from the navigator and the dialogs' buttons push new pages onto it.
        setPaying(false);
        // Done means that an answer came back, which can still be a refusal; showVerdict tells the
        // two apart.
        if (answer.isDone()) {
            showVerdict(answer.value());
            return;
        }
        // Whether the wallet was charged is unknown: the same press must not be made again.
        m_pay->setEnabled(false);
        PaymentVerdicts::showNotConfirmed(this, m_client);
    });
}

void PayViaOrvoWallet::setPaying(bool paying)
{
    // A call with true requires that no hold exists, which pay checks first; a second hold would
    // replace the pointer to the first without deleting it. Deleting the hold clears the QPointer,
    // and that makes isPaying false.
    if (paying)
        m_hold = new PaymentHold(this);
    else
        delete m_hold;
    m_pay->setEnabled(!paying);
    m_spinner->setVisible(paying);
    // A widget loses the focus when it is disabled and cannot take it until it is enabled, so the
    // focus goes back after setEnabled.
    if (!paying)
        m_pay->setFocus();
}

void PayViaOrvoWallet::showVerdict(const PayViaWalletResponse &response)
{
    // The button stays enabled after a refusal, so the user can try again from this page.
    if (!response.succeeded()) {
        Dialogs::showTapOutside(this,
                                verdictBody(Icons::Kind::Close, Colour::danger, tr("Payment Unsuccessful. Try Again!"),
                                            paymentRefusalReason(response.verdict)));
        return;
    }
    m_pay->setEnabled(false);
    PaymentReceipt receipt;
    receipt.heading = tr("Bill Paid Successfully");
    receipt.amount = m_payment.amount;
    receipt.payee = m_billerName;
    // This is the local clock at the moment the answer is handled, not a time sent by the service.
    receipt.paidAt = QDateTime::currentDateTime();
    receipt.transactionId = response.transactionId;
    receipt.paidWith = tr("Orvo Wallet");
    receipt.note = tr("Please note that it may take up to 48 hours for the payment to reflect on your "
                      "service provider's side");
    // The lambda captures this copy and not `this`, because it may run from the receipt after the
    // page has been removed.
    ServiceClient *client = m_client;
    // The receipt comes before the removal below, since it finds its navigator through this page.
    PaymentVerdicts::showReceipt(this, client, receipt,
                                 [client] { return Destinations::build(Destination::BillProfile, client); });
    // The screen leaves the stack now, so no back action returns to its armed pay button.
    if (Navigator *navigator = Navigator::of(this))
        navigator->remove(this);
}

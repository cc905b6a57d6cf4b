/*
 * Asks for an amount and leads on to the screen that takes the payment. The two constructors serve
 * a bill and a wallet top-up; m_billPayment tells them apart, and build() lays out the same card
 * for both but ties the button to proceedToCheckout() or topUp(). Both of these use
 * takePayableAmount(), which leaves the amount as text in m_amount for the next screen. A bill
 * paid by bank goes no further than a note.
 */
#include "payments/enter_amount_card.h"

#include "core/payment_rules.h"
#include "payments/pay_via_orvo_wallet.h"
#include "payments/stripe_checkout.h"
#include "payments/wallet_stripe_checkout.h"
#include "toolkit/app_style.h"
#include "toolkit/field_message.h"
#include "toolkit/navigator.h"
#include "toolkit/popup_card_route.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

EnterAmountCard::EnterAmountCard(ServiceClient *client, const BillBeingPaid &bill, PaymentMethod paymentMethod,
                                 QWidget *parent)
    : RoundedPanel(Colour::surface, 12, parent), m_client(client), m_billPayment(true), m_bill(bill),
      m_paymentMethod(paymentMethod)
{
    // build() reads m_billPayment to choose the button's action, so the flag must be set by then.
    build(tr("Proceed to Checkout"));
}

// A top-up has no bill or payment method to set: the button runs topUp(), which reads neither.
EnterAmountCard::EnterAmountCard(ServiceClient *client, QWidget *parent)
    : RoundedPanel(Colour::surface, 12, parent), m_client(client), m_billPayment(false)
{
    build(tr("Top Up Orvo Wallet"));
}

void EnterAmountCard::build(const QString &buttonText)
{
    setObjectName(QStringLiteral("EnterAmountCard"));
    const QString heading = tr("Please Enter Amount to Pay");
    setAccessibleName(heading);
    PopupCardRoute::tagHero(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(14);
    column->addWidget(styledLabel(heading, TextSize::title, QFont::DemiBold, Colour::text));

    auto *box = new RoundedPanel(Colour::well, 8);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(12, 4, 12, 4);
    auto *dollar = styledLabel(QStringLiteral("$"), TextSize::callout, QFont::Medium, Colour::secondaryText);
    m_field = new QLineEdit;
    m_field->setObjectName(QStringLiteral("amountField"));
    m_field->setAccessibleName(tr("Amount in $"));
    m_field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_field->setFrame(false);
    m_field->setMinimumHeight(40);
    dollar->setBuddy(m_field);
    row->addWidget(dollar);
    row->addWidget(m_field, 1);
    column->addWidget(box);

    m_amountMessage = new FieldMessage(m_field, TextSize::footnote, Colour::danger);
    m_amountMessage->setObjectName(QStringLiteral("amountMessage"));
    // The message and the amount both come from readTypedAmount(), so what the user is told and
    // what is sent on follow the same rules.
    m_amountMessage->setCheck([this] { return PaymentRules::readTypedAmount(m_field->text()).problem; });
    column->addWidget(m_amountMessage);

    m_note = styledLabel(bankNote(), TextSize::subhead, QFont::Normal, Colour::danger);
    m_note->setObjectName(QStringLiteral("amountNote"));
    m_note->setWordWrap(true);
    m_note->hide();
    column->addWidget(m_note);

    m_button = new QPushButton(buttonText);
    m_button->setObjectName(QStringLiteral("amountAction"));
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setMinimumHeight(42);
    setLook(m_button, "filledButton");
    column->addWidget(m_button);
    connect(m_button, &QPushButton::clicked, this,
            m_billPayment ? &EnterAmountCard::proceedToCheckout : &EnterAmountCard::topUp);
    // Enter goes through the button, so it does whatever build() tied to that.
    connect(m_field, &QLineEdit::returnPressed, m_button, &QPushButton::click);
    // Giving the card the focus puts the caret in the amount field.
    setFocusProxy(m_field);
}

QString EnterAmountCard::bankNote()
{
    return tr("Bank payments start from \"Add Bank Account\" on the Payments screen.");
}

QSize EnterAmountCard::sizeHint() const
{
    const QSize hint = RoundedPanel::sizeHint();
    // A bill's card asks for 600 px whatever its contents need. A top-up's asks for at least 360:
    // a hint of 300 x 200 becomes 360 x 200, and one of 420 x 200 stays.
    return m_billPayment ? QSize(600, hint.height()) : hint.expandedTo(QSize(360, 0));
}

// Takes the amount in the field now (as the service gets it: "12.50") and says under the field
// what is wrong when it cannot be paid.
bool EnterAmountCard::takePayableAmount()
{
    const bool payable = m_amountMessage->validate();
    const std::optional<Money> amount = PaymentRules::readTypedAmount(m_field->text()).amount;
    // Emptied when no amount can be read, so one from an earlier try cannot linger.
    m_amount = amount ? amount->toText() : QString();
    if (!payable)
        m_field->setFocus();
    // A message that appears or goes changes the height the card needs.
    updateGeometry();
    return payable;
}

void EnterAmountCard::proceedToCheckout()
{
    // Decided before the amount is looked at, so the note appears even over an empty field.
    if (m_paymentMethod == PaymentMethod::Bank) {
        m_note->show();
        updateGeometry();
        return;
    }
    if (!takePayableAmount())
        return;
    // The amount goes into a copy; m_bill stays as it was given for another try.
    BillBeingPaid bill = m_bill;
    bill.amount = m_amount;
    if (m_paymentMethod == PaymentMethod::Card)
        leadOn(new StripeCheckout(m_client, bill));
    else
        leadOn(new PayViaOrvoWallet(m_client, bill));
}

// The card closes first, so the make payment screen lies directly under the new page.
void EnterAmountCard::leadOn(QWidget *screen)
{
    // Kept in a local, because popping the route may take this card with it. Nothing after the pop
    // may touch a member.
    Navigator *navigator = Navigator::of(this);
    if (!navigator) {
        delete screen;
        return;
    }
    // Pops only when the card's own route is on top; otherwise pop() would close some other
    // screen.
    if (auto *route = qobject_cast<PopupRoute *>(parentWidget()); route && navigator->top() == route)
        navigator->pop();
    navigator->push(screen);
}

void EnterAmountCard::topUp()
{
    if (!takePayableAmount())
        return;
    // Unlike leadOn(), this leaves the card open beneath the checkout. The screen is created only
    // once there is a navigator to take it.
    if (Navigator *navigator = Navigator::of(this))
        navigator->push(new WalletStripeCheckout(m_client, m_amount));
}

PopupCardRoute *EnterAmountCard::openWalletTopUp(QWidget *from, ServiceClient *client)
{
    Navigator *navigator = Navigator::of(from);
    if (!navigator)
        return nullptr;
    // The route builds the card through this function, which holds just the client pointer, so the
    // client must still exist whenever it is called.
    auto *route = new PopupCardRoute([client] { return new EnterAmountCard(client); });
    navigator->push(route);
    return route;
}

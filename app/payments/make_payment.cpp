/*
 * Collects who pays which biller and how, then opens the popup that asks for the amount. The
 * constructor stacks a biller card, which only displays, above a payer card with three text fields
 * and the method list. The pay button, or Enter in a field, runs payThisBill(), which goes on only
 * when validate() passes every field. It then packs the entries into a BillBeingPaid with an empty
 * amount and pushes a HeroDialogRoute whose EnterAmountCard fills that amount in.
 */
#include "payments/make_payment.h"

#include "core/payment_rules.h"
#include "destinations.h"
#include "models/bill_being_paid.h"
#include "payments/enter_amount_card.h"
#include "toolkit/drop_down_field.h"
#include "toolkit/elided_label.h"
#include "toolkit/enter_submits.h"
#include "toolkit/hero_dialog_route.h"
#include "toolkit/navigator.h"
#include "toolkit/network_image.h"
#include "toolkit/rounded_panel.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"
#include "toolkit/theme_follow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int cardWidth = 600;
// Used both as the fields' maximum length and as the total in their counters, so the two cannot
// drift apart.
constexpr int fieldLimit = 20;
// Set once on the payer card, from where Qt applies it to the line edits and the combo box inside;
// new fields placed in that card get the same look.
constexpr QStringView fieldStyle =
    u"QLineEdit, QComboBox { border: 1px solid @boxedFieldEdge; border-radius: 6px; padding: 6px 8px;"
    " background: @surface; color: @inkStrong; font-size: @body; }"
    "QLineEdit:focus, QComboBox:focus { border: 2px solid @focusRing; }"
    "QComboBox::drop-down { border: none; width: 28px; }"
    "QComboBox::down-arrow { image: none; }";

RoundedPanel *whiteCard()
{
    auto *card = new RoundedPanel(Theme::surface, 10);
    card->setFixedWidth(cardWidth);
    return card;
}

// Shows the message under its field, or hides the line when the field passes.
bool judge(QLabel *message, const QString &error)
{
    // The result tells validate() whether the field passed: an empty error means valid, and any
    // text means refused.
    message->setText(error);
    message->setVisible(!error.isEmpty());
    return error.isEmpty();
}

} // namespace

MakePayment::MakePayment(ServiceClient *client, const QString &billerName, qint64 billerId, const QString &logoUrl,
                         const QString &serviceIndustry, const QString &billingAccountNumber, QWidget *parent)
    : SecondaryPage(billerName, parent), m_client(client), m_billerName(billerName), m_billerId(billerId)
{
    setObjectName(QStringLiteral("MakePayment"));
    setBackHandled(true);
    // Back pushes a newly built bill profile instead of returning to an earlier screen. Without a
    // navigator nothing is built, so there is nothing to delete.
    connect(this, &SecondaryPage::backRequested, this, [this] {
        if (Navigator *navigator = Navigator::of(this))
            navigator->push(Destinations::build(Destination::BillProfile, m_client));
    });
    body()->addWidget(buildBillerCard(logoUrl, serviceIndustry), 0, Qt::AlignHCenter);
    body()->addWidget(buildPayerCard(billingAccountNumber), 0, Qt::AlignHCenter);
    body()->addStretch(1);
}

QStringList MakePayment::paymentMethods()
{
    // The first entry is a prompt, not a method: validate() treats index 0 as no choice, so it has
    // to stay first. EnterAmountCard compares the chosen text with "Card" and "Orvo Wallet", so
    // rewording either entry here means changing it there too.
    return {QStringLiteral("Choose preferred payment method"), QStringLiteral("Bank"), QStringLiteral("Card"),
            QStringLiteral("Orvo Wallet")};
}

QWidget *MakePayment::buildBillerCard(const QString &logoUrl, const QString &serviceIndustry)
{
    auto *card = whiteCard();
    card->setObjectName(QStringLiteral("billerCard"));
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(16);
    auto *logo = new NetworkImage(m_client, logoUrl, QSize(100, 50));
    logo->setObjectName(QStringLiteral("billerLogo"));
    logo->setFixedSize(100, 50);
    logo->setAccessibleName(m_billerName);
    row->addWidget(logo, 0, Qt::AlignVCenter);

    auto *lines = new QGridLayout;
    lines->setHorizontalSpacing(8);
    lines->setVerticalSpacing(6);
    // The row number also decides the object name: row 0 is the biller name and any other row the
    // service industry. A third line would need a name of its own.
    const auto addLine = [lines](int at, const QString &label, const QString &value, int maxLines) {
        lines->addWidget(styledLabel(label, TextSize::body, QFont::DemiBold, Theme::inkLabel), at, 0,
                         Qt::AlignTop | Qt::AlignLeft);
        auto *text = new ElidedLabel(value);
        text->setObjectName(at == 0 ? QStringLiteral("billerName") : QStringLiteral("serviceIndustry"));
        text->setFont(pixelFont(TextSize::body));
        text->setMaxLines(maxLines);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        lines->addWidget(text, at, 1);
    };
    addLine(0, QStringLiteral("Biller:"), m_billerName, 2);
    addLine(1, QStringLiteral("Service Industry:"), serviceIndustry, 1);
    // The value column takes the spare width, so the captions keep their natural size and long
    // values get the room before they are cut.
    lines->setColumnStretch(1, 1);
    row->addLayout(lines, 1);
    return card;
}

QWidget *MakePayment::buildPayerCard(const QString &billingAccountNumber)
{
    auto *card = whiteCard();
    card->setObjectName(QStringLiteral("payerCard"));
    setThemedStyleSheet(card, fieldStyle);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(6);
    column->addWidget(styledLabel(QStringLiteral("Payment Details"), TextSize::title, QFont::DemiBold, Theme::ink));

    m_account = addTextField(column, QStringLiteral("Billing Account Number:"), billingAccountNumber);
    m_account.field->setObjectName(QStringLiteral("accountField"));
    m_firstName = addTextField(column, QStringLiteral("First Name:"), QString());
    m_firstName.field->setObjectName(QStringLiteral("firstNameField"));
    m_lastName = addTextField(column, QStringLiteral("Last Name:"), QString());
    m_lastName.field->setObjectName(QStringLiteral("lastNameField"));

    auto *methodLabel = styledLabel(QStringLiteral("Payment Method:"), TextSize::body, QFont::Medium, Theme::inkLabel);
    m_method = new DropDownField;
    m_method->setObjectName(QStringLiteral("methodField"));
    m_method->addItems(paymentMethods());
    m_method->setAccessibleName(QStringLiteral("Payment Method"));
    m_method->setMinimumHeight(38);
    methodLabel->setBuddy(m_method);
    column->addSpacing(6);
    column->addWidget(methodLabel);
    column->addWidget(m_method);
    m_methodMessage = addMessage(column);

    m_pay = new QPushButton(QStringLiteral("Pay this Bill"));
    m_pay->setObjectName(QStringLiteral("payThisBill"));
    m_pay->setCursor(Qt::PointingHandCursor);
    m_pay->setMinimumSize(180, 42);
    setThemedStyleSheet(m_pay,
                        u"QPushButton { background: @headerStrip; color: @onAccent; border: none; border-radius: 6px;"
                        " font-size: @body; font-weight: 600; padding: 8px 24px; }"
                        "QPushButton:focus { border: 2px solid @payButtonFocus; }");
    HeroDialogRoute::tagHero(m_pay);
    column->addSpacing(12);
    column->addWidget(m_pay, 0, Qt::AlignHCenter);
    connect(m_pay, &QPushButton::clicked, this, &MakePayment::payThisBill);
    // Enter clicks the button instead of calling payThisBill() directly, so keyboard and mouse
    // follow one path.
    submitOnEnter({m_account.field, m_firstName.field, m_lastName.field, m_method}, this, [this] { m_pay->click(); });
    return card;
}

MakePayment::Field MakePayment::addTextField(QVBoxLayout *column, const QString &label, const QString &text)
{
    auto *caption = styledLabel(label, TextSize::body, QFont::Medium, Theme::inkLabel);
    Field made;
    made.field = new QLineEdit(text);
    // Qt applies the limit to text already in the field as well: of a 24-character account number,
    // the first 20 characters stay.
    made.field->setMaxLength(fieldLimit);
    // Drops the closing colon, so "First Name:" is announced as "First Name". A label passed in
    // here must therefore end in one character that can go.
    made.field->setAccessibleName(label.chopped(1));
    made.field->setMinimumHeight(38);
    caption->setBuddy(made.field);
    // The counter tells how much of the limit is used, as typing stops at it.
    auto *counter = styledLabel(QString(), TextSize::caption, QFont::Normal, Theme::inkFaint);
    counter->setAlignment(Qt::AlignRight);
    // The field pointer is captured by value because `made` is a local that is gone when this
    // function returns, while the counter goes on updating with each change.
    const auto count = [counter, field = made.field] {
        counter->setText(QStringLiteral("%1/%2").arg(field->text().size()).arg(fieldLimit));
    };
    connect(made.field, &QLineEdit::textChanged, counter, count);
    // The field's text was set before the connection was made, so no signal has reported it. This
    // first call fills the counter: "12/20" for a 12-character account number, "0/20" for an empty
    // name.
    count();
    column->addSpacing(6);
    column->addWidget(caption);
    column->addWidget(made.field);
    auto *under = new QHBoxLayout;
    made.message = addMessage(under);
    under->addWidget(counter, 0, Qt::AlignTop);
    column->addLayout(under);
    return made;
}

// Takes the base QBoxLayout because it serves both the payer card's column, for the method
// message, and the row that a text field's message shares with its counter.
QLabel *MakePayment::addMessage(QBoxLayout *column)
{
    auto *message = styledLabel(QString(), TextSize::footnote, QFont::Normal, Theme::error);
    message->setObjectName(QStringLiteral("fieldMessage"));
    message->hide();
    column->addWidget(message);
    return message;
}

bool MakePayment::validate()
{
    // Joined with &= rather than &&, which would stop at the first failure. Here every check runs,
    // so one tap shows all the messages that apply and hides those of corrected fields.
    bool valid = judge(m_account.message, PaymentRules::billingAccountError(m_account.field->text()));
    valid &= judge(m_firstName.message, PaymentRules::firstNameError(m_firstName.field->text()));
    valid &= judge(m_lastName.message, PaymentRules::lastNameError(m_lastName.field->text()));
    // Index 0 is the prompt and -1 means no selection; both become an empty method, which is
    // refused below.
    const QString method = m_method->currentIndex() > 0 ? m_method->currentText() : QString();
    // m_paymentMethod changes only on a real choice, so it can hold an older one after a refusal.
    // payThisBill() reads it only once validate() has passed, when it matches the list.
    if (!method.isEmpty())
        m_paymentMethod = method;
    valid &= judge(m_methodMessage, method.isEmpty() ? QStringLiteral("Payment method not selected!") : QString());
    return valid;
}

// The account number handed on is the field's validated text: the user may have corrected it.
void MakePayment::payThisBill()
{
    if (!validate())
        return;
    // Checked before the route is created, so without a navigator nothing is left without an
    // owner.
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    // The amount is typed in the popup.
    const BillBeingPaid bill{.billerId = QString::number(m_billerId),
                             .billerName = m_billerName,
                             .billingAccountNumber = m_account.field->text(),
                             .firstName = m_firstName.field->text(),
                             .lastName = m_lastName.field->text(),
                             .amount = QString()};
    // The client pointer, bill and method are captured by value: the route can call this after
    // payThisBill() has returned, and later edits in the fields do not alter the bill in the
    // popup.
    const auto build = [client = m_client, bill, method = m_paymentMethod] {
        return new EnterAmountCard(client, bill, method);
    };
    // The biller id travels as the route's arguments, where the wallet top-up passes
    // "orvo-wallet".
    navigator->push(new HeroDialogRoute(build, QVariant::fromValue(m_billerId)));
}

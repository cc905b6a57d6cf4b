/*
 * Gathers the payer's details and the payment method for one bill and, once they pass their
 * checks, hands them on as a BillBeingPaid. The constructor builds two cards; what the user can
 * edit is in the second. A click on the pay button, or Enter in a field or in the method list,
 * reaches payThisBill, which runs validate and then pushes an EnterAmountCard inside a
 * PopupCardRoute. The field accessors go through pointers that buildPayerCard sets, so they can be
 * called only after it has created those fields.
 */
#include "payments/make_payment.h"

#include "core/payment_rules.h"
#include "destinations.h"
#include "models/bill_being_paid.h"
#include "payments/enter_amount_card.h"
#include "toolkit/app_style.h"
#include "toolkit/counted_field.h"
#include "toolkit/drop_down_field.h"
#include "toolkit/elided_label.h"
#include "toolkit/enter_submits.h"
#include "toolkit/field_message.h"
#include "toolkit/navigator.h"
#include "toolkit/network_image.h"
#include "toolkit/popup_card_route.h"
#include "toolkit/rounded_panel.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Both cards take this width, so their edges line up when they are centred one above the other.
constexpr int cardWidth = 600;
constexpr int fieldLimit = 20;
// The card comes back without a parent, so the caller must put it into a layout, which gives it an
// owner.
RoundedPanel *whiteCard()
{
    auto *card = new RoundedPanel(Colour::surface, 10);
    card->setFixedWidth(cardWidth);
    return card;
}

} // namespace

// The biller's name, its id and the client are kept because later steps read them. The logo,
// industry and account number only fill widgets and are not stored.
MakePayment::MakePayment(ServiceClient *client, const QString &billerName, qint64 billerId, const QString &logoUrl,
                         const QString &serviceIndustry, const QString &billingAccountNumber, QWidget *parent)
    : SecondaryPage(billerName, parent), m_client(client), m_billerName(billerName), m_billerId(billerId)
{
    setObjectName(QStringLiteral("MakePayment"));
    setBackHandled(true);
    // The navigator is looked up at each press, because the page need not be inside one while it
    // is being constructed. Outside a navigator the press does nothing.
    connect(this, &SecondaryPage::backRequested, this, [this] {
        if (Navigator *navigator = Navigator::of(this))
            navigator->push(Destinations::build(Destination::BillProfile, m_client));
    });
    body()->addWidget(buildBillerCard(logoUrl, serviceIndustry), 0, Qt::AlignHCenter);
    body()->addWidget(buildPayerCard(billingAccountNumber), 0, Qt::AlignHCenter);
    // The stretch takes the spare height, which keeps the cards at the top of the page.
    body()->addStretch(1);
}

QLineEdit *MakePayment::accountField() const
{
    return m_account->edit();
}

QLineEdit *MakePayment::firstNameField() const
{
    return m_firstName->edit();
}

QLineEdit *MakePayment::lastNameField() const
{
    return m_lastName->edit();
}

// The choice is read from the item's data, not from its index or text, so neither translation nor
// a new item order changes the result.
std::optional<PaymentMethod> MakePayment::paymentMethod() const
{
    const QVariant chosen = m_method->currentData();
    // The prompt item has no data, so its QVariant is invalid and the result is nullopt. Validity
    // is tested rather than the value, since Bank is the enum's 0 and still a real choice.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen.value<PaymentMethod>();
}

QWidget *MakePayment::buildBillerCard(const QString &logoUrl, const QString &serviceIndustry)
{
    auto *card = whiteCard();
    card->setObjectName(QStringLiteral("billerCard"));
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(16);
    // The widget is fixed at the size it is given for the image, so the row's layout does not
    // depend on the picture.
    auto *logo = new NetworkImage(m_client, logoUrl, QSize(100, 50));
    logo->setObjectName(QStringLiteral("billerLogo"));
    logo->setFixedSize(100, 50);
    logo->setAccessibleName(m_billerName);
    row->addWidget(logo, 0, Qt::AlignVCenter);

    auto *lines = new QGridLayout;
    lines->setHorizontalSpacing(8);
    lines->setVerticalSpacing(6);
    // `at` is the grid row and also picks the object name: row 0 becomes "billerName", any other
    // row "serviceIndustry". A third line would need a name of its own.
    const auto addLine = [lines](int at, const QString &label, const QString &value, int maxLines) {
        lines->addWidget(styledLabel(label, TextSize::body, QFont::DemiBold, Colour::secondaryText), at, 0,
                         Qt::AlignTop | Qt::AlignLeft);
        auto *text = new ElidedLabel(value);
        text->setObjectName(at == 0 ? QStringLiteral("billerName") : QStringLiteral("serviceIndustry"));
        text->setFont(pixelFont(TextSize::body));
        text->setMaxLines(maxLines);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        lines->addWidget(text, at, 1);
    };
    addLine(0, tr("Biller:"), m_billerName, 2);
    addLine(1, tr("Service Industry:"), serviceIndustry, 1);
    // The value column gets all the spare width, and the captions keep their natural width beside
    // it.
    lines->setColumnStretch(1, 1);
    row->addLayout(lines, 1);
    return card;
}

QWidget *MakePayment::buildPayerCard(const QString &billingAccountNumber)
{
    auto *card = whiteCard();
    card->setObjectName(QStringLiteral("payerCard"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(6);
    column->addWidget(styledLabel(tr("Payment Details"), TextSize::title, QFont::DemiBold, Colour::text));

    m_account = addTextField(column, tr("Billing Account Number:"), tr("Billing Account Number"), billingAccountNumber,
                             &PaymentRules::billingAccountError);
    m_account->edit()->setObjectName(QStringLiteral("accountField"));
    m_firstName = addTextField(column, tr("First Name:"), tr("First Name"), QString(), &PaymentRules::firstNameError);
    m_firstName->edit()->setObjectName(QStringLiteral("firstNameField"));
    m_lastName = addTextField(column, tr("Last Name:"), tr("Last Name"), QString(), &PaymentRules::lastNameError);
    m_lastName->edit()->setObjectName(QStringLiteral("lastNameField"));

    auto *methodLabel = styledLabel(tr("Payment Method:"), TextSize::body, QFont::Medium, Colour::secondaryText);
    m_method = new DropDownField;
    m_method->setObjectName(QStringLiteral("methodField"));
    // A combo box selects the first item it is given, so the form opens on this prompt with no
    // method chosen.
    m_method->addItem(tr("Choose preferred payment method"));
    m_method->addItem(tr("Bank", "a way to pay"), QVariant::fromValue(PaymentMethod::Bank));
    m_method->addItem(tr("Card", "a way to pay"), QVariant::fromValue(PaymentMethod::Card));
    m_method->addItem(tr("Orvo Wallet"), QVariant::fromValue(PaymentMethod::Wallet));
    m_method->setAccessibleName(tr("Payment Method"));
    m_method->setMinimumHeight(38);
    methodLabel->setBuddy(m_method);
    column->addSpacing(6);
    column->addWidget(methodLabel);
    column->addWidget(m_method);
    m_methodMessage = new FieldMessage(m_method, TextSize::footnote, Colour::danger);
    // An empty string means there is no error. The lambda asks paymentMethod() each time it runs,
    // so it judges the current selection.
    m_methodMessage->setCheck([this] { return paymentMethod() ? QString() : tr("Payment method not selected!"); });
    column->addWidget(m_methodMessage);

    m_pay = new QPushButton(tr("Pay this Bill"));
    m_pay->setObjectName(QStringLiteral("payThisBill"));
    m_pay->setCursor(Qt::PointingHandCursor);
    m_pay->setMinimumSize(180, 42);
    setLook(m_pay, "filledButton");
    PopupCardRoute::tagHero(m_pay);
    column->addSpacing(12);
    column->addWidget(m_pay, 0, Qt::AlignHCenter);
    connect(m_pay, &QPushButton::clicked, this, &MakePayment::payThisBill);
    // Enter goes through click() rather than straight to payThisBill, so a disabled button ignores
    // Enter as it ignores the mouse. The three accessors work here because their fields were
    // created above.
    submitOnEnter({accountField(), firstNameField(), lastNameField(), m_method}, this, [this] { m_pay->click(); });
    return card;
}

CountedField *MakePayment::addTextField(QVBoxLayout *column, const QString &label, const QString &name,
                                        const QString &text, QString (*check)(const QString &))
{
    auto *caption = styledLabel(label, TextSize::body, QFont::Medium, Colour::secondaryText);
    auto *field = new CountedField(fieldLimit, name);
    // A longer number handed in is cut to what the service takes.
    field->edit()->setMaxLength(fieldLimit);
    // With the limit of 20, an account number of 24 characters is shown as its first 20.
    field->setText(text);
    field->edit()->setMinimumHeight(38);
    field->setCheck(check);
    // The buddy is the inner line edit, the widget that takes the typing, so focus and assistive
    // technology get from the caption to the right place.
    caption->setBuddy(field->edit());
    column->addSpacing(6);
    column->addWidget(caption);
    column->addWidget(field);
    return field;
}

// The &= operator does not short-circuit, so each of the four checks runs even after one has
// failed. Joining them with && would stop at the first failure and leave the later fields
// unchecked.
bool MakePayment::validate()
{
    bool valid = m_account->validate();
    valid &= m_firstName->validate();
    valid &= m_lastName->validate();
    valid &= m_methodMessage->validate();
    return valid;
}

// The account number handed on is the field's validated text: the user may have corrected it.
void MakePayment::payThisBill()
{
    // The method is read once, and the test below covers the dereference in the capture further
    // down.
    const std::optional<PaymentMethod> method = paymentMethod();
    if (!validate() || !method)
        return;
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    // The amount is typed in the popup.
    const BillBeingPaid bill{.billerId = QString::number(m_billerId),
                             .billerName = m_billerName,
                             .billingAccountNumber = m_account->text(),
                             .firstName = m_firstName->text(),
                             .lastName = m_lastName->text(),
                             .amount = QString()};
    // The builder captures copies and not `this`, so it does not depend on this page when the
    // route calls it.
    const auto build = [client = m_client, bill, method = *method] {
        return new EnterAmountCard(client, bill, method);
    };
    navigator->push(new PopupCardRoute(build));
}

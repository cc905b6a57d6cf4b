/*
 * Turns typing in four line edits into one CreditCardModel and announces it through modelChanged.
 * An edit to the number, expiry or security code is first reshaped by a CardRules function; then
 * report() reads all four fields back into m_model. Reshaping hangs on textEdited, which setText()
 * does not raise, so a rewrite cannot set itself off again, and clear() has to report for itself.
 * The focus of the security code arrives separately, through an event filter.
 */
#include "payments/credit_card_form.h"

#include "core/card_rules.h"
#include "toolkit/app_style.h"
#include "toolkit/field_message.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

void CreditCardModel::clear()
{
    // The characters are overwritten with blanks first, as clear() alone would let go of them
    // without touching them: "123" becomes three blanks, then nothing.
    for (QString *text : {&cardNumber, &expiryDate, &cardHolderName, &cvvCode}) {
        text->fill(QLatin1Char(' '));
        text->clear();
    }
    isCvvFocused = false;
}

namespace {

// Where the cursor goes after a reshape: behind as many digits as stood before it.
int cursorAfterDigits(const QString &text, int digits)
{
    // In "1234 5", 4 digits stop the loop at index 4, before the space. With 5 the count is
    // reached only on the last character, so the size, 6, is returned; asking for more digits than
    // there are also ends there.
    int seen = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (seen == digits)
            return i;
        if (text.at(i).isDigit())
            ++seen;
    }
    return int(text.size());
}

} // namespace

CreditCardForm::CreditCardForm(const CreditCardModel &initial, QWidget *parent) : QWidget(parent), m_model(initial)
{
    setObjectName(QStringLiteral("creditCardForm"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto *numberBox = new QWidget;
    m_number = addField(numberBox, tr("Card Number"), tr("XXXX XXXX XXXX XXXX", "the digits of a card number"),
                        &m_numberMessage);
    // An empty string means the field passes. The check reads the field whenever it runs, so it
    // judges the text of that moment.
    m_numberMessage->setCheck([this] {
        return CardRules::isValidCardNumber(m_number->text()) ? QString() : tr("Please input a valid number");
    });
    column->addWidget(numberBox);

    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    auto *expiryBox = new QWidget;
    m_expiry =
        addField(expiryBox, tr("Expiry Date"), tr("XX/XX", "the month and year of a card's expiry"), &m_expiryMessage);
    // The time is taken anew at each check, so a form left open past the end of a month is judged
    // by the new date.
    m_expiryMessage->setCheck([this] {
        return CardRules::isValidExpiry(m_expiry->text(), QDateTime::currentDateTime())
                   ? QString()
                   : tr("Please input a valid date");
    });
    auto *cvvBox = new QWidget;
    m_cvv = addField(cvvBox, tr("CVV"), tr("XXX", "the digits of a card's security code"), &m_cvvMessage);
    m_cvvMessage->setCheck(
        [this] { return CardRules::isValidCvv(m_cvv->text()) ? QString() : tr("Please input a valid CVV"); });
    row->addWidget(expiryBox, 1);
    row->addWidget(cvvBox, 1);
    column->addLayout(row);

    auto *holderBox = new QWidget;
    // Without a message the holder has no check, so validate() lets an empty name through.
    m_holder = addField(holderBox, tr("Card Holder"), QString(), nullptr);
    column->addWidget(holderBox);

    m_number->setObjectName(QStringLiteral("cardNumberField"));
    m_expiry->setObjectName(QStringLiteral("expiryDateField"));
    m_cvv->setObjectName(QStringLiteral("cvvCodeField"));
    m_holder->setObjectName(QStringLiteral("cardHolderField"));
    m_number->setEchoMode(QLineEdit::Password);
    m_cvv->setEchoMode(QLineEdit::Password);
    // The fields get the shaped texts, while m_model keeps the initial card as passed until the
    // first edit is reported.
    m_number->setText(CardRules::groupCardNumber(initial.cardNumber));
    m_expiry->setText(CardRules::formatExpiry(initial.expiryDate));
    m_cvv->setText(CardRules::limitCvv(initial.cvvCode));
    m_holder->setText(initial.cardHolderName);

    shapeAsTyped(m_number, &CardRules::groupCardNumber);
    shapeAsTyped(m_expiry, &CardRules::formatExpiry);
    shapeAsTyped(m_cvv, &CardRules::limitCvv);
    connect(m_holder, &QLineEdit::textEdited, this, [this] { report(); });

    // The Tab reason makes the line edit select its contents, as moving there by Tab would.
    connect(m_number, &QLineEdit::returnPressed, m_expiry, [this] { m_expiry->setFocus(Qt::TabFocusReason); });
    connect(m_expiry, &QLineEdit::returnPressed, m_cvv, [this] { m_cvv->setFocus(Qt::TabFocusReason); });
    connect(m_cvv, &QLineEdit::returnPressed, m_holder, [this] { m_holder->setFocus(Qt::TabFocusReason); });
    connect(m_holder, &QLineEdit::returnPressed, this, &CreditCardForm::submitted);
    m_cvv->installEventFilter(this);
}

QLineEdit *CreditCardForm::addField(QWidget *box, const QString &label, const QString &hint, FieldMessage **message)
{
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto *caption = styledLabel(label, TextSize::subhead, QFont::Medium, Colour::text);
    auto *field = new QLineEdit;
    caption->setBuddy(field);
    field->setPlaceholderText(hint);
    field->setAccessibleName(label);
    field->setMinimumHeight(40);
    // One grey border whether or not the field has the focus; the caret shows where typing goes.
    setLook(field, "cardField");
    layout->addWidget(caption);
    layout->addWidget(field);
    if (message) {
        *message = new FieldMessage(field, TextSize::caption, Colour::danger);
        layout->addWidget(*message);
    }
    return field;
}

void CreditCardForm::shapeAsTyped(QLineEdit *field, QString (*shape)(const QString &))
{
    connect(field, &QLineEdit::textEdited, this, [this, field, shape](const QString &typed) {
        // The cursor is read before setText() moves it. The end is a case of its own because
        // shaping can add a digit: when a month typed as "5" becomes "05", counting one digit
        // would leave the cursor behind the 0.
        const bool atEnd = field->cursorPosition() == typed.size();
        // Typing 9 after the 4 in "1234 567" gives "12349 567" with five digits up to the cursor.
        // Regrouped as "1234 9567", the cursor goes to 6, still behind the 9.
        const int digitsBefore = int(
            std::count_if(typed.begin(), typed.begin() + field->cursorPosition(), [](QChar c) { return c.isDigit(); }));
        const QString shaped = shape(typed);
        if (shaped != typed) {
            field->setText(shaped);
            field->setCursorPosition(atEnd ? int(shaped.size()) : cursorAfterDigits(shaped, digitsBefore));
        }
        report();
    });
}

bool CreditCardForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_cvv && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool focused = event->type() == QEvent::FocusIn;
        // Only a change is reported. After clear() has reset the flag, the field losing the focus
        // is no change and stays silent.
        if (focused != m_model.isCvvFocused) {
            m_model.isCvvFocused = focused;
            emit modelChanged(m_model);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CreditCardForm::report()
{
    // Read from the fields after shaping, so listeners get the texts as shown. isCvvFocused is
    // left to the event filter.
    m_model.cardNumber = m_number->text();
    m_model.expiryDate = m_expiry->text();
    m_model.cvvCode = m_cvv->text();
    m_model.cardHolderName = m_holder->text();
    emit modelChanged(m_model);
}

void CreditCardForm::clear()
{
    // setText, unlike QLineEdit::clear, also forgets what undo could bring back.
    const QSignalBlocker blockers[]{QSignalBlocker(m_number), QSignalBlocker(m_expiry), QSignalBlocker(m_cvv),
                                    QSignalBlocker(m_holder)};
    // With the fields' signals blocked nobody hears of a half-emptied form; the one report follows
    // at the end.
    for (QLineEdit *field : {m_number, m_expiry, m_cvv, m_holder})
        field->setText(QString());
    m_model.clear();
    emit modelChanged(m_model);
}

bool CreditCardForm::validate()
{
    // All three run before they are combined: joining the calls with && would stop at the first
    // failure and leave the later messages out of date.
    const bool number = m_numberMessage->validate();
    const bool expiry = m_expiryMessage->validate();
    const bool cvv = m_cvvMessage->validate();
    return number && expiry && cvv;
}

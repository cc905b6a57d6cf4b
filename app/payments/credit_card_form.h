#pragma once

#include <QWidget>

class FieldMessage;
class QLineEdit;

// What the card form reports after every change: the four texts as shown (the number grouped in
// fours, the expiry "MM/YY") and whether the security code field has the focus.
struct CreditCardModel {
    QString cardNumber;
    QString expiryDate;
    QString cardHolderName;
    QString cvvCode;
    bool isCvvFocused = false;

    // Overwrites the card data; called when a checkout lets go of it.
    void clear();
};

// The four fields of a payment card: the number, the expiry date and the security code side by
// side, and the holder. Entry is shaped as it is typed (digits grouped in fours, a "0" before a
// single-digit month, at most four security digits); the number and the security code are shown
// as dots. Enter moves on to the next field and leaves the last one.
class CreditCardForm : public QWidget {
    Q_OBJECT
public:
    explicit CreditCardForm(const CreditCardModel &initial = {}, QWidget *parent = nullptr);

    // Checks every field, shows each failing field's message under it and hides the others.
    bool validate();
    const CreditCardModel &model() const { return m_model; }
    // Empties every field (and its undo history) and the model, and reports the empty model.
    void clear();

    QLineEdit *numberField() const { return m_number; }
    QLineEdit *expiryField() const { return m_expiry; }
    QLineEdit *cvvField() const { return m_cvv; }
    QLineEdit *holderField() const { return m_holder; }

signals:
    void modelChanged(const CreditCardModel &model);
    // Enter in the last field: the page sends the form as its pay button would.
    void submitted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *addField(QWidget *column, const QString &label, const QString &hint, FieldMessage **message);
    void shapeAsTyped(QLineEdit *field, QString (*shape)(const QString &));
    void report();

    CreditCardModel m_model;
    QLineEdit *m_number;
    QLineEdit *m_expiry;
    QLineEdit *m_cvv;
    QLineEdit *m_holder;
    FieldMessage *m_numberMessage = nullptr;
    FieldMessage *m_expiryMessage = nullptr;
    FieldMessage *m_cvvMessage = nullptr;
};

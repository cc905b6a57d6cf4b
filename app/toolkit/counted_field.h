#pragma once

#include <QWidget>

#include <functional>

class FieldMessage;
class QLabel;
class QLineEdit;

// A line edit whose typing stops at a number of characters, with a counter of the characters used
// ("3/10") under it and, beside the counter, the message of the field's check. A longer text set
// from outside is shown whole, not cut, so that nothing the user did not type is lost unseen;
// typing then only shortens it. The check runs only when validate() is called (the form's action
// button), and its message stays until the next validate() or dismissMessage().
class CountedField : public QWidget {
    Q_OBJECT
public:
    // Returns the message to show, or an empty text when the value is accepted.
    using Check = std::function<QString(const QString &)>;

    CountedField(int maxLength, const QString &accessibleName, QWidget *parent = nullptr);

    QLineEdit *edit() const { return m_edit; }
    QString text() const;
    // Sets the text whole, even beyond the limit (use this rather than edit()->setText()).
    void setText(const QString &text);
    int maxLength() const { return m_maxLength; }
    QString counterText() const;
    QLabel *counter() const { return m_counter; }

    void setCheck(const Check &check);
    // Runs the check and shows its message; true when the value is accepted.
    bool validate();
    void dismissMessage();
    QString message() const;
    FieldMessage *messageLine() const { return m_message; }

private:
    class LengthLimit;
    void updateCounter();

    LengthLimit *m_lengthLimit;
    int m_maxLength;
    QLineEdit *m_edit;
    QLabel *m_counter;
    FieldMessage *m_message;
};

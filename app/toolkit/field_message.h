#pragma once

#include "toolkit/theme.h"

#include <QLabel>

#include <functional>

// The message of one form field's check, under the field. The check runs only when validate() is
// called (the form's action button); its message stays until the next validate() or dismiss().
// A screen reader hears the message as it appears, and with the field (when one is given).
class FieldMessage : public QLabel {
    Q_OBJECT
public:
    // Returns the message to show, or an empty text when the field is accepted.
    using Check = std::function<QString()>;

    FieldMessage(QWidget *field, int pixelSize, Colour tone, QWidget *parent = nullptr);

    void setCheck(Check check) { m_check = std::move(check); }
    // Runs the check and shows its message; true when the field is accepted.
    bool validate();
    // Takes the message away, as when the user gives what it asked for.
    void dismiss();

private:
    void showMessage(const QString &message);

    QWidget *m_field;
    Check m_check;
};

#pragma once

#include "accounts/form_field.h"

class QToolButton;

// A form field whose text is hidden until its eye button is pressed. The eye shows an open eye
// while the text is shown and a crossed-out eye while it is hidden; the text starts hidden.
class PasswordField : public FormField {
    Q_OBJECT
public:
    PasswordField(const QString &hint, const Colors &colors, QWidget *parent = nullptr);
    ~PasswordField() override;

    void setShown(bool shown);
    QToolButton *eyeButton() const { return m_eye; }

private:
    bool m_shown = false;
    QToolButton *m_eye;
};

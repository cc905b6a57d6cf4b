/*
 * Runs a field's check on request and shows or hides its message, with validate() and dismiss()
 * both going through showMessage().
 */
#include "toolkit/field_message.h"

#include "toolkit/app_style.h"
#include "toolkit/text.h"

#include <QAccessible>

FieldMessage::FieldMessage(QWidget *field, int pixelSize, Colour tone, QWidget *parent) : QLabel(parent), m_field(field)
{
    setObjectName(QStringLiteral("fieldMessage"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setFont(pixelFont(pixelSize));
    setTone(this, tone);
    // Explicitly hidden, so that adding it to a layout does not show it.
    hide();
}

bool FieldMessage::validate()
{
    // Without a check the message is empty, so the field is accepted.
    const QString message = m_check ? m_check() : QString();
    showMessage(message);
    return message.isEmpty();
}

void FieldMessage::dismiss()
{
    showMessage(QString());
}

void FieldMessage::showMessage(const QString &message)
{
    // Read before the visibility changes below; a message that replaces one already showing raises
    // no new alert.
    const bool appears = !message.isEmpty() && isHidden();
    setText(message);
    setAccessibleName(message);
    setVisible(!message.isEmpty());
    if (m_field)
        m_field->setAccessibleDescription(message);
    if (appears) {
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

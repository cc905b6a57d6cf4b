/*
 * Builds a form field from a fixed-height row, holding icon and line edit, with a message below
 * it, and paints the underline itself. validate() runs the check through the message widget, and
 * paintEvent() then picks the underline's colour from the message and the edit's focus. Anything
 * that changes either of these has to call update().
 */
#include "accounts/form_field.h"

#include "toolkit/app_style.h"
#include "toolkit/field_message.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// Shared by the row's fixed height and paintEvent(), which draws the underline along the row's
// bottom edge, above the message.
constexpr int kRowHeight = 40;
}

FormField::Colors FormField::onLight()
{
    // Values go by position: text, hint, line, focusLine, icon, error. They share one type, so the
    // compiler does not notice two that are swapped.
    return {Colour::text, Colour::hint, Colour::edge, Colour::accent, Colour::secondaryText, Colour::danger};
}

FormField::Colors FormField::onDark()
{
    return {Colour::onAccent,      Colour::onAccentSoft, Colour::onAccentSoft,
            Colour::onBrandAccent, Colour::onAccentSoft, Colour::dangerOnBrand};
}

FormField::FormField(const QString &hint, Icons::Kind leading, const Colors &colors, QWidget *parent)
    : QWidget(parent), m_colors(colors)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    auto *rowHolder = new QWidget;
    rowHolder->setFixedHeight(kRowHeight);
    m_row = new QHBoxLayout(rowHolder);
    // The bottom margin of 2 leaves room for the underline at its thickest.
    m_row->setContentsMargins(2, 0, 2, 2);
    m_row->setSpacing(10);
    auto *icon = new IconLabel(leading, colors.icon, 22);
    m_row->addWidget(icon);

    m_edit = new QLineEdit;
    m_edit->setPlaceholderText(hint);
    m_edit->setAccessibleName(hint);
    m_edit->setFrame(false);
    m_edit->setFont(pixelFont(TextSize::body));
    setLook(m_edit, "bareField");
    setTone(m_edit, colors.text);
    // The palette's hint on a light page; an account page's, which is the same in both schemes.
    if (colors.hint != Colour::hint) {
        QPalette palette = m_edit->palette();
        palette.setColor(QPalette::PlaceholderText, Theme::colour(colors.hint));
        m_edit->setPalette(palette);
    }
    // Focus goes to the line edit, not to this widget, so its focus changes have to be watched for
    // the underline to be repainted.
    m_edit->installEventFilter(this);
    m_row->addWidget(m_edit, 1);
    column->addWidget(rowHolder);

    m_message = new FieldMessage(m_edit, TextSize::caption, colors.error);
    column->addWidget(m_message);
}

QString FormField::text() const
{
    return m_edit->text();
}

void FormField::setCheck(const Check &check)
{
    // The edit's text is read when the check runs, not when it is set. An empty function counts as
    // a check with no message.
    m_message->setCheck([this, check] { return check ? check(m_edit->text()) : QString(); });
}

bool FormField::validate()
{
    const bool accepted = m_message->validate();
    update(); // the underline takes the colour of the message
    return accepted;
}

QString FormField::message() const
{
    return m_message->text();
}

bool FormField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void FormField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool focused = m_edit->hasFocus();
    Colour line = focused ? m_colors.focusLine : m_colors.line;
    // An error colours the underline whether or not the edit has focus; the thickness still
    // follows the focus.
    if (!m_message->text().isEmpty())
        line = m_colors.error;
    const int thickness = focused ? 2 : 1;
    // With a row height of 40, the focused line covers y 38 and 39, the unfocused one y 39 alone.
    painter.fillRect(QRect(0, kRowHeight - thickness, width(), thickness), Theme::colour(line));
}

/*
 * Adds an eye button to the form field's row and switches the text between readable and masked;
 * one flag, changed only in setShown, decides echo mode, icon and wording together.
 */
#include "accounts/password_field.h"

#include "toolkit/app_style.h"
#include "toolkit/theme.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

PasswordField::PasswordField(const QString &hint, const Colors &colors, QWidget *parent)
    : FormField(hint, Icons::Kind::Lock, colors, parent), m_eye(new QToolButton)
{
    m_eye->setObjectName(QStringLiteral("eyeButton"));
    m_eye->setAutoRaise(true);
    m_eye->setIconSize(QSize(22, 22));
    m_eye->setCursor(Qt::PointingHandCursor);
    setLook(m_eye, "iconButton");
    row()->addWidget(m_eye);
    connect(m_eye, &QToolButton::clicked, this, [this] { setShown(!m_shown); });
    // Needed although the flag already starts false: a QLineEdit shows plain text by default, and
    // the button has neither icon nor tooltip until this runs.
    setShown(false);
}

// The password does not outlive its page in the field (setText also empties the undo history).
PasswordField::~PasswordField()
{
    edit()->setText(QString());
}

void PasswordField::setShown(bool shown)
{
    m_shown = shown;
    edit()->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    m_eye->setIcon(Icons::icon(shown ? Icons::Kind::Eye : Icons::Kind::EyeOff, colors().icon));
    const QString action = shown ? tr("Hide password") : tr("Show password");
    m_eye->setToolTip(action);
    m_eye->setAccessibleName(action);
}

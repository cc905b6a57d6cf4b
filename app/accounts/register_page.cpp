/*
 * Builds the registration form and takes it through one request at a time. A submit checks the
 * three fields, marks the page as sending and calls registerAccount; the answer then leads to a
 * failure dialog, to the wait screen or to a text in the banner. All three outcomes clear the
 * sending flag, without which no further submit gets through. The e-mail travels with the request
 * as a copy, so the outcome does not depend on what the field holds later.
 */
#include "accounts/register_page.h"

#include "accounts/back_control.h"
#include "accounts/centred_scroll_page.h"
#include "accounts/error_banner.h"
#include "accounts/logo_circle.h"
#include "accounts/password_field.h"
#include "core/email_validator.h"
#include "core/password_validator.h"
#include "destinations.h"
#include "models/account_records.h"
#include "toolkit/action_feedback.h"
#include "toolkit/buttons.h"
#include "toolkit/navigator.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kColumnWidth = 420;
} // namespace

RegisterPage::RegisterPage(ServiceClient *client, QWidget *parent) : QWidget(parent), m_client(client)
{
    setObjectName(QStringLiteral("RegisterPage"));
    // Has to come first: buildColumn assigns the field, button and banner pointers, which have no
    // initial value and are used by the tab order below.
    setCentredScrollContent(this, buildColumn());
    m_back = addBackControl(this);

    // Each call places its second widget directly after its first, so every pair begins with the
    // widget that ended the one before. A new control has to be linked in on both sides.
    setTabOrder(m_email->edit(), m_password->edit());
    setTabOrder(m_password->edit(), m_password->eyeButton());
    setTabOrder(m_password->eyeButton(), m_confirmation->edit());
    setTabOrder(m_confirmation->edit(), m_confirmation->eyeButton());
    setTabOrder(m_confirmation->eyeButton(), m_register);
    setTabOrder(m_register, m_loginNow);
    setTabOrder(m_loginNow, m_banner->closeButton());
    setTabOrder(m_banner->closeButton(), m_back);
}

QWidget *RegisterPage::buildColumn()
{
    auto *column = new QWidget;
    column->setFixedWidth(kColumnWidth);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);

    layout->addWidget(new LogoCircle(50, 50), 0, Qt::AlignHCenter);
    layout->addSpacing(6);
    m_banner = new ErrorBanner;
    layout->addWidget(m_banner);

    m_email = new FormField(tr("Enter Email"), Icons::Kind::Mail, FormField::onDark());
    m_email->setObjectName(QStringLiteral("emailField"));
    m_email->setCheck(validateEmail);
    m_email->edit()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    layout->addWidget(m_email);

    m_password = new PasswordField(tr("Enter Password"), FormField::onDark());
    m_password->setObjectName(QStringLiteral("passwordField"));
    m_password->setCheck(validateNewPassword);
    layout->addWidget(m_password);

    m_confirmation = new PasswordField(tr("Confirm Password"), FormField::onDark());
    m_confirmation->setObjectName(QStringLiteral("confirmationField"));
    // Reads the password when the check runs, not when it is set up, so a password edited after
    // its confirmation is compared as it now stands.
    m_confirmation->setCheck(
        [this](const QString &confirmation) { return validatePasswordConfirmation(confirmation, m_password->text()); });
    layout->addWidget(m_confirmation);
    layout->addSpacing(8);

    m_register = pillButton(tr("Register"), Colour::brand);
    m_register->setObjectName(QStringLiteral("registerButton"));
    // Lets Enter press the button while it has the focus; a QPushButton outside a dialog has this
    // off by default.
    m_register->setAutoDefault(true);
    layout->addWidget(m_register);

    auto *loginRow = new QHBoxLayout;
    loginRow->setSpacing(0);
    loginRow->addStretch();
    loginRow->addWidget(
        styledLabel(tr("Already Have an Account?  "), TextSize::subhead, QFont::Normal, Colour::onAccent));
    m_loginNow = linkButton(tr("Login Now"), Colour::onBrandAccent);
    m_loginNow->setObjectName(QStringLiteral("loginNowLink"));
    m_loginNow->setAutoDefault(true);
    loginRow->addWidget(m_loginNow);
    loginRow->addStretch();
    layout->addLayout(loginRow);

    connect(m_register, &QPushButton::clicked, this, &RegisterPage::submit);
    // The casts give the braced list one element type; with FormField and PasswordField pointers
    // mixed, the loop could not deduce it.
    for (FormField *field : {static_cast<FormField *>(m_email), static_cast<FormField *>(m_password),
                             static_cast<FormField *>(m_confirmation)})
        connect(field->edit(), &QLineEdit::returnPressed, this, &RegisterPage::submit);
    connect(m_loginNow, &QPushButton::clicked, this,
            [this] { Destinations::goBackOrOpen(this, Destination::SignIn, m_client); });
    return column;
}

void RegisterPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::registerGround());
}

// Pairs the flag that submit tests with the button's busy look. Every call with true needs a later
// one with false, or submit would return at once from then on.
void RegisterPage::setSending(bool sending)
{
    m_sending = sending;
    ActionFeedback::setBusyKeepingFocus(this, m_register, sending, tr("Processing Data"));
}

void RegisterPage::failed(const QString &reason)
{
    setSending(false);
    ActionFeedback::showFailure(this, tr("Could not register."), reason);
}

void RegisterPage::submit()
{
    // Enter in a field reaches here even while the button is busy.
    if (m_sending)
        return;
    m_register->setFocus(Qt::OtherFocusReason);
    // The results are stored first so that all three checks run; joined by && in one condition, a
    // bad e-mail would keep the two password fields from being checked.
    const bool emailOk = m_email->validate();
    const bool passwordOk = m_password->validate();
    const bool confirmationOk = m_confirmation->validate();
    if (!emailOk || !passwordOk || !confirmationOk)
        return;
    setSending(true);

    const QString email = m_email->text();
    // The confirmation's text serves as the password here, having just passed its check against
    // the password field.
    registerAccount(m_client, this, email, m_confirmation->text())
        .onFinished(this, [this, email](const AsyncResult<UserRegistrationResponse> &answer) {
            if (answer.isFailed()) {
                failed(answer.error());
                return;
            }
            // The error is a text, not a flag: exactly "false" means accepted. The comparison is
            // case-sensitive, so "False" would be shown in the banner as a reason.
            if (answer.value().error == QLatin1String("false")) {
                registered(email);
                return;
            }
            setSending(false);
            m_banner->setText(answer.value().error);
        });
}

void RegisterPage::registered(const QString &email)
{
    m_registeredEmail = email;
    m_email->edit()->clear();
    m_password->edit()->clear();
    m_confirmation->edit()->clear();
    // The form stays beneath the wait screen, ready for another address.
    setSending(false);
    // With no navigator around the page, the form is still emptied and idle again, but no wait
    // screen opens.
    if (Navigator *navigator = Navigator::of(this))
        navigator->push(Destinations::build(Destination::VerificationWait, m_client,
                                            DestinationDetails::ofEmail(m_registeredEmail)));
}

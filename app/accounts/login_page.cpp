#include "accounts/login_page.h"

#include "accounts/back_control.h"
#include "accounts/centred_scroll_page.h"
#include "accounts/error_banner.h"
#include "accounts/logo_circle.h"
#include "accounts/password_field.h"
#include "accounts/token_not_kept_warning.h"
#include "core/email_validator.h"
#include "core/failure_words.h"
#include "core/password_validator.h"
#include "core/session_store.h"
#include "core/sign_in_state.h"
#include "destinations.h"
#include "models/account_records.h"
#include "toolkit/action_feedback.h"
#include "toolkit/buttons.h"
#include "toolkit/icons.h"
#include "toolkit/navigator.h"
#include "toolkit/rounded_panel.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kCardWidth = 400;
constexpr int kLogoRadius = 50;

// The card with the logo circle straddling its top edge.
class StraddledCard : public QWidget {
public:
    StraddledCard(QWidget *card, QWidget *badge) : m_badge(badge)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, kLogoRadius, 0, 0);
        layout->addWidget(card);
        badge->setParent(this);
        badge->raise();
        setFixedWidth(kCardWidth);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        m_badge->move((width() - m_badge->width()) / 2, 0);
    }

private:
    QWidget *m_badge;
};

} // namespace

LoginPage::LoginPage(ServiceClient *client, QWidget *parent) : QWidget(parent), m_client(client)
{
    setObjectName(QStringLiteral("LoginPage"));
    setCentredScrollContent(this, new StraddledCard(buildCard(), new LogoCircle(kLogoRadius, 50)));
    m_back = addBackControl(this);

    // Keyboard order: the fields, the eye, the button, the banner's close button, the link to
    // registration, the warning about keeping the sign-in, then the back control.
    setTabOrder(m_email->edit(), m_password->edit());
    setTabOrder(m_password->edit(), m_password->eyeButton());
    setTabOrder(m_password->eyeButton(), m_login);
    setTabOrder(m_login, m_banner->closeButton());
    setTabOrder(m_banner->closeButton(), m_createAccount);
    setTabOrder(m_createAccount, m_tokenNotKept->reason());
    setTabOrder(m_tokenNotKept->reason(), m_tokenNotKept->command());
    setTabOrder(m_tokenNotKept->command(), m_back);
}

void LoginPage::showSessionEnded()
{
    // Said once the page has its layout, as a failed sign-in is, so the banner takes the lines
    // its text needs.
    QTimer::singleShot(0, m_banner, [banner = m_banner] { banner->setText(FailureWords::sessionEnded()); });
    m_email->edit()->setText(SessionStore::getUserEmail().value_or(QString()));
    m_password->edit()->setFocus();
}

QWidget *LoginPage::buildCard()
{
    auto *card = new RoundedPanel(Colour::surface, 14);
    card->setObjectName(QStringLiteral("loginCard"));
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(28, kLogoRadius + 14, 28, 28);
    layout->setSpacing(10);

    auto *hello = styledLabel(tr("Hello"), TextSize::callout, QFont::Medium, Colour::text);
    hello->setAlignment(Qt::AlignCenter);
    layout->addWidget(hello);
    auto *subtitle = styledLabel(tr("Sign Into Your Account"), TextSize::subhead, QFont::Normal, Colour::secondaryText);
    subtitle->setAlignment(Qt::AlignCenter);
    layout->addWidget(subtitle);
    layout->addSpacing(6);

    m_banner = new ErrorBanner;
    layout->addWidget(m_banner);

    m_email = new FormField(tr("Enter Email"), Icons::Kind::Mail, FormField::onLight());
    m_email->setObjectName(QStringLiteral("emailField"));
    m_email->setCheck(validateEmail);
    m_email->edit()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    layout->addWidget(m_email);

    m_password = new PasswordField(tr("Enter Password"), FormField::onLight());
    m_password->setObjectName(QStringLiteral("passwordField"));
    m_password->setCheck(validateSignInPassword);
    layout->addWidget(m_password);
    layout->addSpacing(10);

    m_login = pillButton(tr("Login"), Colour::brand);
    m_login->setObjectName(QStringLiteral("loginButton"));
    m_login->setAutoDefault(true);
    layout->addWidget(m_login);

    // Someone without an account who lands here (after a logout, or on a computer where another
    // person registered) needs a way to registration other than the introduction.
    m_createAccount = linkButton(tr("Create an account"), Colour::link);
    m_createAccount->setObjectName(QStringLiteral("createAccountLink"));
    m_createAccount->setAutoDefault(true);
    layout->addWidget(m_createAccount, 0, Qt::AlignHCenter);

    // Said before signing in, so that a sign-in lost at the next start comes as no surprise.
    m_tokenNotKept = new TokenNotKeptWarning;
    layout->addWidget(m_tokenNotKept);

    connect(m_login, &QPushButton::clicked, this, &LoginPage::login);
    connect(m_createAccount, &QPushButton::clicked, this,
            [this] { Destinations::goBackOrOpen(this, Destination::Registration, m_client); });
    connect(m_email->edit(), &QLineEdit::returnPressed, this, &LoginPage::login);
    connect(m_password->edit(), &QLineEdit::returnPressed, this, &LoginPage::login);
    return card;
}

void LoginPage::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Theme::signInGround());
}

void LoginPage::setSending(bool sending)
{
    m_sending = sending;
    // The button is where the user looks after clicking it, and it says "Logging in..." exactly
    // as long as the request and the verification check are outstanding.
    ActionFeedback::setBusyKeepingFocus(this, m_login, sending, tr("Logging in..."));
}

void LoginPage::failed(const QString &reason)
{
    setSending(false);
    ActionFeedback::showFailure(this, tr("Could not sign in."), reason);
}

void LoginPage::login()
{
    // Enter in a field reaches here even while the button is busy.
    if (m_sending)
        return;
    // Off the fields, so that the messages and banner are what has the user's attention; the
    // button keeps keyboard users where they were.
    m_login->setFocus(Qt::OtherFocusReason);
    const bool emailOk = m_email->validate();
    const bool passwordOk = m_password->validate();
    if (!emailOk || !passwordOk)
        return;
    // What went wrong before is no longer the news: this attempt says what becomes of it.
    m_banner->setText(QString());
    setSending(true);

    // The address stored is the one the token was issued for, even if the field changes meanwhile.
    logIn(m_client, this, m_email->text(), m_password->text())
        .onFinished(this, [this](const AsyncResult<std::optional<QString>> &token) {
            if (token.isFailed()) {
                failed(token.error());
                return;
            }
            if (!token.value()) {
                setSending(false);
                m_banner->setText(tr("Unable to login. Your email or password may be incorrect"));
                return;
            }
            checkVerification(*token.value());
        });
}

// Signed in, nothing before this moment stays reachable: not this page with the password in it,
// nor the introduction or registration pages beneath it.
void LoginPage::openSignedIn(QWidget *screen)
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator) {
        delete screen;
        setSending(false);
        return;
    }
    navigator->push(screen);
    navigator->removeRoutesBelow(screen);
}

void LoginPage::checkVerification(const QString &token)
{
    checkEmailVerified(m_client, token, this).onFinished(this, [this](const AsyncResult<bool> &verified) {
        if (verified.isFailed()) {
            failed(verified.error());
            return;
        }
        if (verified.value()) {
            SignInState::signIn();
            openSignedIn(Destinations::build(Destination::Payments, m_client));
            return;
        }
        SignInState::askToSignIn();
        openSignedIn(
            Destinations::build(Destination::VerificationWait, m_client,
                                DestinationDetails::ofEmail(SessionStore::getUserEmail().value_or(QString()))));
    });
}

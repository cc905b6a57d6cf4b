/*
 * Shows the sign-in form and carries a sign-in through to the next screen. A press of the button
 * or Return checks both fields and posts them; a usable answer has its address and token stored,
 * then the verification state decides which screen replaces this one. Each stage starts from the
 * completion of the one before, so the order of storing, asking and navigating matters. The reply
 * handlers are bound to the page, and the widgets made by buildCard are shared through the
 * members.
 */
#include "login_page.h"

#include "account_records.h"
#include "buttons.h"
#include "centred_scroll_page.h"
#include "colors.h"
#include "email_validator.h"
#include "error_banner.h"
#include "logo_circle.h"
#include "navigator.h"
#include "password_field.h"
#include "password_validator.h"
#include "payments.h"
#include "registration_succesful.h"
#include "rounded_panel.h"
#include "service_answer.h"
#include "snack_bar.h"
#include "task_chain.h"
#include "text.h"
#include "theme.h"
#include "user_simple_preferences.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kCardWidth = 400;
// Used three times: as the circle's radius, as the gap above the card and in the card's top
// padding. They must change together for the circle to stay centred on the card's edge.
constexpr int kLogoRadius = 50;

// The card with the logo circle straddling its top edge.
class StraddledCard : public QWidget {
public:
    StraddledCard(QWidget *card, QWidget *badge) : m_badge(badge)
    {
        auto *layout = new QVBoxLayout(this);
        // Starts the card 50 pixels down. A badge 100 high placed at the top then has its middle
        // exactly on the card's upper edge.
        layout->setContentsMargins(0, kLogoRadius, 0, 0);
        layout->addWidget(card);
        // The badge is a child but not in the layout, which would otherwise put it below the card
        // instead of over it. Raising it keeps it painted above the card.
        badge->setParent(this);
        badge->raise();
        setFixedWidth(kCardWidth);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // The layout does not know the badge, so it is centred by hand on every resize. At the
        // fixed width of 400, a badge 100 wide lands at x = 150.
        m_badge->move((width() - m_badge->width()) / 2, 0);
    }

private:
    // Owned through the Qt parent set in the constructor; this pointer is only for moving it.
    QWidget *m_badge;
};

} // namespace

loginPage::loginPage(ServiceClient *client, QWidget *parent) : QWidget(parent), m_client(client)
{
    setObjectName(QStringLiteral("loginPage"));
    // buildCard fills the widget members, so this has to come before the tab order, which reads
    // them. The tab order also needs its widgets to be in one window already.
    setCentredScrollContent(this, new StraddledCard(buildCard(), new LogoCircle(kLogoRadius, 50)));

    // Keyboard order: the fields, the eye, the button, then the banner's close button.
    setTabOrder(m_email->edit(), m_password->edit());
    setTabOrder(m_password->edit(), m_password->eyeButton());
    setTabOrder(m_password->eyeButton(), m_login);
    setTabOrder(m_login, m_banner->closeButton());
}

// Creates the card and sets m_banner, m_email, m_password and m_login. The card is returned
// without a parent; the layout of StraddledCard adopts it.
QWidget *loginPage::buildCard()
{
    auto *card = new RoundedPanel(Qt::white, 14);
    card->setObjectName(QStringLiteral("loginCard"));
    auto *layout = new QVBoxLayout(card);
    // The lower half of the logo circle covers the first 50 pixels of the card, so the top margin
    // of 64 leaves 14 clear beneath it.
    layout->setContentsMargins(28, kLogoRadius + 14, 28, 28);
    layout->setSpacing(10);

    auto *hello = styledLabel(QStringLiteral("Hello"), 16, QFont::Medium, QColor(33, 33, 33));
    hello->setAlignment(Qt::AlignCenter);
    layout->addWidget(hello);
    auto *subtitle = styledLabel(QStringLiteral("Sign Into Your Account"), 14, QFont::Normal, QColor(66, 66, 66));
    subtitle->setAlignment(Qt::AlignCenter);
    layout->addWidget(subtitle);
    layout->addSpacing(6);

    m_banner = new ErrorBanner;
    layout->addWidget(m_banner);

    m_email = new FormField(QStringLiteral("Enter Email"), Icons::Kind::Mail, FormField::onLight());
    m_email->setObjectName(QStringLiteral("emailField"));
    m_email->setCheck(validateEmail);
    // Hints only steer an on-screen keyboard. They do not replace the check set above.
    m_email->edit()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    layout->addWidget(m_email);

    m_password = new PasswordField(QStringLiteral("Enter Password"), FormField::onLight());
    m_password->setObjectName(QStringLiteral("passwordField"));
    m_password->setCheck(validateSignInPassword);
    layout->addWidget(m_password);
    layout->addSpacing(10);

    // The button takes its colour from the page background: a factor of 130 divides the brightness
    // by 1.3, so 208 would become 160.
    m_login = pillButton(QStringLiteral("Login"), AppColor::loginPageBackground.darker(130));
    m_login->setObjectName(QStringLiteral("loginButton"));
    layout->addWidget(m_login);

    // Return in either field takes the same path as the button, so the checks in login hold for
    // all three.
    connect(m_login, &QPushButton::clicked, this, &loginPage::login);
    connect(m_email->edit(), &QLineEdit::returnPressed, this, &loginPage::login);
    connect(m_password->edit(), &QLineEdit::returnPressed, this, &loginPage::login);
    return card;
}

void loginPage::paintEvent(QPaintEvent *)
{
    // Paints the whole page, so the background also covers the area around the card.
    QPainter(this).fillRect(rect(), AppColor::loginPageBackground);
}

void loginPage::login()
{
    // Off the fields, so that the messages and banner are what has the user's attention; the
    // button keeps keyboard users where they were.
    m_login->setFocus(Qt::OtherFocusReason);
    // Both results are taken before they are combined. Joining the calls with && would skip the
    // password check when the address fails, and the user would see one message at a time.
    const bool emailOk = m_email->validate();
    const bool passwordOk = m_password->validate();
    if (!emailOk || !passwordOk)
        return;
    SnackBar::show(this, QStringLiteral("Logging in..."), snackBarMs);

    // The address stored is the one the token was issued for, even if the field changes meanwhile.
    const QString email = m_email->text();
    const FormFields fields{{QStringLiteral("username"), email}, {QStringLiteral("password"), m_password->text()}};
    // No token is sent, since this call is the one that obtains it. The page is the context of the
    // handler, which uses its members.
    m_client->post(QStringLiteral("login/"), fields, TokenRule::None)
        .onFinished(this, [this, email](const AsyncResult<ServiceReply> &reply) {
            if (reply.isFailed())
                return;
            // Any status that is not ok gets the same banner text, whatever the service gave as
            // its reason.
            if (!reply.value().ok()) {
                m_banner->setText(QStringLiteral("Unable to login. Your email or password may be incorrect"));
                return;
            }
            const auto answer = readAnswer<UserLoggedIn>(reply.value());
            if (answer.isFailed()) {
                qCDebug(lcService) << "login answer unreadable:" << answer.error();
                return;
            }
            const QString token = answer.value()->token;
            // A token of no or one character ends the sign-in here, before anything is stored.
            if (token.size() <= 1)
                return;
            signedIn(email, token);
        });
}

void loginPage::signedIn(const QString &email, const QString &token)
{
    // The writes run in this order, and the verification step comes after them because it reads
    // the stored address back for the wait screen. The token is handed on directly, not read from
    // storage.
    runInOrder(this,
               {[email] { return UserSimplePreferences::setUserEmail(email); },
                [] { return UserSimplePreferences::setUserRegistered(); },
                [token] { return UserSimplePreferences::setUserToken(token); }},
               [this, token] { checkVerification(token); });
}

// Signed in, nothing before this moment stays reachable: not this page with the password in it,
// nor the introduction or registration pages beneath it.
void loginPage::openSignedIn(QWidget *screen)
{
    Navigator *navigator = Navigator::of(this);
    // Without a navigator nobody would take over the new screen, so it is deleted here instead of
    // leaking.
    if (!navigator) {
        delete screen;
        return;
    }
    // The screen has to be on the stack before the routes below it can be named. This page is one
    // of those routes, so nothing here should use its members after the removal.
    navigator->push(screen);
    navigator->removeRoutesBelow(screen);
}

void loginPage::checkVerification(const QString &token)
{
    fetchVerificationStatus(m_client, token, this)
        .onFinished(this, [this](const AsyncResult<std::optional<UserVerificationandPkResponse>> &answer) {
            if (!answer.isDone() || !answer.value())
                return;
            // A copy, because the writes below run later and take the key from it by value.
            const UserVerificationandPkResponse status = *answer.value();
            // The state is a text, not a boolean, and is compared exactly: "True" would match
            // neither branch and leave this page in place.
            if (status.verified == QLatin1String("true")) {
                // The flag and the key are stored first, so that the payments screen opens with
                // both in place.
                runInOrder(this,
                           {[] { return UserSimplePreferences::setUserEmailVerified(); },
                            [pk = status.userPK] { return UserSimplePreferences::setUserPk(pk); }},
                           [this] { openSignedIn(new Payments(m_client)); });
            } else if (status.verified == QLatin1String("false")) {
                // For an unverified address neither the flag nor the key is written; the wait
                // screen gets the address stored by signedIn.
                openSignedIn(new registrationSuccessful(UserSimplePreferences::getUserEmail().value_or(QString()), m_client));
            }
        });
}

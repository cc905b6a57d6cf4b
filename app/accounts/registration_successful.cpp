#include "accounts/registration_successful.h"

#include "accounts/back_control.h"
#include "accounts/centred_scroll_page.h"
#include "accounts/register_page.h"
#include "core/session_store.h"
#include "core/sign_in_state.h"
#include "core/task_chain.h"
#include "destinations.h"
#include "models/account_records.h"
#include "toolkit/action_feedback.h"
#include "toolkit/buttons.h"
#include "toolkit/dialogs.h"
#include "toolkit/icons.h"
#include "toolkit/navigator.h"
#include "toolkit/rounded_panel.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kCardWidth = 440;

// Two links at either end of a line, or one beneath the other where the two do not fit in `room`
// side by side (the longer words of a translation).
QBoxLayout *linkPair(QPushButton *first, QPushButton *second, int room)
{
    auto *pair = new QHBoxLayout;
    pair->addWidget(first);
    pair->addStretch();
    pair->addWidget(second);
    first->ensurePolished();
    second->ensurePolished();
    if (first->sizeHint().width() + second->sizeHint().width() > room) {
        pair->setDirection(QBoxLayout::TopToBottom);
        pair->setAlignment(first, Qt::AlignLeft);
        pair->setAlignment(second, Qt::AlignLeft);
    }
    return pair;
}

} // namespace

RegistrationSuccessful::RegistrationSuccessful(const QString &email, ServiceClient *client, QWidget *parent)
    : QWidget(parent), m_email(email), m_client(client)
{
    setObjectName(QStringLiteral("RegistrationSuccessful"));
    auto *card = new RoundedPanel(Colour::surface, 12);
    card->setObjectName(QStringLiteral("waitCard"));
    card->setFixedWidth(kCardWidth);
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(24, 22, 16, 12);
    layout->setSpacing(14);

    auto *title = styledLabel(tr("Registration Successful"), TextSize::callout, QFont::Medium, Colour::text);
    layout->addWidget(title);
    // One paragraph that the label wraps to the card's width, whatever the address's length.
    auto *message = styledLabel(tr("A link was sent to your email address at %1. Click the link to verify your email "
                                   "before you can login to your Orvotally account.")
                                    .arg(email),
                                TextSize::subhead, QFont::Normal, Colour::secondaryText);
    message->setObjectName(QStringLiteral("waitMessage"));
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(message);

    const int room = kCardWidth - layout->contentsMargins().left() - layout->contentsMargins().right();
    m_resend = linkButton(tr("Resend link?"), Colour::link);
    m_resend->setObjectName(QStringLiteral("resendLink"));
    m_gotIt = linkButton(tr("Got It"), Colour::link, TextSize::body);
    m_gotIt->setObjectName(QStringLiteral("gotItLink"));
    layout->addLayout(linkPair(m_resend, m_gotIt, room));

    // Ways on that need no answer from the service: a mistyped address, a verification the
    // service cannot confirm just now, or a token of an address that will never be verified.
    m_anotherAddress = linkButton(tr("Use another e-mail address"), Colour::link);
    m_anotherAddress->setObjectName(QStringLiteral("anotherAddressLink"));
    m_signIn = linkButton(tr("I have verified, sign in"), Colour::link);
    m_signIn->setObjectName(QStringLiteral("verifiedSignInLink"));
    layout->addLayout(linkPair(m_anotherAddress, m_signIn, room));
    for (QPushButton *button : {m_resend, m_gotIt, m_anotherAddress, m_signIn})
        button->setAutoDefault(true);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    // Centred so that the card's height is worked out for its own width: the wrapped message shows
    // every line.
    addCentred(outer, card);
    m_back = addBackControl(this);

    connect(m_gotIt, &QPushButton::clicked, this, &RegistrationSuccessful::gotIt);
    connect(m_anotherAddress, &QPushButton::clicked, this, &RegistrationSuccessful::registerAnotherAddress);
    connect(m_signIn, &QPushButton::clicked, this, &RegistrationSuccessful::openSignIn);
    // No service call stands behind a new link, so the user learns what they can do instead.
    connect(m_resend, &QPushButton::clicked, this, [this] {
        QLabel *advice = styledLabel(resendAdvice(), TextSize::body, QFont::Normal, Colour::text);
        advice->setWordWrap(true);
        advice->setAccessibleName(advice->text());
        advice->setMinimumWidth(300);
        advice->setMaximumWidth(340);
        Dialogs::showTapOutside(this, advice);
    });
}

QString RegistrationSuccessful::resendAdvice()
{
    return tr("A new link cannot be sent from here. Look for the e-mail from Orvotally in your spam or "
              "junk folder as well. Once you have opened the link, tap \"Got It\" or sign in, and your "
              "verification is checked.");
}

void RegistrationSuccessful::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::registerGround());
}

QString RegistrationSuccessful::notYetVerified()
{
    return tr("Your e-mail address is not verified yet. Open the link in the e-mail from Orvotally, "
              "then tap \"Got It\" again.");
}

void RegistrationSuccessful::openSignIn()
{
    if (Navigator *navigator = Navigator::of(this))
        navigator->push(Destinations::build(Destination::SignIn, m_client));
}

// The token belongs to the address being given up: kept, it would authorise the next check of
// the new address. The registered and verified flags go back to false, so a start before the new
// registration opens where one can be made rather than on this screen.
void RegistrationSuccessful::registerAnotherAddress()
{
    m_anotherAddress->setEnabled(false); // one form, however often it is clicked meanwhile
    runInOrder(this, {[] { return SignInState::signOut(); }, [] { return SessionStore::forgetRegistration(); }},
               [this] {
                   Navigator *navigator = Navigator::of(this);
                   if (!navigator)
                       return;
                   // Come from the registration form, the user goes back to it; otherwise a
                   // fresh form takes this screen's place.
                   const QList<QWidget *> routes = navigator->routes();
                   const qsizetype at = routes.indexOf(this);
                   if (at <= 0 || !qobject_cast<RegisterPage *>(routes.at(at - 1)))
                       navigator->push(Destinations::build(Destination::Registration, m_client));
                   navigator->remove(this);
               });
}

void RegistrationSuccessful::setChecking(bool checking)
{
    m_checking = checking;
    ActionFeedback::setBusyKeepingFocus(this, m_gotIt, checking, tr("Checking..."));
}

void RegistrationSuccessful::gotIt()
{
    if (m_checking)
        return;
    const QString token = SessionStore::getUserToken().value_or(QString());
    // Without a token the status cannot be asked; sign-in asks it and stores the answer, so it
    // is the way on (otherwise this screen, the first of every start, would be a dead end).
    if (token.isEmpty()) {
        openSignIn();
        return;
    }
    setChecking(true);
    checkEmailVerified(m_client, token, this).onFinished(this, [this](const AsyncResult<bool> &verified) {
        setChecking(false);
        if (verified.isFailed()) {
            ActionFeedback::showFailure(this, tr("Could not check your verification."), verified.error());
            return;
        }
        if (!verified.value()) {
            Dialogs::showMessage(this, Icons::Kind::Mail, Colour::link, notYetVerified());
            return;
        }
        openSignIn();
    });
}

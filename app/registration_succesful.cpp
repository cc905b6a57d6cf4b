/*
 * Shows a card that tells a new user to open the verification link sent by e-mail, with two links
 * beneath the text. "Got It" asks for the verification status with the stored token; once it is
 * "true", the verified flag and userPK are stored and the sign-in page is pushed. With no token
 * stored, it goes straight to sign-in. "Resend link?" only shows advice.
 */
#include "registration_succesful.h"

#include "account_records.h"
#include "buttons.h"
#include "colors.h"
#include "dialogs.h"
#include "login_page.h"
#include "navigator.h"
#include "rounded_panel.h"
#include "task_chain.h"
#include "text.h"
#include "theme.h"
#include "user_simple_preferences.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

registrationSuccessful::registrationSuccessful(const QString &email, ServiceClient *client, QWidget *parent)
    : QWidget(parent), m_email(email), m_client(client)
{
    setObjectName(QStringLiteral("registrationSuccessful"));
    auto *card = new RoundedPanel(Qt::white, 12);
    card->setObjectName(QStringLiteral("waitCard"));
    card->setFixedWidth(440);
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(24, 22, 16, 12);
    layout->setSpacing(14);

    auto *title = styledLabel(QStringLiteral("Registration Successful"), 16, QFont::Medium, QColor(33, 33, 33));
    layout->addWidget(title);
    auto *message = styledLabel(QStringLiteral("A link was sent to your email address at \n") + email
                                    + QStringLiteral(". Click the link to verify \nyour email before you can login to your \n Orvotally account."),
                                14, QFont::Normal, QColor(66, 66, 66));
    message->setObjectName(QStringLiteral("waitMessage"));
    // An address that holds markup characters is shown as written, not rendered.
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(message);

    auto *links = new QHBoxLayout;
    m_resend = linkButton(QStringLiteral("Resend link?"), Theme::linkBlue);
    m_resend->setObjectName(QStringLiteral("resendLink"));
    m_gotIt = linkButton(QStringLiteral("Got It"), Theme::linkBlue, 15);
    m_gotIt->setObjectName(QStringLiteral("gotItLink"));
    links->addWidget(m_resend);
    links->addStretch();
    links->addWidget(m_gotIt);
    layout->addLayout(links);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    // Equal stretches above and below keep the card at mid height; with one alone it would sit at
    // an edge.
    outer->addStretch();
    outer->addWidget(card, 0, Qt::AlignHCenter);
    outer->addStretch();

    connect(m_gotIt, &QPushButton::clicked, this, &registrationSuccessful::gotIt);
    // No service call stands behind a new link, so the user learns what they can do instead.
    connect(m_resend, &QPushButton::clicked, this, [this] {
        auto *advice = new QLabel(resendAdvice());
        advice->setTextFormat(Qt::PlainText);
        advice->setWordWrap(true);
        advice->setAccessibleName(advice->text());
        advice->setStyleSheet(QStringLiteral("color: #1f1f1f; font-size: 15px;"));
        advice->setMinimumWidth(300);
        advice->setMaximumWidth(340);
        Dialogs::showTapOutside(this, advice);
    });
}

QString registrationSuccessful::resendAdvice()
{
    return tr("A new link cannot be sent from here. Look for the e-mail from Orvotally in your spam or "
              "junk folder as well. Once you have opened the link, tap \"Got It\" or sign in, and your "
              "verification is checked.");
}

void registrationSuccessful::paintEvent(QPaintEvent *)
{
    // The gradient is made from the current rect(), so it fits the widget again at each repaint
    // after a resize.
    QPainter painter(this);
    painter.fillRect(rect(), AppColor::registerPageGradient(rect()));
}

void registrationSuccessful::openSignIn()
{
    // Without a navigator around this screen there is nowhere to push the page, and nothing
    // happens.
    if (Navigator *navigator = Navigator::of(this))
        navigator->push(new loginPage(m_client));
}

void registrationSuccessful::gotIt()
{
    // A missing token and an empty one are treated alike.
    const QString token = UserSimplePreferences::getUserToken().value_or(QString());
    // Without a token the status cannot be asked; sign-in asks it and stores the answer, so it
    // is the way on (otherwise this screen, the first of every start, would be a dead end).
    if (token.isEmpty()) {
        openSignIn();
        return;
    }
    fetchVerificationStatus(m_client, token, this)
        .onFinished(this, [this](const AsyncResult<std::optional<UserVerificationandPkResponse>> &answer) {
            // The status is text, and only the exact word "true" counts. A failed request, an
            // empty answer or another status leaves the user on this screen, free to tap again.
            if (!answer.isDone() || !answer.value() || answer.value()->verified != QLatin1String("true"))
                return;
            // userPK is copied into its step, so the step does not depend on the answer living on.
            // Sign-in is passed as the closing action, behind the two storing steps.
            runInOrder(this,
                       {[] { return UserSimplePreferences::setUserEmailVerified(); },
                        [pk = answer.value()->userPK] { return UserSimplePreferences::setUserPk(pk); }},
                       [this] { openSignIn(); });
        });
}

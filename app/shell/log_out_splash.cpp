/*
 * Shows the logout message and does the signing out when the screen first appears. The base splash
 * receives the content, the timings and a function that builds the sign-in screen, while
 * showEvent() adds the sign-out and the removal of the screens below.
 */
#include "shell/log_out_splash.h"

#include "core/sign_in_state.h"
#include "destinations.h"
#include "toolkit/navigator.h"
#include "toolkit/spinner.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QWidget *logoutContent()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("logoutContent"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(new Spinner(Colour::onAccent, 40), 0, Qt::AlignHCenter);
    // A free function has no tr() of its own, so the class's translation context is named here.
    auto *text = styledLabel(QCoreApplication::translate("LogOutSplash", "Logging you out..."), TextSize::callout,
                             QFont::Medium, Colour::onAccent);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    content->setAccessibleName(text->text());
    return content;
}

} // namespace

// The function for the next screen reads m_client, which is set only after the base is
// constructed, so the base must not call it from its constructor.
LogOutSplash::LogOutSplash(ServiceClient *client, QWidget *parent)
    : AnimatedSplash(
        logoutContent(), Entrance::SlideFromRight, slideMs, waitMs,
        [this] { return Destinations::build(Destination::SignIn, m_client); }, parent),
      m_client(client)
{
    setObjectName(QStringLiteral("LogOutSplash"));
    setBackground(Colour::signInGround);
}

void LogOutSplash::showEvent(QShowEvent *event)
{
    AnimatedSplash::showEvent(event);
    // A widget can be shown more than once, for example after its window was minimised; the flag
    // keeps the sign-out to the first time.
    if (m_loggedOut)
        return;
    m_loggedOut = true;
    // Signing out does not depend on a navigator being found.
    SignInState::signOut();
    // The signed-in screens go at once, so the back action has nothing to return to.
    if (Navigator *navigator = Navigator::of(this))
        navigator->removeRoutesBelow(this);
}

/*
 * Plays a growing logo and greeting, then hands over to the first real screen. The constructor
 * reads the stored flags and gives AnimatedSplash a callback; when the wait ends or the user
 * skips, the base calls it, and buildNext() builds the screen that chooseNext() names. The service
 * client is passed on to that screen. Meanwhile the screen listens to the window to confirm
 * closing.
 */
#include "shell/welcome_screen.h"

#include "core/app_settings.h"
#include "core/service_client.h"
#include "core/session_store.h"
#include "destinations.h"
#include "toolkit/dialogs.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QWidget *welcomeContent()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("welcomeContent"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto *logo = new Picture(QStringLiteral(":/assets/images/orvo-1.png"), QSize(400, 400));
    logo->setAccessibleName(QObject::tr("Orvotally logo"));
    // The stretch gives the logo the height that the greeting leaves over.
    layout->addWidget(logo, 1);
    auto *text = styledLabel(QCoreApplication::translate("WelcomeScreen", "Welcome to Orvotally"), TextSize::callout,
                             QFont::Medium, Colour::text);
    text->setAlignment(Qt::AlignCenter);
    // The box is sized without laying out its text: a longer greeting takes a second line.
    text->setWordWrap(true);
    layout->addWidget(text);
    return content;
}

// The welcome sits in a box one fifth of the window's shorter side high.
QRect welcomePlacement(const QSize &area, const QWidget *)
{
    // An area of 1000 x 700 gives a box of 280 x 140 at (360, 280); at 400 x 300 the height is 60
    // and the width is held at 200.
    const int height = qMin(area.width(), area.height()) / 5;
    const int width = qMax(height * 2, 200);
    return QRect((area.width() - width) / 2, (area.height() - height) / 2, width, height);
}

} // namespace

// The callback captures this before the members below are set, which works because the base only
// stores it and runs it once the splash is over. The client's parent is the window, so it outlives
// this screen. A flag that was never stored counts as false.
WelcomeScreen::WelcomeScreen(MainWindow *window, QWidget *parent)
    : AnimatedSplash(
        welcomeContent(), Entrance::Grow, growMs, waitMs, [this] { return buildNext(); }, parent),
      m_client(
          new ServiceClient(AppSettings::current().serviceBaseUrl, AppSettings::current().requestTimeoutMs, window)),
      m_window(window), m_registered(SessionStore::getUserRegistered().value_or(false)),
      m_verified(SessionStore::getUserEmailVerified().value_or(false)),
      m_email(SessionStore::getUserEmail().value_or(QString()))
{
    setObjectName(QStringLiteral("WelcomeScreen"));
    setBackground(Colour::surface);
    setPlacement(welcomePlacement);
    // Nobody need sit through the welcome: a click or a key goes on to the same screen at once.
    setSkippable(true);
    setAccessibleName(tr("Welcome to Orvotally"));
    setAccessibleDescription(tr("Press any key or click to go on"));
    if (m_window)
        m_window->addListener(this);
}

WelcomeScreen::~WelcomeScreen()
{
    // The window must not keep a pointer to a deleted screen; m_window is null if the window went
    // first.
    if (m_window)
        m_window->removeListener(this);
}

WelcomeScreen::Next WelcomeScreen::chooseNext(bool registered, bool verified)
{
    // Without a registration the verified flag is ignored.
    if (!registered)
        return Next::Introduction;
    return verified ? Next::LoginPage : Next::RegistrationSuccessful;
}

QWidget *WelcomeScreen::buildNext()
{
    switch (chooseNext(m_registered, m_verified)) {
    case Next::LoginPage:
        return Destinations::build(Destination::SignIn, m_client);
    case Next::Introduction:
        return Destinations::build(Destination::Introduction, m_client);
    case Next::RegistrationSuccessful:
        break;
    }
    return Destinations::build(Destination::VerificationWait, m_client, DestinationDetails::ofEmail(m_email));
}

void WelcomeScreen::onWindowClose()
{
    if (!m_window || !m_window->isPreventClose())
        return;
    // The answer may come after this screen has been replaced, so the callback holds a guarded
    // pointer to the window and not this.
    QPointer<MainWindow> window = m_window;
    Dialogs::showChoice(this, tr("Are you sure you want to exit Orvotally?"), {tr("No"), tr("Yes")},
                        [window](int chosen) {
                            // The number is the index into the choices above: 1 is "Yes", and
                            // anything else leaves the window open.
                            if (chosen == 1 && window)
                                window->destroyWindow();
                        });
}

#include "session_end.h"

#include "accounts/login_page.h"
#include "core/service_client.h"
#include "core/session_store.h"
#include "core/sign_in_state.h"
#include "platform/main_window.h"
#include "toolkit/navigator.h"

#include <QPointer>
#include <QTimer>

namespace {

void showSignIn(Navigator *navigator, ServiceClient *client)
{
    auto *page = new LoginPage(client);
    page->showSessionEnded();
    navigator->push(page);
    navigator->removeRoutesBelow(page);
}

} // namespace

void followSessionEnd(MainWindow *window, ServiceClient *client)
{
    QObject::connect(client, &ServiceClient::sessionEnded, window, [window, client] {
        // Several calls may be refused at once; the first one ends the session.
        if (SessionStore::getUserToken().value_or(QString()).isEmpty())
            return;
        SignInState::signOut();
        QPointer<Navigator> navigator = window->navigator();
        // After the refused call's own screen has heard its answer (a payment shows its verdict).
        QTimer::singleShot(0, navigator, [navigator, client] {
            if (!navigator->isHeld()) {
                showSignIn(navigator, client);
                return;
            }
            // Released as the page takes its verdict: the page goes once it has shown it.
            QObject::connect(
                navigator, &Navigator::released, navigator,
                [navigator, client] {
                    QTimer::singleShot(0, navigator, [navigator, client] { showSignIn(navigator, client); });
                },
                Qt::SingleShotConnection);
        });
    });
}

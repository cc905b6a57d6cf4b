#pragma once

#include "core/async_result.h"

#include <QObject>

// Whether the user is signed in, as the window knows it: the one answer that the window's screens,
// the tray and the reminders follow. A stored token alone is no sign-in: every start asks for one,
// so until the sign-in screen has led on, nothing of the user is shown outside the window and a
// reminder's payment waits for the sign-in.
class SignInState : public QObject {
    Q_OBJECT
public:
    enum class State {
        SignedOut,      // no token: no bill is shown, no reminder stays on show
        AskingToSignIn, // a token is stored, but the window asks for a sign-in (or a verified address)
        SignedIn,       // the window has gone past the sign-in
    };
    Q_ENUM(State)

    static SignInState *instance();
    static State current();
    static bool signedIn() { return current() == State::SignedIn; }

    // At start, once the store is open: asking to sign in where a token is stored, else signed out.
    static void start();
    // The sign-in screen has opened the signed-in screens.
    static void signIn();
    // A token is stored, but the window waits for the address to be verified.
    static void askToSignIn();
    // Says at once that nobody is signed in, then forgets the token: logging out, a session the
    // service ended, an address given up. The task finishes when the token is gone from the store.
    static Task<Unit> signOut();

signals:
    // Told from inside the call that changed the state, only when it changes.
    void changed(SignInState::State state);

private:
    SignInState() = default;
    static void set(State state);

    State m_state = State::SignedOut;
};

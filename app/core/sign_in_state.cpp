/*
 * Holds one process-wide sign-in state and sends each change through set(), which emits the signal
 * only when the value differs.
 */
#include "core/sign_in_state.h"

#include "core/session_store.h"

SignInState *SignInState::instance()
{
    static SignInState *state = new SignInState;
    return state;
}

SignInState::State SignInState::current()
{
    return instance()->m_state;
}

void SignInState::set(State state)
{
    SignInState *self = instance();
    if (self->m_state == state)
        return;
    self->m_state = state;
    emit self->changed(state);
}

void SignInState::start()
{
    const bool tokenStored = !SessionStore::getUserToken().value_or(QString()).isEmpty();
    set(tokenStored ? State::AskingToSignIn : State::SignedOut);
}

void SignInState::signIn()
{
    set(State::SignedIn);
}

void SignInState::askToSignIn()
{
    set(State::AskingToSignIn);
}

Task<Unit> SignInState::signOut()
{
    set(State::SignedOut);
    // The state has changed by now, before removal starts, so a slow or failed removal does not
    // delay the signed-out state.
    return SessionStore::removeUserToken();
}

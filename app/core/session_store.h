#pragma once

#include "core/async_result.h"

#include <QString>

#include <optional>

// Tells when whether the token can be kept between runs may have changed (the store was opened,
// or the keychain stopped answering): SessionStore::tokenNotKept() says. The signal
// comes from the event loop.
class TokenKeeping : public QObject {
    Q_OBJECT
signals:
    void changed();

private:
    friend class SessionStore;
    TokenKeeping() = default;
};

// Where the store lives and whether the token may go to the platform's keychain.
struct PreferencesOptions {
    QString storeDir; // empty: the user's configuration folder
    bool useKeychain = true;
    int keychainTimeoutMs = 800; // each keychain job; start-up waits on one (two when it moves a token into it)
};

// Why the sign-in token cannot be kept between runs: the store folder lets other users read or
// write it, so the token stays out of its file, and no keychain holds the token.
struct TokenNotKept {
    QString folder;             // the store folder, absolute
    bool keychainSwitchedOff{}; // the run was told not to use one (otherwise none answered)
};

// The six values the client keeps between runs. Reads are answered at once from an in-memory
// copy; a write changes that copy at once and its task finishes when the value is persisted.
// Only the token is ever removed (at logout); every other key, once written, stays.
class SessionStore {
public:
    // Opens (or reopens) the store; finishes when every value is loaded. Fails, with words for the
    // user, when the store file is a symbolic link: the store is then not open.
    static Task<Unit> init(const PreferencesOptions &options = {});

    static std::optional<QString> getUserToken();
    static Task<Unit> setUserToken(const QString &token);
    // Forgets the token, in the keychain and in the store file: a bearer token must not outlive
    // the session that the user ended. Reads see it absent at once.
    static Task<Unit> removeUserToken();
    static std::optional<QString> getUserEmail();
    static Task<Unit> setUserEmail(const QString &email);
    static Task<Unit> setUserPk(const QString &primaryKey);
    static std::optional<bool> getUserRegistered();
    static Task<Unit> setUserRegistered();
    static std::optional<bool> getUserEmailVerified();
    static Task<Unit> setUserEmailVerified();
    // Someone who gave up the address they registered with: the registered and verified flags go
    // back to false, so the next start opens where a new registration can be made.
    static Task<Unit> forgetRegistration();
    static std::optional<int> getNumberOfBillers();
    static Task<Unit> setNumberOfBillers(int count);

    // The file that holds every value except a token kept in the keychain.
    static QString storeFilePath();
    // True while the token is kept in the keychain rather than in the store file.
    static bool tokenInKeychain();
    // Set while a token stored now would be kept for this run only.
    static std::optional<TokenNotKept> tokenNotKept();

    // Tells when what tokenNotKept() says may have changed.
    static TokenKeeping *tokenKeeping();
};

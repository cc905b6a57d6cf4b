#include "core/session_store.h"

#include "core/token_vault.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>

#include <memory>

Q_LOGGING_CATEGORY(lcPreferences, "orvotally.preferences", QtInfoMsg)

namespace {

const QString kUserToken = QStringLiteral("userToken");
const QString kUserEmail = QStringLiteral("userEmail");
const QString kUserPk = QStringLiteral("userPK");
const QString kIsUserRegistered = QStringLiteral("isUserRegistered");
const QString kIsEmailVerified = QStringLiteral("isEmailVerified");
const QString kNumberOfBillers = QStringLiteral("numberOfBillers");
const QString kKeychainService = QStringLiteral("Orvotally");

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

struct Store {
    PreferencesOptions options;
    std::unique_ptr<QSettings> file;
    QHash<QString, QVariant> values;
    bool keychain = false;
    // The folder lets other users read or write it: the token stays out of the file.
    bool sharedFolder = false;
    bool toldShared = false;
};

std::unique_ptr<Store> &store()
{
    static std::unique_ptr<Store> instance;
    return instance;
}

Store &openStore()
{
    Q_ASSERT_X(store(), "SessionStore", "init() must finish before the store is used");
    return *store();
}

constexpr QFile::Permissions kOwnerOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions kOthersMayReadOrWrite =
    QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;

// Creates the folder and any missing parents owner-only. The mode is set after mkdir because the
// umask may have taken bits from it; only folders made here are changed: a folder the user
// already had keeps the mode the user gave it.
void makeOwnerOnlyPath(const QString &dir)
{
    const QString absolute = QDir::cleanPath(QDir(dir).absolutePath());
    QStringList missing;
    for (QString at = absolute; !QFileInfo::exists(at); at = QFileInfo(at).path()) {
        missing.prepend(at);
        if (QFileInfo(at).path() == at)
            break;
    }
    for (const QString &folder : std::as_const(missing)) {
        // Fails when the folder appeared meanwhile: then it is not ours to change either.
        if (QDir().mkdir(folder, kOwnerOnlyFolder))
            QFile::setPermissions(folder, kOwnerOnlyFolder);
    }
}

QString storeFileIn(const QString &dir)
{
    return QDir(dir).filePath(QStringLiteral("preferences.ini"));
}

// The file may hold the token, so it is created owner-only before anything is written to it.
QString prepareStoreFile(const QString &dir)
{
    makeOwnerOnlyPath(dir);
    const QString path = storeFileIn(dir);
    QFile file(path);
    if (!file.exists() && file.open(QIODevice::WriteOnly))
        file.close();
    QFile::setPermissions(path, kOwnerOnly);
    return path;
}

// Values are read back strictly: a value of the wrong kind counts as absent.
QVariant loadTyped(const QSettings &settings, const QString &key, QMetaType::Type type)
{
    const QVariant raw = settings.value(key);
    if (!raw.isValid())
        return {};
    const QString text = raw.toString();
    switch (type) {
    case QMetaType::Bool:
        if (text == QLatin1String("true"))
            return true;
        if (text == QLatin1String("false"))
            return false;
        return {};
    case QMetaType::Int: {
        bool ok = false;
        const int number = text.toInt(&ok);
        return ok ? QVariant(number) : QVariant();
    }
    default:
        return text;
    }
}

Task<Unit> persistToFile(const QString &key, const QVariant &value)
{
    Store &s = openStore();
    s.file->setValue(key, value);
    s.file->sync();
    QFile::setPermissions(s.file->fileName(), kOwnerOnly);
    if (s.file->status() != QSettings::NoError)
        qCWarning(lcPreferences) << "could not write" << key << "to" << s.file->fileName();
    return Task<Unit>::resolved({});
}

// The token is kept in the clear, so it goes to the file only in a folder no one else may read
// or write: QSettings writes a new file and renames it into place, so the file's own mode guards
// it only as far as the folder's does. Elsewhere the token is kept for this run only, unless the
// keychain holds it.
Task<Unit> persistTokenToFile(const QVariant &token)
{
    Store &s = openStore();
    if (!s.sharedFolder)
        return persistToFile(kUserToken, token);
    if (!s.toldShared) {
        s.toldShared = true;
        const QString dir = QFileInfo(s.file->fileName()).absolutePath();
        qCWarning(lcPreferences).noquote()
            << "the store folder" << dir << "can be read or written by other users, so the sign-in token is"
            << "not saved in it and you will have to sign in again next time; make the folder yours"
            << "only (chmod 700" << dir + QStringLiteral(") or use the keychain");
    }
    return Task<Unit>::resolved({});
}

Task<Unit> write(const QString &key, const QVariant &value)
{
    openStore().values.insert(key, value);
    return persistToFile(key, value);
}

// Queued, so that no listener runs inside the store's own bookkeeping.
void tellKeepingChanged()
{
    TokenKeeping *keeping = SessionStore::tokenKeeping();
    QMetaObject::invokeMethod(
        keeping, [keeping] { emit keeping->changed(); }, Qt::QueuedConnection);
}

// The file's copy of the token goes only once the keychain has confirmed it holds the token; a
// keychain that fails is not asked again in this run, and the token goes to the file.
Task<Unit> keepTokenInKeychain(Store &s, const QString &token)
{
    Task<Unit> written;
    Store *current = &s;
    TokenVault::write(kKeychainService, kUserToken, token, s.options.keychainTimeoutMs)
        .onFinished(qApp, [written, current](const AsyncResult<bool> &stored) {
            if (store().get() == current) {
                if (stored.isDone() && stored.value()) {
                    current->file->remove(kUserToken);
                    current->file->sync();
                } else {
                    current->keychain = false;
                    qCDebug(lcPreferences) << "the keychain did not store the token (locked, refused or no answer);"
                                           << "it is kept in the store file from now on";
                    tellKeepingChanged();
                    // Unless a logout has removed the token while the keychain was asked.
                    if (current->values.contains(kUserToken))
                        persistTokenToFile(current->values.value(kUserToken));
                }
            }
            written.succeed({});
        });
    return written;
}

template <typename T>
std::optional<T> read(const QString &key)
{
    const QVariant value = openStore().values.value(key);
    if (!value.isValid())
        return std::nullopt;
    return value.value<T>();
}

} // namespace

Task<Unit> SessionStore::init(const PreferencesOptions &options)
{
    auto s = std::make_unique<Store>();
    s->options = options;
    const QString dir = options.storeDir.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
                                                   : options.storeDir;
    // QSettings and QSaveFile write through a link to wherever it points: a link planted as the
    // store file would take the token there. Such a store is not opened at all.
    const QString path = storeFileIn(dir);
    if (QFileInfo(path).isSymLink())
        return Task<Unit>::rejected(
            QCoreApplication::translate("SessionStore",
                                        "Orvotally keeps your settings in %1, which is a symbolic link. It does not "
                                        "write through links, so that your sign-in cannot end up elsewhere. Remove "
                                        "the link and start Orvotally again.")
                .arg(QDir::toNativeSeparators(path)));
    s->file = std::make_unique<QSettings>(prepareStoreFile(dir), QSettings::IniFormat);
    s->sharedFolder = (QFileInfo(dir).permissions() & kOthersMayReadOrWrite) != QFile::Permissions();
    s->values.insert(kUserEmail, loadTyped(*s->file, kUserEmail, QMetaType::QString));
    s->values.insert(kUserPk, loadTyped(*s->file, kUserPk, QMetaType::QString));
    s->values.insert(kIsUserRegistered, loadTyped(*s->file, kIsUserRegistered, QMetaType::Bool));
    s->values.insert(kIsEmailVerified, loadTyped(*s->file, kIsEmailVerified, QMetaType::Bool));
    s->values.insert(kNumberOfBillers, loadTyped(*s->file, kNumberOfBillers, QMetaType::Int));
    s->values.insert(kUserToken, loadTyped(*s->file, kUserToken, QMetaType::QString));
    store() = std::move(s);

    if (!options.useKeychain) {
        tellKeepingChanged();
        return Task<Unit>::resolved({});
    }

    Task<Unit> opened;
    Store *current = store().get();
    TokenVault::read(kKeychainService, kUserToken, options.keychainTimeoutMs)
        .onFinished(qApp, [opened, current](const AsyncResult<TokenVault::ReadAnswer> &answer) {
            // A reopen while the keychain was asked leaves this answer to a store that is gone.
            if (store().get() == current && answer.isDone()) {
                const auto &read = answer.value();
                current->keychain = read.outcome != TokenVault::Outcome::Unavailable;
                qCDebug(lcPreferences) << "token kept in" << (current->keychain ? "the keychain" : "the store file");
                tellKeepingChanged();
                // The file gets the token only when no keychain took it, so a token found there
                // is newer than the keychain's: it moves into the keychain, and the store opens
                // once the move is over (no screen can meanwhile log out and race it).
                const QVariant fromFile = current->values.value(kUserToken);
                if (current->keychain && fromFile.isValid()) {
                    keepTokenInKeychain(*current, fromFile.toString())
                        .onFinished(qApp, [opened](const AsyncResult<Unit> &) { opened.succeed({}); });
                    return;
                }
                if (read.outcome == TokenVault::Outcome::Found)
                    current->values.insert(kUserToken, read.secret);
            }
            opened.succeed({});
        });
    return opened;
}

std::optional<QString> SessionStore::getUserToken()
{
    return read<QString>(kUserToken);
}
std::optional<QString> SessionStore::getUserEmail()
{
    return read<QString>(kUserEmail);
}
std::optional<bool> SessionStore::getUserRegistered()
{
    return read<bool>(kIsUserRegistered);
}
std::optional<bool> SessionStore::getUserEmailVerified()
{
    return read<bool>(kIsEmailVerified);
}
std::optional<int> SessionStore::getNumberOfBillers()
{
    return read<int>(kNumberOfBillers);
}

Task<Unit> SessionStore::setUserEmail(const QString &email)
{
    return write(kUserEmail, email);
}
Task<Unit> SessionStore::setUserPk(const QString &primaryKey)
{
    return write(kUserPk, primaryKey);
}
Task<Unit> SessionStore::setUserRegistered()
{
    return write(kIsUserRegistered, true);
}
Task<Unit> SessionStore::setUserEmailVerified()
{
    return write(kIsEmailVerified, true);
}
Task<Unit> SessionStore::setNumberOfBillers(int count)
{
    return write(kNumberOfBillers, count);
}

Task<Unit> SessionStore::forgetRegistration()
{
    write(kIsEmailVerified, false);
    return write(kIsUserRegistered, false);
}

Task<Unit> SessionStore::setUserToken(const QString &token)
{
    Store &s = openStore();
    s.values.insert(kUserToken, token);
    if (!s.keychain)
        return persistTokenToFile(token);
    return keepTokenInKeychain(s, token);
}

Task<Unit> SessionStore::removeUserToken()
{
    Store &s = openStore();
    s.values.remove(kUserToken);
    // A copy may sit in the file even while the keychain is used (written before it answered).
    s.file->remove(kUserToken);
    s.file->sync();
    if (!s.keychain)
        return Task<Unit>::resolved({});

    Task<Unit> removed;
    Store *current = &s;
    TokenVault::remove(kKeychainService, kUserToken, s.options.keychainTimeoutMs)
        .onFinished(qApp, [removed, current](const AsyncResult<bool> &gone) {
            if (store().get() == current && !(gone.isDone() && gone.value()))
                qCWarning(lcPreferences) << "could not remove the token from the keychain";
            removed.succeed({});
        });
    return removed;
}

QString SessionStore::storeFilePath()
{
    return openStore().file->fileName();
}
bool SessionStore::tokenInKeychain()
{
    return openStore().keychain;
}
std::optional<TokenNotKept> SessionStore::tokenNotKept()
{
    const Store &s = openStore();
    if (s.keychain || !s.sharedFolder)
        return std::nullopt;
    return TokenNotKept{QFileInfo(s.file->fileName()).absolutePath(), !s.options.useKeychain};
}

TokenKeeping *SessionStore::tokenKeeping()
{
    static TokenKeeping *instance = new TokenKeeping;
    return instance;
}

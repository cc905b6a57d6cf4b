/*
 * Keeps the sandbox's data in one SQLite database, reached over a single connection in two ways.
 * run() goes through QSqlQuery and serves the schema, the transactions and scalar(); rows() binds
 * and steps statements with SQLite's own API and hands them out as Rows. Both prepare a statement
 * on first use and keep it for later calls. open() must succeed before either is used, and it
 * reports failure through its error string, while run() and rows() throw StoreError. close() and
 * wipe() discard the kept statements, so no Rows may still be alive then.
 */
#include "store.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

namespace sandbox {

namespace {

// Gives each Store its own Qt connection name, ending in 0, 1 and so on. With a shared name,
// addDatabase() would replace the connection of the earlier Store.
QAtomicInt connectionCounter;

// Runs at every open, and IF NOT EXISTS leaves a table that is already there as it is: a column
// added here does not reach an existing database until that is wiped. Amounts are whole cents, and
// the CHECKs make SQLite refuse a negative wallet or a payment of zero.
const char *const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS users ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " email TEXT NOT NULL UNIQUE,"
    " password_hash TEXT NOT NULL,"
    " verified INTEGER NOT NULL DEFAULT 0,"
    " phone TEXT NOT NULL DEFAULT '',"
    " time_zone TEXT NOT NULL DEFAULT 'Eastern_Time',"
    " zip_code TEXT NOT NULL DEFAULT '',"
    " wallet_cents INTEGER NOT NULL DEFAULT 0 CHECK (wallet_cents >= 0),"
    " created_at TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS tokens ("
    " digest BLOB PRIMARY KEY,"
    " user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
    " created_at TEXT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS tokens_by_user ON tokens(user_id)",
    "CREATE TABLE IF NOT EXISTS verification_keys ("
    " digest BLOB PRIMARY KEY,"
    " user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE)",
    "CREATE TABLE IF NOT EXISTS categories ("
    " id INTEGER PRIMARY KEY,"
    " name TEXT NOT NULL,"
    " position INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS billers ("
    " id INTEGER PRIMARY KEY,"
    " category_id INTEGER NOT NULL REFERENCES categories(id),"
    " name TEXT NOT NULL,"
    " has_logo INTEGER NOT NULL,"
    " logo_color TEXT NOT NULL)",
    // The catalogue lists a category's billers by name; without it SQLite built an index of its
    // own for every listing.
    "CREATE INDEX IF NOT EXISTS billers_by_category ON billers(category_id, name)",
    "CREATE TABLE IF NOT EXISTS user_billers ("
    " user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
    " biller_id INTEGER NOT NULL REFERENCES billers(id),"
    " next_due TEXT,"
    " frequency TEXT NOT NULL DEFAULT 'Monthly',"
    " account TEXT NOT NULL DEFAULT '',"
    " auto_pay INTEGER NOT NULL DEFAULT 0,"
    " email_reminder INTEGER NOT NULL DEFAULT 0,"
    " added_seq INTEGER NOT NULL,"
    " PRIMARY KEY (user_id, biller_id))",
    "CREATE TABLE IF NOT EXISTS payments ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
    " transaction_id TEXT NOT NULL UNIQUE,"
    " method TEXT NOT NULL CHECK (method IN ('card', 'wallet', 'topup')),"
    " biller_id INTEGER,"
    " biller_name TEXT NOT NULL DEFAULT '',"
    " account TEXT NOT NULL DEFAULT '',"
    " payer_first TEXT NOT NULL DEFAULT '',"
    " payer_last TEXT NOT NULL DEFAULT '',"
    " amount_cents INTEGER NOT NULL CHECK (amount_cents > 0),"
    " card_brand TEXT,"
    " card_last4 TEXT,"
    " paid_at TEXT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS payments_by_user ON payments(user_id, paid_at)",
    "CREATE TABLE IF NOT EXISTS inbox ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
    " kind TEXT NOT NULL CHECK (kind IN ('notification', 'message')),"
    " body TEXT NOT NULL,"
    " is_read INTEGER NOT NULL DEFAULT 0)",
    "CREATE INDEX IF NOT EXISTS inbox_by_user ON inbox(user_id, kind)",
};

// Tables that refer to others come before the ones they refer to. A table added to kSchema belongs
// here too, or its rows would survive wipe().
const char *const kTables[] = {"inbox",      "payments",          "user_billers", "billers",
                               "categories", "verification_keys", "tokens",       "users"};

} // namespace

Store::Store() : m_connection(QStringLiteral("orvotally-sandbox-%1").arg(connectionCounter.fetchAndAddRelaxed(1))) {}

Store::~Store()
{
    close();
}

bool Store::open(const QString &path, QString *error)
{
    if (path != QLatin1String(":memory:") && !createPrivateFile(path, error))
        return false;
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    m_db.setDatabaseName(path);
    if (!m_db.open()) {
        if (error)
            *error = m_db.lastError().text();
        return false;
    }
    // Qt's driver hands out its connection, so that Rows can read it without Qt in between.
    const QVariant handle = m_db.driver()->handle();
    // The type name is checked before the cast, because the QVariant is read as a raw pointer. The
    // connection stays Qt's: m_handle is only borrowed and is never closed here.
    if (qstrcmp(handle.typeName(), "sqlite3*") == 0)
        m_handle = *static_cast<sqlite3 *const *>(handle.constData());
    if (!m_handle) {
        if (error)
            *error = QStringLiteral("the SQLite driver gave no connection handle");
        return false;
    }
    try {
        // SQLite leaves foreign keys off on a new connection unless built otherwise; without this
        // the ON DELETE CASCADE clauses would do nothing.
        run("PRAGMA foreign_keys = ON");
        if (path != QLatin1String(":memory:")) {
            run("PRAGMA journal_mode = WAL").finish();
            run("PRAGMA synchronous = NORMAL");
            // Reading pages through the memory map rather than a pread() each: with 100,000
            // payments that was a fifth of the time of the history answer. Address space only;
            // the pages are the system's file cache.
            run("PRAGMA mmap_size = 268435456").finish();
        }
        createSchema();
    } catch (const StoreError &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

bool Store::createPrivateFile(const QString &path, QString *error)
{
    // SQLite would create the file 0644 less the umask. Created here first, it is the owner's
    // alone whatever the umask, and SQLite gives its -wal, -shm and -journal files the same mode.
    // An existing file keeps the mode its owner gave it. A link is refused: SQLite would follow it
    // and create or use whatever file it names, with the mode SQLite gives.
    if (QFileInfo(path).isSymLink()) {
        if (error)
            *error = QStringLiteral("%1 is a symbolic link; give the path of the database file itself").arg(path);
        return false;
    }
    QFile file(path);
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // NewOnly makes the test for an existing file and the creation one step, and passing the mode
    // here means the file never exists with a wider one. If the file was already there, open()
    // fails and the exists() branch accepts it.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly)) {
        if (file.setPermissions(ownerOnly)) // the umask may have taken bits away
            return true;
        // Left in place, the file would pass as an existing one on the next run, with whatever
        // mode it has.
        file.remove();
    } else if (file.exists()) {
        return true;
    }
    if (error)
        *error = file.errorString();
    return false;
}

void Store::close()
{
    finalizeRowStatements(); // SQLite will not close a connection that still has statements
    m_handle = nullptr;
    qDeleteAll(m_prepared);
    m_prepared.clear();
    m_last = nullptr;
    if (m_db.isValid()) {
        m_db.close();
        // removeDatabase() expects no QSqlDatabase to refer to the connection any more, so the
        // member is emptied first. The isValid() test lets close() run again, as the destructor
        // does.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

void Store::createSchema()
{
    for (const char *statement : kSchema)
        run(statement);
}

void Store::wipe()
{
    // Cached statements may refer to the tables being dropped.
    finalizeRowStatements();
    qDeleteAll(m_prepared);
    m_prepared.clear();
    m_last = nullptr;
    run("PRAGMA foreign_keys = OFF");
    for (const char *table : kTables) {
        QSqlQuery drop(m_db);
        if (!drop.exec(QStringLiteral("DROP TABLE IF EXISTS ") + QLatin1String(table)))
            throw StoreError(drop.lastError().text().toStdString());
    }
    run("PRAGMA foreign_keys = ON");
    createSchema();
}

bool Store::isEmpty()
{
    return scalar("SELECT COUNT(*) FROM categories").toLongLong() == 0;
}

// The reference is to the kept query itself: running the same SQL again discards its unread rows,
// so a loop over a result must not run its own statement inside.
QSqlQuery &Store::run(const char *sql, std::initializer_list<QVariant> values)
{
    QSqlQuery *query = m_prepared.value(sql);
    if (!query) {
        query = new QSqlQuery(m_db);
        query->setForwardOnly(true);
        if (!query->prepare(QString::fromUtf8(sql))) {
            const QString message = query->lastError().text();
            delete query;
            throw StoreError(message.toStdString() + " in: " + sql);
        }
        m_prepared.insert(sql, query);
    }
    query->finish();
    int position = 0;
    for (const QVariant &value : values)
        query->bindValue(position++, value);
    if (!query->exec())
        throw StoreError(query->lastError().text().toStdString());
    // Set only after success, so a statement that failed is never the one lastInsertId() and
    // rowsAffected() ask.
    m_last = query;
    return *query;
}

// Use one Rows at a time for a given SQL text: two would step the same statement and take rows
// from each other.
Rows Store::rows(const char *sql, std::initializer_list<QVariant> values)
{
    sqlite3_stmt *statement = m_rowStatements.value(sql);
    if (!statement) {
        if (sqlite3_prepare_v3(m_handle, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
            const std::string message = sqlite3_errmsg(m_handle);
            sqlite3_finalize(statement);
            throw StoreError(message + " in: " + sql);
        }
        m_rowStatements.insert(sql, statement);
    }
    int position = 0;
    for (const QVariant &value : values) {
        // SQLite numbers parameters from 1, whereas QSqlQuery in run() counts from 0.
        ++position;
        int result = SQLITE_OK;
        if (value.isNull()) {
            result = sqlite3_bind_null(statement, position);
        } else if (value.typeId() == QMetaType::QString) {
            const QByteArray utf8 = value.toString().toUtf8();
            // SQLITE_TRANSIENT has SQLite copy the text, since utf8 is gone at the end of this
            // branch, long before the first step.
            result = sqlite3_bind_text(statement, position, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        } else {
            bool isNumber = false;
            // Booleans pass here as 0 or 1, which is how the INTEGER flag columns hold them.
            const qint64 number = value.toLongLong(&isNumber);
            if (!isNumber)
                throw StoreError(std::string("a value of type ") + value.typeName() + " bound in: " + sql);
            result = sqlite3_bind_int64(statement, position, number);
        }
        if (result != SQLITE_OK) {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
            throw StoreError(std::string(sqlite3_errmsg(m_handle)) + " in: " + sql);
        }
    }
    return Rows(statement);
}

void Store::finalizeRowStatements()
{
    for (sqlite3_stmt *statement : std::as_const(m_rowStatements))
        sqlite3_finalize(statement);
    m_rowStatements.clear();
}

Rows::~Rows()
{
    // Resetting ends the read even when the caller stopped halfway, and leaves the kept statement
    // ready for the next rows() call.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

// Call it before reading the first row, and not again after false: SQLite would start the
// statement over.
bool Rows::next()
{
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    throw StoreError(sqlite3_errmsg(sqlite3_db_handle(m_statement)));
}

bool Rows::isNull(int column) const
{
    // Ask this before text() or qtText(), whose conversions leave the reported type undefined. A
    // NULL otherwise reads as 0 or as empty text.
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

qint64 Rows::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

QByteArrayView Rows::text(int column) const
{
    // text first, then bytes: the order SQLite asks for, as the first may convert the value.
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    // The view points into SQLite's memory and lasts only until the next next(), a qtText() of the
    // same column, or the end of the Rows.
    return QByteArrayView(data, sqlite3_column_bytes(m_statement, column));
}

QString Rows::qtText(int column) const
{
    const auto *data = static_cast<const QChar *>(sqlite3_column_text16(m_statement, column));
    // SQLite counts bytes, QString counts UTF-16 units: "abc" is 6 bytes, so 3 units. The text is
    // copied and outlives the row.
    return QString(data, sqlite3_column_bytes16(m_statement, column) / qsizetype(sizeof(QChar)));
}

QVariant Store::scalar(const char *sql, std::initializer_list<QVariant> values)
{
    QSqlQuery &query = run(sql, values);
    // Copied out before finish() releases the row. Without a row the result is an invalid
    // QVariant, which toLongLong() turns into 0.
    QVariant value = query.next() ? query.value(0) : QVariant();
    query.finish();
    return value;
}

qint64 Store::lastInsertId()
{
    return m_last ? m_last->lastInsertId().toLongLong() : -1;
}

int Store::rowsAffected()
{
    return m_last ? m_last->numRowsAffected() : 0;
}

void Store::begin()
{
    // IMMEDIATE takes the write lock now, so a competing writer makes this call fail rather than a
    // later write halfway through. Transactions do not nest: a second begin() throws.
    run("BEGIN IMMEDIATE");
}

void Store::commit()
{
    // SQLite refuses to commit while a statement still holds unread rows.
    for (QSqlQuery *query : std::as_const(m_prepared))
        query->finish();
    run("COMMIT");
}

// Swallows the StoreError so that error handling can call it even when SQLite has already ended
// the transaction.
void Store::rollback()
{
    try {
        run("ROLLBACK");
    } catch (const StoreError &) {
        // Nothing was open; nothing to undo.
    }
}

} // namespace sandbox

#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

namespace sandbox {

struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The rows of one statement, read straight from SQLite: texts as the UTF-8 it keeps, numbers
// as numbers, without a QVariant or a QString for each value. For the answers that run to
// tens of thousands of rows. Resets the statement when it goes out of scope.
class Rows {
public:
    explicit Rows(sqlite3_stmt *statement) : m_statement(statement) {}
    ~Rows();
    Rows(const Rows &) = delete;
    Rows &operator=(const Rows &) = delete;

    // Steps to the next row; false after the last. Throws StoreError on failure.
    bool next();
    bool isNull(int column) const;
    qint64 integer(int column) const;
    // Valid until the next call of next().
    QByteArrayView text(int column) const;
    // The text as QSqlQuery reads it (SQLite's own UTF-16 of it): the same as text() for valid
    // UTF-8, and the way to read text that something else wrote into the file as it is.
    QString qtText(int column) const;

private:
    sqlite3_stmt *m_statement;
};

// The SQLite database of one sandbox. Every statement goes through run() or rows(), which
// prepare it once, bind the values positionally and never splice a value into the SQL text.
class Store {
public:
    Store();
    ~Store();
    Store(const Store &) = delete;
    Store &operator=(const Store &) = delete;

    // path ":memory:" keeps everything in memory. A new file is created readable and writable
    // by its owner only. Creates the schema when it is missing.
    bool open(const QString &path, QString *error);
    void close();

    // Drops every table and creates an empty schema.
    void wipe();
    bool isEmpty();

    // Runs one statement and returns its (cached) query positioned before the first row.
    // Throws StoreError on failure, which the HTTP layer turns into a 500.
    QSqlQuery &run(const char *sql, std::initializer_list<QVariant> values = {});

    // The same for a statement whose rows are read with Rows, one at a time.
    Rows rows(const char *sql, std::initializer_list<QVariant> values = {});

    // Single value of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const char *sql, std::initializer_list<QVariant> values = {});

    // For inspection only (tests, tools); the endpoints go through run().
    QSqlDatabase database() const { return m_db; }

    qint64 lastInsertId();
    int rowsAffected();

    void begin();
    void commit();
    void rollback();

private:
    static bool createPrivateFile(const QString &path, QString *error);
    void createSchema();
    void finalizeRowStatements();

    QString m_connection;
    QSqlDatabase m_db;
    QHash<const char *, QSqlQuery *> m_prepared;
    QSqlQuery *m_last = nullptr;
    sqlite3 *m_handle = nullptr;
    QHash<const char *, sqlite3_stmt *> m_rowStatements;
};

// Commits on commit(), rolls back if it leaves scope (an exception) without one.
class Transaction {
public:
    explicit Transaction(Store &store) : m_store(store) { m_store.begin(); }
    ~Transaction()
    {
        if (!m_done)
            m_store.rollback();
    }
    void commit()
    {
        m_store.commit();
        m_done = true;
    }

private:
    Store &m_store;
    bool m_done = false;
};

} // namespace sandbox

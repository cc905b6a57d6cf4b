#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <stdexcept>

namespace sandbox {

struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The SQLite database of one sandbox. Every statement goes through run(), which prepares it
// once, binds the values positionally and never splices a value into the SQL text.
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

    QString m_connection;
    QSqlDatabase m_db;
    QHash<const char *, QSqlQuery *> m_prepared;
    QSqlQuery *m_last = nullptr;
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

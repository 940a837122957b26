#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <stdexcept>

// A failing statement: carries the database client's message, which the caller shows as it stands.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

struct ConnectionSettings
{
    QString path; // a plain path opens the file with the embedded engine; "server:path" reaches a server
    QString user;
    QString password;
};

// The data module: owns the one connection of the program and the statement helpers.
// Every value goes in as a bound parameter; helpers throw DbError with the server's text on failure.
class TDmod
{
public:
    explicit TDmod(const QString &connectionName = QStringLiteral("pdks"));
    ~TDmod();
    TDmod(const TDmod &) = delete;
    TDmod &operator=(const TDmod &) = delete;

    // Closes any open connection and opens the one described; false with the client's message on failure.
    bool open(const ConnectionSettings &settings, QString *error = nullptr);
    void close();
    bool isOpen() const;
    QString databaseName() const;
    QSqlDatabase database() const;

    // Prepares, binds in order and executes; the query is positioned before its first row.
    QSqlQuery exec(const QString &sql, const QVariantList &values = {}) const;
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &values = {}) const;
    bool exists(const QString &sql, const QVariantList &values = {}) const;
    // A statement prepared once and executed many times (bulk writers).
    QSqlQuery prepare(const QString &sql) const;
    static void execPrepared(QSqlQuery &query, const QVariantList &values);

    // Largest value of an integer key column plus one (1 for an empty table). Run it inside the
    // transaction that inserts the keyed row.
    int nextKey(const QString &table, const QString &column) const;

private:
    QString m_connectionName;
};

// Scoped transaction on the module's connection: commit() ends it; leaving the scope without
// commit rolls everything back, so a failed command leaves nothing behind.
class Transaction
{
public:
    explicit Transaction(const TDmod &dmod);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    QSqlDatabase m_db;
    bool m_open = false;
};

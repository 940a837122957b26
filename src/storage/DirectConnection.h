#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <memory>

class QSqlDatabase;
class QSqlQuery;
class QSqlDriver;
class QSqlResult;
class TDmod;

namespace Firebird {
class IAttachment;
class ITransaction;
} // namespace Firebird

// A second attachment to the module's database through Firebird's own interfaces, for the runs that
// execute a statement thousands of times. The Qt driver closes a statement's cursor before every execution
// whether one is open or not and formats the resulting error text, even though it then ignores it: every
// statement costs several reads of the client's message file. It also turns each date it fetches into a
// local-time QDateTime. Statements run here have neither cost.
class DirectConnection
{
public:
    ~DirectConnection();
    DirectConnection(const DirectConnection &) = delete;
    DirectConnection &operator=(const DirectConnection &) = delete;

    // One transaction at a time; each throws DbError with the client's message.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return m_transaction != nullptr; }

    // The plan the engine chooses for a statement, prepared (never run) in the current transaction.
    QString plan(const QString &sql);

    // Kept by the name of the module's Qt connection, as Qt keeps that one: attached on first use with the
    // Qt connection's database, user and password; throws DbError with the client's message.
    static std::shared_ptr<DirectConnection> of(const QSqlDatabase &database);
    // The connection of that name while a transaction is open on it, else nullptr.
    static std::shared_ptr<DirectConnection> inTransactionFor(const QString &connectionName);
    // Detaches the connection of that name (the module closes).
    static void drop(const QString &connectionName);

    // A result whose statements run in the current transaction, for a QSqlQuery over the module's driver.
    static QSqlResult *createResult(const std::shared_ptr<DirectConnection> &connection,
                                    const QSqlDriver *driver);

    // Executes a statement of createResult with these parameter values, without binding them one by one;
    // *done tells whether it succeeded (the query's lastError() says why not). False for any other query,
    // which is left untouched.
    static bool execute(QSqlQuery &query, const QVariantList &values, bool *done);

    // A copy of the current row of a query run here, as the engine handed it over; empty for any other
    // query. Kept to tell later, with imageHolds(), whether a stored row already holds what would be written.
    static QByteArray rowImage(const QSqlQuery &query);
    // Whether a row image of select holds, in its columns from firstColumn on, exactly what writer's
    // parameters would be given with these values (parameter i against column firstColumn + i): the same
    // bytes in the engine's encoding, NULL where NULL. False whenever it cannot tell: a query not run here,
    // a column of another type or size, a value the writer would refuse.
    static bool imageHolds(const QSqlQuery &select, const QByteArray &image, int firstColumn,
                           QSqlQuery &writer, const QVariantList &values);

    Firebird::IAttachment *attachment() const { return m_attachment; }
    Firebird::ITransaction *transaction() const { return m_transaction; }

private:
    DirectConnection() = default;

    Firebird::IAttachment *m_attachment = nullptr;
    Firebird::ITransaction *m_transaction = nullptr;
};

// Scoped transaction for runs that execute statements thousands of times (daily, period, import): while it
// is open, every statement of the module runs on the module's direct connection in this one transaction.
// commit() ends it; leaving the scope without commit rolls everything back. Windows use Transaction.
class BulkTransaction
{
public:
    explicit BulkTransaction(const TDmod &dmod); // throws DbError
    ~BulkTransaction();
    BulkTransaction(const BulkTransaction &) = delete;
    BulkTransaction &operator=(const BulkTransaction &) = delete;
    void commit();

private:
    std::shared_ptr<DirectConnection> m_connection;
};

/*
 * Wraps one named Qt SQL connection to Firebird (QIBASE driver, WIN1254 character set) and runs
 * statements on it. While DirectConnection reports a transaction for this connection name, prepare
 * builds the query on a result that DirectConnection supplies; otherwise it builds it on the Qt
 * connection. execPrepared likewise lets DirectConnection execute first and binds the values
 * itself only when DirectConnection declines. Every failure is logged without its bound values and
 * thrown as DbError.
 */
#include "TDmod.h"

#include "DirectConnection.h"
#include "EngineRoot.h"

#include <QLoggingCategory>
#include <QSqlError>

// Failed statements and transactions are written to the category "pdks.sql" (warnings) with the statement's
// text and the database's message, never with the bound values, so that a support call has something to read.
Q_LOGGING_CATEGORY(lcStatements, "pdks.sql", QtWarningMsg)

namespace {

// Prefers the database's own message and falls back to Qt's text when the driver gave none.
QString errorText(const QSqlError &error)
{
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text().trimmed() : text;
}

// The error of a failed statement or transaction step, written to the log before it is thrown.
DbError failure(const QString &what, const QSqlError &error)
{
    const QString text = errorText(error);
    qCWarning(lcStatements).noquote() << what.simplified() << "->" << text.simplified();
    return DbError(text);
}

} // namespace

TDmod::TDmod(const QString &connectionName)
    : m_connectionName(connectionName)
{}

TDmod::~TDmod()
{
    close();
}

bool TDmod::open(const ConnectionSettings &settings, QString *error)
{
    // Closing first frees the connection name before addDatabase registers it again.
    close();
    prepareEmbeddedEngine();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_connectionName);
        db.setDatabaseName(settings.path);
        db.setUserName(settings.user);
        db.setPassword(settings.password);
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=WIN1254"));
        if (db.open())
            return true;
        if (error)
            *error = errorText(db.lastError());
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    return false;
}

void TDmod::close()
{
    DirectConnection::drop(m_connectionName);
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    {
        // Passing false fetches the handle without reopening a connection that is already closed.
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool TDmod::isOpen() const
{
    return QSqlDatabase::contains(m_connectionName) && database().isOpen();
}

QString TDmod::databaseName() const
{
    return QSqlDatabase::contains(m_connectionName) ? database().databaseName() : QString();
}

QSqlDatabase TDmod::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

QSqlQuery TDmod::prepare(const QString &sql) const
{
    const std::shared_ptr<DirectConnection> direct = DirectConnection::inTransactionFor(m_connectionName);
    QSqlQuery query = direct ? QSqlQuery(DirectConnection::createResult(direct, database().driver()))
                             : QSqlQuery(database());
    // Forward-only lets the driver hand over rows without caching them, and the helpers only ever
    // call next().
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw failure(sql, query.lastError());
    return query;
}

void TDmod::execPrepared(QSqlQuery &query, const QVariantList &values)
{
    bool done = false;
    // done is read only when DirectConnection took the query.
    if (DirectConnection::execute(query, values, &done)) {
        if (!done)
            throw failure(query.lastQuery(), query.lastError());
        return;
    }
    // Values bind by position, so their order must match the order of the marks in the text.
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (!query.exec())
        throw failure(query.lastQuery(), query.lastError());
}

QSqlQuery TDmod::exec(const QString &sql, const QVariantList &values) const
{
    QSqlQuery query = prepare(sql);
    execPrepared(query, values);
    return query;
}

QVariant TDmod::scalar(const QString &sql, const QVariantList &values) const
{
    QSqlQuery query = exec(sql, values);
    return query.next() ? query.value(0) : QVariant();
}

bool TDmod::exists(const QString &sql, const QVariantList &values) const
{
    QSqlQuery query = exec(sql, values);
    return query.next();
}

int TDmod::nextKey(const QString &table, const QString &column) const
{
    // On an empty table MAX gives NULL, so the first key is 1; a largest value of 41 gives 42. The
    // table and column are written into the text, so they must come from code.
    const QVariant largest = scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(column, table));
    return largest.isNull() ? 1 : largest.toInt() + 1;
}

Transaction::Transaction(const TDmod &dmod)
    : m_db(dmod.database())
{
    if (!m_db.transaction())
        throw failure(QStringLiteral("START TRANSACTION"), m_db.lastError());
    m_open = true;
}

Transaction::~Transaction()
{
    // Rolling back here undoes a scope that was left by an exception or without a call to commit.
    if (m_open)
        m_db.rollback();
}

void Transaction::commit()
{
    // Calling commit a second time does nothing.
    if (!m_open)
        return;
    // When commit fails, m_open stays true, so the destructor still rolls back.
    if (!m_db.commit())
        throw failure(QStringLiteral("COMMIT"), m_db.lastError());
    m_open = false;
}

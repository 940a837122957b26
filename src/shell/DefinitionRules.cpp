/*
 * Runs the add, change and remove commands of a definition window on top of a subclass that
 * supplies the list query, checks and statements. Each command puts its checks and statements into
 * one transaction through runCommand, which commits only when the work returns true and turns any
 * DbError into the database error box. Remove asks its question before any transaction is opened.
 * insertRow and updateRow build parameterised statements from column and value pairs.
 */
#include "DefinitionRules.h"

#include "Dialogs.h"
#include "storage/TDmod.h"

#include <QSqlQuery>
#include <QStringList>

namespace {

const QString QuestionTitle = QStringLiteral("Uyarı");

// The column names and the values of a row, each in the row's order.
std::pair<QStringList, QVariantList> columnsAndValues(const QList<std::pair<QString, QVariant>> &row)
{
    std::pair<QStringList, QVariantList> split;
    for (const auto &[column, value] : row) {
        split.first << column;
        split.second << value;
    }
    return split;
}

} // namespace

void showDatabaseError(Dialogs &dialogs, const QString &message)
{
    dialogs.error(DatabaseErrorTitle, message);
}

DefinitionRules::DefinitionRules(const TDmod &dmod, Dialogs &dialogs)
    : m_dmod(dmod)
    , m_dialogs(dialogs)
{}

QList<QSqlRecord> DefinitionRules::rows() const
{
    QSqlQuery query = m_dmod.exec(listSql(), listValues());
    QList<QSqlRecord> result;
    while (query.next())
        result << query.record();
    return result;
}

std::optional<QVariant> DefinitionRules::add()
{
    QVariant key;
    if (!runCommand([&] {
            if (!validate(nullptr))
                return false;
            // key is captured by reference and set only after validate passes, so a refusal or a
            // DbError leaves add returning nullopt.
            key = insert();
            return true;
        }))
        return std::nullopt;
    return key;
}

bool DefinitionRules::change(const QSqlRecord &current)
{
    return runCommand([&] {
        if (!validate(&current))
            return false;
        update(current);
        return true;
    });
}

bool DefinitionRules::remove(const QSqlRecord &current)
{
    // On No the transaction is never opened and the refused field is not reset.
    if (!m_dialogs.question(QuestionTitle, removeQuestion(current)))
        return false;
    return runCommand([&] {
        removeRow(current);
        return true;
    });
}

bool DefinitionRules::removeAll()
{
    if (!m_dialogs.question(QuestionTitle, removeAllQuestion()))
        return false;
    return runCommand([&] {
        removeAllRows();
        return true;
    });
}

bool DefinitionRules::refuse(int field, const QString &title, const QString &text)
{
    m_refusedField = field;
    m_dialogs.error(title, text);
    return false;
}

bool DefinitionRules::isTaken(const QString &table, const QString &column, const QString &value,
                              const QSqlRecord *current) const
{
    // Table and column come from code; only the values are bound.
    if (!current || current->value(column).isNull())
        return m_dmod.exists(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table, column), {value});
    return m_dmod.exists(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND NOT (%2 = ?)").arg(table, column),
                         {value, current->value(column)});
}

bool DefinitionRules::runCommand(const std::function<bool()> &work)
{
    // The reset runs at the start of every command, so a refusal from an earlier command does not
    // steer the focus.
    m_refusedField = -1;
    try {
        Transaction transaction(m_dmod);
        // A false return leaves before commit, so the checks' refusal is never committed.
        if (!work())
            return false;
        transaction.commit();
        return true;
    } catch (const DbError &failure) {
        showDatabaseError(m_dialogs, failure.message());
        return false;
    }
}

void DefinitionRules::insertRow(const TDmod &dmod, const QString &table, const ColumnValues &row)
{
    auto [columns, values] = columnsAndValues(row);
    // For three columns this gives "VALUES (?, ?, ?)": the first placeholder is written out and ",
    // ?" is repeated twice.
    dmod.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?%3)")
                  .arg(table, columns.join(QStringLiteral(", ")),
                       QStringLiteral(", ?").repeated(columns.size() - 1)),
              values);
}

void DefinitionRules::updateRow(const TDmod &dmod, const QString &table, const ColumnValues &row,
                                const QString &keyColumn, const QVariant &key)
{
    auto [columns, values] = columnsAndValues(row);
    // Joining the columns with " = ?, " and ending with " = ?" gives "SET A = ?, B = ? WHERE K =
    // ?". The key is appended last to match the final placeholder.
    dmod.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                  .arg(table, columns.join(QStringLiteral(" = ?, ")), keyColumn),
              values << key);
}

#include "DefinitionRules.h"

#include "Dialogs.h"
#include "storage/TDmod.h"

#include <QSqlQuery>

namespace {

const QString QuestionTitle = QStringLiteral("Uyarı");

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
    m_refusedField = -1;
    try {
        Transaction transaction(m_dmod);
        if (!work())
            return false;
        transaction.commit();
        return true;
    } catch (const DbError &failure) {
        showDatabaseError(m_dialogs, failure.message());
        return false;
    }
}

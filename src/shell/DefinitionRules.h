#pragma once

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>

class Dialogs;
class TDmod;

// The rules of one definition window (a grid of rows plus "K&aydet", "&Yeni Ekle", "&Değiştir", "&Sil",
// "Tü&münü Sil"), without widgets. A window's controller derives from this, keeps the values of the fields
// as plain members (the window copies its fields into them before a command) and supplies its list query,
// its checks and its statements. The commands below run the pattern: checks and statements of one command
// share one transaction; a refused or failed command stores nothing; every message goes through Dialogs.
class DefinitionRules
{
public:
    DefinitionRules(const TDmod &dmod, Dialogs &dialogs);
    virtual ~DefinitionRules() = default;
    DefinitionRules(const DefinitionRules &) = delete;
    DefinitionRules &operator=(const DefinitionRules &) = delete;

    // The rows of the grid in the order of the list query; throws DbError.
    QList<QSqlRecord> rows() const;
    // The column that identifies a row (the window selects the row with this value again after a reload).
    virtual QString keyColumn() const { return QStringLiteral("KOD"); }

    // "K&aydet": checks, then inserts; the new row's key, or nothing when refused or failed.
    std::optional<QVariant> add();
    // "&Değiştir" on the row shown; false when refused or failed.
    bool change(const QSqlRecord &current);
    // "&Sil" and "Tü&münü Sil": ask first (title "Uyarı"); false on No or failure.
    bool remove(const QSqlRecord &current);
    bool removeAll();

    // The field a refused command wants the focus on (the controller's own numbering), -1 for none.
    int refusedField() const { return m_refusedField; }

protected:
    const TDmod &dmod() const { return m_dmod; }
    Dialogs &dialogs() const { return m_dialogs; }

    // The list query and its bound values.
    virtual QString listSql() const = 0;
    virtual QVariantList listValues() const { return {}; }

    // The checks of "K&aydet" (current == nullptr) or "&Değiştir", in the window's order; each refusal goes
    // through refuse(). They run inside the command's transaction.
    virtual bool validate(const QSqlRecord *current) = 0;
    // The statements; they run inside the command's transaction and throw DbError.
    virtual QVariant insert() = 0; // returns the new row's key
    virtual void update(const QSqlRecord &current) = 0;
    virtual void removeRow(const QSqlRecord &current) = 0;
    virtual QString removeQuestion(const QSqlRecord &current) const = 0;
    // Only windows with "Tü&münü Sil" override these two.
    virtual void removeAllRows() {}
    virtual QString removeAllQuestion() const { return {}; }

    // Shows the error box, remembers the field to focus and returns false (so checks read `return
    // refuse(..)`).
    bool refuse(int field, const QString &title, const QString &text);
    // Whether another row of table already has this value in column; on a change the row shown is left out
    // by its own value of that column (renaming a row to its own name is allowed).
    bool isTaken(const QString &table, const QString &column, const QString &value,
                 const QSqlRecord *current) const;
    // A row as its statements store it: each column with its value, in the order of the controller's column
    // list (so a column is named once, next to its value).
    using ColumnValues = QList<std::pair<QString, QVariant>>;
    // INSERT of the row into table; UPDATE of the row whose keyColumn holds key. Throw DbError.
    static void insertRow(const TDmod &dmod, const QString &table, const ColumnValues &row);
    static void updateRow(const TDmod &dmod, const QString &table, const ColumnValues &row,
                          const QString &keyColumn, const QVariant &key);

    // Runs a command's work in one transaction; a database error is shown ("Veri Tabanı Hatası" with the
    // client's message) and gives false.
    bool runCommand(const std::function<bool()> &work);

private:
    const TDmod &m_dmod;
    Dialogs &m_dialogs;
    int m_refusedField = -1;
};

// A database error as the windows show it.
inline const QString DatabaseErrorTitle = QStringLiteral("Veri Tabanı Hatası");
void showDatabaseError(Dialogs &dialogs, const QString &message);

#pragma once

#include "shell/DefinitionRules.h"
#include "shell/NamedCode.h"

#include <QList>
#include <QString>

class TDmod;

// The six working-system lists a person is classified by. Each is a table of KOD and AD rows; a person holds
// the code of the chosen row in a KIMLIK column, and windows offer the rows by name.
enum class OrgList { Group, Department, Status, Service, Job, Company };

namespace OrgLists {

// One line per list, in the order of OrgList.
struct Columns
{
    OrgList list;
    QString table;        // GRUP, BOLUM, DURUM, SERVIS, GOREV, FIRMA
    QString personColumn; // KIMLIK column: GRUP, BOLUM, DURUM, SERVIS, GOREV, SIRKET
    QString caption;      // "Grup", "Bölüm", "Durum", "Servis", "Görev", "Firma"
};
const QList<Columns> &all();
const Columns &columns(OrgList list);

QString table(OrgList list);
QString personColumn(OrgList list);

// The rows of a list in code order. Throws DbError.
QList<NamedCode> entries(const TDmod &dmod, OrgList list);
// The code of the row with that name; 0 when the name is blank or has no row. Throws DbError.
int codeOf(const TDmod &dmod, OrgList list, const QString &name);
// The name of the row with that code; empty for 0 or a code without a row. Throws DbError.
QString nameOf(const TDmod &dmod, OrgList list, int code);

} // namespace OrgLists

// The four lists that only hold names (departments, services, statuses, jobs) are kept on the pages of
// "Çalışma Sistemleri"; they share one design and a NameList says what differs. Groups and companies have
// rules of their own.
struct NameList
{
    OrgList list;
    QString label; // the name field's label and the grid's title
    QString blankText;
    QString takenText;
    QString removeText;
    QString removeAllText;

    QString table() const { return OrgLists::table(list); }

    static const NameList &departments();
    static const NameList &services();
    static const NameList &statuses();
    static const NameList &jobs();
};

class NameListRules : public DefinitionRules
{
public:
    enum Field { NameField };

    NameListRules(const NameList &list, const TDmod &dmod, Dialogs &dialogs);
    const NameList &list() const { return m_list; }

    // Stores a new row with the next code; throws DbError. Used by "K&aydet" and the demo.
    static int insertName(const TDmod &dmod, const NameList &list, const QString &name);

    QString name;

protected:
    QString listSql() const override;
    bool validate(const QSqlRecord *current) override;
    QVariant insert() override;
    void update(const QSqlRecord &current) override;
    void removeRow(const QSqlRecord &current) override;
    QString removeQuestion(const QSqlRecord &current) const override;
    void removeAllRows() override;
    QString removeAllQuestion() const override;

private:
    const NameList &m_list;
};

/*
 * Maps each OrgList to its table, its person column and its caption, and reads names and codes
 * from those tables. NameList derives the Turkish messages of a name-only list from its caption.
 * NameListRules applies those messages to the generic DefinitionRules steps: names are trimmed,
 * must not be blank or already taken, and new rows get their KOD from nextKey. A demo fill inserts
 * sample names into the four name-only lists.
 */
#include "OrgLists.h"

#include "shell/Demo.h"
#include "storage/TDmod.h"

#include <QLocale>
#include <QSqlQuery>

namespace OrgLists {

const QList<Columns> &all()
{
    // The rows must stay in OrgList order, because columns() indexes this list by the enum's
    // integer value. Companies are the one list whose table and person column differ: FIRMA and
    // SIRKET.
    static const QList<Columns> lists{
        {OrgList::Group, QStringLiteral("GRUP"), QStringLiteral("GRUP"), QStringLiteral("Grup")},
        {OrgList::Department, QStringLiteral("BOLUM"), QStringLiteral("BOLUM"), QStringLiteral("Bölüm")},
        {OrgList::Status, QStringLiteral("DURUM"), QStringLiteral("DURUM"), QStringLiteral("Durum")},
        {OrgList::Service, QStringLiteral("SERVIS"), QStringLiteral("SERVIS"), QStringLiteral("Servis")},
        {OrgList::Job, QStringLiteral("GOREV"), QStringLiteral("GOREV"), QStringLiteral("Görev")},
        {OrgList::Company, QStringLiteral("FIRMA"), QStringLiteral("SIRKET"), QStringLiteral("Firma")},
    };
    return lists;
}

const Columns &columns(OrgList list)
{
    // at() asserts on an index outside the six rows rather than reading past them.
    return all().at(int(list));
}

QString table(OrgList list)
{
    return columns(list).table;
}

QString personColumn(OrgList list)
{
    return columns(list).personColumn;
}

QList<NamedCode> entries(const TDmod &dmod, OrgList list)
{
    return namedCodes(dmod, table(list));
}

int codeOf(const TDmod &dmod, OrgList list, const QString &name)
{
    // A blank or whitespace-only name maps to 0 without querying.
    if (name.trimmed().isEmpty())
        return 0;
    // The name is matched exactly as given, without trimming.
    return dmod.scalar(QStringLiteral("SELECT KOD FROM %1 WHERE AD = ?").arg(table(list)), {name}).toInt();
}

QString nameOf(const TDmod &dmod, OrgList list, int code)
{
    // Code 0 stands for no choice and maps to an empty name without querying.
    if (code == 0)
        return {};
    // Trimmed so that stored names with surrounding spaces display and compare cleanly.
    return dmod.scalar(QStringLiteral("SELECT AD FROM %1 WHERE KOD = ?").arg(table(list)), {code})
        .toString()
        .trimmed();
}

} // namespace OrgLists

namespace {

// The page's texts follow from the list's caption: "Bölüm Adı", "... bir bölüm adı var ...".
NameList makeList(OrgList list)
{
    const QString caption = OrgLists::columns(list).caption;
    // Lowercased with the Turkish locale. For departments, "Bölüm" becomes "bölüm", which gives
    // "Bölüm Adı" as the label and "Bu adla kayıtlı bir bölüm adı var. Lütfen bölüm adını
    // değiştirin...!" as the duplicate-name message. The %1 placeholder is filled in both places.
    const QString noun = QLocale(QLocale::Turkish, QLocale::Turkey).toLower(caption);
    return {list,
            caption + QStringLiteral(" Adı"),
            QStringLiteral("%1 adı alanını boş bırakamazsınız..!").arg(caption),
            QStringLiteral("Bu adla kayıtlı bir %1 adı var. Lütfen %1 adını değiştirin...!").arg(noun),
            QStringLiteral("Seçili olan %1 tanımlamasını silmek istediğinizden emin misiniz ?").arg(noun),
            QStringLiteral("Tüm %1 tanımlamalarını silmek istediğinizden emin misiniz ?").arg(noun)};
}

} // namespace

const NameList &NameList::departments()
{
    // Built once, on the first call, and shared afterwards. The rules keep a reference to it,
    // which stays valid because the object is static.
    static const NameList list = makeList(OrgList::Department);
    return list;
}

const NameList &NameList::services()
{
    static const NameList list = makeList(OrgList::Service);
    return list;
}

const NameList &NameList::statuses()
{
    static const NameList list = makeList(OrgList::Status);
    return list;
}

const NameList &NameList::jobs()
{
    static const NameList list = makeList(OrgList::Job);
    return list;
}

NameListRules::NameListRules(const NameList &list, const TDmod &dmod, Dialogs &dialogs)
    : DefinitionRules(dmod, dialogs)
    , m_list(list)
{}

int NameListRules::insertName(const TDmod &dmod, const NameList &list, const QString &name)
{
    // The code comes from nextKey before the insert, and the function returns it so callers can
    // select the new row.
    const int code = dmod.nextKey(list.table(), QStringLiteral("KOD"));
    dmod.exec(QStringLiteral("INSERT INTO %1 (KOD, AD) VALUES (?, ?)").arg(list.table()), {code, name});
    return code;
}

QString NameListRules::listSql() const
{
    return QStringLiteral("SELECT * FROM %1 ORDER BY AD").arg(m_list.table());
}

bool NameListRules::validate(const QSqlRecord *current)
{
    // The name is trimmed before both checks, so "  Depo " is refused when "Depo" already exists.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return refuse(NameField, QStringLiteral("Eksik Alan Bilgisi"), m_list.blankText);
    if (isTaken(m_list.table(), QStringLiteral("AD"), trimmed, current))
        return refuse(NameField, QStringLiteral("Alan Adı Çakışması"), m_list.takenText);
    return true;
}

QVariant NameListRules::insert()
{
    // The stored name is the same trimmed text that validate() checked.
    return insertName(dmod(), m_list, name.trimmed());
}

void NameListRules::update(const QSqlRecord &current)
{
    dmod().exec(QStringLiteral("UPDATE %1 SET AD = ? WHERE KOD = ?").arg(m_list.table()),
                {name.trimmed(), current.value(QStringLiteral("KOD"))});
}

void NameListRules::removeRow(const QSqlRecord &current)
{
    dmod().exec(QStringLiteral("DELETE FROM %1 WHERE KOD = ?").arg(m_list.table()),
                {current.value(QStringLiteral("KOD"))});
}

QString NameListRules::removeQuestion(const QSqlRecord &) const
{
    return m_list.removeText;
}

void NameListRules::removeAllRows()
{
    // Deletes every row of the list's table. Person columns that hold those codes are left as they
    // are.
    dmod().exec(QStringLiteral("DELETE FROM %1").arg(m_list.table()));
}

QString NameListRules::removeAllQuestion() const
{
    return m_list.removeAllText;
}

namespace {

const DemoFill lists(11, [](const DemoContext &demo) {
    const QList<QPair<const NameList *, QStringList>> fills{
        {&NameList::departments(),
         {QStringLiteral("Üretim"), QStringLiteral("Kalite Kontrol"), QStringLiteral("Depo"),
          QStringLiteral("İdari İşler")}},
        {&NameList::services(),
         {QStringLiteral("Nilüfer"), QStringLiteral("Osmangazi"), QStringLiteral("Yıldırım")}},
        {&NameList::jobs(),
         {QStringLiteral("Operatör"), QStringLiteral("Usta"), QStringLiteral("Formen"),
          QStringLiteral("Memur"), QStringLiteral("Şoför")}},
        {&NameList::statuses(),
         {QStringLiteral("Kadrolu"), QStringLiteral("Sözleşmeli"), QStringLiteral("Stajyer")}},
    };
    // Names are inserted in the listed order, so their codes increase in that order.
    for (const auto &[list, names] : fills) {
        for (const QString &name : names)
            NameListRules::insertName(demo.dmod, *list, name);
    }
});

} // namespace

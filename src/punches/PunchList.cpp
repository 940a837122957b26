/*
 * Builds and runs the entry-and-exit list over GIRCIK joined to KIMLIK, GRUP and BOLUM, and
 * carries out the list's delete commands. listStatement appends SQL text and bound values side by
 * side from a ListFilter. listRows and findRow run RowColumns queries and map each result through
 * readRow, whose column indexes follow RowColumns. The delete commands check the right (admin for
 * the whole table), ask, delete, then log. gridValues and exportCaptions share one order of 13
 * columns.
 */
#include "punches/PunchList.h"

#include "personnel/OrgLists.h"
#include "shell/ActivityLog.h"
#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "storage/TDmod.h"

#include <QSqlQuery>

namespace Punches {

namespace {

// An invalid date, such as the missing half of a row, gives empty text.
QString dayText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString orderColumns(ListOrder order)
{
    // Each order lists further columns after its main key to break ties. DateTimeCard, and any
    // value not listed, falls through to the date-first order below.
    switch (order) {
    case ListOrder::CardDateTime:
        return QStringLiteral("GIRCIK.PKNO, GIRCIK.GTARIH, GIRCIK.CTARIH, GIRCIK.GDAKIKA, GIRCIK.CDAKIKA");
    case ListOrder::NameDateTime:
        return QStringLiteral("KIMLIK.AD, KIMLIK.SOYAD, GIRCIK.GTARIH, GIRCIK.CTARIH, GIRCIK.GDAKIKA, "
                              "GIRCIK.CDAKIKA, GIRCIK.PKNO");
    case ListOrder::DepartmentDateTime:
        return QStringLiteral(
            "BOLUM.AD, GIRCIK.GTARIH, GIRCIK.CTARIH, GIRCIK.GDAKIKA, GIRCIK.CDAKIKA, GIRCIK.PKNO");
    case ListOrder::DateTimeCard:
        break;
    }
    return QStringLiteral("GIRCIK.GTARIH, GIRCIK.CTARIH, GIRCIK.GDAKIKA, GIRCIK.CDAKIKA, GIRCIK.PKNO");
}

QDate dateOf(const QVariant &value)
{
    // A NULL column becomes an invalid QDate, which ListRow and deleteRow treat as a missing half.
    return value.isNull() ? QDate() : value.toDate();
}

bool ask(const Session &session, const QString &text)
{
    return session.dialogs().question(QStringLiteral("Uyarı"), text);
}

// The columns of a listed row, in the order readRow takes them.
const QString RowColumns = QStringLiteral(
    "SELECT GIRCIK.SIRA, GIRCIK.PKNO, KIMLIK.AD, KIMLIK.SOYAD, GIRCIK.GTARIH, GIRCIK.GSAAT, GIRCIK.GDAKIKA, "
    "GIRCIK.GTUR, GIRCIK.TUS1, GIRCIK.CTARIH, GIRCIK.CSAAT, GIRCIK.CDAKIKA, GIRCIK.CTUR, GIRCIK.TUS2, "
    "GRUP.AD, BOLUM.AD FROM GIRCIK LEFT JOIN KIMLIK ON GIRCIK.PKNO = KIMLIK.PKNO "
    "LEFT JOIN GRUP ON KIMLIK.GRUP = GRUP.KOD LEFT JOIN BOLUM ON KIMLIK.BOLUM = BOLUM.KOD");

// Indexes 0 to 15 follow the columns of RowColumns. The minutes stay null for a NULL column so a
// missing half is kept apart from minute 0; a NULL text becomes empty text.
ListRow readRow(const QSqlQuery &query)
{
    ListRow row;
    row.sequence = query.value(0).toInt();
    row.card = query.value(1).toString();
    row.firstName = query.value(2).toString();
    row.lastName = query.value(3).toString();
    row.entryDate = dateOf(query.value(4));
    row.entryTime = query.value(5).toString();
    row.entryMinute = query.value(6).isNull() ? QVariant() : QVariant(query.value(6).toInt());
    row.entryKind = query.value(7).toString();
    row.entryKey = query.value(8).toString();
    row.exitDate = dateOf(query.value(9));
    row.exitTime = query.value(10).toString();
    row.exitMinute = query.value(11).isNull() ? QVariant() : QVariant(query.value(11).toInt());
    row.exitKind = query.value(12).toString();
    row.exitKey = query.value(13).toString();
    row.groupName = query.value(14).toString();
    row.departmentName = query.value(15).toString();
    return row;
}

} // namespace

Statement listStatement(const TDmod &dmod, const ListFilter &filter)
{
    Statement statement;
    // A row is kept when either its entry date or its exit date falls within from..to, both ends
    // included. The four values bind in the order of the placeholders.
    statement.sql = RowColumns + QStringLiteral(" WHERE ((GIRCIK.GTARIH >= ? AND GIRCIK.GTARIH <= ?) OR "
                                                "(GIRCIK.CTARIH >= ? AND GIRCIK.CTARIH <= ?))");
    QVariantList &values = statement.values;
    values << filter.from << filter.to << filter.from << filter.to;
    if (!filter.firstName.isEmpty()) {
        statement.sql += QStringLiteral(" AND KIMLIK.AD LIKE ?");
        // Double quotes are removed and a % is appended, so the name matches as a prefix. Example:
        // "Al" binds as 'Al%'.
        values << QString(filter.firstName).remove(QLatin1Char('"')) + QLatin1Char('%');
    }
    // cardFrom is always bound. cardTo of 0 adds no upper bound, so the default filter only needs
    // PS >= 0.
    statement.sql += QStringLiteral(" AND (KIMLIK.PS >= ?");
    values << filter.cardFrom;
    if (filter.cardTo != 0) {
        statement.sql += QStringLiteral(" AND KIMLIK.PS <= ?");
        values << filter.cardTo;
    }
    statement.sql += QLatin1Char(')');
    // A group or department that no longer exists lists nothing: no person carries its code.
    for (const OrgList list : {OrgList::Group, OrgList::Department}) {
        const int code = filter.organisation.code(list);
        // A code of 0 means the list sets no condition.
        if (code == 0)
            continue;
        statement.sql += QStringLiteral(" AND KIMLIK.%1 = ?").arg(OrgLists::personColumn(list));
        values << code;
    }
    // Example: entryMinute 480 with entryBefore keeps GDAKIKA <= 480, otherwise GDAKIKA >= 480. A
    // row with no entry has a NULL GDAKIKA and fails either comparison.
    if (filter.entryMinute >= 0) {
        statement.sql += filter.entryBefore ? QStringLiteral(" AND GIRCIK.GDAKIKA <= ?")
                                            : QStringLiteral(" AND GIRCIK.GDAKIKA >= ?");
        values << filter.entryMinute;
    }
    if (filter.exitMinute >= 0) {
        statement.sql += filter.exitBefore ? QStringLiteral(" AND GIRCIK.CDAKIKA <= ?")
                                           : QStringLiteral(" AND GIRCIK.CDAKIKA >= ?");
        values << filter.exitMinute;
    }
    switch (filter.missing) {
    case MissingPunch::NoEntry:
        statement.sql += QStringLiteral(" AND (GIRCIK.GTARIH IS NULL)");
        break;
    case MissingPunch::NoExit:
        statement.sql += QStringLiteral(" AND (GIRCIK.CTARIH IS NULL)");
        break;
    case MissingPunch::EitherMissing:
        statement.sql += QStringLiteral(" AND (GIRCIK.GTARIH IS NULL OR GIRCIK.CTARIH IS NULL)");
        break;
    case MissingPunch::All:
        break;
    }
    // A service, status, job or company that no longer exists drops its condition.
    for (const OrgList list : {OrgList::Service, OrgList::Status, OrgList::Job, OrgList::Company}) {
        const int code = filter.organisation.code(list);
        // Each chosen code costs one name lookup; an empty name counts as a missing row.
        if (code == 0 || OrgLists::nameOf(dmod, list, code).isEmpty())
            continue;
        statement.sql += QStringLiteral(" AND KIMLIK.%1 = ?").arg(OrgLists::personColumn(list));
        values << code;
    }
    statement.sql += QStringLiteral(" ORDER BY ") + orderColumns(filter.order);
    return statement;
}

QList<ListRow> listRows(const TDmod &dmod, const ListFilter &filter)
{
    const Statement statement = listStatement(dmod, filter);
    // Values were appended in the same order as their placeholders, which this binding depends on.
    QSqlQuery query = dmod.exec(statement.sql, statement.values);
    QList<ListRow> rows;
    while (query.next())
        rows.append(readRow(query));
    return rows;
}

std::optional<ListRow> findRow(const TDmod &dmod, const QString &card, int sequence)
{
    QSqlQuery query = dmod.exec(RowColumns + QStringLiteral(" WHERE GIRCIK.PKNO = ? AND GIRCIK.SIRA = ?"),
                                {card, sequence});
    // No row when the card's SIRA has been deleted since it was listed.
    if (!query.next())
        return std::nullopt;
    return readRow(query);
}

int totalCount(const TDmod &dmod)
{
    // COUNT(PKNO) counts the GIRCIK rows with a card, whatever the filter.
    return dmod.scalar(QStringLiteral("SELECT COUNT(PKNO) FROM GIRCIK")).toInt();
}

void deleteRow(const TDmod &dmod, const ListRow &row)
{
    Transaction transaction(dmod);
    // Matching on the date and minutes too means a row that was changed since it was listed is
    // left in place.
    if (row.entryDate.isValid())
        dmod.exec(
            QStringLiteral("DELETE FROM GIRCIK WHERE PKNO = ? AND SIRA = ? AND GTARIH = ? AND GDAKIKA = ?"),
            {row.card, row.sequence, row.entryDate, row.entryMinute});
    else
        dmod.exec(
            QStringLiteral("DELETE FROM GIRCIK WHERE PKNO = ? AND SIRA = ? AND CTARIH = ? AND CDAKIKA = ?"),
            {row.card, row.sequence, row.exitDate, row.exitMinute});
    transaction.commit();
}

bool deleteSelected(const Session &session, const ListRow &row)
{
    // The question is asked only after the right check passes; either a refusal or a "no" leaves
    // the table untouched.
    if (!CheckRight(session, QStringLiteral("GIRCIK")) ||
        !ask(session, QStringLiteral("Seçili olan kaydı silmek istediğinizden emin misiniz ? ")))
        return false;
    deleteRow(session.dmod(), row);
    LogActivity(session, ActivityLog::PersonnelPunches,
                QStringLiteral("Giriş Çıkış Silme. Kart No : ") + row.card + QStringLiteral(" Tarih : ") +
                    dayText(row.entryDate));
    return true;
}

bool deleteListed(const Session &session, const QList<ListRow> &rows, const ListFilter &filter)
{
    if (!CheckRight(session, QStringLiteral("GIRCIK")) ||
        !ask(session, QStringLiteral("Listelenen giriş ve çıkışları silmek istediğinizden emin misiniz ?")))
        return false;
    // Each row is committed on its own; a throw stops the loop with the earlier rows deleted and
    // nothing logged.
    for (const ListRow &row : rows)
        deleteRow(session.dmod(), row);
    LogActivity(session, ActivityLog::PersonnelPunches,
                QStringLiteral("Listedeki Giriş Çıkışlar Silindi. Başlangıç Tarihi : ") +
                    dayText(filter.from) + QStringLiteral("Bitiş Tarihi : ") + dayText(filter.to));
    return true;
}

bool deleteEverything(const Session &session)
{
    // Emptying the whole table is for "ADMIN" alone; the window offers the command to no one else.
    if (!session.isAdmin() ||
        !ask(session, QStringLiteral("Tüm giriş ve çıkışları silmek istediğinizden emin misiniz ? ")))
        return false;
    // One statement in one transaction empties the table, whatever the list shows.
    Transaction transaction(session.dmod());
    session.dmod().exec(QStringLiteral("DELETE FROM GIRCIK"));
    transaction.commit();
    LogActivity(session, ActivityLog::PersonnelPunches, QStringLiteral("Tüm Giriş Çıkışlar Silindi..."));
    return true;
}

QVariantList gridValues(const ListRow &row)
{
    // The same format as dayText, so the grid and the log show dates alike.
    const auto dateText = [](const QDate &date) {
        return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    };
    // Thirteen cells in the order of exportCaptions; SIRA and the minute values are kept out of
    // the grid.
    return {row.card,          row.firstName, row.lastName, dateText(row.entryDate),
            row.entryTime,     row.entryKind, row.entryKey, dateText(row.exitDate),
            row.exitTime,      row.exitKind,  row.exitKey,  row.groupName,
            row.departmentName};
}

QStringList exportCaptions()
{
    return {QStringLiteral("Kart No"),      QStringLiteral("Adı"),          QStringLiteral("Soyadı"),
            QStringLiteral("Giriş Tarihi"), QStringLiteral("Giriş Saati"),  QStringLiteral("Giriş Türü"),
            QStringLiteral("Giriş Tuşu"),   QStringLiteral("Çıkış Tarihi"), QStringLiteral("Çıkış Saati"),
            QStringLiteral("Çıkış Türü"),   QStringLiteral("Çıkış Tuşu"),   QStringLiteral("Grubu"),
            QStringLiteral("Bölümü")};
}

} // namespace Punches

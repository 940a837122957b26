/*
 * Reads one person's pay periods, punches, leave, extras, attendance and wages into plain records
 * or header-and-row tables, and carries out the delete commands of those pages. The readers bind
 * the card number and the date range as query parameters. attendance and wages first ask
 * payrollFields which payroll fields have columns in their table, add two or three columns per
 * field to the select list, and read them back by position. Each delete command checks a right,
 * asks the user through the session's dialogs, runs one statement in its own transaction and
 * returns true only when it ran; only the punch deletes write an activity log line.
 */
#include "PersonPages.h"

#include "convert/Conversions.h"
#include "shell/ActivityLog.h"
#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "storage/TDmod.h"

#include <QSet>
#include <QSqlQuery>

namespace {

// A null column gives an invalid QDate, so callers can test isValid() to find a missing entry or
// exit day.
QDate dateOf(const QVariant &value)
{
    return value.isNull() ? QDate() : value.toDateTime().date();
}

// Day and month are padded to two digits and joined with dots; used in confirmation questions and
// log lines.
QString dayText(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// One BORDRO row. The code is appended to column prefixes such as DAKIKA, GUN or UCRET to name
// that field's columns.
struct PayrollField
{
    int code = 0;
    QString name;
};

// Payroll fields whose columns exist in the table (a field being added has no columns yet).
QList<PayrollField> payrollFields(const TDmod &dmod, const QString &table, const QString &prefix)
{
    // The table's column names come from the catalogue's RDB$RELATION_FIELDS, trimmed in SQL so
    // that they compare equal to the names built below.
    QSet<QString> existing;
    QSqlQuery columns = dmod.exec(
        QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ?"),
        {table});
    while (columns.next())
        existing.insert(columns.value(0).toString());
    QList<PayrollField> fields;
    QSqlQuery query = dmod.exec(QStringLiteral("SELECT KOD, AD FROM BORDRO ORDER BY KOD"));
    while (query.next()) {
        const int code = query.value(0).toInt();
        // A field is kept only when prefix plus code, e.g. "DAKIKA" and 3 giving "DAKIKA3", is one
        // of the table's columns. The comparison is case-sensitive, and the KOD order of BORDRO is
        // kept.
        if (existing.contains(prefix + QString::number(code)))
            fields.append({code, query.value(1).toString()});
    }
    return fields;
}

// Yes/no question titled "Uyarı"; true only when the user confirms.
bool ask(const Session &session, const QString &text)
{
    return session.dialogs().question(QStringLiteral("Uyarı"), text);
}

// commit is reached only when exec returns normally; a thrown DbError leaves the scope without
// committing.
void runInTransaction(const TDmod &dmod, const QString &sql, const QVariantList &values)
{
    Transaction transaction(dmod);
    dmod.exec(sql, values);
    transaction.commit();
}

// Five placeholders: the card, then from and to twice. A punch matches when its entry day or its
// exit day lies in the inclusive range, so a shift crossing either boundary is still found.
// punches and deletePunches share this text, so the delete removes exactly the rows the list shows
// for the same range.
const QString PunchRange =
    QStringLiteral("PKNO = ? AND ((GTARIH >= ? AND GTARIH <= ?) OR (CTARIH >= ? AND CTARIH <= ?))");

} // namespace

namespace PersonPages {

// Null start or end dates become invalid QDates through dateOf.
QList<PayPeriod> periods(const TDmod &dmod, int group)
{
    QSqlQuery query = dmod.exec(
        QStringLiteral("SELECT KOD, AD, BASTAR, BITTAR FROM DONEM WHERE GRUP = ? ORDER BY BASTAR"), {group});
    QList<PayPeriod> rows;
    while (query.next())
        rows.append({query.value(0).toInt(), query.value(1).toString(), dateOf(query.value(2)),
                     dateOf(query.value(3))});
    return rows;
}

// Returns the first index whose inclusive start..end holds day. Because the list is in start
// order, the earliest-starting period wins when periods overlap.
int periodContaining(const QList<PayPeriod> &periods, const QDate &day)
{
    for (int i = 0; i < periods.size(); ++i) {
        if (periods.at(i).start <= day && day <= periods.at(i).end)
            return i;
    }
    return -1;
}

QList<PunchRecord> punches(const TDmod &dmod, const QString &card, const QDate &from, const QDate &to)
{
    // Rows are read by position, so the select list must stay in the order of the PunchRecord
    // fields; GSAAT and CSAAT are kept as text, GDAKIKA and CDAKIKA as integers.
    QSqlQuery query =
        dmod.exec(QStringLiteral("SELECT SIRA, GTARIH, GSAAT, GDAKIKA, GTUR, TUS1, CTARIH, CSAAT, CDAKIKA, "
                                 "CTUR, TUS2 FROM GIRCIK WHERE ") +
                      PunchRange + QStringLiteral(" ORDER BY GTARIH, GDAKIKA, CTARIH, CDAKIKA"),
                  {card, from, to, from, to});
    QList<PunchRecord> rows;
    while (query.next()) {
        rows.append({query.value(0).toInt(), dateOf(query.value(1)), query.value(2).toString(),
                     query.value(3).toInt(), query.value(4).toString(), query.value(5).toString(),
                     dateOf(query.value(6)), query.value(7).toString(), query.value(8).toInt(),
                     query.value(9).toString(), query.value(10).toString()});
    }
    return rows;
}

QList<LeaveRecord> leave(const TDmod &dmod, const QString &card, const QDate &from, const QDate &to)
{
    // Only TARIH is compared with the range, inclusive at both ends.
    QSqlQuery query =
        dmod.exec(QStringLiteral("SELECT SIRA, TARIH, TIP, MAZERET, BASSAAT, BITSAAT, SURESAAT FROM OZELIZIN "
                                 "WHERE PKNO = ? AND TARIH >= ? AND TARIH <= ? ORDER BY TARIH"),
                  {card, from, to});
    QList<LeaveRecord> rows;
    while (query.next()) {
        rows.append({query.value(0).toInt(), dateOf(query.value(1)), query.value(2).toString(),
                     query.value(3).toString(), query.value(4).toString(), query.value(5).toString(),
                     query.value(6).toString()});
    }
    return rows;
}

QList<ExtraRecord> extras(const TDmod &dmod, const QString &card, const QDate &from, const QDate &to)
{
    // The inner join with AVTUR supplies the type name and its sign; a row whose TURKOD has no
    // AVTUR match is not listed. Rows are ordered by type code, then date.
    QSqlQuery query =
        dmod.exec(QStringLiteral("SELECT A.KOD, A.TARIH, T.TUR, T.ISARET, A.MIKTAR, A.VTARIH FROM AVANS A, "
                                 "AVTUR T WHERE A.TURKOD = T.KOD AND A.PKNO = ? AND A.TARIH >= ? AND "
                                 "A.TARIH <= ? ORDER BY A.TURKOD, A.TARIH"),
                  {card, from, to});
    QList<ExtraRecord> rows;
    while (query.next()) {
        rows.append({query.value(0).toInt(), dateOf(query.value(1)), query.value(2).toString(),
                     query.value(3).toString(), query.value(4).toDouble(), dateOf(query.value(5))});
    }
    return rows;
}

Table attendance(const TDmod &dmod, const QString &card, const QDate &from, const QDate &to,
                 AttendanceDays days)
{
    const QList<PayrollField> fields =
        payrollFields(dmod, QStringLiteral("PUANTAJ"), QStringLiteral("DAKIKA"));
    Table table;
    table.headers = {QStringLiteral("Tarih"),      QStringLiteral("Giriş"),
                     QStringLiteral("Çıkış"),      QStringLiteral("Durum"),
                     QStringLiteral("Geç Kalma"),  QStringLiteral("Erken Çıkma"),
                     QStringLiteral("Eksik Süre"), QStringLiteral("Devamsızlık")};
    // The eight fixed columns match the eight headers one to one and sit at indexes 0 to 7 of each
    // result row.
    QStringList columns{QStringLiteral("TARIH"),  QStringLiteral("GIRIS"),       QStringLiteral("CIKIS"),
                        QStringLiteral("STATUS"), QStringLiteral("GECD"),        QStringLiteral("ERKEND"),
                        QStringLiteral("EKSIKD"), QStringLiteral("DEVAMSIZLIKD")};
    // Each field adds DAKIKAn and GUNn, so field i is read at 8 + 2i and 9 + 2i; with fields 1 and
    // 3, DAKIKA3 is at index 10 and GUN3 at 11.
    for (const PayrollField &field : fields) {
        table.headers << field.name + QStringLiteral(" Süre") << field.name + QStringLiteral(" Gün");
        columns << QStringLiteral("DAKIKA%1").arg(field.code) << QStringLiteral("GUN%1").arg(field.code);
    }
    // The filter is appended after the date range. Attended tests SSKD, which is not among the
    // selected columns.
    QString condition;
    switch (days) {
    case AttendanceDays::All:
        break;
    case AttendanceDays::Absent:
        condition = QStringLiteral(" AND DEVAMSIZLIKD > 0");
        break;
    case AttendanceDays::Late:
        condition = QStringLiteral(" AND GECD > 0");
        break;
    case AttendanceDays::LeftEarly:
        condition = QStringLiteral(" AND ERKEND > 0");
        break;
    case AttendanceDays::Attended:
        condition = QStringLiteral(" AND SSKD > 0");
        break;
    }
    QSqlQuery query =
        dmod.exec(QStringLiteral("SELECT %1 FROM PUANTAJ WHERE PKNO = ? AND TARIH >= ? AND TARIH <= ?")
                          .arg(columns.join(QLatin1Char(','))) +
                      condition + QStringLiteral(" ORDER BY TARIH"),
                  {card, from, to});
    // Null or zero minutes show as an empty cell; other values go through MinutesToHours.
    const auto duration = [](const QVariant &value) {
        return value.isNull() || value.toInt() == 0 ? QString() : MinutesToHours(value.toInt());
    };
    while (query.next()) {
        QVariantList row{dateOf(query.value(0)), query.value(1).toString(), query.value(2).toString(),
                         query.value(3).toString()};
        // Indexes 4 to 7 are lateness, early leave, missing time and absence.
        for (int column = 4; column < 8; ++column)
            row << duration(query.value(column));
        for (int i = 0; i < fields.size(); ++i) {
            row << duration(query.value(8 + 2 * i));
            const QVariant dayCount = query.value(9 + 2 * i);
            // A zero or null day count becomes a null QVariant, so the cell stays empty.
            row << (dayCount.isNull() || dayCount.toInt() == 0 ? QVariant() : QVariant(dayCount.toInt()));
        }
        table.rows << row;
    }
    return table;
}

Table wages(const TDmod &dmod, const QString &card, const QDate &periodStart, const QDate &periodEnd)
{
    const QList<PayrollField> fields =
        payrollFields(dmod, QStringLiteral("UCRETLER"), QStringLiteral("UCRET"));
    Table table;
    table.headers = {QStringLiteral("Bordro Alanı"), QStringLiteral("Gün"), QStringLiteral("Süre"),
                     QStringLiteral("Ücret")};
    // Three columns per field, GUNn, SAATn and UCRETn, so field i is read at 3i, 3i + 1 and 3i +
    // 2.
    QStringList columns;
    for (const PayrollField &field : fields)
        columns << QStringLiteral("GUN%1").arg(field.code) << QStringLiteral("SAAT%1").arg(field.code)
                << QStringLiteral("UCRET%1").arg(field.code);
    // Each pair is a column name and its row label. The totals follow all field columns in the
    // select list.
    const QList<QPair<QString, QString>> totals = {
        {QStringLiteral("EKKAZ"), QStringLiteral("Ek Kazançlar")},
        {QStringLiteral("EKKES"), QStringLiteral("Ek Kesintiler")},
        {QStringLiteral("YOLU"), QStringLiteral("Yol Parası")},
        {QStringLiteral("YEMEKU"), QStringLiteral("Yemek Parası")},
        {QStringLiteral("DEVIR"), QStringLiteral("Devir")},
        {QStringLiteral("NCMAAS"), QStringLiteral("Net Ücret")},
        {QStringLiteral("NCODENEN"), QStringLiteral("Ödenen")},
        {QStringLiteral("NCKALAN"), QStringLiteral("Kalan")},
    };
    for (const auto &total : totals)
        columns << total.first;
    // The period must match BASTAR and BITTAR exactly; only the first matching row is used.
    QSqlQuery query =
        dmod.exec(QStringLiteral("SELECT %1 FROM UCRETLER WHERE PKNO = ? AND BASTAR = ? AND BITTAR = ?")
                      .arg(columns.join(QLatin1Char(','))),
                  {card, periodStart, periodEnd});
    // With no wage row, the table keeps its headers and has no rows.
    if (!query.next())
        return table;
    for (int i = 0; i < fields.size(); ++i) {
        table.rows << QVariantList{fields.at(i).name, query.value(3 * i), query.value(3 * i + 1).toString(),
                                   query.value(3 * i + 2)};
    }
    // Total i is read at 3 × fields.size() + i; with two fields, "Net Ücret" (i = 5) comes from
    // column 11. Day and time stay empty on these rows.
    for (int i = 0; i < totals.size(); ++i)
        table.rows << QVariantList{totals.at(i).second, QVariant(), QString(),
                                   query.value(3 * fields.size() + i)};
    return table;
}

bool deletePunch(const Session &session, const QString &card, const QString &name, const PunchRecord &record)
{
    if (!CheckRight(session, QStringLiteral("GIRCIK")) ||
        !ask(session, name + QStringLiteral(" İsimli personelin seçili güne ait giriş-çıkışını silmek "
                                            "istediğinizden emin misiniz ?")))
        return false;
    // A record with no entry time is found by its exit date and minute, otherwise by its entry
    // date and minute. Both forms also match PKNO and SIRA.
    if (!record.entryTime.isEmpty())
        runInTransaction(
            session.dmod(),
            QStringLiteral("DELETE FROM GIRCIK WHERE PKNO = ? AND SIRA = ? AND GTARIH = ? AND GDAKIKA = ?"),
            {card, record.sequence, record.entryDate, record.entryMinute});
    else
        runInTransaction(
            session.dmod(),
            QStringLiteral("DELETE FROM GIRCIK WHERE PKNO = ? AND SIRA = ? AND CTARIH = ? AND CDAKIKA = ?"),
            {card, record.sequence, record.exitDate, record.exitMinute});
    // The log names the entry day, or the exit day when the entry day is invalid.
    const QDate date = record.entryDate.isValid() ? record.entryDate : record.exitDate;
    LogActivity(session, ActivityLog::PersonnelPunches,
                QStringLiteral("Giriş Çıkış Silme. Kart No : ") + card + QStringLiteral(" Tarih : ") +
                    dayText(date));
    return true;
}

bool deletePunches(const Session &session, const QString &card, const QString &name, const QDate &from,
                   const QDate &to)
{
    if (!CheckRight(session, QStringLiteral("GIRCIK")) ||
        !ask(session, name + QStringLiteral(" İsimli personelin ") + dayText(from) + QStringLiteral(" - ") +
                          dayText(to) +
                          QStringLiteral(" tarihleri arasındaki giriş-çıkışlarını silmek istediğinizden emin "
                                         "misiniz ?")))
        return false;
    // Uses the same range test as punches, so the removed rows are those that list showed for from
    // and to.
    runInTransaction(session.dmod(), QStringLiteral("DELETE FROM GIRCIK WHERE ") + PunchRange,
                     {card, from, to, from, to});
    LogActivity(session, ActivityLog::PersonnelPunches,
                QStringLiteral("Listedeki Giriş Çıkışlar Silindi. Başlangıç Tarihi : ") + dayText(from) +
                    QStringLiteral("Bitiş Tarihi : ") + dayText(to));
    return true;
}

// Deletes by card and SIRA; unlike the punch deletes, it writes no log line.
bool deleteLeave(const Session &session, const QString &card, int sequence)
{
    if (!CheckRight(session, QStringLiteral("IZIN")) ||
        !ask(session, QStringLiteral("Seçili olan izni silmek istediğinizden emin misiniz ?")))
        return false;
    runInTransaction(session.dmod(), QStringLiteral("DELETE FROM OZELIZIN WHERE PKNO = ? AND SIRA = ?"),
                     {card, sequence});
    return true;
}

// Deletes the card's leave whose TARIH lies in the inclusive range, the same rows leave lists for
// that range.
bool deleteAllLeave(const Session &session, const QString &card, const QDate &from, const QDate &to)
{
    if (!CheckRight(session, QStringLiteral("IZIN")) ||
        !ask(session, QStringLiteral("Görünen tüm izinleri silmek istediğinizden emin misiniz ?")))
        return false;
    runInTransaction(session.dmod(),
                     QStringLiteral("DELETE FROM OZELIZIN WHERE PKNO = ? AND TARIH >= ? AND TARIH <= ?"),
                     {card, from, to});
    return true;
}

// The row is found by AVANS.KOD alone; no card is matched.
bool deleteExtra(const Session &session, int code)
{
    if (!CheckRight(session, QStringLiteral("EKKK")) ||
        !ask(session,
             QStringLiteral("Seçili olan Ek Kazanç veya Kesintiyi silmek istediğinizden emin misiniz ?")))
        return false;
    runInTransaction(session.dmod(), QStringLiteral("DELETE FROM AVANS WHERE KOD = ?"), {code});
    return true;
}

// Deletes the card's extras whose TARIH lies in the inclusive range, the rows extras lists for
// that range.
bool deleteAllExtras(const Session &session, const QString &card, const QDate &from, const QDate &to)
{
    if (!CheckRight(session, QStringLiteral("EKKK")) ||
        !ask(session, QStringLiteral("Tüm Ek Kazanç ve Kesintileri silmek istediğinizden emin misiniz ?")))
        return false;
    runInTransaction(session.dmod(),
                     QStringLiteral("DELETE FROM AVANS WHERE PKNO = ? AND TARIH >= ? AND TARIH <= ?"),
                     {card, from, to});
    return true;
}

} // namespace PersonPages

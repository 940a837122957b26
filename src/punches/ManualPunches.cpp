/*
 * Writes hand-typed entry and exit punches into GIRCIK, either added for a list of cards or
 * rewritten on one listed row. addManualPunches and correctPunch each first claim a RunGuard of
 * kind PunchEntry and stop with a reported refusal when it is held. They then build an entry and
 * an exit Half, where an absent time becomes five NULL columns, write them under a Transaction,
 * and log the activity. An addition first looks for a row of the card that has only one half on
 * the given dates and fills its gap; otherwise it inserts a new row with a reserved SIRA.
 */
#include "punches/ManualPunches.h"

#include "attendance/RunGuard.h"
#include "convert/Conversions.h"
#include "shell/ActivityLog.h"
#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "shell/Settings.h"
#include "storage/Generators.h"
#include "storage/TDmod.h"

#include <QRandomGenerator>
#include <QSqlQuery>

namespace Punches {

namespace {

// Typed nulls: they bind as NULL of a date, integer or text column, so an absent half writes NULL
// into each of its five columns.
const QVariant NoDate(QMetaType::fromType<QDate>());
const QVariant NoNumber(QMetaType::fromType<int>());
const QVariant NoText(QMetaType::fromType<QString>());

QString dayText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// The five columns of one half: date, clock text, minutes, kind, key.
struct Half
{
    // A default-built Half is an absent half, with every column NULL; the loops and the correction
    // lambda rely on this.
    QVariant date = NoDate;
    QVariant clock = NoText;
    QVariant minutes = NoNumber;
    QVariant kind = NoText;
    QVariant key = NoText;

    // Only the minutes decide whether a half exists; manualHalf always fills them.
    bool given() const { return !minutes.isNull(); }
};

Half manualHalf(const QDate &date, int minutes, const QVariant &kind)
{
    // The clock text is derived from the minutes and the key of a hand-made half is always the
    // text "0". A null kind, from a blank setting, stays a null text rather than an untyped null.
    return {date, MinutesToTime(minutes), minutes, kind.isNull() ? NoText : kind, QStringLiteral("0")};
}

// The given minute spread by the tolerance: minutes - tolerance + r, r drawn from 0 .. 2 * tolerance - 1.
int spread(int minutes, int tolerance, const ToleranceDraw &random)
{
    // Example: minutes 480 and tolerance 5 call draw(10), which gives 0 to 9, so the stored minute
    // lies between 475 and 484. A tolerance of 0 or less keeps the minute and never calls the
    // draw, so draw never gets a bound of zero.
    return tolerance > 0 ? minutes - tolerance + random.draw(2 * tolerance) : minutes;
}

void storeAddition(const TDmod &dmod, const QString &card, const ManualTimes &times, const Half &entry,
                   const Half &exit)
{
    Transaction transaction(dmod);
    // The search looks for a row of the card that still lacks a half. With only an exit, it looks
    // for a lone entry on the exit date; with only an entry, a lone exit on the entry date; with
    // both, either date and either gap.
    QString search = QStringLiteral("SELECT SIRA, GTARIH, CTARIH FROM GIRCIK WHERE PKNO = ?");
    QVariantList values{card};
    if (!entry.given()) {
        search += QStringLiteral(" AND (GTARIH = ? AND CTARIH IS NULL)");
        values << times.exitDate;
    } else if (!exit.given()) {
        search += QStringLiteral(" AND (CTARIH = ? AND GTARIH IS NULL)");
        values << times.entryDate;
    } else {
        search += QStringLiteral(" AND (GTARIH = ? OR CTARIH = ?) AND (GTARIH IS NULL OR CTARIH IS NULL)");
        values << times.entryDate << times.exitDate;
    }
    // When several rows match, the one with the lowest SIRA is completed and the others stay as
    // they are.
    QSqlQuery found = dmod.exec(search + QStringLiteral(" ORDER BY SIRA"), values);
    if (found.next()) {
        // Only the missing half of the found row is written. The row is addressed by its own date, so an
        // exit on the day after the entry still completes it.
        const int sequence = found.value(0).toInt();
        // The found row's own GTARIH decides which half it lacks. With both halves given, only
        // that half is stored and the other given half is dropped.
        if (!found.value(1).isNull())
            dmod.exec(
                QStringLiteral("UPDATE GIRCIK SET CTARIH = ?, CDAKIKA = ?, CTUR = ?, TUS2 = ?, CSAAT = ? "
                               "WHERE PKNO = ? AND GTARIH = ? AND SIRA = ?"),
                {exit.date, exit.minutes, exit.kind, exit.key, exit.clock, card, found.value(1).toDate(),
                 sequence});
        else
            dmod.exec(
                QStringLiteral("UPDATE GIRCIK SET GTARIH = ?, GDAKIKA = ?, GTUR = ?, TUS1 = ?, GSAAT = ? "
                               "WHERE PKNO = ? AND CTARIH = ? AND SIRA = ?"),
                {entry.date, entry.minutes, entry.kind, entry.key, entry.clock, card, found.value(2).toDate(),
                 sequence});
    } else {
        // No row to complete: a new row takes a SIRA from reserveKeys on GircikKeyGenerator and
        // stores both halves, NULL columns included.
        dmod.exec(QStringLiteral(
                      "INSERT INTO GIRCIK (SIRA, PKNO, GTARIH, GSAAT, GDAKIKA, GTUR, TUS1, CTARIH, CSAAT, "
                      "CDAKIKA, CTUR, TUS2, MKOD) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {reserveKeys(dmod, GircikKeyGenerator), card, entry.date, entry.clock, entry.minutes,
                   entry.kind, entry.key, exit.date, exit.clock, exit.minutes, exit.kind, exit.key,
                   QStringLiteral("Bilinmiyor")});
    }
    // Committed once per card, so the cards before one that throws stay stored.
    transaction.commit();
}

// True when the claim holds; otherwise the refusal is shown.
bool claimed(const Session &session, const RunGuard &guard)
{
    if (guard.acquired())
        return true;
    // The refusal text comes from the guard, so the message names whatever holds the punch
    // records.
    session.dialogs().error(RunGuard::busyTitle(), guard.busyText());
    return false;
}

} // namespace

CheckFocus checkManualTimes(Dialogs &dialogs, const ManualTimes &times, int personCount)
{
    const QString dateTitle = QStringLiteral("Tarih Giriş Hatası");
    // The checks run in this order and the first failure alone is reported. Example: entry on the
    // 10th and exit on the 12th fail here, because 12 >= 10 + 2; an exit on the 11th passes.
    if (times.exitDate >= times.entryDate.addDays(2)) {
        dialogs.error(dateTitle,
                      QStringLiteral("Giriş tarihi çıkış tarihinden en fazla 1 (bir) gün fazla olabilir. "
                                     "Lütfen giriş ve çıkış tarihlerini kontrol ediniz..!"));
        return CheckFocus::EntryDate;
    }
    if (times.exitDate < times.entryDate) {
        dialogs.error(dateTitle,
                      QStringLiteral("Giriş tarihi çıkış tarihinden küçük olamaz. Lütfen giriş ve çıkış "
                                     "tarihlerini kontrol ediniz..!"));
        return CheckFocus::EntryDate;
    }
    // Both minutes below zero means neither time was typed; a single time is enough.
    if (times.entryMinute < 0 && times.exitMinute < 0) {
        // The add window puts the second sentence on its own line; the correction window runs them on.
        dialogs.error(
            QStringLiteral("Saat Hatası"),
            QStringLiteral("Giriş çıkış saatleri alanlarının her ikisini birden boş bırakamazsınız.") +
                (personCount >= 0 ? QStringLiteral("\n") : QString()) +
                QStringLiteral(" Lütfen giriş veya çıkış saati alanlarından birisini giriniz..!"));
        return CheckFocus::EntryTime;
    }
    // Only 0 fails; the correction window passes -1 and never reaches this error.
    if (personCount == 0) {
        dialogs.error(
            QStringLiteral("Eksik Bilgi"),
            QStringLiteral("Ekleme işleminin başlatılabilmesi için en az bir tane personel seçilmelidir. "
                           "Seçili personel bulunamadığı için ekleme yapılamıyor."));
        return CheckFocus::Persons;
    }
    return CheckFocus::None;
}

QVariant manualCharacter(const Session &session)
{
    // Example: a setting of " Manual " gives "M". A blank setting gives a typed null, so GTUR and
    // CTUR are written as NULL.
    const QString setting = session.settings().manualCharacter().trimmed();
    return setting.isEmpty() ? NoText : QVariant(setting.left(1));
}

ToleranceDraw ToleranceDraw::systemRandom()
{
    // bounded(bound) gives 0 to bound - 1 and needs a positive bound, which spread ensures.
    return {[](int bound) { return int(QRandomGenerator::global()->bounded(bound)); }};
}

bool addManualPunches(const Session &session, const ManualAddition &addition, const ToleranceDraw &random,
                      const std::function<void(int done)> &progress)
{
    // The guard object lives until the function returns, so the whole run happens under one claim.
    const RunGuard guard(session.dmod(), RunKind::PunchEntry);
    if (!claimed(session, guard))
        return false;
    const QVariant character = manualCharacter(session);
    const ManualTimes &times = addition.times;
    int done = 0;
    int persons = 0;
    // done counts every line and persons only the non-blank ones. Example: cards {"12", "", "34"}
    // report progress 1, 2, 3 and log a total of 2.
    for (const QString &line : addition.cards) {
        const QString card = line.trimmed();
        if (!card.isEmpty()) {
            ++persons;
            Half entry;
            Half exit;
            // Each card gets its own draws, so every person's times are spread separately.
            if (times.entryMinute >= 0)
                entry = manualHalf(times.entryDate,
                                   spread(times.entryMinute, addition.entryTolerance, random), character);
            if (times.exitMinute >= 0)
                exit = manualHalf(times.exitDate, spread(times.exitMinute, addition.exitTolerance, random),
                                  character);
            storeAddition(session.dmod(), card, times, entry, exit);
        }
        if (progress)
            progress(++done);
    }
    // Reached only when every card was stored; a DbError skips the log.
    LogActivity(session, ActivityLog::PersonnelPunches,
                QStringLiteral("Giriş Çıkış Ekleme. Toplam Kayit : ") + QString::number(persons));
    return true;
}

bool correctPunch(const Session &session, const PunchIdentity &row, const ManualTimes &times)
{
    const RunGuard guard(session.dmod(), RunKind::PunchEntry);
    if (!claimed(session, guard))
        return false;
    const QVariant character = manualCharacter(session);
    // A half keeps its kind while its minutes stay; a changed time is marked as made by hand.
    const auto half = [&](const QDate &date, int minutes, const QVariant &formerMinutes,
                          const QVariant &formerKind) {
        // A negative minute clears that half: its five columns are written as NULL.
        if (minutes < 0)
            return Half{};
        // Example: a former entry of 480 with kind "K", resubmitted as 480, keeps "K"; resubmitted
        // as 485, or filling a former null, it takes the manual character. The key becomes "0" in
        // either case.
        const bool changed = formerMinutes.isNull() || formerMinutes.toInt() != minutes;
        Half result = manualHalf(date, minutes, changed ? character : formerKind);
        return result;
    };
    const Half entry = half(times.entryDate, times.entryMinute, row.entryMinute, row.entryKind);
    const Half exit = half(times.exitDate, times.exitMinute, row.exitMinute, row.exitKind);
    const TDmod &dmod = session.dmod();
    Transaction transaction(dmod);
    QString sql =
        QStringLiteral("UPDATE GIRCIK SET GTARIH = ?, GSAAT = ?, GDAKIKA = ?, CTARIH = ?, CSAAT = ?, "
                       "CDAKIKA = ?, TUS2 = ?, CTUR = ?, TUS1 = ?, GTUR = ? WHERE PKNO = ? AND SIRA = ?");
    QVariantList values{entry.date, entry.clock, entry.minutes, exit.date,  exit.clock, exit.minutes,
                        exit.key,   exit.kind,   entry.key,     entry.kind, row.card,   row.sequence};
    // The row is matched by card and SIRA and also by its former entry date, or by its exit date
    // when it had no entry.
    if (row.entryDate.isValid()) {
        sql += QStringLiteral(" AND GTARIH = ?");
        values << row.entryDate;
    } else {
        sql += QStringLiteral(" AND CTARIH = ?");
        values << row.exitDate;
    }
    dmod.exec(sql, values);
    transaction.commit();
    // Invalid dates, such as a missing half, appear in the log as empty text.
    LogActivity(session, ActivityLog::PersonnelPunches,
                QStringLiteral("Giriş Çıkış Değiştirme. Kart No : ") + row.card +
                    QStringLiteral(" Giriş Tarihi : ") + dayText(row.entryDate) +
                    QStringLiteral(" Çıkış Tarihi : ") + dayText(row.exitDate));
    return true;
}

} // namespace Punches

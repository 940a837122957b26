/*
 * Turns the leave windows' form into OZELIZIN rows and back. add and insertRows both go through
 * write, which resolves the payroll field code and the stored clock pairs once, then inserts one
 * row per card and per day from days. load rebuilds a LeaveForm from one row, filling nulls with
 * the placeholder texts the form uses for untouched fields. correct rewrites that row in one
 * transaction.
 */
#include "LeaveRecords.h"

#include "convert/Conversions.h"
#include "shell/Dialogs.h"
#include "storage/TDmod.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <optional>

namespace LeaveRecords {
namespace {

const QString MissingTitle = QStringLiteral("Eksik Alan Bilgisi");

// Typed nulls, so a bound parameter keeps an int or text type even when the column is left empty.
QVariant nullInt()
{
    return QVariant(QMetaType::fromType<int>());
}
QVariant nullText()
{
    return QVariant(QMetaType::fromType<QString>());
}

// The stored pair of a typed clock: the minutes and their normalised text.
struct ClockPair
{
    QVariant text = nullText();
    QVariant minutes = nullInt();
};

// A negative TimeToMinutes result makes both columns null instead of storing an unreadable time;
// otherwise the text is rebuilt from the minutes, so text and minutes agree.
ClockPair clock(const QString &typed)
{
    const int minutes = TimeToMinutes(typed);
    if (minutes < 0)
        return {};
    return {MinutesToTime(minutes), minutes};
}

// A credited duration may pass 24 hours, so its text is the duration form of the minutes.
ClockPair duration(const QString &typed)
{
    const int minutes = TimeToMinutes(typed);
    // Unlike clock, zero minutes also gives nulls, so an untouched credited time stores nothing.
    if (minutes <= 0)
        return {};
    return {MinutesToHours(minutes), minutes};
}

QVariant fieldCode(const TDmod &dmod, const QString &name)
{
    const QVariant code =
        dmod.scalar(QStringLiteral("SELECT KOD FROM BORDRO WHERE AD = ? ORDER BY KOD"), {name});
    // When several fields share the name, the lowest KOD is used; an unknown name or a null code
    // is stored as a typed null int in EBALAN.
    return code.isValid() && !code.isNull() ? code : nullInt();
}

QString payType(const LeaveForm &form)
{
    return form.paid ? Paid : Unpaid;
}

QString storedReason(const LeaveForm &form)
{
    // For example, "Yıllık İzin" has 11 characters and is stored whole, while a longer typed
    // reason keeps only its first 15.
    return form.reason.left(ReasonLength);
}

} // namespace

QStringList reasons()
{
    return {QStringLiteral("Hasta"),   QStringLiteral("Yıllık İzin"), QStringLiteral("Görevli"),
            QStringLiteral("Raporlu"), QStringLiteral("Özel"),        QStringLiteral("SSK Vizite")};
}

Input check(Dialogs &dialogs, const LeaveForm &form)
{
    // A credited time of zero minutes fails like an unreadable one, while a start of zero minutes
    // passes; the clock checks are skipped entirely for full-day leave, and a field name of only
    // spaces fails.
    if (form.fullDay && TimeToMinutes(form.credited) <= 0) {
        dialogs.error(MissingTitle,
                      QStringLiteral("Hakedilien süre alanını boş bırakamazsınız. Lütfen hakedilien "
                                     "süreyi giriniz..!"));
        return Input::Credited;
    }
    if (!form.fullDay && TimeToMinutes(form.startTime) < 0) {
        dialogs.error(MissingTitle, QStringLiteral("İzin başlangıç saati alanını boş bırakamazsınız. Lütfen "
                                                   "başlangıç saatini giriniz..!"));
        return Input::StartTime;
    }
    if (!form.fullDay && !form.autoExit && TimeToMinutes(form.endTime) < 0) {
        dialogs.error(MissingTitle,
                      QStringLiteral("İzin bitiş saati alanını boş bırakamazsınız. Lütfen bitiş "
                                     "saatini giriniz..!"));
        return Input::EndTime;
    }
    if (form.fieldName.trimmed().isEmpty()) {
        dialogs.error(MissingTitle,
                      QStringLiteral("İzinin ekleneceği bordro alanını boş bırakamazsınız. Lütfen "
                                     "ekleneceği bordro alanını belirtiniz..!"));
        return Input::Field;
    }
    return Input::None;
}

QList<QDate> days(const LeaveForm &form)
{
    // For example, full-day leave from the 10th to the 12th gives the 10th, 11th and 12th; the
    // start is added before the loop, so the list is never empty.
    QList<QDate> list{form.startDate};
    if (form.fullDay) {
        for (QDate day = form.startDate.addDays(1); day <= form.endDate; day = day.addDays(1))
            list << day;
    }
    return list;
}

QStringList fieldNames(const TDmod &dmod)
{
    QSqlQuery query = dmod.exec(QStringLiteral("SELECT AD FROM BORDRO ORDER BY KOD"));
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

namespace {

int write(const TDmod &dmod, const QStringList &cards, const LeaveForm &form, bool commitEachRow,
          const std::function<void(int)> &progress)
{
    // Resolved once before the loop and shared by every row: hourly leave leaves credited null,
    // and full-day leave leaves both clocks null.
    const QVariant code = fieldCode(dmod, form.fieldName);
    ClockPair start, end, credited;
    if (form.fullDay) {
        credited = duration(form.credited);
    } else {
        start = clock(form.startTime);
        end = clock(form.endTime);
    }
    const QList<QDate> leaveDays = days(form);
    // Each row commits on its own, so a statement prepared outside its transaction cannot serve it.
    const QString insert =
        QStringLiteral("INSERT INTO OZELIZIN (SIRA, PKNO, TARIH, BASSAAT, BITSAAT, BASDAKIKA, BITDAKIKA, "
                       "SURESAAT, SUREDAKIKA, EBALAN, MAZERET, TIP, OTOCIK) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?, '0')");
    int written = 0;
    for (const QString &card : cards) {
        // Empty card texts are skipped without counting, so the result can be lower than cards
        // times days.
        if (card.isEmpty())
            continue;
        for (const QDate &day : leaveDays) {
            // With commitEachRow, the key is taken and the row inserted inside the row's own
            // transaction, so a later failure leaves earlier rows stored; without it, the rows
            // belong to the caller's transaction.
            std::optional<Transaction> transaction;
            if (commitEachRow)
                transaction.emplace(dmod);
            const int sequence = dmod.nextKey(QStringLiteral("OZELIZIN"), QStringLiteral("SIRA"));
            dmod.exec(insert, {sequence, card, day, start.text, end.text, start.minutes, end.minutes,
                               credited.text, credited.minutes, code, storedReason(form), payType(form)});
            if (transaction)
                transaction->commit();
            // progress gets the running count, so two cards over three days report 1 through 6.
            ++written;
            if (progress)
                progress(written);
        }
    }
    return written;
}

} // namespace

int add(const TDmod &dmod, const QStringList &cards, const LeaveForm &form,
        const std::function<void(int)> &progress)
{
    return write(dmod, cards, form, true, progress);
}

int insertRows(const TDmod &dmod, const QStringList &cards, const LeaveForm &form)
{
    return write(dmod, cards, form, false, {});
}

StoredLeave load(const TDmod &dmod, const QString &card, int sequence)
{
    // The LEFT JOIN lets a row whose EBALAN matches no BORDRO code still load, with an empty field
    // name.
    QSqlQuery query = dmod.exec(
        QStringLiteral(
            "SELECT O.TARIH, O.BASSAAT, O.BITSAAT, O.SURESAAT, O.TIP, O.MAZERET, O.OTOCIK, B.AD "
            "FROM OZELIZIN O LEFT JOIN BORDRO B ON B.KOD = O.EBALAN WHERE O.PKNO = ? AND O.SIRA = ?"),
        {card, sequence});
    StoredLeave stored;
    if (!query.next())
        return stored;
    stored.card = card;
    stored.sequence = sequence;
    LeaveForm &form = stored.form;
    form.startDate = query.value(0).toDate();
    // Each row holds a single day, so the range shown for correction is that one day.
    form.endDate = form.startDate;
    const auto clockText = [&](int column, const QString &empty) {
        return query.value(column).isNull() ? empty : query.value(column).toString();
    };
    // Null columns come back as the same placeholders a fresh LeaveForm holds, so an unused clock
    // looks untouched in the window.
    form.startTime = clockText(1, QStringLiteral("__:__"));
    form.endTime = clockText(2, QStringLiteral("__:__"));
    form.credited = clockText(3, QStringLiteral("00:00"));
    // Full-day is inferred from a stored credited text, because write fills SURESAAT only for
    // full-day leave.
    form.fullDay = !query.value(3).isNull();
    form.paid = query.value(4).toString() == Paid; // anything else opens as unpaid
    form.reason = query.value(5).toString();
    // "-1" is the same text correct writes into OTOCIK when autoExit is set.
    form.autoExit = query.value(6).toString() == QLatin1String("-1");
    form.fieldName = query.value(7).toString();
    return stored;
}

void correct(const TDmod &dmod, const QString &card, int sequence, const LeaveForm &form)
{
    const QVariant code = fieldCode(dmod, form.fieldName);
    ClockPair start, end, credited;
    if (form.fullDay) {
        credited = duration(form.credited);
    } else {
        start = clock(form.startTime);
        // Under autoExit the end stays null, so correcting clears any stored end time and its
        // minutes.
        if (!form.autoExit)
            end = clock(form.endTime);
    }
    // The field code and clocks are resolved before the transaction opens; the update and commit
    // run inside it.
    Transaction transaction(dmod);
    dmod.exec(QStringLiteral(
                  "UPDATE OZELIZIN SET TARIH = ?, BASSAAT = ?, BITSAAT = ?, BASDAKIKA = ?, BITDAKIKA = ?, "
                  "SURESAAT = ?, SUREDAKIKA = ?, EBALAN = ?, MAZERET = ?, TIP = ?, OTOCIK = ? "
                  "WHERE PKNO = ? AND SIRA = ?"),
              {form.startDate, start.text, end.text, start.minutes, end.minutes, credited.text,
               credited.minutes, code, storedReason(form), payType(form),
               form.autoExit ? QStringLiteral("-1") : QStringLiteral("0"), card, sequence});
    transaction.commit();
}

} // namespace LeaveRecords

#include "LeaveRecords.h"
#include "shell/Demo.h"

namespace {

// The working day on or before the day (Monday to Friday).
QDate weekdayOnOrBefore(QDate day)
{
    while (day.dayOfWeek() > Qt::Friday)
        day = day.addDays(-1);
    return day;
}

LeaveForm fullDayLeave(const QDate &first, const QDate &last, const QString &reason, const QString &field)
{
    LeaveForm form;
    form.paid = true;
    form.fullDay = true;
    form.startDate = first;
    form.endDate = last;
    form.credited = QStringLiteral("07:30");
    form.reason = reason;
    form.fieldName = field;
    return form;
}

LeaveForm hourlyLeave(const QDate &day, const char *start, const char *end, const QString &reason, bool paid)
{
    LeaveForm form;
    form.paid = paid;
    form.startDate = form.endDate = day;
    form.startTime = QString::fromLatin1(start);
    form.endTime = QString::fromLatin1(end);
    form.reason = reason;
    form.fieldName = paid ? QStringLiteral("Normal Çalışma") : QStringLiteral("Ücretsiz İzin");
    return form;
}

// Leave of last month: three days of annual leave for a "Merkez" person and an afternoon at the doctor's for
// one of the "Sabah" crew. Leave of the last days: two days of sick leave on the "Akşam" crew, a paid
// morning off in "Merkez" and an unpaid hour at the end of a night shift. The terminal file leaves these
// people's punches out or cuts them short accordingly.
const DemoFill leave(85, [](const DemoContext &demo) {
    const QDate first = demo.today.addMonths(-1);
    const QDate monthStart(first.year(), first.month(), 1);
    LeaveRecords::insertRows(demo.dmod, {QStringLiteral("00003")},
                             fullDayLeave(monthStart.addDays(9), monthStart.addDays(11),
                                          QStringLiteral("Yıllık İzin"), QStringLiteral("Yıllık İzin")));
    LeaveRecords::insertRows(demo.dmod, {QStringLiteral("00022")},
                             hourlyLeave(weekdayOnOrBefore(monthStart.addDays(15)), "14:00", "16:00",
                                         QStringLiteral("SSK Vizite"), false));

    const QDate sick = weekdayOnOrBefore(demo.today.addDays(-6));
    LeaveRecords::insertRows(
        demo.dmod, {QStringLiteral("00040")},
        fullDayLeave(sick, sick.addDays(1), QStringLiteral("Raporlu"), QStringLiteral("Ücretsiz İzin")));
    LeaveRecords::insertRows(demo.dmod, {QStringLiteral("00011")},
                             hourlyLeave(weekdayOnOrBefore(demo.today.addDays(-3)), "08:00", "10:30",
                                         QStringLiteral("Özel"), true));
    LeaveRecords::insertRows(demo.dmod, {QStringLiteral("00050")},
                             hourlyLeave(weekdayOnOrBefore(demo.today.addDays(-2)), "07:00", "08:00",
                                         QStringLiteral("Hasta"), false));
});

} // namespace

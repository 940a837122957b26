#include "LeaveRecords.h"
#include "shell/Demo.h"

namespace {

// Leave of last month: three days of annual leave for a "Merkez" person and an afternoon at the doctor's for
// one of the "Sabah" crew.
const DemoFill leave(85, [](const DemoContext &demo) {
    const QDate first = demo.today.addMonths(-1);
    const QDate monthStart(first.year(), first.month(), 1);

    LeaveForm annual;
    annual.paid = true;
    annual.fullDay = true;
    annual.startDate = monthStart.addDays(9);
    annual.endDate = monthStart.addDays(11);
    annual.credited = QStringLiteral("07:30");
    annual.reason = QStringLiteral("Yıllık İzin");
    annual.fieldName = QStringLiteral("Yıllık İzin");
    LeaveRecords::insertRows(demo.dmod, {QStringLiteral("00003")}, annual);

    LeaveForm doctor;
    doctor.startDate = monthStart.addDays(15);
    doctor.endDate = doctor.startDate;
    doctor.startTime = QStringLiteral("14:00");
    doctor.endTime = QStringLiteral("17:00");
    doctor.reason = QStringLiteral("SSK Vizite");
    doctor.fieldName = QStringLiteral("Ücretsiz İzin");
    LeaveRecords::insertRows(demo.dmod, {QStringLiteral("00022")}, doctor);
});

} // namespace

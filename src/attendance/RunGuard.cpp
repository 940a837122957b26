#include "RunGuard.h"

#include "storage/TDmod.h"

namespace {

const QString ClaimName = QStringLiteral("PDKS_PUANTAJ_HESABI");

QString claimValue(AttendanceRun run)
{
    return run == AttendanceRun::Daily ? QStringLiteral("GUNLUK") : QStringLiteral("AYLIK");
}

AttendanceRun runOf(const QVariant &value)
{
    return value.toString() == claimValue(AttendanceRun::Period) ? AttendanceRun::Period
                                                                 : AttendanceRun::Daily;
}

} // namespace

RunGuard::RunGuard(const TDmod &dmod, AttendanceRun run)
    : m_dmod(dmod)
{
    // A run already going through this connection (the other page of the window).
    const QVariant own = dmod.scalar(
        QStringLiteral("SELECT RDB$GET_CONTEXT('USER_SESSION', ?) FROM RDB$DATABASE"), {ClaimName});
    if (!own.isNull()) {
        m_busyWith = runOf(own);
        return;
    }
    dmod.scalar(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', ?, ?) FROM RDB$DATABASE"),
                {ClaimName, claimValue(run)});
    // Looked for only after our own claim is visible. The statement runs in a transaction of its own, so the
    // monitoring snapshot is taken now.
    const QVariant other =
        dmod.scalar(QStringLiteral("SELECT FIRST 1 MON$VARIABLE_VALUE FROM MON$CONTEXT_VARIABLES "
                                   "WHERE MON$VARIABLE_NAME = ? AND MON$ATTACHMENT_ID IS NOT NULL "
                                   "AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION"),
                    {ClaimName});
    if (other.isValid()) {
        m_busyWith = runOf(other);
        dmod.scalar(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', ?, NULL) FROM RDB$DATABASE"),
                    {ClaimName});
    }
}

RunGuard::~RunGuard()
{
    if (!acquired())
        return;
    try {
        m_dmod.scalar(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', ?, NULL) FROM RDB$DATABASE"),
                      {ClaimName});
    } catch (const DbError &) {
        // The connection is gone, and the claim went with it.
    }
}

QString RunGuard::busyTitle()
{
    return QStringLiteral("Uyarı");
}

QString RunGuard::busyText() const
{
    const QString running = m_busyWith == AttendanceRun::Period ? QStringLiteral("Aylık puantaj")
                                                                : QStringLiteral("Günlük puantaj");
    return running + QStringLiteral(" hesaplaması sürüyor. Lütfen bitmesini bekleyiniz..!");
}

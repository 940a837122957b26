#include "RunGuard.h"

#include "storage/TDmod.h"

#include <QRandomGenerator>
#include <QThread>

namespace {

struct RunName
{
    RunKind run;
    const char *claim; // the family's context variable
    const char *value;
    const char *text; // what is running, for the refusal
};

constexpr RunName RunNames[] = {
    {RunKind::Daily, "PDKS_PUANTAJ_HESABI", "GUNLUK", "Günlük puantaj hesaplaması"},
    {RunKind::Period, "PDKS_PUANTAJ_HESABI", "AYLIK", "Aylık puantaj hesaplaması"},
    {RunKind::Import, "PDKS_GIRCIK_YAZIMI", "AKTARIM", "Terminalden bilgi aktarımı"},
    {RunKind::PunchEntry, "PDKS_GIRCIK_YAZIMI", "ELLE", "Giriş çıkış kayıtlarının elle düzeltilmesi"},
};

const RunName &nameOf(RunKind run)
{
    for (const RunName &name : RunNames) {
        if (name.run == run)
            return name;
    }
    return RunNames[0];
}

RunKind runOf(const QString &claim, const QVariant &value)
{
    for (const RunName &name : RunNames) {
        if (claim == QLatin1String(name.claim) && value.toString() == QLatin1String(name.value))
            return name.run;
    }
    return nameOf(RunKind::Daily).claim == claim ? RunKind::Daily : RunKind::Import;
}

} // namespace

RunGuard::RunGuard(const TDmod &dmod, RunKind run)
    : m_dmod(dmod)
    , m_claim(QLatin1String(nameOf(run).claim))
{
    // A run of the family already going through this connection (another window of the program).
    const QVariant own =
        dmod.scalar(QStringLiteral("SELECT RDB$GET_CONTEXT('USER_SESSION', ?) FROM RDB$DATABASE"), {m_claim});
    if (!own.isNull()) {
        m_busyWith = runOf(m_claim, own);
        return;
    }
    // Two programs starting together may each see the other's claim and both give way, though neither runs.
    // Each then tries again after a pause of its own length, and the one that comes back first finds the
    // database free; a claim still there after a few tries belongs to a job that is running.
    constexpr int Tries = 4;
    for (int attempt = 1;; ++attempt) {
        dmod.scalar(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', ?, ?) FROM RDB$DATABASE"),
                    {m_claim, QLatin1String(nameOf(run).value)});
        // Looked for only after our own claim is visible. The statement runs in a transaction of its own, so
        // the monitoring snapshot is taken now.
        const QVariant other =
            dmod.scalar(QStringLiteral("SELECT FIRST 1 MON$VARIABLE_VALUE FROM MON$CONTEXT_VARIABLES "
                                       "WHERE MON$VARIABLE_NAME = ? AND MON$ATTACHMENT_ID IS NOT NULL "
                                       "AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION"),
                        {m_claim});
        if (!other.isValid())
            return;
        dmod.scalar(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', ?, NULL) FROM RDB$DATABASE"),
                    {m_claim});
        if (attempt == Tries) {
            m_busyWith = runOf(m_claim, other);
            return;
        }
        QThread::msleep(QRandomGenerator::global()->bounded(20, 150));
    }
}

RunGuard::~RunGuard()
{
    if (!acquired())
        return;
    try {
        m_dmod.scalar(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', ?, NULL) FROM RDB$DATABASE"),
                      {m_claim});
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
    return QString::fromUtf8(nameOf(m_busyWith.value_or(RunKind::Daily)).text) +
           QStringLiteral(" sürüyor. Lütfen bitmesini bekleyiniz..!");
}

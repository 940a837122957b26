/*
 * Decides whether the logged-in user may use a part of the program, and records what users do. The
 * fixed list of right columns is the only source of column names that HasRight puts into its query
 * text, so a name must pass isRightColumn before it reaches the database. CheckRight wraps
 * HasRight and turns both a refusal and a database error into a message through the session's
 * Dialogs. LogActivity appends to the per-user log in the settings' temp folder and reports a
 * failed write the same way. A Session holds only references to the settings, data module and
 * dialogs, so those objects must outlive it.
 */
#include "Session.h"
#include "Rights.h"

#include "ActivityLog.h"
#include "Dialogs.h"
#include "Settings.h"
#include "storage/TDmod.h"

#include <QDateTime>

const QList<RightColumn> &rightColumns()
{
    // Built once, on the first call, as a function-local static and returned by reference, so
    // every caller sees the same list.
    static const QList<RightColumn> columns = {
        {"SGBA", "Saatten Gelen Bilgilerin Aktarılması"},
        {"PERBILGI", "Personel Bilgisi (Ekleme/Silme/Değiştirme)"},
        {"GIRCIK", "Giriş Çıkışlar (Ekleme/Silme/Değiştirme)"},
        {"GRUP", "Çalışma Grupları (Ekleme/Silme/Değiştirme)"},
        {"PUANTAJ", "Puantaj (Günlük/Aylık)"},
        {"EKKK", "Ek Kesinti ve Kazançlar (Ekleme/Silme/Değiştirme)"},
        {"IZIN", "İzinler (Ekleme/SilmeDeğiştirme)"},
        {"RAPOR", "Raporlar (Yazdırma/Önizleme)"},
        {"YPLAN", "Yıllık Plan"},
        {"CS", "Çalışma Sistemleri (Bölüm/Servis/Görev...)"},
        {"BORDRO", "Bordro Alanları (Ekleme/Silme/Değiştirme)"},
        {"TABLO", "Hesaplama Tabloları (Mesai Tablosu/Tatiller)"},
    };
    return columns;
}

bool isRightColumn(const QString &column)
{
    for (const RightColumn &right : rightColumns()) {
        // The comparison is exact and case-sensitive: "perbilgi" is not a right column, so
        // HasRight answers false without asking the database.
        if (column == QLatin1String(right.column))
            return true;
    }
    return false;
}

Session::Session(Settings &settings, TDmod &dmod, Dialogs &dialogs)
    : m_settings(settings)
    , m_dmod(dmod)
    , m_dialogs(dialogs)
{}

void Session::setCurrentUser(const QString &user)
{
    // left(15) leaves shorter names unchanged; a 20-character name keeps only its first 15, and
    // isAdmin then compares this shortened value.
    m_user = user.left(15);
}

bool HasRight(const Session &session, const QString &column)
{
    // The admin check uses the stored, shortened name, and no query is made for ADMIN.
    if (session.isAdmin())
        return true;
    // The column name comes from the fixed list above; the user name is bound.
    return isRightColumn(column) &&
           session.dmod().exists(
               QStringLiteral("SELECT 1 FROM KULLANICI WHERE KAD = ? AND %1 = -1").arg(column),
               {session.currentUser()});
}

bool CheckRight(const Session &session, const QString &column)
{
    bool granted = false;
    try {
        // Only DbError is caught here. A refusal and a database failure both return false, but
        // they show different message titles.
        granted = HasRight(session, column);
    } catch (const DbError &error) {
        session.dialogs().error(QStringLiteral("Veri Tabanı Hatası"), error.message());
        return false;
    }
    if (!granted) {
        session.dialogs().error(
            QStringLiteral("Yetki Kısıtlaması"),
            QStringLiteral("Bu bölüm ile ilgili işlem yapmanız için yetkiniz yok. Lütfen daha "
                           "fazla bilgi için sistem yöneticiniz ile görüşünüz."));
    }
    return granted;
}

void LogActivity(const Session &session, int kind, const QString &text)
{
    // The time stamp is taken at the call, not when the record reaches the file.
    const ActivityLog::Entry entry{session.currentUser(), QDateTime::currentDateTime(), kind, text};
    const QString folder = session.settings().tempFolder();
    if (!ActivityLog::append(folder, entry)) {
        session.dialogs().error(QStringLiteral("Dosya Hatası"),
                                QStringLiteral("Giriş/Çıkış hatası: işlem kaydı yazılamadı.\n") +
                                    ActivityLog::logPath(folder, entry.user));
    }
}

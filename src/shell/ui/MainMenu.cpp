/*
 * Holds the main window's two command tables. The menu table gives menu captions, item captions,
 * commands, right codes and key names; the toolbar table gives captions and commands. Both tables
 * are function-local statics, built on the first call and returned by reference for the life of
 * the program. isOwn picks out the commands of the Own namespace. rightOf searches the menu rows
 * for the right a command needs, so a toolbar command's right is found through its menu row.
 */
#include "MainMenu.h"

#include "WindowRegistry.h"

namespace MainMenu {

const QList<Item> &items()
{
    using namespace Commands;
    // Each row reads: menu caption, item caption, command, right code and key names, with {}
    // standing for no right or no keys. Rows of one menu are consecutive. Personnel is the only
    // row with two keys, F2 and F4.
    static const QList<Item> list = {
        {QStringLiteral("Ayarlar"), QStringLiteral("Terminal Ayarları"), TerminalSettings, {}, {}},
        {QStringLiteral("Ayarlar"), QStringLiteral("Yuvarlatmalar"), Rounding, {}, {}},
        {QStringLiteral("Ayarlar"), QStringLiteral("Çıkışta Yedek Al"), Own::AutoBackup, {}, {}},
        {QStringLiteral("Ayarlar"), QStringLiteral("Yazıcı Ayarları"), Own::PrinterSetup, {}, {}},
        {QStringLiteral("Ayarlar"), QStringLiteral("Rapor Tasarımı"), ReportDesigner, QStringLiteral("RAPOR"), {}},
        {QStringLiteral("Ayarlar"),
         QStringLiteral("Windows Tarih Ve Saat Ayarları"),
         Own::DateTimeSettings,
         {},
         {}},
        {QStringLiteral("Ayarlar"),
         QStringLiteral("Windows Bölgesel Ayarlar"),
         Own::RegionalSettings,
         {},
         {}},
        {QStringLiteral("Ayarlar"),
         QStringLiteral("Veri Tabanı Hizmet Sağlayacı (Interbase)"),
         Own::DatabaseManager,
         {},
         {}},
        {QStringLiteral("Tanımlamar"),
         QStringLiteral("Çalışma Grupları"),
         Groups,
         QStringLiteral("GRUP"),
         {}},
        {QStringLiteral("Tanımlamar"),
         QStringLiteral("Bölüm Tanımları"),
         Departments,
         QStringLiteral("CS"),
         {}},
        {QStringLiteral("Tanımlamar"),
         QStringLiteral("Servis Tanımları"),
         Services,
         QStringLiteral("CS"),
         {}},
        {QStringLiteral("Tanımlamar"), QStringLiteral("Görev Tanımları"), Jobs, QStringLiteral("CS"), {}},
        {QStringLiteral("Tanımlamar"), QStringLiteral("Durum Tanımları"), Statuses, QStringLiteral("CS"), {}},
        {QStringLiteral("Tanımlamar"),
         QStringLiteral("Firma Bilgileri"),
         Companies,
         QStringLiteral("CS"),
         {}},
        {QStringLiteral("Tanımlamar"),
         QStringLiteral("Bordro Alanları"),
         PayrollFields,
         QStringLiteral("BORDRO"),
         {}},
        {QStringLiteral("Tanımlamar"), QStringLiteral("Dönemler"), Periods, {}, {}},
        {QStringLiteral("Tanımlamar"), QStringLiteral("Kesinti ve Kazanç Türleri"), ExtraTypes, {}, {}},
        {QStringLiteral("Tanımlamar"),
         QStringLiteral("Genel Tatilller"),
         Holidays,
         QStringLiteral("TABLO"),
         {}},
        {QStringLiteral("Tanımlamar"),
         QStringLiteral("Günlük Çalışma Saatleri"),
         Shifts,
         QStringLiteral("TABLO"),
         {}},
        {QStringLiteral("Tanımlamar"),
         QStringLiteral("Yıllık Çalışma Planı"),
         YearlyPlan,
         QStringLiteral("YPLAN"),
         {}},
        {QStringLiteral("Tanımlamar"), QStringLiteral("Ceza Kesintileri"), Penalties, {}, {}},
        {QStringLiteral("Tanımlamar"), QStringLiteral("Özel Geçiş Kartları"), SpecialCards, {}, {}},
        {QStringLiteral("İşlemler"),
         QStringLiteral("Terminalden Gelen Bilgileri Aktar"),
         TerminalImport,
         QStringLiteral("SGBA"),
         {}},
        {QStringLiteral("İşlemler"),
         QStringLiteral("Giriş ve Çıkışlar"),
         Punches,
         {},
         {QStringLiteral("F3")}},
        {QStringLiteral("İşlemler"),
         QStringLiteral("Personel Bilgileri"),
         Personnel,
         {},
         {QStringLiteral("F2"), QStringLiteral("F4")}},
        {QStringLiteral("İşlemler"),
         QStringLiteral("Ek Kazanç ve Kesinti Girişi"),
         Extras,
         QStringLiteral("EKKK"),
         {}},
        {QStringLiteral("İşlemler"), QStringLiteral("İzin Girişi"), Leave, QStringLiteral("IZIN"), {}},
        {QStringLiteral("İşlemler"), QStringLiteral("Personel Maaş Zammı"), SalaryRaise, {}, {}},
        {QStringLiteral("İşlemler"), QStringLiteral("Dönem Devir İşlemi"), CarryOver, {}, {}},
        {QStringLiteral("İşlemler"),
         QStringLiteral("Puantaj"),
         Attendance,
         QStringLiteral("PUANTAJ"),
         {QStringLiteral("F5")}},
        {QStringLiteral("İşlemler"), QStringLiteral("Kullanıcı Bilgileri"), Users, {}, {}},
        {QStringLiteral("Raporlar"), QStringLiteral("Personel Listesi"), PersonnelList, {}, {}},
        {QStringLiteral("Raporlar"), QStringLiteral("Puantaj Sonuçları"), AttendanceReview, {}, {}},
        {QStringLiteral("Raporlar"),
         QStringLiteral("Genel Maaş Bordrosu"),
         GeneralPayroll,
         QStringLiteral("RAPOR"),
         {}},
        {QStringLiteral("Raporlar"),
         QStringLiteral("Genel Maaş Pusulası"),
         SalarySlip,
         QStringLiteral("RAPOR"),
         {}},
        {QStringLiteral("Raporlar"),
         QStringLiteral("Ek Kazanç ve Kesinti Raporu"),
         ExtrasReport,
         QStringLiteral("RAPOR"),
         {}},
        {QStringLiteral("Raporlar"),
         QStringLiteral("İzinli Personel Raporu"),
         LeaveReport,
         QStringLiteral("RAPOR"),
         {}},
        {QStringLiteral("Raporlar"),
         QStringLiteral("Çalışma Sistemine Göre Personel Sayısı"),
         HeadCount,
         {},
         {}},
        {QStringLiteral("Raporlar"),
         QStringLiteral("Personel Çalışma süresi"),
         ServiceLength,
         QStringLiteral("RAPOR"),
         {}},
        {QStringLiteral("Araçlar"), QStringLiteral("Hesap Makinası"), Own::Calculator, {}, {}},
        {QStringLiteral("Araçlar"), QStringLiteral("Yazı Editörü (Wordpad)"), Own::Editor, {}, {}},
        {QStringLiteral("Araçlar"), QStringLiteral("Yedekle"), Own::Backup, {}, {}},
        {QStringLiteral("Transfer"), QStringLiteral("Logo İçin Transfer"), LogoTransfer, {}, {}},
        {QStringLiteral("Hakında"), QStringLiteral("Hakkında"), Own::About, {}, {}},
        {QStringLiteral("Hakında"), QStringLiteral("Yardım"), Own::Help, {}, {QStringLiteral("F1")}},
    };
    return list;
}

const QList<ToolButton> &toolButtons()
{
    using namespace Commands;
    // Each button pairs a caption with a command, and every command here also has a menu row. For
    // example, "Avanslar" runs Extras, whose menu row gives the right "EKKK".
    static const QList<ToolButton> list = {
        {QStringLiteral("Bilgi Aktar"), TerminalImport},
        {QStringLiteral("Gruplar"), Groups},
        {QStringLiteral("Dönemler"), Periods},
        {QStringLiteral("Bölümler"), Departments},
        {QStringLiteral("Giriş-Çıkışlar"), Punches},
        {QStringLiteral("Per. Bilgileri"), Personnel},
        {QStringLiteral("Avanslar"), Extras},
        {QStringLiteral("Puantaj"), Attendance},
        {QStringLiteral("Puantaj Son."), AttendanceReview},
        {QStringLiteral("Bordro"), GeneralPayroll},
        {QStringLiteral("Pusula"), SalarySlip},
    };
    return list;
}

bool isOwn(const QString &command)
{
    using namespace Own;
    // The list is built anew on each call and searched linearly. Its ten commands are exactly the
    // Own commands that appear in the menu table.
    return QStringList{AutoBackup,      PrinterSetup, DateTimeSettings, RegionalSettings,
                       DatabaseManager, Calculator,   Editor,           Backup,
                       About,           Help}
        .contains(command);
}

QString rightOf(const QString &command)
{
    // Searches the rows linearly in table order, and the first match wins. Attendance gives
    // "PUANTAJ". Users, whose right is empty, and any command missing from the table both give an
    // empty string.
    for (const Item &item : items()) {
        if (item.command == command)
            return item.right;
    }
    return {};
}

} // namespace MainMenu

#pragma once

#include <QMap>
#include <QString>
#include <functional>

class DefinitionPage;
class QWidget;
class Session;

// The main window's commands open windows that live in other subsystems. Each window registers how it is
// opened from its own file; a command whose window is not registered stays disabled.
//   static const WindowRegistration registration(Commands::Groups, [](Session &s, QWidget *p) { ... });
// The main window runs the command's rights check before calling the opener.
using WindowOpener = std::function<void(Session &session, QWidget *parent)>;

QMap<QString, WindowOpener> &windowOpeners();

struct WindowRegistration
{
    WindowRegistration(const QString &command, const WindowOpener &opener)
    {
        windowOpeners().insert(command, opener);
    }
};

// Commands on one person's records that the personnel window's pages offer ("&Yeni Ekle", "&Değiştir");
// the windows that do them register here, as above. A command returns true when it changed something, so
// the page reloads. A page button whose command is not registered stays disabled.
struct PersonRecord
{
    QString card;
    QString firstName;
    QString surname;
    int sequence = 0;   // SIRA of the chosen row; 0 when adding
    QString periodName; // the period chosen on the page, for commands that work on one period
};
using PersonRecordCommand =
    std::function<bool(Session &session, QWidget *parent, const PersonRecord &record)>;

QMap<QString, PersonRecordCommand> &personRecordCommands();

struct PersonRecordRegistration
{
    PersonRecordRegistration(const QString &command, const PersonRecordCommand &run)
    {
        personRecordCommands().insert(command, run);
    }
};

namespace PersonRecordCommands {
inline const QString AddPunches = QStringLiteral("GIRCIK.Ekle");
inline const QString ChangePunch = QStringLiteral("GIRCIK.Degistir");
inline const QString AddLeave = QStringLiteral("IZIN.Ekle");
inline const QString ChangeLeave = QStringLiteral("IZIN.Degistir");
inline const QString AddExtra = QStringLiteral("EKKK.Ekle");
inline const QString ChangeExtra = QStringLiteral("EKKK.Degistir"); // sequence: the row's AVANS.KOD
inline const QString Payment = QStringLiteral("ODEME");             // "Maaş ve Mesai Ödemesi"
inline const QString PlanShifting = QStringLiteral("YPLAN");        // "Süreli Personel Kaydırma"
} // namespace PersonRecordCommands

// Pages that a window of one subsystem shows for another: the "Bordro" page of "Çalışma Sistemleri" is the
// payroll's. The page's subsystem registers how the page is made, under the command that opens the window
// on it, as above; the window adds the page in its place when one is registered.
using PageMaker = std::function<DefinitionPage *(Session &session, QWidget *parent)>;

QMap<QString, PageMaker> &pageMakers();

struct PageRegistration
{
    PageRegistration(const QString &command, const PageMaker &make) { pageMakers().insert(command, make); }
};

// Command names of the main menu, tool bar and function keys.
namespace Commands {
inline const QString TerminalSettings = QStringLiteral("Tsaatayarf");
inline const QString Rounding = QStringLiteral("TYuvarlaF");
inline const QString Groups = QStringLiteral("Tgrupf");
inline const QString Departments = QStringLiteral("Ttanimlamalarf.Bolum");
inline const QString Services = QStringLiteral("Ttanimlamalarf.Servis");
inline const QString Jobs = QStringLiteral("Ttanimlamalarf.Gorev");
inline const QString Statuses = QStringLiteral("Ttanimlamalarf.Durum");
inline const QString Companies = QStringLiteral("Ttanimlamalarf.Firma");
inline const QString PayrollFields = QStringLiteral("Ttanimlamalarf.Bordro");
inline const QString Periods = QStringLiteral("Tdonemf");
inline const QString ExtraTypes = QStringLiteral("Tavturf");
inline const QString Holidays = QStringLiteral("Ttatilf");
inline const QString Shifts = QStringLiteral("Tpuanbilgif");
inline const QString YearlyPlan = QStringLiteral("TPlanf");
inline const QString Penalties = QStringLiteral("TDevcezaF");
inline const QString SpecialCards = QStringLiteral("TMKartF");
inline const QString TerminalImport = QStringLiteral("Taktarf");
inline const QString Punches = QStringLiteral("TGirisCikisF");
inline const QString Personnel = QStringLiteral("TPersonelF");
inline const QString Extras = QStringLiteral("TAvansGirisF");
inline const QString Leave = QStringLiteral("TIzinEkleF");
inline const QString SalaryRaise = QStringLiteral("TMaasArtirF");
inline const QString CarryOver = QStringLiteral("TDonemDevirF");
inline const QString Attendance = QStringLiteral("THesapF");
inline const QString Users = QStringLiteral("TUserF");
inline const QString PersonnelList = QStringLiteral("TPerListF");
inline const QString AttendanceReview = QStringLiteral("TDegeF");
inline const QString GeneralPayroll = QStringLiteral("TGenelBordroAF");
inline const QString SalarySlip = QStringLiteral("TPusulaAF");
inline const QString ExtrasReport = QStringLiteral("TAvansRAF");
inline const QString LeaveReport = QStringLiteral("TPerIzinF");
inline const QString HeadCount = QStringLiteral("TPerSayF");
inline const QString ServiceLength = QStringLiteral("TPerKidemF");
inline const QString LogoTransfer = QStringLiteral("TTransferWinLogoF");
inline const QString ReportDesigner = QStringLiteral("TDesignerF");
} // namespace Commands

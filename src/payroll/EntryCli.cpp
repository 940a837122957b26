#include "convert/Conversions.h"
#include "payroll/ExtraRecords.h"
#include "payroll/LeaveRecords.h"
#include "payroll/Payments.h"
#include "shell/Cli.h"
#include "shell/Dialogs.h"
#include "transfer/SheetReader.h"

#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>

// Leave and extra earnings/deductions from the command line: one person from options, or many from a
// spreadsheet. Every row is checked with the entry windows' rules before anything is written, and a good
// file is written in one transaction, so a file is either taken whole or not at all.
namespace {

// A cell as the spreadsheet program may store it: a date as text, or as an .xlsx day number.
QDate dateCell(const QString &text)
{
    const QString value = text.trimmed();
    for (const QString &format : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd.MM.yyyy"),
                                  QStringLiteral("d.M.yyyy"), QStringLiteral("dd/MM/yyyy")}) {
        const QDate date = QDate::fromString(value, format);
        if (date.isValid())
            return date;
    }
    bool number = false;
    const double serial = value.toDouble(&number);
    if (number && serial >= 1 && serial < 2958466)
        return QDate(1899, 12, 30).addDays(qint64(serial));
    return {};
}

// A clock or duration cell as the window's mask shows it: "HH:MM", or blank as the untouched mask. An .xlsx
// time is a fraction of a day. Text that is no time comes back as it is, so the window's check refuses it.
QString clockCell(const QString &text, const QString &blank)
{
    const QString value = text.trimmed();
    if (value.isEmpty())
        return blank;
    bool number = false;
    const double fraction = value.toDouble(&number);
    if (number && fraction >= 0 && fraction < 1)
        return MinutesToTime(qRound(fraction * 24 * 60));
    const QStringList parts = value.split(QLatin1Char(':'));
    if (parts.size() >= 2 && parts.at(0).size() <= 2)
        return parts.at(0).rightJustified(2, QLatin1Char('0')) + QLatin1Char(':') + parts.at(1).left(2);
    return value;
}

// The register's card numbers; a spreadsheet may have dropped the leading zeros of a card.
class Cards
{
public:
    explicit Cards(const TDmod &dmod)
    {
        QSqlQuery query = dmod.exec(QStringLiteral("SELECT PKNO FROM KIMLIK"));
        while (query.next())
            m_cards.insert(query.value(0).toString().trimmed());
    }
    QString find(const QString &text) const
    {
        const QString card = text.trimmed();
        if (m_cards.contains(card))
            return card;
        const QString padded = card.rightJustified(5, QLatin1Char('0'));
        return m_cards.contains(padded) ? padded : QString();
    }

private:
    QSet<QString> m_cards;
};

QString cardProblem(const QString &text)
{
    return text.trimmed().isEmpty()
               ? QStringLiteral("Kart numarası boş.")
               : QStringLiteral("\"%1\" kart numaralı bir personel yok.").arg(text.trimmed());
}

struct Problem
{
    int line = 0;
    QString reason;
};

// A first row whose card cell is no number is the caption row.
QList<SheetReader::Row> withoutCaptions(QList<SheetReader::Row> rows)
{
    if (!rows.isEmpty() && !rows.first().cells.isEmpty()) {
        bool number = false;
        rows.first().cells.first().trimmed().toLongLong(&number);
        if (!number)
            rows.removeFirst();
    }
    return rows;
}

QString cell(const SheetReader::Row &row, int column)
{
    return column < row.cells.size() ? row.cells.at(column).trimmed() : QString();
}

// Reads the --from-file rows; false after printing why the file cannot be used.
bool readFile(CliContext &context, QList<SheetReader::Row> *rows)
{
    QString error;
    if (!SheetReader::read(QFileInfo(context.option(QStringLiteral("--from-file"))).absoluteFilePath(), rows,
                           &error)) {
        context.fail(QStringLiteral("Dosya Hatası: ") + error);
        return false;
    }
    *rows = withoutCaptions(*rows);
    if (rows->isEmpty()) {
        context.fail(QStringLiteral("Dosya Hatası: dosyada yazılacak satır yok."));
        return false;
    }
    return true;
}

// Every bad row with its line, then the one-line verdict; the exit code 1.
int refuseRows(CliContext &context, const QList<Problem> &problems, bool fromFile)
{
    for (const Problem &problem : problems) {
        if (fromFile)
            context.err << "Satır " << problem.line << ": ";
        context.err << problem.reason << "\n";
    }
    return context.fail(
        fromFile ? QStringLiteral("Dosyada %1 hatalı satır var; hiçbir kayıt yazılmadı.").arg(problems.size())
                 : QStringLiteral("Hiçbir kayıt yazılmadı."));
}

// Checks a row and fills its entry; an empty text when the row is good.
template <typename Entry> using RowCheck = std::function<QString(const SheetReader::Row &row, Entry *entry)>;

// One add command: one person from the options (`optionRow`, in the file's column order) or many rows from
// --from-file. Every row is checked before anything is written, and the rows are written in one
// transaction, so nothing stays of a refused, failed or stopped run. `makeCheck` may read the database once.
template <typename Entry>
int addRows(CliContext &context, const QString &right, const QStringList &optionRow,
            const std::function<RowCheck<Entry>(const TDmod &)> &makeCheck,
            const std::function<int(const TDmod &, const Entry &)> &write)
{
    const bool fromFile = !context.option(QStringLiteral("--from-file")).isEmpty();
    if (fromFile == !context.option(QStringLiteral("--card")).isEmpty())
        return context.usageError(
            QStringLiteral("Ya --card ile bir kişi ya da --from-file ile bir dosya verilmeli."));
    CliSession cli(context);
    if (!cli.enter(right))
        return 1;
    const TDmod &dmod = cli.dmod();

    QList<SheetReader::Row> rows;
    if (fromFile) {
        if (!readFile(context, &rows))
            return 1;
    } else {
        rows << SheetReader::Row{0, optionRow};
    }
    QList<Entry> entries;
    QList<Problem> problems;
    int written = 0;
    try {
        const RowCheck<Entry> check = makeCheck(dmod);
        for (const SheetReader::Row &row : std::as_const(rows)) {
            Entry entry;
            if (const QString problem = check(row, &entry); !problem.isEmpty())
                problems << Problem{row.line, problem};
            entries << entry;
        }
        if (!problems.isEmpty())
            return refuseRows(context, problems, fromFile);
        Transaction transaction(dmod);
        for (const Entry &entry : std::as_const(entries)) {
            if (CliStop::requested())
                return 1;
            written += write(dmod, entry);
        }
        transaction.commit();
    } catch (const DbError &failure) {
        return context.fail(failure.message());
    }
    context.out << "Yazılan kayıt: " << written << "\n";
    return 0;
}

// --- leave -------------------------------------------------------------------------------------------------

struct LeaveEntry
{
    int line = 0;
    QString card;
    LeaveForm form;
};

// Columns of a leave file: card, first day, last day, start time, end time, credited time, reason, pay type
// ("Ücretli"/"Ücretsiz"), payroll field. A row with a credited time is full-day leave.
LeaveEntry leaveOfRow(const SheetReader::Row &row, const QString &defaultField)
{
    LeaveEntry entry;
    entry.line = row.line;
    entry.card = cell(row, 0);
    LeaveForm &form = entry.form;
    form.startDate = dateCell(cell(row, 1));
    form.endDate = cell(row, 2).isEmpty() ? form.startDate : dateCell(cell(row, 2));
    form.startTime = clockCell(cell(row, 3), QStringLiteral("__:__"));
    form.endTime = clockCell(cell(row, 4), QStringLiteral("__:__"));
    form.credited = clockCell(cell(row, 5), QStringLiteral("00:00"));
    form.fullDay = !cell(row, 5).isEmpty();
    form.reason = cell(row, 6);
    form.paid = cell(row, 7).compare(LeaveRecords::Paid, Qt::CaseInsensitive) == 0;
    form.fieldName = cell(row, 8).isEmpty() ? defaultField : cell(row, 8);
    return entry;
}

QString leaveProblem(LeaveEntry &entry, const Cards &cards, const QStringList &fields,
                     const QString &typeText)
{
    const QString card = cards.find(entry.card);
    if (card.isEmpty())
        return cardProblem(entry.card);
    entry.card = card;
    const LeaveForm &form = entry.form;
    if (!form.startDate.isValid())
        return QStringLiteral("Başlangıç tarihi okunamadı (yyyy-aa-gg ya da gg.aa.yyyy).");
    if (!form.endDate.isValid())
        return QStringLiteral("Bitiş tarihi okunamadı (yyyy-aa-gg ya da gg.aa.yyyy).");
    if (!typeText.isEmpty() && typeText.compare(LeaveRecords::Paid, Qt::CaseInsensitive) != 0 &&
        typeText.compare(LeaveRecords::Unpaid, Qt::CaseInsensitive) != 0)
        return QStringLiteral("İzin tipi \"%1\" okunamadı: Ücretli ya da Ücretsiz yazılır.").arg(typeText);
    SilentDialogs dialogs;
    if (LeaveRecords::check(dialogs, form) != LeaveRecords::Input::None)
        return dialogs.lastText;
    if (!fields.contains(form.fieldName))
        return QStringLiteral("\"%1\" adlı bir bordro alanı yok.").arg(form.fieldName);
    if (form.reason.trimmed().isEmpty())
        return QStringLiteral("Mazeret boş.");
    if (form.reason.size() > LeaveRecords::ReasonLength)
        return QStringLiteral("Mazeret en çok %1 karakter olabilir.").arg(LeaveRecords::ReasonLength);
    return {};
}

int runLeaveAdd(CliContext &context)
{
    const QString type = context.hasFlag(QStringLiteral("--paid")) ? LeaveRecords::Paid : QString();
    const QStringList optionRow{
        context.option(QStringLiteral("--card")),   context.option(QStringLiteral("--from")),
        context.option(QStringLiteral("--to")),     context.option(QStringLiteral("--start")),
        context.option(QStringLiteral("--end")),    context.option(QStringLiteral("--credited")),
        context.option(QStringLiteral("--reason")), type};
    const QString defaultField = context.option(QStringLiteral("--field"));
    return addRows<LeaveEntry>(
        context, LeaveRecords::Right, optionRow,
        [&](const TDmod &dmod) -> RowCheck<LeaveEntry> {
            return [cards = Cards(dmod), fields = LeaveRecords::fieldNames(dmod),
                    defaultField](const SheetReader::Row &row, LeaveEntry *entry) {
                *entry = leaveOfRow(row, defaultField);
                return leaveProblem(*entry, cards, fields, cell(row, 7));
            };
        },
        [](const TDmod &dmod, const LeaveEntry &entry) {
            return LeaveRecords::insertRows(dmod, {entry.card}, entry.form);
        });
}

// --- extras ------------------------------------------------------------------------------------------------

struct ExtraEntry
{
    int line = 0;
    QString card;
    ExtraRecords::ExtraForm form;
    double amount = 0;
};

// Columns of an extras file: card, date ("İşlem Tarihi"), type name, amount, and optionally the handed-over
// date ("Veriliş Tarihi", the date when blank). The amount is unsigned: the type gives the sign.
QString extraProblem(const SheetReader::Row &row, const Cards &cards,
                     const QList<ExtraRecords::ExtraType> &types, ExtraEntry *entry)
{
    entry->line = row.line;
    entry->card = cards.find(cell(row, 0));
    if (entry->card.isEmpty())
        return cardProblem(cell(row, 0));
    ExtraRecords::ExtraForm &form = entry->form;
    form.date = dateCell(cell(row, 1));
    if (!form.date.isValid())
        return QStringLiteral("İşlem tarihi okunamadı (yyyy-aa-gg ya da gg.aa.yyyy).");
    form.handedOver = cell(row, 4).isEmpty() ? form.date : dateCell(cell(row, 4));
    if (!form.handedOver.isValid())
        return QStringLiteral("Veriliş tarihi okunamadı (yyyy-aa-gg ya da gg.aa.yyyy).");
    const QString typeName = cell(row, 2);
    for (const ExtraRecords::ExtraType &type : types) {
        if (type.name.trimmed().compare(typeName, Qt::CaseInsensitive) == 0)
            form.typeCode = type.code;
    }
    if (!typeName.isEmpty() && form.typeCode == 0)
        return QStringLiteral("\"%1\" adlı bir kesinti ya da kazanç türü yok.").arg(typeName);
    const std::optional<double> amount = Payments::parseAmount(cell(row, 3));
    if (!amount)
        return QStringLiteral("Miktar \"%1\" bir sayı değil.").arg(cell(row, 3));
    if (*amount < 0)
        return QStringLiteral("Miktar eksi olamaz: işareti türü belirler.");
    entry->amount = *amount;
    form.amount = QString::number(*amount, 'g', 17);
    SilentDialogs dialogs;
    if (ExtraRecords::checkSingle(dialogs, form, QLocale::c()) != ExtraRecords::Input::None)
        return dialogs.lastText;
    return {};
}

int runExtrasAdd(CliContext &context)
{
    const QStringList optionRow{
        context.option(QStringLiteral("--card")), context.option(QStringLiteral("--date")),
        context.option(QStringLiteral("--type")), context.option(QStringLiteral("--amount")),
        context.option(QStringLiteral("--handed-over"))};
    return addRows<ExtraEntry>(
        context, ExtraRecords::Right, optionRow,
        [](const TDmod &dmod) -> RowCheck<ExtraEntry> {
            return [cards = Cards(dmod), types = ExtraRecords::types(dmod)](const SheetReader::Row &row,
                                                                            ExtraEntry *entry) {
                return extraProblem(row, cards, types, entry);
            };
        },
        [](const TDmod &dmod, const ExtraEntry &entry) {
            ExtraRecords::insertRows(dmod, {{entry.card, entry.amount}}, entry.form.typeCode, entry.form.date,
                                     entry.form.handedOver);
            return 1;
        });
}

const QCommandLineOption fromFileOption = cliText(QStringLiteral("from-file"), QStringLiteral("DOSYA"),
                                                  QStringLiteral("çok kişi için .csv ya da .xlsx dosyası"));

const CliRegistration leaveCommand(
    QStringLiteral("leave add"),
    {QStringLiteral("leave add (--card N --from T [--to T] (--start SS:DD --end SS:DD | --credited SS:DD) "
                    "--reason M --field AD [--paid] | --from-file DOSYA [--field AD])   izin girişi"),
     runLeaveAdd,
     QList<QCommandLineOption>{
         cliCard(QStringLiteral("card"), QStringLiteral("kart numarası")),
         cliDate(QStringLiteral("from"), QStringLiteral("izin başlangıç tarihi")),
         cliDate(QStringLiteral("to"), QStringLiteral("tam günlük izinde bitiş tarihi")),
         cliText(QStringLiteral("start"), QStringLiteral("SS:DD"),
                 QStringLiteral("saatlik izinde başlangıç saati")),
         cliText(QStringLiteral("end"), QStringLiteral("SS:DD"),
                 QStringLiteral("saatlik izinde bitiş saati")),
         cliText(QStringLiteral("credited"), QStringLiteral("SS:DD"),
                 QStringLiteral("tam günlük izinde her güne hakedilen süre")),
         cliText(QStringLiteral("reason"), QStringLiteral("M"),
                 QStringLiteral("mazeret (en çok 15 karakter)")),
         cliText(QStringLiteral("field"), QStringLiteral("AD"),
                 QStringLiteral("izinin ekleneceği bordro alanı")),
         cliFlag(QStringLiteral("paid"), QStringLiteral("ücretli izin (verilmezse ücretsiz)")),
         fromFileOption},
     QStringLiteral(
         "Dosya sütunları: Kart No; Başlangıç Tarihi; Bitiş Tarihi; Başlangıç Saati; Bitiş Saati; Hakedilen "
         "Süre; Mazeret; Ücretli/Ücretsiz; Bordro Alanı (boşsa --field). Hakedilen süresi olan satır tam "
         "günlük izindir. İlk satır başlık olabilir. Her satır yazılmadan önce denetlenir; hatalı satırı "
         "olan dosyadan hiçbir kayıt yazılmaz, iyi bir dosya tek işlemde yazılır.")});

const CliRegistration extrasCommand(
    QStringLiteral("extras add"),
    {QStringLiteral("extras add (--card N --date T --type AD --amount SAYI [--handed-over T] | --from-file "
                    "DOSYA)   ek kazanç ve kesinti girişi"),
     runExtrasAdd,
     QList<QCommandLineOption>{
         cliCard(QStringLiteral("card"), QStringLiteral("kart numarası")),
         cliDate(QStringLiteral("date"), QStringLiteral("işlem tarihi")),
         cliText(QStringLiteral("type"), QStringLiteral("AD"), QStringLiteral("kesinti ya da kazanç türü")),
         cliNumber(QStringLiteral("amount"), QStringLiteral("miktar (işaretini tür belirler)")),
         cliDate(QStringLiteral("handed-over"), QStringLiteral("veriliş tarihi (verilmezse işlem tarihi)")),
         fromFileOption},
     QStringLiteral("Dosya sütunları: Kart No; İşlem Tarihi; Tür; Miktar; Veriliş Tarihi (boşsa işlem "
                    "tarihi). İlk satır başlık olabilir. Her satır yazılmadan önce denetlenir; hatalı satırı "
                    "olan dosyadan hiçbir kayıt yazılmaz, iyi bir dosya tek işlemde yazılır.")});

} // namespace

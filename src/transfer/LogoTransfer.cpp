/*
 * Writes a payroll program's fixed-column transfer file and keeps its screen settings in an INI
 * file. quantities() lists the BORDRO payroll fields in code order, followed by the four fixed
 * rows; the settings file stores each row's code and marks by grid position, so loadSettings and
 * saveSettings must see the same list in the same order. run loads every matching person with
 * personQuery before opening the file. It then builds one "@1" line per person and one "@2" line
 * for each marked quantity with fixedColumnLine at the LogoLayout positions, and writes the whole
 * text in code page 1254 with a single write.
 */
#include "LogoTransfer.h"

#include "convert/Codepage.h"
#include "convert/Conversions.h"
#include "shell/IniFile.h"
#include "storage/TDmod.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

namespace {

// Every key, read or written, lives in this one section.
const QString Section = QStringLiteral("Screen");
// A mark is stored as exactly "X"; any other value, lowercase "x" included, reads as unmarked.
const QString Mark = QStringLiteral("X");
const QString FileExtension = QStringLiteral(".ltx");

// The fixed rows after the payroll fields: name, day column, hour column.
struct FixedRow
{
    const char *name;
    const char *dayColumn;
    const char *hourColumn;
};
// These rows come after the BORDRO rows, so their grid numbers, and thus their INI keys, move
// whenever a payroll field is added or removed.
const FixedRow FixedRows[] = {
    {"Devamsızlık", "DEVG", "DEVS"},
    {"Geç Kalma", "GECG", "GECS"},
    {"Eksik Süre", "EKG", "EKS"},
    {"Erken Çıkma", "ERG", "ERS"},
};

// Column names go into the statement text, so only plain upper-case names with a number are accepted.
bool isColumnName(const QString &name)
{
    // The pattern is compiled once. "GUN12" and "DEVG" pass; "gun1" or "UCRETLER.GUN1" fail, and a
    // failing column is left out of the SELECT.
    static const QRegularExpression pattern(QStringLiteral("^[A-Z]+[0-9]*$"));
    return pattern.match(name).hasMatch();
}

int readInt(const IniFile &ini, const QString &key, int fallback)
{
    bool ok = false;
    const int value = ini.value(Section, key).trimmed().toInt(&ok);
    // Negative or non-numeric values keep the fallback: " 12 " gives 12, while "-1" and "abc" give
    // the fallback.
    return ok && value >= 0 ? value : fallback;
}

void readLayout(const IniFile &ini, LogoLayout &layout)
{
    const struct
    {
        const char *key;
        int *value;
    } keys[] = {
        {"deptNoStart", &layout.deptNoStart},   {"deptNoCount", &layout.deptNoCount},
        {"locNoStart", &layout.locNoStart},     {"locNoCount", &layout.locNoCount},
        {"codeStart", &layout.codeStart},       {"codeCount", &layout.codeCount},
        {"nameStart", &layout.nameStart},       {"nameCount", &layout.nameCount},
        {"surNameStart", &layout.surNameStart}, {"surNameCount", &layout.surNameCount},
        {"firmNoStart", &layout.firmNoStart},   {"firmNoCount", &layout.firmNoCount},
        {"SSKDaysStart", &layout.sskDaysStart}, {"SSKDaysCount", &layout.sskDaysCount},
        {"TAXDaysStart", &layout.taxDaysStart}, {"TAXDaysCount", &layout.taxDaysCount},
        {"totDaysStart", &layout.totDaysStart}, {"totDaysCount", &layout.totDaysCount},
        {"typStart", &layout.typStart},         {"typCount", &layout.typCount},
        {"dayStart", &layout.dayStart},         {"dayCount", &layout.dayCount},
        {"hourStart", &layout.hourStart},       {"hourCount", &layout.hourCount},
        {"nrStart", &layout.nrStart},           {"nrCount", &layout.nrCount},
    };
    // Each fallback is the field's current value, so a key missing from the file keeps the
    // LogoLayout default.
    for (const auto &key : keys)
        *key.value = readInt(ini, QString::fromLatin1(key.key), *key.value);
}

QString mark(bool on)
{
    // An unmarked cell is written as an empty value, which loadSettings reads back as false.
    return on ? Mark : QString();
}

} // namespace

QString fixedColumnLine(const QList<LineField> &fields)
{
    // With no fields the line is empty; otherwise the last field sets the starting length, for
    // example {74, 6} gives 80 spaces.
    if (fields.isEmpty())
        return {};
    const LineField &last = fields.last();
    QString line(last.start + last.width, QLatin1Char(' '));
    for (const LineField &field : fields) {
        const QString text = field.text.left(field.width);
        // A field reaching past the current length grows the line with spaces, so fields need not
        // be given in position order.
        if (field.start + text.size() > line.size())
            line.resize(field.start + text.size(), QLatin1Char(' '));
        // Text shorter than its width leaves the remaining spaces, giving left alignment; a later
        // field overwrites an earlier one where they overlap.
        line.replace(field.start, text.size(), text);
    }
    return line;
}

LogoTransfer::LogoTransfer(const TDmod &dmod)
    : m_dmod(dmod)
{}

QString LogoTransfer::settingsPath(const QString &home)
{
    return QDir(home).filePath(QStringLiteral("Transfer/LogoWin.ini"));
}

QList<LogoQuantity> LogoTransfer::quantities() const
{
    QList<LogoQuantity> rows;
    // Each payroll code names its two UCRETLER columns, so KOD 3 gives GUN3 and SAAT3.
    QSqlQuery query = m_dmod.exec(QStringLiteral("SELECT KOD, AD FROM BORDRO ORDER BY KOD"));
    while (query.next()) {
        const int code = query.value(0).toInt();
        LogoQuantity row;
        row.name = query.value(1).toString();
        row.dayColumn = QStringLiteral("GUN%1").arg(code);
        row.hourColumn = QStringLiteral("SAAT%1").arg(code);
        rows.append(row);
    }
    for (const FixedRow &fixed : FixedRows) {
        LogoQuantity row;
        row.name = QString::fromUtf8(fixed.name);
        row.dayColumn = QString::fromLatin1(fixed.dayColumn);
        row.hourColumn = QString::fromLatin1(fixed.hourColumn);
        rows.append(row);
    }
    return rows;
}

QString LogoTransfer::missingCodeWarning(const QList<LogoQuantity> &quantities)
{
    QStringList uncoded;
    bool marked = false;
    for (const LogoQuantity &row : quantities) {
        // Only rows with a day or hour mark count toward the result.
        if (!row.day && !row.hour)
            continue;
        marked = true;
        if (row.code.trimmed().isEmpty())
            uncoded << row.name;
    }
    // With nothing marked, a warning is still returned, saying that only the personnel lines will
    // be written.
    if (!marked)
        return QStringLiteral("Aktarılmak üzere işaretlenmiş bir bordro alanı yok; dosyaya yalnız personel "
                              "satırları yazılacak.");
    if (uncoded.isEmpty())
        return {};
    return QStringLiteral(
               "Logo kodu verilmemiş bordro alanları: %1. Bu alanların satırları kodsuz yazılacak.")
        .arg(uncoded.join(QStringLiteral(", ")));
}

LogoSettings LogoTransfer::loadSettings(const QString &path, const QList<LogoQuantity> &quantities)
{
    LogoSettings settings;
    settings.quantities = quantities;
    IniFile ini(path);
    ini.load();
    settings.fileName = ini.value(Section, QStringLiteral("FileName"));
    const QString timeType = ini.value(Section, QStringLiteral("TimeFormatType")).trimmed().toLower();
    // The value is lowered, so "1", "true" and "TRUE" select classic time; any other value selects
    // decimal hours.
    settings.classicTime = timeType == QLatin1String("1") || timeType == QLatin1String("true");
    // TimeFormat is replaced only when the key exists, so the "0.##" default survives a file that
    // lacks it.
    if (ini.contains(Section, QStringLiteral("TimeFormat")))
        settings.timeFormat = ini.value(Section, QStringLiteral("TimeFormat"));
    for (int i = 0; i < settings.quantities.size(); ++i) {
        LogoQuantity &row = settings.quantities[i];
        // Row 0 is the header, so the third quantity (i = 2) reads BKod3, BGun3 and BSaat3.
        const int gridRow = i + 1;
        row.code = ini.value(Section, QStringLiteral("BKod%1").arg(gridRow));
        row.day = ini.value(Section, QStringLiteral("BGun%1").arg(gridRow)) == Mark;
        row.hour = ini.value(Section, QStringLiteral("BSaat%1").arg(gridRow)) == Mark;
    }
    // The layout is read here but never saved, so its keys stay as the installation wrote them.
    readLayout(ini, settings.layout);
    return settings;
}

bool LogoTransfer::saveSettings(const QString &path, const LogoSettings &settings)
{
    // The folder is created first, since the settings file may sit in a folder that does not exist
    // yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    IniFile ini(path);
    // Loading before setting keeps every key this code does not write, such as the layout keys.
    ini.load();
    ini.setValue(Section, QStringLiteral("FileName"), settings.fileName);
    ini.setValue(Section, QStringLiteral("TimeFormatType"),
                 settings.classicTime ? QStringLiteral("1") : QStringLiteral("0"));
    ini.setValue(Section, QStringLiteral("TimeFormat"), settings.timeFormat);
    // Row 0 is the grid's header row; its cells are the column titles.
    ini.setValue(Section, QStringLiteral("BKod0"), QStringLiteral("Kod"));
    ini.setValue(Section, QStringLiteral("BGun0"), QStringLiteral("Gn"));
    ini.setValue(Section, QStringLiteral("BSaat0"), QStringLiteral("St"));
    for (int i = 0; i < settings.quantities.size(); ++i) {
        const LogoQuantity &row = settings.quantities.at(i);
        const int gridRow = i + 1;
        ini.setValue(Section, QStringLiteral("BKod%1").arg(gridRow), row.code);
        ini.setValue(Section, QStringLiteral("BGun%1").arg(gridRow), mark(row.day));
        ini.setValue(Section, QStringLiteral("BSaat%1").arg(gridRow), mark(row.hour));
    }
    return ini.save();
}

QString LogoTransfer::transferFileName(const QString &chosen)
{
    // An empty name is returned unchanged. "PUAN.LTX" is kept as it is, while "puan" and "a.txt"
    // get ".ltx" appended.
    if (chosen.isEmpty() || chosen.endsWith(FileExtension, Qt::CaseInsensitive))
        return chosen;
    return chosen + FileExtension;
}

QString LogoTransfer::decimalHours(const QString &hoursText, const QString &pattern, const QLocale &locale)
{
    // A negative minute count is clamped to 0. For example, 450 minutes gives 7.5 hours.
    const int minutes = std::max(0, TimeToMinutes(hoursText.trimmed()));
    const double hours = minutes / 60.0;
    const int point = pattern.indexOf(QLatin1Char('.'));
    const QString integerPart = point < 0 ? pattern : pattern.left(point);
    const QString fractionPart = point < 0 ? QString() : pattern.mid(point + 1);
    const int required = int(fractionPart.count(QLatin1Char('0')));
    const int optional = int(fractionPart.count(QLatin1Char('#')));
    const int minimumDigits = std::max(1, int(integerPart.count(QLatin1Char('0'))));

    // QString::number always uses '.', which is why the split below is on '.' and the locale's
    // decimal point is put in only at the end. With "0.##", 7.5 gives "7.50", and the zeros beyond
    // the required count are then chopped, leaving "7" and "5".
    QString digits = QString::number(hours, 'f', required + optional);
    QString whole = digits.section(QLatin1Char('.'), 0, 0);
    QString fraction = digits.section(QLatin1Char('.'), 1);
    while (fraction.size() > required && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    // Pads the whole part to the count of '0' in the integer pattern, at least 1; for example,
    // "00.##" turns "7" into "07".
    if (whole.size() < minimumDigits)
        whole = QString(minimumDigits - whole.size(), QLatin1Char('0')) + whole;
    if (integerPart.contains(QLatin1Char(','))) {
        const QString separator = locale.groupSeparator();
        // A ',' anywhere in the integer pattern turns on grouping every three digits from the
        // right, so "1234" becomes "1,234" with the locale's group separator.
        for (int at = int(whole.size()) - 3; at > 0; at -= 3)
            whole.insert(at, separator);
    }
    // With "0.00", 7.5 keeps both digits ("7.50" in a '.' locale); when nothing of the fraction
    // survives, only the whole part is returned.
    return fraction.isEmpty() ? whole : whole + locale.decimalPoint() + fraction;
}

QString LogoTransfer::personQuery(const QList<LogoQuantity> &quantities, const LogoTransferInput &input,
                                  QVariantList *values)
{
    // run reads these columns back by their bare names (SICILNO, BHNO, AD, SOYAD, NCGUN).
    QStringList columns = {QStringLiteral("KIMLIK.SICILNO"), QStringLiteral("KIMLIK.BHNO"),
                           QStringLiteral("KIMLIK.AD"), QStringLiteral("KIMLIK.SOYAD"),
                           QStringLiteral("UCRETLER.NCGUN")};
    QStringList seen;
    for (const LogoQuantity &row : quantities) {
        // Each distinct valid column is selected once, even when several rows share it.
        for (const QString &column : {row.hourColumn, row.dayColumn}) {
            if (isColumnName(column) && !seen.contains(column)) {
                seen << column;
                columns << QStringLiteral("UCRETLER.") + column;
            }
        }
    }

    // The conditions keep persons whose ICTARIH is null or not before the first date and whose
    // IGTARIH is not after the last date, joined to a UCRETLER row whose BASTAR and BITTAR equal
    // the two dates exactly.
    SqlCondition where;
    where.add(QStringLiteral("KIMLIK.PKNO = UCRETLER.PKNO"));
    where.add(input.lists.listsOnly().condition(QStringLiteral("KIMLIK.")));
    where.add(QStringLiteral("(KIMLIK.ICTARIH IS NULL OR KIMLIK.ICTARIH >= ?) AND KIMLIK.IGTARIH <= ?"),
              {input.firstDate, input.lastDate});
    where.add(QStringLiteral("UCRETLER.BASTAR = ? AND UCRETLER.BITTAR = ?"),
              {input.firstDate, input.lastDate});
    // An empty bound leaves that side of the card range open.
    if (!input.cardFrom.isEmpty())
        where.add(QStringLiteral("KIMLIK.PKNO >= ?"), {input.cardFrom});
    if (!input.cardTo.isEmpty())
        where.add(QStringLiteral("KIMLIK.PKNO <= ?"), {input.cardTo});

    *values = where.values;
    // The values handed back through *values follow the order of the '?' marks, since they come
    // from the same SqlCondition.
    return QStringLiteral("SELECT ") + columns.join(QLatin1Char(',')) +
           QStringLiteral(" FROM KIMLIK, UCRETLER") + where.where() + QStringLiteral(" ORDER BY KIMLIK.PKNO");
}

LogoTransferResult LogoTransfer::run(const LogoTransferInput &input,
                                     const std::function<void(int, int)> &progress) const
{
    LogoTransferResult result;
    QVariantList values;
    // Every person is read before the file is opened, so the total for progress is known, and a
    // DbError leaves any existing file untouched.
    QSqlQuery query = m_dmod.exec(personQuery(input.quantities, input, &values), values);
    QList<QSqlRecord> persons;
    while (query.next())
        persons.append(query.record());

    QFile file(input.fileName);
    // If the file cannot be opened, the result has ok false, no persons and the file's error text.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        result.error = file.errorString();
        return result;
    }

    const LogoLayout &l = input.layout;
    QString text = QStringLiteral("#Logo Data Transfer File#\r\n#Type PUANTAJ.DEF#\r\n\r\n");
    for (const QSqlRecord &person : persons) {
        const QString bank = person.value(QStringLiteral("BHNO")).toString();
        const QString days = person.value(QStringLiteral("NCGUN")).toString();
        // BHNO is cut into three parts: "123456789" gives "123" as the firm number, "456" as the
        // location number and "789" as the department number. NCGUN goes into all three day
        // fields.
        text += fixedColumnLine({
                    {0, 2, QStringLiteral("@1")},
                    {l.deptNoStart, l.deptNoCount, bank.mid(6, 3)},
                    {l.locNoStart, l.locNoCount, bank.mid(3, 3)},
                    {l.codeStart, l.codeCount, person.value(QStringLiteral("SICILNO")).toString()},
                    {l.nameStart, l.nameCount, person.value(QStringLiteral("AD")).toString()},
                    {l.surNameStart, l.surNameCount, person.value(QStringLiteral("SOYAD")).toString()},
                    {l.firmNoStart, l.firmNoCount, bank.left(3)},
                    {l.sskDaysStart, l.sskDaysCount, days},
                    {l.taxDaysStart, l.taxDaysCount, days},
                    {l.totDaysStart, l.totDaysCount, days},
                }) +
                QStringLiteral("\r\n");
        for (const LogoQuantity &row : input.quantities) {
            // Quantities with neither mark get no "@2" line.
            if (!row.day && !row.hour)
                continue;
            QString dayText = QStringLiteral("0");
            const QString storedDays = person.value(row.dayColumn).toString();
            // An unmarked day, or a stored "0", is written as "0".
            if (row.day && storedDays != QLatin1String("0"))
                dayText = storedDays;
            QString hourText = QStringLiteral("0");
            const QString storedHours = person.value(row.hourColumn).toString();
            // Stored hours are copied as they are in classic time and converted to decimal hours
            // otherwise; an unmarked or empty value is written as "0".
            if (row.hour && !storedHours.isEmpty())
                hourText = input.classicTime ? storedHours
                                             : decimalHours(storedHours, input.timeFormat, input.locale);
            text += fixedColumnLine({
                        {0, 2, QStringLiteral("@2")},
                        {l.typStart, l.typCount, QStringLiteral("1")},
                        {l.dayStart, l.dayCount, dayText},
                        {l.hourStart, l.hourCount, hourText},
                        {l.nrStart, l.nrCount, row.code},
                    }) +
                    QStringLiteral("\r\n");
        }
        // Progress is reported after each person's lines are added to the text, as (done, total).
        ++result.persons;
        if (progress)
            progress(result.persons, int(persons.size()));
    }

    // The text is encoded and written once, and flushed, so a write failure reports the file's
    // error with ok left false.
    if (file.write(toCp1254(text)) < 0 || !file.flush()) {
        result.error = file.errorString();
        return result;
    }
    file.close();
    // ok is set only after the write, the flush and the close.
    result.ok = true;
    return result;
}

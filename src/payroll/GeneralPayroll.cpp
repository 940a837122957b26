/*
 * Builds the general payroll report and exports it as an xlsx workbook. buildCatalogue lists every
 * column the report can offer: fixed person columns, a day/hours/amount group per BORDRO field
 * followed by fixed absence and penalty groups, one extra per AVTUR type plus five totals, and
 * payment columns. Options read from Data/Options.ini under the home folder pick columns by
 * position in those lists and give their widths, so list order must stay stable between saves.
 * chosenLayout turns catalogue and options into the printed columns and group captions. fetch
 * reads the KIMLIK and UCRETLER rows of a period, and writeXlsx writes them with a totals row.
 */
#include "GeneralPayroll.h"

#include "personnel/OrgLists.h"
#include "shell/IniFile.h"
#include "storage/TDmod.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <cmath>
#include <xlsxwriter.h>

namespace GeneralPayroll {

namespace {

const QString Section = QStringLiteral("GenelBordro");
const QString SpecialSection = QStringLiteral("SpecicalReport");
// A three-part display mask: the empty second part and the blank third part keep negative and zero
// amounts from showing digits on screen.
const QString MoneyMask = QStringLiteral("#,##0.00;; ");
const QString MoneyFormat = QStringLiteral("#,##0.00");
const QString TextFormat = QStringLiteral("@");
// Used both to pick the date branch in writeXlsx and as the spreadsheet's number format.
const QString DateFormat = QStringLiteral("dd.mm.yyyy");
// Never handed to the spreadsheet as it stands; excelFormat replaces it.
const QString HoursFormat = QStringLiteral("[sss]:dd");
// Column of the name: the report shows first name and surname together.
const QString NameData = QStringLiteral("' '+AD+' '+SOYAD");

Column column(const QString &data, const QString &caption, const QString &widthKey, const QString &mask,
              Align align, bool summed, const QString &sheetFormat)
{
    Column c;
    c.data = data;
    c.caption = caption;
    c.widthKey = widthKey;
    c.mask = mask;
    c.align = align;
    c.summed = summed;
    c.sheetFormat = sheetFormat;
    return c;
}

// Every money column is summed, right-aligned and shares the WidthUcret width key.
Column money(const QString &data, const QString &caption)
{
    return column(data, caption, QStringLiteral("WidthUcret"), MoneyMask, Align::Right, true, MoneyFormat);
}

// Passing an empty data string leaves that sub-column without data, so cellValue returns null and
// the sheet cell stays blank.
QuantityGroup quantity(const QString &name, const QString &shortCaption, const QString &day,
                       const QString &hours, const QString &amount)
{
    QuantityGroup g;
    g.name = name;
    g.shortCaption = shortCaption;
    g.day =
        column(day, QStringLiteral("Gün"), QStringLiteral("WidthGun"), {}, Align::Centre, false, TextFormat);
    g.hours = column(hours, QStringLiteral("Saat"), QStringLiteral("WidthSaat"), {}, Align::Right, false,
                     HoursFormat);
    g.amount = column(amount, QStringLiteral("Ücret"), QStringLiteral("WidthUcret"), MoneyMask, Align::Right,
                      true, MoneyFormat);
    return g;
}

QString readText(const IniFile &ini, const QString &section, const QString &key, const QString &fallback)
{
    // A key that is present but empty yields an empty string, not the fallback.
    return ini.contains(section, key) ? ini.value(section, key) : fallback;
}

QString x(bool mark)
{
    // loadOptions treats only a trimmed "X" as a set mark, so this is the exact spelling it must
    // write.
    return mark ? QStringLiteral("X") : QString();
}

// "HH:MM" (hours may exceed 23) as a fraction of a day, for a duration cell; invalid when not a duration.
QVariant durationDays(const QString &text)
{
    // Example: "37:30" splits into 37 and 30, giving (37*60+30)/1440 = 2250/1440 = 1.5625 days.
    // "7" or "1:2:3" has the wrong number of parts and returns an invalid value.
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() != 2)
        return {};
    bool okHours = false, okMinutes = false;
    const int hours = parts.at(0).trimmed().toInt(&okHours);
    const int minutes = parts.at(1).trimmed().toInt(&okMinutes);
    if (!okHours || !okMinutes)
        return {};
    return (hours * 60 + minutes) / 1440.0;
}

// The spreadsheet's own spelling of the Turkish hours format.
QByteArray excelFormat(const QString &sheetFormat)
{
    // Only the exact hours format is translated; any other format passes through unchanged as
    // UTF-8.
    if (sheetFormat == HoursFormat)
        return QByteArrayLiteral("[hh]:mm");
    return sheetFormat.toUtf8();
}

// Card number, name and salary; days, hours and amount of the first two payroll fields; the extras totals;
// what remains to be paid and a signature column, at widths that fit an A3 landscape sheet.
void applyFreshChoice(Options &o, const Catalogue &catalogue)
{
    // Every width key in widthKeys gets a value here, so a fresh sheet has no zero-width column.
    const std::pair<const char *, int> widths[] = {
        {"WidthKartNo", 40}, {"WidthSicilNo", 50}, {"WidthAdSoyad", 130}, {"WidthGun", 28},
        {"WidthSaat", 42},   {"WidthUcret", 64},   {"WidthImza", 90},     {"WidthBHN", 110},
        {"WidthSSKNo", 90},  {"WidthTarih", 64}};
    for (const auto &[key, width] : widths)
        o.widths.insert(QLatin1String(key), QString::number(width));
    o.fixedChosen = QList<bool>(catalogue.fixed.size(), false);
    // Positions 0, 2 and 3 of the fixed list are card number, name and salary.
    for (int i : {0, 2, 3})
        if (i < o.fixedChosen.size())
            o.fixedChosen[i] = true;
    o.marks = QList<std::array<bool, 3>>(catalogue.quantities.size(), {false, false, false});
    // The payroll fields come first in the grid, followed by the eleven fixed rows.
    const qsizetype fields = catalogue.quantities.size() - 11;
    // The first payroll group gets day, hours and amount marked, the second only hours and amount;
    // with fewer payroll fields, fewer groups are marked.
    for (qsizetype i = 0; i < std::min<qsizetype>(2, fields); ++i)
        o.marks[i] = {i == 0, true, true};
    o.extrasChosen = QList<bool>(catalogue.extras.size(), false);
    // The extras list ends with the earnings and deductions totals, travel, meals and carry-over.
    if (catalogue.extras.size() >= 5) {
        // These two positions, counted from the end, are the earnings and deductions totals that
        // buildCatalogue appends after the AVTUR types.
        o.extrasChosen[catalogue.extras.size() - 5] = true;
        o.extrasChosen[catalogue.extras.size() - 4] = true;
    }
    o.paymentsChosen = QList<bool>(catalogue.payments.size(), false);
    // Positions 2, 5, 6 and 9 of the payment list are normal-work remainder, overtime remainder,
    // net total and signature.
    for (int i : {2, 5, 6, 9})
        if (i < o.paymentsChosen.size())
            o.paymentsChosen[i] = true;
}

} // namespace

QStringList fixedItems()
{
    // Listed in the same order as the fixed columns of buildCatalogue, since choices are kept by
    // position.
    return {QStringLiteral("Kart No"),          QStringLiteral("Sicil Numarası"),
            QStringLiteral("Ad Soyad"),         QStringLiteral("Maaşı"),
            QStringLiteral("İşe Giriş Tarihi"), QStringLiteral("İşten Çıkış Tarihi")};
}

QStringList paymentItems()
{
    // In the same order as the payment columns of buildCatalogue.
    return {QStringLiteral("Normal Çalışma Hakedişi"), QStringLiteral("Normal Çalışma Ödenen"),
            QStringLiteral("Normal Çalışma Kalan"),    QStringLiteral("Fazla Mesai Hakedişi"),
            QStringLiteral("Fazla Mesai Ödenen"),      QStringLiteral("Fazla Mesai Kalan"),
            QStringLiteral("Toplam Net Tutar"),        QStringLiteral("SSK Numarası"),
            QStringLiteral("Banka Hesap Numarası"),    QStringLiteral("İmza")};
}

QStringList widthKeys()
{
    // The same keys are read by loadOptions, written by saveOptions and filled by
    // applyFreshChoice.
    return {QStringLiteral("WidthKartNo"), QStringLiteral("WidthSicilNo"), QStringLiteral("WidthAdSoyad"),
            QStringLiteral("WidthGun"),    QStringLiteral("WidthSaat"),    QStringLiteral("WidthUcret"),
            QStringLiteral("WidthImza"),   QStringLiteral("WidthBHN"),     QStringLiteral("WidthSSKNo"),
            QStringLiteral("WidthTarih")};
}

int Options::width(const QString &key) const
{
    // A missing, empty or non-numeric width comes out as 0.
    return widths.value(key).trimmed().toInt();
}

QString optionsPath(const QString &home)
{
    return QDir(home).filePath(QStringLiteral("Data/Options.ini"));
}

// The key spellings must match those written by saveOptions; otherwise saved values would never be
// read back.
Options loadOptions(const QString &home, const Catalogue &catalogue)
{
    IniFile ini(optionsPath(home));
    ini.load();
    Options o;
    const QString &s = Section;
    o.caption = readText(ini, s, QStringLiteral("Caption"), o.caption);
    o.captionColor = ini.intValue(s, QStringLiteral("CaptionColor"), o.captionColor);
    o.captionFontColor = ini.intValue(s, QStringLiteral("CaptionFontColor"), o.captionFontColor);
    o.captionFontSize = ini.intValue(s, QStringLiteral("CaptionFontSize"), o.captionFontSize);
    o.captionFontName = readText(ini, s, QStringLiteral("CaptionFontName"), o.captionFontName);
    o.vertical = ini.boolValue(s, QStringLiteral("Veritical"), o.vertical);
    o.horizontal = ini.boolValue(s, QStringLiteral("Horizantal"), o.horizontal);
    o.rowLine = ini.boolValue(s, QStringLiteral("RowLine"), o.rowLine);
    o.colLine = ini.boolValue(s, QStringLiteral("ColLine"), o.colLine);
    o.detailFontSize = readText(ini, s, QStringLiteral("DetailFontSize"), o.detailFontSize);
    o.lineHeight = readText(ini, s, QStringLiteral("LineHeight"), o.lineHeight);
    o.paperType = ini.intValue(s, QStringLiteral("PaperType"), o.paperType);
    o.leftMargin = readText(ini, s, QStringLiteral("LeftMargin"), o.leftMargin);
    o.rightMargin = readText(ini, s, QStringLiteral("RigthMargin"), o.rightMargin);
    // The special reports are read from Caption1 up to Caption<Count>. saveOptions writes back
    // only Default in this section and reloads the file before saving, so these entries survive as
    // stored.
    const int count = ini.intValue(SpecialSection, QStringLiteral("Count"), 0);
    for (int i = 1; i <= count; ++i) {
        o.specialCaptions.append(ini.value(SpecialSection, QStringLiteral("Caption%1").arg(i)));
        o.specialFiles.append(ini.value(SpecialSection, QStringLiteral("FileName%1").arg(i)));
    }
    o.defaultReport = ini.intValue(SpecialSection, QStringLiteral("Default"), 0);
    for (const QString &key : widthKeys())
        o.widths.insert(key, ini.value(s, key));
    // Every save writes SA0: without it the window was never set up, and a fresh installation starts from a
    // sheet that prints rather than from no columns at all.
    if (!ini.contains(s, QStringLiteral("SA0"))) {
        applyFreshChoice(o, catalogue);
        return o;
    }
    // Quantity marks use 1-based G/S/U keys, while the other choice lists below use 0-based keys.
    for (int n = 1; n <= catalogue.quantities.size(); ++n) {
        const QString suffix = QString::number(n);
        o.marks.append({ini.value(s, QStringLiteral("G") + suffix).trimmed() == QStringLiteral("X"),
                        ini.value(s, QStringLiteral("S") + suffix).trimmed() == QStringLiteral("X"),
                        ini.value(s, QStringLiteral("U") + suffix).trimmed() == QStringLiteral("X")});
    }
    // Each list takes its length from the catalogue, so groups or types added since the last save
    // come in unchosen.
    for (int n = 0; n < catalogue.fixed.size(); ++n)
        o.fixedChosen.append(ini.boolValue(s, QStringLiteral("SA%1").arg(n), false));
    for (int n = 0; n < catalogue.extras.size(); ++n)
        o.extrasChosen.append(ini.boolValue(s, QStringLiteral("EX%1").arg(n), false));
    for (int n = 0; n < catalogue.payments.size(); ++n)
        o.paymentsChosen.append(ini.boolValue(s, QStringLiteral("Odemeler%1").arg(n), false));

    return o;
}

bool saveOptions(const QString &home, const Options &o)
{
    // The Data folder is created first so that saving works on a fresh installation.
    QDir(home).mkpath(QStringLiteral("Data"));
    IniFile ini(optionsPath(home));
    // Loading first keeps sections and keys that are not rewritten below, such as the special
    // report list.
    ini.load();
    const QString &s = Section;
    ini.setValue(s, QStringLiteral("Caption"), o.caption);
    ini.setValue(s, QStringLiteral("CaptionColor"), QString::number(o.captionColor));
    ini.setValue(s, QStringLiteral("CaptionFontColor"), QString::number(o.captionFontColor));
    ini.setValue(s, QStringLiteral("CaptionFontSize"), QString::number(o.captionFontSize));
    ini.setValue(s, QStringLiteral("CaptionFontName"), o.captionFontName);
    ini.setBool(s, QStringLiteral("Veritical"), o.vertical);
    ini.setBool(s, QStringLiteral("Horizantal"), o.horizontal);
    ini.setBool(s, QStringLiteral("RowLine"), o.rowLine);
    ini.setBool(s, QStringLiteral("ColLine"), o.colLine);
    ini.setValue(s, QStringLiteral("DetailFontSize"), o.detailFontSize);
    ini.setValue(s, QStringLiteral("LineHeight"), o.lineHeight);
    ini.setValue(s, QStringLiteral("PaperType"), QString::number(o.paperType));
    ini.setValue(s, QStringLiteral("LeftMargin"), o.leftMargin);
    ini.setValue(s, QStringLiteral("RigthMargin"), o.rightMargin);
    for (const QString &key : widthKeys())
        ini.setValue(s, key, o.widths.value(key));
    // Keys are numbered from 1 to mirror loadOptions.
    for (int n = 1; n <= o.marks.size(); ++n) {
        const QString suffix = QString::number(n);
        ini.setValue(s, QStringLiteral("G") + suffix, x(o.marks.at(n - 1)[0]));
        ini.setValue(s, QStringLiteral("S") + suffix, x(o.marks.at(n - 1)[1]));
        ini.setValue(s, QStringLiteral("U") + suffix, x(o.marks.at(n - 1)[2]));
    }
    for (int n = 0; n < o.fixedChosen.size(); ++n)
        ini.setBool(s, QStringLiteral("SA%1").arg(n), o.fixedChosen.at(n));
    for (int n = 0; n < o.extrasChosen.size(); ++n)
        ini.setBool(s, QStringLiteral("EX%1").arg(n), o.extrasChosen.at(n));
    for (int n = 0; n < o.paymentsChosen.size(); ++n)
        ini.setBool(s, QStringLiteral("Odemeler%1").arg(n), o.paymentsChosen.at(n));
    ini.setValue(SpecialSection, QStringLiteral("Default"), QString::number(o.defaultReport));
    return ini.save();
}

void applyWidths(Catalogue &catalogue, const Options &options)
{
    // A column without a width key gets width 0.
    auto apply = [&](Column &c) { c.width = c.widthKey.isEmpty() ? 0 : options.width(c.widthKey); };
    for (Column &c : catalogue.fixed)
        apply(c);
    for (QuantityGroup &g : catalogue.quantities) {
        apply(g.day);
        apply(g.hours);
        apply(g.amount);
    }
    for (Column &c : catalogue.extras)
        apply(c);
    for (Column &c : catalogue.payments)
        apply(c);
}

Catalogue buildCatalogue(const TDmod &dmod, const Options &options)
{
    Catalogue cat;
    const QString tarih = QStringLiteral("WidthTarih");
    cat.fixed = {
        column(QStringLiteral("PKNO"), QStringLiteral("K. No"), QStringLiteral("WidthKartNo"), {},
               Align::Centre, false, TextFormat),
        column(QStringLiteral("SICILNO"), QStringLiteral("Sicil N."), QStringLiteral("WidthSicilNo"), {},
               Align::Right, false, TextFormat),
        column(NameData, QStringLiteral("Adı Soyadı"), QStringLiteral("WidthAdSoyad"), {}, Align::Left, false,
               TextFormat),
        money(QStringLiteral("MAAS"), QStringLiteral("Maaşı")),
        column(QStringLiteral("IGTARIH"), QStringLiteral("İ. G. Tar."), tarih, QStringLiteral("dd.mm.yyyy"),
               Align::Centre, false, DateFormat),
        column(QStringLiteral("ICTARIH"), QStringLiteral("İ. Ç. Tar"), tarih, QStringLiteral("dd.mm.yyyy"),
               Align::Centre, false, DateFormat),
    };

    // Each BORDRO field yields the columns GUN<kod>, SAAT<kod> and UCRET<kod>, the names
    // buildQuery adds for the codes from payrollCodes.
    QSqlQuery fields = dmod.exec(QStringLiteral("SELECT KOD, AD, KAD FROM BORDRO ORDER BY KOD"));
    while (fields.next()) {
        const QString kod = QString::number(fields.value(0).toInt());
        cat.quantities.append(quantity(fields.value(1).toString(), fields.value(2).toString(),
                                       QStringLiteral("GUN") + kod, QStringLiteral("SAAT") + kod,
                                       QStringLiteral("UCRET") + kod));
    }
    // The fixed groups always follow the payroll fields, so the fields keep the first positions
    // that applyFreshChoice marks.
    cat.quantities.append(quantity(QStringLiteral("Devamsızlık"), QStringLiteral("Dvms."),
                                   QStringLiteral("DevG"), QStringLiteral("DevS"), QStringLiteral("DevU")));
    cat.quantities.append(quantity(QStringLiteral("Geç Kalma"), QStringLiteral("Geç Kal."),
                                   QStringLiteral("GecG"), QStringLiteral("GecS"), QStringLiteral("GecU")));
    cat.quantities.append(quantity(QStringLiteral("Eksik Süre"), QStringLiteral("Eksik"),
                                   QStringLiteral("EkG"), QStringLiteral("EkS"), QStringLiteral("EkU")));
    cat.quantities.append(quantity(QStringLiteral("Erken Çıkma"), QStringLiteral("Erken"),
                                   QStringLiteral("ErG"), QStringLiteral("ErS"), QStringLiteral("ErU")));
    cat.quantities.append(quantity(QStringLiteral("Devamsızlık Cezası"), QStringLiteral("Dev. C."), {},
                                   QStringLiteral("DevCezaS"), QStringLiteral("DevCezaU")));
    cat.quantities.append(quantity(QStringLiteral("Geç Kalma Cezası"), QStringLiteral("Geç C."), {},
                                   QStringLiteral("GecCezaS"), QStringLiteral("GecCezaU")));
    cat.quantities.append(quantity(QStringLiteral("Eksik Süre Cezası"), QStringLiteral("Eks. C."), {},
                                   QStringLiteral("EkCezaS"), QStringLiteral("EkCezaU")));
    cat.quantities.append(quantity(QStringLiteral("Erken Çıkma Cezası"), QStringLiteral("Er. C."), {},
                                   QStringLiteral("ErCezaS"), QStringLiteral("ErCezaU")));
    cat.quantities.append(quantity(QStringLiteral("Eksik Süre Toplamı"), QStringLiteral("E.S.T"), {},
                                   QStringLiteral("TopEks"), {}));
    cat.quantities.append(
        quantity(QStringLiteral("SSK Günü"), QStringLiteral("SSK"), QStringLiteral("SSKG"), {}, {}));

    // EX<kod> names one of the UCRETLER.EX1 to EX6 columns selected by buildQuery, so a code
    // outside 1 to 6 would give a column cellValue cannot find.
    QSqlQuery types = dmod.exec(QStringLiteral("SELECT KOD, TUR FROM AVTUR ORDER BY KOD"));
    while (types.next())
        cat.extras.append(
            money(QStringLiteral("EX") + QString::number(types.value(0).toInt()), types.value(1).toString()));
    // These five always come last, in this order; applyFreshChoice counts their positions from the
    // end.
    cat.extras.append(money(QStringLiteral("EkKaz"), QStringLiteral("Kazanç Top.")));
    cat.extras.append(money(QStringLiteral("EkKes"), QStringLiteral("Kesinti Top.")));
    cat.extras.append(money(QStringLiteral("YolU"), QStringLiteral("Yol Parası")));
    cat.extras.append(money(QStringLiteral("YemekU"), QStringLiteral("Yemek Parası")));
    cat.extras.append(money(QStringLiteral("Devir"), QStringLiteral("Devir")));

    cat.payments = {
        money(QStringLiteral("NCMaas"), QStringLiteral("N.Ç. Hakedişi")),
        money(QStringLiteral("NCOdenen"), QStringLiteral("N.Ç. Ödenen")),
        money(QStringLiteral("NCKalan"), QStringLiteral("N.Ç. Kalan")),
        money(QStringLiteral("FMUcret"), QStringLiteral("F.M. Hakedişi")),
        money(QStringLiteral("FMOdenen"), QStringLiteral("F.M. Ödenen")),
        money(QStringLiteral("FMKalan"), QStringLiteral("F.M. Kalan")),
        money(QStringLiteral("NET"), QStringLiteral("Net Tutar")),
        column(QStringLiteral("SSKNO"), QStringLiteral("SSK No"), QStringLiteral("WidthSSKNo"), {},
               Align::Right, false, TextFormat),
        column(QStringLiteral("BHNO"), QStringLiteral("Banka H. No"), QStringLiteral("WidthBHN"), {},
               Align::Right, false, TextFormat),
        column({}, QStringLiteral("İmza"), QStringLiteral("WidthImza"), {}, Align::Left, false, TextFormat),
    };
    // Widths are applied last so that every column built above gets its saved width.
    applyWidths(cat, options);
    return cat;
}

QList<int> payrollCodes(const TDmod &dmod)
{
    QList<int> codes;
    QSqlQuery query = dmod.exec(QStringLiteral("SELECT KOD FROM BORDRO ORDER BY KOD"));
    while (query.next())
        codes.append(query.value(0).toInt());
    return codes;
}

namespace {

// The member of each list, in the order of OrgList.
constexpr int Filter::*Codes[] = {&Filter::group,   &Filter::department, &Filter::status,
                                  &Filter::service, &Filter::job,        &Filter::company};

} // namespace

int Filter::code(OrgList list) const
{
    return this->*Codes[int(list)];
}

void Filter::setCode(OrgList list, int code)
{
    this->*Codes[int(list)] = code;
}

void Filter::setLists(const PersonnelFilter &lists)
{
    for (const OrgLists::Columns &each : OrgLists::all())
        setCode(each.list, lists.code(each.list));
}

PersonnelFilter Filter::lists() const
{
    PersonnelFilter lists;
    for (const OrgLists::Columns &each : OrgLists::all())
        lists.setCode(each.list, code(each.list));
    return lists;
}

// Employment is left to the date clause: a person is included if they had not left before start
// and were hired on or before end. With a March period, someone who left on 15 March is included,
// and someone hired on 1 April is not.
SqlCondition Filter::peopleCondition() const
{
    PersonnelFilter people = lists();
    people.employment = Employment::All;
    people.cardFrom = cardFrom;
    people.cardTo = cardTo;
    SqlCondition condition = people.condition(QStringLiteral("KIMLIK."));
    condition.add(QStringLiteral("(KIMLIK.ICTARIH IS NULL OR KIMLIK.ICTARIH >= ?) AND KIMLIK.IGTARIH <= ?"),
                  {start, end});
    return condition;
}

QString orderColumns(Order order)
{
    switch (order) {
    case Order::CardNo:
        // Card order also serves as the fallback for any other value, via the return after the
        // switch.
        break;
    case Order::NameSurname:
        return QStringLiteral("KIMLIK.AD, KIMLIK.SOYAD");
    case Order::SurnameName:
        return QStringLiteral("KIMLIK.SOYAD, KIMLIK.AD");
    case Order::HireDate:
        return QStringLiteral("KIMLIK.IGTARIH");
    case Order::RegistryNo:
        return QStringLiteral("KIMLIK.SICILNO");
    }
    return QStringLiteral("KIMLIK.PKNO");
}

Query buildQuery(const Filter &f, const QList<int> &codes)
{
    Query q;
    QString &sql = q.sql;
    sql = QStringLiteral(
        "SELECT KIMLIK.PKNO, KIMLIK.AD, KIMLIK.SOYAD, KIMLIK.MAAS, KIMLIK.BHNO, KIMLIK.SSKNO, "
        "KIMLIK.IGTARIH, "
        "KIMLIK.ICTARIH, KIMLIK.SICILNO, UCRETLER.BASTAR, UCRETLER.BITTAR, UCRETLER.DEVG, UCRETLER.DEVS, "
        "UCRETLER.DEVU, UCRETLER.DEVCEZAS, UCRETLER.DEVCEZAU, UCRETLER.GECG, UCRETLER.GECS, UCRETLER.GECU, "
        "UCRETLER.GECCEZAS, UCRETLER.GECCEZAU, UCRETLER.EKG, UCRETLER.EKS, UCRETLER.EKU, UCRETLER.EKCEZAS, "
        "UCRETLER.EKCEZAU, UCRETLER.ERG, UCRETLER.ERS, UCRETLER.ERU, UCRETLER.ERCEZAS, UCRETLER.ERCEZAU, "
        "UCRETLER.EX1, UCRETLER.EX2, UCRETLER.EX3, UCRETLER.EX4, UCRETLER.EX5, UCRETLER.EX6, UCRETLER.EKKES, "
        "UCRETLER.EKKAZ, UCRETLER.YOLU, UCRETLER.YEMEKU, UCRETLER.DEVIR, UCRETLER.AYS, UCRETLER.AYU, "
        "UCRETLER.TOPEKS, UCRETLER.NCGUN, UCRETLER.NCSAAT, UCRETLER.NCUCRET, UCRETLER.NCODENEN, "
        "UCRETLER.NCKALAN, UCRETLER.NCMAAS, UCRETLER.FMSAAT, UCRETLER.FMUCRET, UCRETLER.FMODENEN, "
        "UCRETLER.FMKALAN, (UCRETLER.NCKALAN + UCRETLER.FMKALAN) AS NET, UCRETLER.SSKG");
    // The alias keeps the department name apart from KIMLIK.AD, which cellValue reads for the
    // person's name.
    if (f.departmentMode)
        sql += QStringLiteral(", BOLUM.AD AS AD1");
    // Payroll-field columns are named from integer codes only.
    for (int code : codes)
        sql += QStringLiteral(", UCRETLER.SAAT%1, UCRETLER.GUN%1, UCRETLER.UCRET%1").arg(code);
    sql += f.departmentMode ? QStringLiteral(" FROM KIMLIK, UCRETLER, BOLUM")
                            : QStringLiteral(" FROM KIMLIK, UCRETLER");
    sql += QStringLiteral(" WHERE KIMLIK.PKNO = UCRETLER.PKNO");
    if (f.departmentMode)
        sql += QStringLiteral(" AND KIMLIK.BOLUM = BOLUM.KOD");
    // Only wage rows computed for exactly this period.
    sql += QStringLiteral(" AND UCRETLER.BASTAR = ? AND UCRETLER.BITTAR = ?");
    // Values are positional, so they are appended in the order of the placeholders: first the
    // period, then the people condition.
    q.values << f.start << f.end;
    const SqlCondition people = f.peopleCondition();
    sql += QStringLiteral(" AND ") + people.text;
    q.values += people.values;
    // In department mode, rows are grouped by department before the chosen order.
    sql += f.departmentMode ? QStringLiteral(" ORDER BY KIMLIK.BOLUM, ") : QStringLiteral(" ORDER BY ");
    sql += orderColumns(f.order);
    return q;
}

QList<QSqlRecord> fetch(const TDmod &dmod, const Filter &filter)
{
    // Payroll codes are read fresh on each call so the query matches the fields currently defined.
    return records(dmod, buildQuery(filter, payrollCodes(dmod)));
}

QList<Period> periods(const TDmod &dmod)
{
    QList<Period> list;
    QSqlQuery query = dmod.exec(QStringLiteral("SELECT AD, BASTAR, BITTAR FROM DONEM ORDER BY KOD"));
    while (query.next())
        list.append({query.value(0).toString(), query.value(1).toDate(), query.value(2).toDate()});
    return list;
}

Layout chosenLayout(const Catalogue &cat, const Options &o)
{
    Layout layout;
    // value(i) yields false past the end of a stored list, so a catalogue longer than the saved
    // options shows the extra entries unchosen.
    for (int i = 0; i < cat.fixed.size(); ++i)
        if (o.fixedChosen.value(i))
            layout.columns.append(cat.fixed.at(i));
    for (int i = 0; i < cat.quantities.size(); ++i) {
        const QuantityGroup &g = cat.quantities.at(i);
        const std::array<bool, 3> marks = o.marks.value(i, {false, false, false});
        // first is the layout index at which this group's columns begin. Example: with three fixed
        // columns chosen and hours and amount marked, the caption becomes {short caption, 3, 2}.
        GroupCaption caption{g.shortCaption, int(layout.columns.size()), 0};
        const Column *subs[] = {&g.day, &g.hours, &g.amount};
        for (int k = 0; k < 3; ++k)
            if (marks[k]) {
                layout.columns.append(*subs[k]);
                ++caption.count;
            }
        // A group with nothing marked adds no caption, so captions never span zero columns.
        if (caption.count > 0)
            layout.groups.append(caption);
    }
    for (int i = 0; i < cat.extras.size(); ++i)
        if (o.extrasChosen.value(i))
            layout.columns.append(cat.extras.at(i));
    for (int i = 0; i < cat.payments.size(); ++i)
        if (o.paymentsChosen.value(i))
            layout.columns.append(cat.payments.at(i));
    return layout;
}

QVariant cellValue(const Column &column, const QSqlRecord &record)
{
    if (column.data.isEmpty())
        return {};
    // The name expression is never looked up in the record; it is rebuilt from the trimmed AD and
    // SOYAD.
    if (column.data == NameData)
        return record.value(QStringLiteral("AD")).toString().trimmed() + QLatin1Char(' ') +
               record.value(QStringLiteral("SOYAD")).toString().trimmed();
    const int index = record.indexOf(column.data);
    // A column missing from the query result yields null, and writeXlsx writes it as a blank cell.
    return index < 0 ? QVariant() : record.value(index);
}

QVariantList totals(const QList<Column> &columns, const QList<QSqlRecord> &records)
{
    QVariantList sums;
    for (const Column &column : columns) {
        // Unsummed columns still get a null entry, so sums line up index for index with columns.
        if (!column.summed) {
            sums.append(QVariant());
            continue;
        }
        // Summed in kuruş so that many rows add up exactly.
        qint64 kurus = 0;
        for (const QSqlRecord &record : records)
            kurus += qRound64(cellValue(column, record).toDouble() * 100);
        sums.append(kurus / 100.0);
    }
    return sums;
}

bool writeXlsx(const QString &path, const Options &options, const Layout &layout,
               const QList<QSqlRecord> &records, QString *error)
{
    const QByteArray fileName = QFile::encodeName(path);
    lxw_workbook *workbook = workbook_new(fileName.constData());
    if (!workbook) {
        if (error)
            *error = QStringLiteral("Excel dosyası hazırlanamadı.");
        return false;
    }
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
    // A missing or non-numeric font size falls back to 1 rather than 0.
    const int fontSize = std::max(1, options.detailFontSize.trimmed().toInt());
    // At least one column, so the title range below stays valid with an empty layout.
    const auto columns = lxw_col_t(std::max<qsizetype>(1, layout.columns.size()));

    lxw_format *title = workbook_add_format(workbook);
    format_set_bold(title);
    format_set_font_size(title, 24);
    format_set_bg_color(title, LXW_COLOR_SILVER);
    format_set_align(title, LXW_ALIGN_CENTER);
    format_set_border(title, LXW_BORDER_THIN);
    lxw_format *heading = workbook_add_format(workbook);
    format_set_bold(heading);
    format_set_font_size(heading, fontSize);
    format_set_align(heading, LXW_ALIGN_CENTER);
    format_set_border(heading, LXW_BORDER_THIN);

    // One cell format per column: its number format, thin borders and the detail font size.
    QList<lxw_format *> cellFormats;
    QList<lxw_format *> totalFormats;
    for (const Column &column : layout.columns) {
        lxw_format *cell = workbook_add_format(workbook);
        format_set_num_format(cell, excelFormat(column.sheetFormat).constData());
        format_set_border(cell, LXW_BORDER_THIN);
        format_set_font_size(cell, fontSize);
        cellFormats.append(cell);
        lxw_format *total = workbook_add_format(workbook);
        // Totals are shown without decimals, whatever the column's own format.
        format_set_num_format(total, "#,##0");
        format_set_border(total, LXW_BORDER_THIN);
        format_set_font_size(total, fontSize);
        format_set_bold(total);
        totalFormats.append(total);
    }

    const QByteArray titleText = options.caption.toUtf8();
    // A merged range needs more than one cell, so a single column gets a plain title string.
    if (columns > 1)
        worksheet_merge_range(sheet, 0, 0, 0, columns - 1, titleText.constData(), title);
    else
        worksheet_write_string(sheet, 0, 0, titleText.constData(), title);
    // Row 0 holds the title, row 1 the group captions, row 2 the column captions, rows 3 onward
    // the records, and the row after them the totals.
    for (const GroupCaption &group : layout.groups) {
        const QByteArray text = group.caption.toUtf8();
        if (group.count > 1)
            worksheet_merge_range(sheet, 1, lxw_col_t(group.first), 1,
                                  lxw_col_t(group.first + group.count - 1), text.constData(), heading);
        else
            worksheet_write_string(sheet, 1, lxw_col_t(group.first), text.constData(), heading);
    }
    for (int c = 0; c < layout.columns.size(); ++c) {
        worksheet_write_string(sheet, 2, lxw_col_t(c), layout.columns.at(c).caption.toUtf8().constData(),
                               heading);
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c),
                             std::max(8.0, double(layout.columns.at(c).caption.size()) + 2), nullptr);
    }

    lxw_row_t row = 3;
    for (const QSqlRecord &record : records) {
        for (int c = 0; c < layout.columns.size(); ++c) {
            const Column &column = layout.columns.at(c);
            const QVariant value = cellValue(column, record);
            const auto col = lxw_col_t(c);
            lxw_format *format = cellFormats.at(c);
            // Null values still get the column's format, so borders run through empty cells.
            if (value.isNull()) {
                worksheet_write_blank(sheet, row, col, format);
            } else if (column.sheetFormat == MoneyFormat) {
                worksheet_write_number(sheet, row, col, value.toDouble(), format);
            } else if (column.sheetFormat == DateFormat && value.toDate().isValid()) {
                const QDate d = value.toDate();
                lxw_datetime moment = {d.year(), d.month(), d.day(), 0, 0, 0};
                worksheet_write_datetime(sheet, row, col, &moment, format);
            } else if (column.sheetFormat == HoursFormat && durationDays(value.toString()).isValid()) {
                worksheet_write_number(sheet, row, col, durationDays(value.toString()).toDouble(), format);
            } else {
                worksheet_write_string(sheet, row, col, value.toString().trimmed().toUtf8().constData(),
                                       format);
            }
        }
        ++row;
    }
    const QVariantList sums = totals(layout.columns, records);
    for (int c = 0; c < sums.size(); ++c) {
        if (sums.at(c).isNull())
            worksheet_write_blank(sheet, row, lxw_col_t(c), totalFormats.at(c));
        else
            worksheet_write_number(sheet, row, lxw_col_t(c), sums.at(c).toDouble(), totalFormats.at(c));
    }
    // Caption rows 1 and 2 repeat at the top of every printed page.
    worksheet_repeat_rows(sheet, 1, 2);
    // Landscape is set only when horizontal is chosen and vertical is not.
    if (options.horizontal && !options.vertical)
        worksheet_set_landscape(sheet);

    // Closing writes the file and frees the workbook; errors from the earlier calls surface only
    // here.
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR) {
        if (error)
            *error = QString::fromUtf8(lxw_strerror(result));
        return false;
    }
    return true;
}

} // namespace GeneralPayroll

/*
 * Turns personnel-list rows and the print settings in Options.ini into a printable report. load
 * and save convert ListSettings to and from the file, and dataSource reshapes each row into a
 * record with named fields. layout builds title, column header, optional group header, detail and
 * page-footer bands from the configured columns, and prepare feeds both to Report::prepare. The
 * same pieces are registered as the personnel-list command-line source, which builds its filter
 * from the request's order and group-by option. Field expressions refer to record fields by name,
 * so dataSource must provide every column that items() offers plus AD3–AD6.
 */
#include "PersonnelListPrint.h"

#include "payroll/GeneralPayrollReport.h"
#include "shell/IniFile.h"
#include "storage/TDmod.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlField>

namespace PersonnelListPrint {

using namespace Report;
using PersonnelList::Grouping;

namespace {

const QString MoneyFormat = QStringLiteral("#,##0.00;; ");
const QString DateFormat = QStringLiteral("dd.mm.yyyy");
// RowHeight is a row height in millimetres, the unit of every rectangle in the layout.
// DetailFontSize is in points.
constexpr double RowHeight = 5;
constexpr double DetailFontSize = 8;

// The compile message is discarded, and whatever segments compileText produced are used as they
// are.
QList<Segment> compiled(const QString &text)
{
    QList<Segment> segments;
    QString message;
    compileText(text, &segments, &message);
    return segments;
}

// Vertical centring is always added to the requested horizontal alignment.
Object textObject(const QRectF &rect, const QString &text, Qt::Alignment align, double size = DetailFontSize)
{
    Object o;
    o.rect = rect;
    o.text = compiled(text);
    o.font.size = size;
    o.align = align | Qt::AlignVCenter;
    return o;
}

// A zero width draws a vertical line and a zero height draws a horizontal one, each 0.2 wide.
Object lineObject(double x, double y, double w, double h)
{
    Object o;
    o.type = ObjectType::Line;
    o.rect = QRectF(x, y, w, h);
    o.lineWidth = 0.2;
    return o;
}

Qt::Alignment alignmentOf(int code)
{
    // Right and Centre map to their alignment. Everything else, including Left and the unset value
    // -1, prints left-aligned.
    return code == Right ? Qt::AlignRight : code == Centre ? Qt::AlignHCenter : Qt::AlignLeft;
}

// The columns a row prints, left to right as configured: rect in millimetres, caption, expression, alignment.
struct PrintedColumn
{
    double left;
    double width;
    QString caption;
    QString expression;
    Qt::Alignment align;
};

// Card number and name are always printed first. A configured column follows only when it is
// checked, its item index is valid and its width is positive, so unchecked rows leave no gap in
// the list.
QList<PrintedColumn> printedColumns(const ListSettings &s)
{
    using GeneralPayrollReport::toMm;
    QList<PrintedColumn> columns = {
        {toMm(CardLeft), toMm(CardWidth), QStringLiteral("Kart No"), QStringLiteral("[PKNO]"), Qt::AlignLeft},
        {toMm(NameLeft), toMm(NameWidth), QStringLiteral("Adı Soyadı"), QStringLiteral("[ADSOYAD]"),
         Qt::AlignLeft},
    };
    for (const ExtraColumn &c : s.columns) {
        if (!c.checked || c.item < 0 || c.item >= items().size() || c.width <= 0)
            continue;
        // Money items get the money format and any column ending in TARIH gets the date format.
        // Item 3 gives "[MAAS|#,##0.00;; ]" and item 2 gives "[IGTARIH|dd.mm.yyyy]".
        QString expression = QLatin1Char('[') + QLatin1String(items().at(c.item).column);
        const QString column = QLatin1String(items().at(c.item).column);
        if (isMoneyItem(c.item))
            expression += QLatin1Char('|') + MoneyFormat;
        else if (column.endsWith(QLatin1String("TARIH")))
            expression += QLatin1Char('|') + DateFormat;
        expression += QLatin1Char(']');
        // A caption missing from the list reads as empty. Brackets are doubled so that "Ücret
        // [TL]" prints literally instead of being read as a field.
        QString caption = s.captions.value(c.item);
        caption.replace(QLatin1Char('['), QStringLiteral("[["))
            .replace(QLatin1Char(']'), QStringLiteral("]]"));
        columns.append({toMm(c.left), toMm(c.width), caption, expression, alignmentOf(c.alignment)});
    }
    return columns;
}

} // namespace

// Positions are stored as FIX%n in the ini, so reordering this list would change what saved
// settings point to. isMoneyItem also depends on positions 3 to 5.
const QList<Item> &items()
{
    static const QList<Item> list = {
        {"Grubu", "AD1"},
        {"Bölümü", "AD2"},
        {"İşe Giriş Tarihi", "IGTARIH"},
        {"Maaşı", "MAAS"},
        {"Saat Ücreti", "NSUCRET"},
        {"Mesai Ücreti", "MSUCRET"},
        {"Cinsiyeti", "CINSIYET"},
        {"Kan Grubu", "KGB"},
        {"Doğum Tarihi", "DTARIH"},
        {"Askerlik Durumu", "ASDURUM"},
        {"Eğitim Durumu", "EGTDURUM"},
        {"Uzmalık Alanı", "UALAN"},
        {"Yabancı Dil", "YDIL"},
        {"Ev Telefonu", "EVTEL"},
        {"Adres", "ADRES"},
        {"Ehliyetin Sınıfı", "ESINIF"},
        {"Sicil Numarası", "SICILNO"},
        {"İşten Çıkış Tarihi", "ICTARIH"},
        {"Cep Telefonu", "GSM"},
        {"Sigorta Numarası", "SSKNO"},
        {"Kimlik Numarası", "UKNO"},
    };
    return list;
}

bool isMoneyItem(int index)
{
    // Indices 3 to 5 are MAAS, NSUCRET and MSUCRET in items().
    return index >= 3 && index <= 5;
}

QStringList titles()
{
    return {QStringLiteral("Personel Listesi"), QStringLiteral("İşten Ayrılan Personeller")};
}

QStringList alignmentNames()
{
    return {QStringLiteral("Sağa Dayalı"), QStringLiteral("Sola Dayalı"), QStringLiteral("Ortalı")};
}

// A missing Caption or blank FontName keeps the defaults. Colour, size and flag keys fall back to
// the current values.
ListSettings load(const QString &iniPath)
{
    IniFile ini(iniPath);
    ini.load();
    ListSettings s;
    if (ini.contains(Section, QStringLiteral("Caption")))
        s.caption = ini.value(Section, QStringLiteral("Caption"));
    if (!ini.value(Section, QStringLiteral("FontName")).trimmed().isEmpty())
        s.fontName = ini.value(Section, QStringLiteral("FontName")).trimmed();
    s.captionFontColor = ini.intValue(Section, QStringLiteral("CaptionFontColor"), s.captionFontColor);
    s.captionBackColor = ini.intValue(Section, QStringLiteral("CaptionBackColor"), s.captionBackColor);
    s.captionFontSize = ini.intValue(Section, QStringLiteral("CaptionFontSize"), s.captionFontSize);
    s.portrait = ini.boolValue(Section, QStringLiteral("Oriantation"), s.portrait);
    s.rowLine = ini.boolValue(Section, QStringLiteral("RowLine"), s.rowLine);
    s.colLine = ini.boolValue(Section, QStringLiteral("ColLine"), s.colLine);
    // Keys are numbered from 1. An out-of-range item or alignment reads as -1 (none), and a
    // checked row without an alignment gets Left so it still prints.
    for (int n = 1; n <= int(s.columns.size()); ++n) {
        ExtraColumn &c = s.columns[n - 1];
        c.checked = ini.boolValue(Section, QStringLiteral("Checked%1").arg(n), false);
        c.item = ini.intValue(Section, QStringLiteral("FIX%1").arg(n), -1);
        if (c.item < -1 || c.item >= items().size())
            c.item = -1;
        c.left = ini.intValue(Section, QStringLiteral("Left%1").arg(n), 0);
        c.width = ini.intValue(Section, QStringLiteral("Width%1").arg(n), 0);
        c.alignment = ini.intValue(Section, QStringLiteral("Alignment%1").arg(n), -1);
        if (c.alignment < -1 || c.alignment > Centre)
            c.alignment = -1;
        if (c.checked && c.alignment < 0)
            c.alignment = Left;
    }
    // One caption per item, keyed from 0. A missing key reads as empty.
    for (int i = 0; i < items().size(); ++i)
        s.captions << ini.value(Section, QStringLiteral("CCaption%1").arg(i));
    return s;
}

bool save(const QString &iniPath, const ListSettings &s)
{
    IniFile ini(iniPath);
    // Loads the existing file first, so the save starts from its current contents.
    ini.load();
    ini.setValue(Section, QStringLiteral("Caption"), s.caption);
    ini.setValue(Section, QStringLiteral("FontName"), s.fontName);
    ini.setValue(Section, QStringLiteral("CaptionFontColor"), QString::number(s.captionFontColor));
    ini.setValue(Section, QStringLiteral("CaptionBackColor"), QString::number(s.captionBackColor));
    ini.setValue(Section, QStringLiteral("CaptionFontSize"), QString::number(s.captionFontSize));
    ini.setBool(Section, QStringLiteral("Oriantation"), s.portrait);
    ini.setBool(Section, QStringLiteral("RowLine"), s.rowLine);
    ini.setBool(Section, QStringLiteral("ColLine"), s.colLine);
    for (int n = 1; n <= int(s.columns.size()); ++n) {
        const ExtraColumn &c = s.columns[n - 1];
        // A row that is off is stored as off, whatever its fields still show.
        ini.setBool(Section, QStringLiteral("Checked%1").arg(n), c.checked);
        ini.setValue(Section, QStringLiteral("FIX%1").arg(n), QString::number(c.checked ? c.item : -1));
        ini.setValue(Section, QStringLiteral("Left%1").arg(n), QString::number(c.checked ? c.left : 0));
        ini.setValue(Section, QStringLiteral("Width%1").arg(n), QString::number(c.checked ? c.width : 0));
        ini.setValue(Section, QStringLiteral("Alignment%1").arg(n),
                     QString::number(c.checked ? c.alignment : -1));
    }
    // Creates the directory before writing.
    QDir().mkpath(QFileInfo(iniPath).absolutePath());
    return ini.save();
}

QString groupCaption(Grouping grouping)
{
    // The label printed in front of the group value in the group header.
    switch (grouping) {
    case Grouping::None:
        return {};
    case Grouping::Department:
        return QStringLiteral("Bölüm : ");
    case Grouping::Group:
        return QStringLiteral("Grup : ");
    case Grouping::Service:
        return QStringLiteral("Servis : ");
    case Grouping::Job:
        return QStringLiteral("Görev : ");
    case Grouping::Status:
        return QStringLiteral("Durum : ");
    case Grouping::Company:
        return QStringLiteral("Firma : ");
    }
    return {};
}

QString groupColumn(Grouping grouping)
{
    // Returns field names in the records dataSource builds. AD1 and AD2 come in through items(),
    // and AD3 to AD6 are the appended list names.
    switch (grouping) {
    case Grouping::None:
        return {};
    case Grouping::Department:
        return QStringLiteral("AD2");
    case Grouping::Group:
        return QStringLiteral("AD1");
    case Grouping::Service:
        return QStringLiteral("AD5");
    case Grouping::Job:
        return QStringLiteral("AD3");
    case Grouping::Status:
        return QStringLiteral("AD4");
    case Grouping::Company:
        return QStringLiteral("AD6");
    }
    return {};
}

std::optional<Grouping> groupingNamed(const QString &name)
{
    static const QMap<QString, Grouping> names = {
        {QStringLiteral("yok"), Grouping::None},     {QStringLiteral("bolum"), Grouping::Department},
        {QStringLiteral("grup"), Grouping::Group},   {QStringLiteral("servis"), Grouping::Service},
        {QStringLiteral("gorev"), Grouping::Job},    {QStringLiteral("durum"), Grouping::Status},
        {QStringLiteral("firma"), Grouping::Company}};
    // Input is trimmed and lower-cased, so " Bolum " gives Department. An empty or unknown word
    // gives nullopt, not None.
    const auto it = names.constFind(name.trimmed().toLower());
    if (it == names.constEnd())
        return std::nullopt;
    return it.value();
}

DataSource dataSource(const QList<QVariantList> &rows)
{
    // Builds one field name per record column, each paired with the row index it reads from.
    const QList<PersonnelList::ScreenColumn> &screen = PersonnelList::screenColumns();
    // Each record carries the screen columns the print can use, the joined name and the other list names.
    QStringList names{QStringLiteral("PKNO"), QStringLiteral("ADSOYAD")};
    // PKNO reads screen column 0. -1 marks ADSOYAD, which is built from two columns rather than
    // copied.
    QList<int> sources{0, -1};
    for (const Item &item : items()) {
        const QString column = QLatin1String(item.column);
        // Skips a column whose name is already present, so each field name appears once.
        if (names.contains(column))
            continue;
        names << column;
        sources << PersonnelList::columnIndex(column);
    }
    for (int i = 0; i < PersonnelList::ListNameCount; ++i) {
        names << QStringLiteral("AD%1").arg(i + 3);
        // The list names sit after the screen columns, at indices 52 to 55 of each row.
        sources << int(screen.size()) + i;
    }
    const int first = PersonnelList::columnIndex(QStringLiteral("AD"));
    const int last = PersonnelList::columnIndex(QStringLiteral("SOYAD"));
    QSqlRecord shape;
    for (int c = 0; c < names.size(); ++c)
        shape.append(QSqlField(names.at(c), QMetaType(QMetaType::QVariant)));
    DataSource data;
    for (const QVariantList &row : rows) {
        QSqlRecord record = shape;
        for (int c = 0; c < names.size(); ++c) {
            const int from = sources.at(c);
            // Names "Ali" and "Veli" give "  Ali Veli". row.value() gives an empty value for an
            // index past a short row.
            if (from < 0)
                record.setValue(c, QStringLiteral("  ") + row.value(first).toString() + QLatin1Char(' ') +
                                       row.value(last).toString());
            else
                record.setValue(c, row.value(from));
        }
        data.rows.append(record);
    }
    return data;
}

Layout layout(const ListSettings &s, Grouping grouping)
{
    Layout l;
    // A descriptive name for the layout that points to the ini section. It is not a path read
    // here.
    l.fileName = QStringLiteral("Options.ini [%1]").arg(Section);
    l.paper = QPageSize::A4;
    l.landscape = !s.portrait;
    l.margins = QMarginsF(10, 10, 10, 10);
    // The printable width inside the 10 mm margins. right is the rightmost configured column edge,
    // capped to that width, and it sizes the header box, row lines and group label.
    const double width = l.pageSize().width() - l.margins.left() - l.margins.right();
    const QList<PrintedColumn> columns = printedColumns(s);
    double right = 0;
    for (const PrintedColumn &c : columns)
        right = std::max(right, c.left + c.width);
    right = std::min(right, width);

    Band title;
    title.type = BandType::Title;
    // The size is clamped to 6–48 pt. Points times 0.3528 gives millimetres, and the 1.8 factor
    // plus 2 mm adds room, so 12 pt gives about 9.6 mm.
    const double titleSize = std::clamp(double(s.captionFontSize), 6.0, 48.0);
    const double titleHeight = titleSize * 0.3528 * 1.8 + 2;
    // Brackets in the title are doubled so it prints as literal text.
    Object caption = textObject(QRectF(0, 0, width, titleHeight),
                                QString(s.caption)
                                    .replace(QLatin1Char('['), QStringLiteral("[["))
                                    .replace(QLatin1Char(']'), QStringLiteral("]]")),
                                Qt::AlignHCenter, titleSize);
    caption.font.family = s.fontName;
    caption.font.bold = true;
    caption.color = windowsColor(s.captionFontColor);
    caption.background = windowsColor(s.captionBackColor);
    caption.frame = {true, true, true, true};
    title.objects << caption;
    title.objects << textObject(QRectF(0, titleHeight + 1, width, 5),
                                QStringLiteral("Rapor Tarihi ve Saati : [DATE|dd.mm.yyyy] / [TIME|hh:mm]"),
                                Qt::AlignRight, 8);
    // Covers the title, a 1 mm gap and the 5 mm date-and-time line, plus 2 mm spare.
    title.height = titleHeight + 8;

    Band header;
    header.type = BandType::ColumnHeader;
    header.height = RowHeight + 1;
    for (const PrintedColumn &c : columns) {
        Object o = textObject(QRectF(c.left, 0, c.width, RowHeight + 1), c.caption, c.align);
        o.font.bold = true;
        o.background = QColor(0xee, 0xee, 0xee);
        o.frame = {s.colLine, true, s.colLine, true};
        header.objects << o;
    }
    // Without column lines, one rectangle outlines the whole header row. It is placed before the
    // cells in the band's list.
    if (!s.colLine) {
        Object box;
        box.type = ObjectType::Rect;
        box.rect = QRectF(0, 0, right, RowHeight + 1);
        box.lineWidth = 0.2;
        header.objects.prepend(box);
    }

    Band detail;
    detail.type = BandType::Detail;
    detail.height = RowHeight;
    for (const PrintedColumn &c : columns) {
        // A cell keeps a little room from its column lines.
        Object o = textObject(QRectF(c.left + 0.8, 0, c.width - 1.6, RowHeight), c.expression, c.align);
        if (s.colLine)
            detail.objects << lineObject(c.left, 0, 0, RowHeight)
                           << lineObject(c.left + c.width, 0, 0, RowHeight);
        detail.objects << o;
    }
    // The line runs along the bottom edge of each row, as far as the rightmost column.
    if (s.rowLine)
        detail.objects << lineObject(0, RowHeight, right, 0);

    Band footer;
    footer.type = BandType::PageFooter;
    footer.height = 7;
    footer.objects << lineObject(0, 1, width, 0);
    footer.objects << textObject(QRectF(0, 2, width, 5), QStringLiteral("Sayfa : [PAGE]"), Qt::AlignRight);

    // Bands are added in print order: title, column header, the optional group header, detail,
    // then footer.
    l.bands << title << header;
    const QString column = groupColumn(grouping);
    // The group header prints whenever the group field's value changes, which relies on rows
    // sorted by that field. PersonnelList::statement sorts by the group column first.
    if (!column.isEmpty()) {
        Band group;
        group.type = BandType::GroupHeader;
        group.groupText = QLatin1Char('[') + column + QLatin1Char(']');
        group.group = compiled(group.groupText);
        group.height = RowHeight + 3;
        Object label = textObject(QRectF(0, 2, right, RowHeight + 1),
                                  groupCaption(grouping) + group.groupText, Qt::AlignLeft, 9);
        label.font.bold = true;
        label.frame.bottom = true;
        group.objects << label;
        l.bands << group;
    }
    l.bands << detail << footer;
    return l;
}

Prepared prepare(const QList<QVariantList> &rows, const ListSettings &settings, Grouping grouping,
                 const QDateTime &now)
{
    Prepared prepared;
    prepared.data = dataSource(rows);
    QString error;
    std::optional<Document> document =
        Report::prepare(layout(settings, grouping), prepared.data, {JobTitle, now}, &error);
    // When Report::prepare fails, its error is discarded and prepared.document stays default, but
    // the data is still returned.
    if (document)
        prepared.document = std::move(*document);
    return prepared;
}

namespace {

DataSource listData(const TDmod &dmod, const QString &, const Request &request)
{
    PersonnelList::Filter filter;
    // Maps the general payroll order onto the list's orders. SurnameName has no list equivalent
    // and is refused.
    switch (request.filter.order) {
    case GeneralPayroll::Order::CardNo:
        filter.order = PersonnelList::Order::Card;
        break;
    case GeneralPayroll::Order::NameSurname:
        filter.order = PersonnelList::Order::FirstName;
        break;
    case GeneralPayroll::Order::HireDate:
        filter.order = PersonnelList::Order::HireDate;
        break;
    case GeneralPayroll::Order::RegistryNo:
        filter.order = PersonnelList::Order::RegistryNo;
        break;
    case GeneralPayroll::Order::SurnameName:
        // The command line reports faults through the data error it already shows.
        throw DbError(QStringLiteral("Personel listesi kart, ad, giris ya da sicil sırasında yazılır."));
    }
    // A missing option means "yok", which is no grouping. Any other unknown word is refused.
    const std::optional<Grouping> grouping =
        groupingNamed(request.options.value(QStringLiteral("group-by"), QStringLiteral("yok")));
    if (!grouping)
        throw DbError(QStringLiteral("--group-by şunlardan biri olmalı: yok, bolum, grup, servis, gorev, "
                                     "durum, firma."));
    filter.grouping = *grouping;
    filter.lists = request.filter.lists();
    // Only order, grouping and list codes come from the request. The personal-data filters stay
    // open, and with age at 0 the date adds no clause.
    return dataSource(PersonnelList::rows(dmod, filter, QDate::currentDate()));
}

std::optional<Layout> listLayout(const TDmod &, const QString &home, const Request &request, LayoutError *)
{
    // Unlike listData, any group-by word that is missing or unknown falls back to no grouping
    // here.
    const Grouping grouping =
        groupingNamed(request.options.value(QStringLiteral("group-by"))).value_or(Grouping::None);
    // Reads the print settings from Data/Options.ini under the given home directory, the same
    // relative path that optionsPath uses.
    return layout(load(QDir(home).filePath(QStringLiteral("Data/Options.ini"))), grouping);
}

// Registers the personnel list under "personnel-list" with the alias "personel-listesi" and one
// command-line option, group-by.
const SourceRegistration registration(
    QStringLiteral("personnel-list"),
    {QStringLiteral("Personel Listesi"),
     JobTitle,
     listData,
     listLayout,
     QString(),
     false,
     false,
     {QStringLiteral("personel-listesi")},
     {QCommandLineOption(QStringLiteral("group-by"),
                         QStringLiteral("Gruplama: yok, bolum, grup, servis, gorev, durum, firma"),
                         QStringLiteral("GRUPLAMA"))}});

} // namespace

} // namespace PersonnelListPrint

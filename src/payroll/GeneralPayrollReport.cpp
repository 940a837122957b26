/*
 * Builds the printed layouts of the general payroll and supplies their data. baseLayout loads a
 * base layout file, applies the paper, orientation and margins from the options, and stretches
 * title and page-footer objects across the page. standardLayout then generates column-header,
 * detail and total bands from the catalogue columns the options choose. specialLayout reads those
 * three bands from a separate ini layout file instead. payrollLayout picks between the two by
 * report type, payrollData supplies the caption parameter, the fetched rows, the period and the
 * company, and both are handed to one SourceRegistration under the key "payroll".
 */
#include "GeneralPayrollReport.h"

#include "reports/ReportSources.h"
#include "shell/IniFile.h"
#include "storage/TDmod.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

namespace GeneralPayrollReport {

using namespace Report;
using GeneralPayroll::Align;
using GeneralPayroll::Column;

namespace {

// Height of one caption row, in the same units as the toMm results it is laid out beside; column
// captions take 1.6 of it.
constexpr double CaptionHeight = 5;

// The order follows PaperNames, and each "Small" variant maps to the same size as its full
// counterpart, so index 2 gives A4 and index 7 gives Letter; any index outside 0..7 falls back to
// A3.
QPageSize::PageSizeId paperOf(int index)
{
    static const QPageSize::PageSizeId papers[] = {QPageSize::A3,     QPageSize::A4,    QPageSize::A4,
                                                   QPageSize::A5,     QPageSize::B4,    QPageSize::B5,
                                                   QPageSize::Letter, QPageSize::Letter};
    return index >= 0 && index < 8 ? papers[index] : QPageSize::A3;
}

// The compile message is discarded, so a text that fails to compile is not reported by this
// helper.
QList<Segment> compiled(const QString &text)
{
    QList<Segment> segments;
    QString message;
    compileText(text, &segments, &message);
    return segments;
}

// Vertical centring is always added to the horizontal alignment the caller passes.
Object textObject(const QRectF &rect, const QString &text, double fontSize, Qt::Alignment align)
{
    Object o;
    o.rect = rect;
    o.text = compiled(text);
    o.font.size = fontSize;
    o.align = align | Qt::AlignVCenter;
    return o;
}

// Left, and any value not listed, ends at the AlignLeft return.
Qt::Alignment alignOf(Align align)
{
    switch (align) {
    case Align::Right:
        return Qt::AlignRight;
    case Align::Centre:
        return Qt::AlignHCenter;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft;
}

// The expression that prints a catalogue column; the name column joins first name and surname.
QString expressionOf(const Column &column)
{
    // A column without data gets an empty expression, so its cell prints nothing.
    if (column.data.isEmpty())
        return {};
    QString data = column.data;
    // A leading "' '+" prefix is stripped before bracketing, so data "' '+X" becomes "[X]" and
    // plain data "NET" becomes "[NET]".
    if (data.startsWith(QStringLiteral("' '+")))
        data = data.mid(4);
    return QLatin1Char('[') + data + QLatin1Char(']');
}

// Base layout with the page settings of the options applied; title and page-footer objects span the page.
std::optional<Layout> baseLayout(const QString &path, const GeneralPayroll::Options &o, LayoutError *error)
{
    // On failure loadLayout fills the error itself, so it is passed on unchanged.
    std::optional<Layout> layout = loadLayout(path, error);
    if (!layout)
        return std::nullopt;
    layout->paper = paperOf(o.paperType);
    // Landscape unless the vertical option is set; horizontal is not read here.
    layout->landscape = !o.vertical;
    // Margins are typed text; text that does not parse becomes 0.
    layout->margins.setLeft(o.leftMargin.trimmed().toDouble());
    layout->margins.setRight(o.rightMargin.trimmed().toDouble());
    const double width = layout->pageSize().width() - layout->margins.left() - layout->margins.right();
    // Fewer than 20 units of printable width are rejected, rather than building a sheet with no
    // room for columns.
    if (width < 20) {
        *error = {path, QStringLiteral("Kağıt Ayarları"), QStringLiteral("kenar boşlukları sayfadan büyük")};
        return std::nullopt;
    }
    for (Band &band : layout->bands) {
        if (band.type != BandType::Title && band.type != BandType::PageFooter)
            continue;
        for (Object &object : band.objects) {
            // Each object keeps its own x and is widened to reach the right edge of the printable
            // width.
            object.rect.setWidth(width - object.rect.x());
            // Only title objects whose text uses exactly the one name BASLIK take the caption
            // settings; other title objects are only widened.
            if (band.type != BandType::Title ||
                namesUsed(object.text) != QStringList{QStringLiteral("BASLIK")})
                continue;
            // Settings left at their first defaults (1) keep the layout's own title look.
            if (o.captionFontSize >= 6)
                object.font.size = o.captionFontSize;
            if (o.captionFontName != QLatin1String("MS Sans Serif") && !o.captionFontName.isEmpty())
                object.font.family = o.captionFontName;
            if (o.captionFontColor != 1)
                object.color = windowsColor(o.captionFontColor);
            if (o.captionColor != 1)
                object.background = windowsColor(o.captionColor);
        }
    }
    return layout;
}

double lineHeight(const GeneralPayroll::Options &o)
{
    // The option is in screen units, converted to mm, with a floor of 3; "15" gives 15 × 25.4 / 96
    // ≈ 3.97.
    return std::max(3.0, toMm(o.lineHeight.trimmed().toDouble()));
}

double fontSize(const GeneralPayroll::Options &o)
{
    // Text that does not parse gives 0, which the clamp raises to 4; sizes above 30 are cut to 30.
    return std::clamp(o.detailFontSize.trimmed().toDouble(), 4.0, 30.0);
}

} // namespace

double toMm(double screenUnits)
{
    // 96 screen units make one inch of 25.4 mm, so 96 gives 25.4 and 15 gives about 3.97.
    return screenUnits * 25.4 / 96.0;
}

std::optional<Layout> standardLayout(const QString &basePath, const GeneralPayroll::Catalogue &catalogue,
                                     const GeneralPayroll::Options &o, bool departmentMode,
                                     LayoutError *error)
{
    std::optional<Layout> layout = baseLayout(basePath, o, error);
    if (!layout)
        return std::nullopt;
    const GeneralPayroll::Layout chosen = GeneralPayroll::chosenLayout(catalogue, o);
    const double pageWidth = layout->pageSize().width() - layout->margins.left() - layout->margins.right();
    QList<double> widths;
    double total = 0;
    for (const Column &column : chosen.columns) {
        // Column widths are kept in screen units and converted here; total collects the sheet's
        // full width.
        widths.append(toMm(column.width));
        total += widths.last();
    }
    // Columns wider than the paper are narrowed together so that the sheet still fits.
    if (total > pageWidth)
        for (double &w : widths)
            w *= pageWidth / total;
    QList<double> lefts;
    double x = 0;
    // Each left is the running sum of the widths before it, measured from the left margin.
    for (double w : widths) {
        lefts.append(x);
        x += w;
    }

    const double size = fontSize(o);
    const double row = lineHeight(o);
    // A row for group captions is reserved only when some quantity group has a placed sub-column;
    // otherwise column captions start at 0.
    const double captionTop = chosen.groups.isEmpty() ? 0 : CaptionHeight;
    Band header;
    header.type = BandType::ColumnHeader;
    // With groups the header is 5 + 8 = 13 high, without them 8.
    header.height = captionTop + CaptionHeight * 1.6;
    for (const GeneralPayroll::GroupCaption &group : chosen.groups) {
        double w = 0;
        // The group's range [first, first + count) indexes the same column order as widths, so the
        // label spans exactly its sub-columns.
        for (int c = group.first; c < group.first + group.count; ++c)
            w += widths.at(c);
        Object label = textObject(QRectF(lefts.at(group.first), 0, w, CaptionHeight), group.caption, size,
                                  Qt::AlignHCenter);
        label.font.bold = true;
        label.frame = {true, true, true, true};
        header.objects.append(label);
    }
    Band detail;
    detail.type = BandType::Detail;
    detail.height = row;
    Band sums;
    // In department mode the totals become a group footer, printed per department rather than once
    // at the end.
    sums.type = departmentMode ? BandType::GroupFooter : BandType::Summary;
    sums.height = row + 1;
    for (int c = 0; c < chosen.columns.size(); ++c) {
        const Column &column = chosen.columns.at(c);
        Object caption = textObject(QRectF(lefts.at(c), captionTop, widths.at(c), CaptionHeight * 1.6),
                                    column.caption, size, Qt::AlignHCenter);
        caption.font.bold = true;
        caption.wrap = true;
        caption.frame = {true, true, true, true};
        caption.background = QColor(0xee, 0xee, 0xee);
        header.objects.append(caption);

        // Detail cells sit at the band's top; their side lines follow colLine and their bottom
        // line rowLine.
        Object cell = textObject(QRectF(lefts.at(c), 0, widths.at(c), row), expressionOf(column), size,
                                 alignOf(column.align));
        cell.format = column.mask;
        cell.frame.left = o.colLine;
        cell.frame.right = o.colLine;
        cell.frame.bottom = o.rowLine;
        detail.objects.append(cell);

        if (column.summed) {
            // The brackets of the column expression are removed and wrapped in SUM, so "[NET]"
            // becomes "[SUM(NET)]".
            Object sum = textObject(QRectF(lefts.at(c), 0, widths.at(c), row + 1),
                                    QStringLiteral("[SUM(%1)]").arg(expressionOf(column).mid(1).chopped(1)),
                                    size, Qt::AlignRight);
            // Totals use this fixed format, not the column's own mask.
            sum.format = QStringLiteral("#,# ");
            sum.font.bold = true;
            sum.frame = {true, true, true, true};
            sums.objects.append(sum);
        }
    }
    // The label takes the room of the unsummed columns in front of the first total.
    double labelWidth = 0;
    // Example: if the first summed column is the third and the first two are 10 and 40 wide, the
    // label is 50 wide; if the first column is summed, no label is added.
    for (int c = 0; c < chosen.columns.size() && !chosen.columns.at(c).summed; ++c)
        labelWidth += widths.at(c);
    if (labelWidth > 0) {
        Object label =
            textObject(QRectF(0, 0, labelWidth, row + 1), QStringLiteral("Toplam"), size, Qt::AlignLeft);
        label.font.bold = true;
        sums.objects.append(label);
    }
    // Bands go in after the title and page header of the base layout, before its page footer.
    QList<Band> bands;
    for (const Band &band : std::as_const(layout->bands))
        if (band.type == BandType::Title || band.type == BandType::PageHeader)
            bands.append(band);
    bands.append(header);
    // The group header and the totals footer share the grouping expression [AD1], so both break on
    // the same value.
    if (departmentMode) {
        Band group;
        group.type = BandType::GroupHeader;
        group.groupText = QStringLiteral("[AD1]");
        group.group = compiled(group.groupText);
        group.height = row + 1;
        Object label = textObject(QRectF(0, 0, pageWidth, row + 1), QStringLiteral("Bölüm : [AD1]"), size + 1,
                                  Qt::AlignLeft);
        label.font.bold = true;
        group.objects.append(label);
        sums.groupText = group.groupText;
        sums.group = group.group;
        bands.append(group);
    }
    // The detail band precedes the totals, and base page footers are appended last.
    bands.append(detail);
    bands.append(sums);
    for (const Band &band : std::as_const(layout->bands))
        if (band.type == BandType::PageFooter)
            bands.append(band);
    layout->bands = bands;
    return layout;
}

std::optional<Layout> specialLayout(const QString &basePath, const QString &iniPath,
                                    const GeneralPayroll::Options &o, LayoutError *error)
{
    std::optional<Layout> layout = baseLayout(basePath, o, error);
    if (!layout)
        return std::nullopt;
    IniFile ini(iniPath);
    // A missing file and a failed load give the same error.
    if (!QFileInfo::exists(iniPath) || !ini.load()) {
        *error = {iniPath, QStringLiteral("dosya"), QStringLiteral("özel rapor dosyası okunamadı")};
        return std::nullopt;
    }
    const double size = fontSize(o);
    const double row = lineHeight(o);
    // Reads key plus n as a number, returning the fallback when absent or unparsable; Count is
    // read with n = -1, so its key is "Count-1", and a missing count gives one object.
    const auto number = [&](const QString &section, const QString &key, int n, double fallback) {
        bool ok = false;
        const double value = ini.value(section, key + QString::number(n)).trimmed().toDouble(&ok);
        return ok ? value : fallback;
    };
    // Only "1" or "true" in any case sets a line; anything else leaves it off.
    const auto flag = [&](const QString &section, const QString &key, int n) {
        const QString text = ini.value(section, key + QString::number(n)).trimmed();
        return text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    };
    // 1 centres, 2 aligns right, any other code aligns left; the caller's fallback of 1 centres
    // objects without an Alignment key.
    const auto alignment = [](int code) -> Qt::Alignment {
        return code == 1 ? Qt::AlignHCenter : code == 2 ? Qt::AlignRight : Qt::AlignLeft;
    };
    const auto band = [&](const QString &section, BandType type, bool captions) -> std::optional<Band> {
        Band b;
        b.type = type;
        const int count = int(number(section, QStringLiteral("Count"), -1, 1));
        for (int n = 1; n <= count; ++n) {
            const double top = toMm(number(section, QStringLiteral("Top"), n, 0));
            const double left = toMm(number(section, QStringLiteral("Left"), n, 0));
            const double width = toMm(number(section, QStringLiteral("Width"), n, 40));
            QString text;
            if (captions) {
                text =
                    ini.value(section, QStringLiteral("Caption%1").arg(n), QStringLiteral("Times New Roman"));
                // Brackets in captions are doubled so the caption text is not compiled as field
                // expressions.
                text.replace(QLatin1Char('['), QStringLiteral("[["))
                    .replace(QLatin1Char(']'), QStringLiteral("]]"));
            } else {
                text = ini.value(section, QStringLiteral("FieldName%1").arg(n)).trimmed();
                // A bare field name is bracketed, so "NET" becomes "[NET]"; text already holding a
                // bracket is used as written.
                if (!text.isEmpty() && !text.contains(QLatin1Char('[')))
                    text = QLatin1Char('[') + text + QLatin1Char(']');
            }
            Object object;
            QString message;
            // The first object that fails to compile stops the band, with the section and object
            // number in the error.
            if (!compileText(text, &object.text, &message)) {
                *error = {iniPath, QStringLiteral("[%1] %2").arg(section).arg(n), message};
                return std::nullopt;
            }
            // Every object is one line high whatever the file says; only its top, left and width
            // come from the file.
            object.rect = QRectF(left, top, width, row);
            object.font.size = size;
            object.align =
                alignment(int(number(section, QStringLiteral("Alignment"), n, 1))) | Qt::AlignVCenter;
            object.format = ini.value(section, QStringLiteral("Mask%1").arg(n));
            // Field and SubSum objects also get side lines when colLine is set; captions take
            // lines only from the file.
            object.frame.left = flag(section, QStringLiteral("LeftLine"), n) || (!captions && o.colLine);
            object.frame.right = flag(section, QStringLiteral("RightLine"), n) || (!captions && o.colLine);
            object.frame.top = flag(section, QStringLiteral("Topline"), n);
            object.frame.bottom =
                flag(section, QStringLiteral("BottomLine"), n) || (type == BandType::Detail && o.rowLine);
            // The band grows to the lowest object bottom, so a band with no objects keeps its
            // default height.
            b.height = std::max(b.height, object.rect.bottom());
            b.objects.append(object);
        }
        return b;
    };
    const std::optional<Band> header = band(QStringLiteral("SubCaption"), BandType::ColumnHeader, true);
    // Each band is built only if the one before succeeded, so the first failure's error is the one
    // returned.
    const std::optional<Band> detail =
        header ? band(QStringLiteral("Fields"), BandType::Detail, false) : std::nullopt;
    const std::optional<Band> summary =
        detail ? band(QStringLiteral("SubSum"), BandType::Summary, false) : std::nullopt;
    if (!summary)
        return std::nullopt;
    QList<Band> bands;
    for (const Band &b : std::as_const(layout->bands))
        if (b.type == BandType::Title || b.type == BandType::PageHeader)
            bands.append(b);
    bands << *header << *detail << *summary;
    for (const Band &b : std::as_const(layout->bands))
        if (b.type == BandType::PageFooter)
            bands.append(b);
    layout->bands = bands;
    return layout;
}

namespace {

DataSource payrollData(const TDmod &dmod, const QString &home, const Request &request)
{
    DataSource data;
    // Without options in the request only the caption is needed, so the options are loaded against
    // an empty catalogue.
    const QString caption = request.payrollOptions
                                ? request.payrollOptions->caption
                                : GeneralPayroll::loadOptions(home, GeneralPayroll::Catalogue{}).caption;
    data.parameters.insert(QStringLiteral("BASLIK"), caption);
    data.rows = GeneralPayroll::fetch(dmod, request.filter);
    addPeriod(data, request.filter.start, request.filter.end);
    addCompany(dmod, data);
    return data;
}

std::optional<Layout> payrollLayout(const TDmod &dmod, const QString &home, const Request &request,
                                    LayoutError *error)
{
    // The catalogue is built first because loadOptions sizes its chosen lists to it; widths are
    // applied once the options are known.
    GeneralPayroll::Catalogue catalogue = GeneralPayroll::buildCatalogue(dmod);
    const GeneralPayroll::Options options =
        request.payrollOptions ? *request.payrollOptions : GeneralPayroll::loadOptions(home, catalogue);
    GeneralPayroll::applyWidths(catalogue, options);
    const QString base = layoutPath(home, BaseLayoutFile);
    // A negative report type means the options' default; type 0 is the standard sheet and 1..n
    // select a special file, so type 2 uses specialFiles[1]; any type above n also falls to the
    // standard sheet.
    const int type = request.reportType >= 0 ? request.reportType : options.defaultReport;
    std::optional<Layout> layout;
    if (type > 0 && type <= options.specialFiles.size()) {
        QString file = options.specialFiles.at(type - 1);
        // Relative special-file paths are resolved against the home directory.
        if (QFileInfo(file).isRelative())
            file = QDir(home).filePath(file);
        layout = specialLayout(base, file, options, error);
    } else {
        // With nothing chosen there would be no columns, so the error points at the GenelBordro
        // section of the options file.
        if (GeneralPayroll::chosenLayout(catalogue, options).columns.isEmpty()) {
            *error = {GeneralPayroll::optionsPath(home), QStringLiteral("GenelBordro"), NoColumnsMessage};
            return std::nullopt;
        }
        layout = standardLayout(base, catalogue, options, request.filter.departmentMode, error);
    }
    return layout;
}

// A namespace-scope object constructed at static initialisation with the key "payroll", the title,
// and the two functions above.
const SourceRegistration registration(QStringLiteral("payroll"),
                                      {QStringLiteral("Genel Maaş Bordrosu"), JobTitle, payrollData,
                                       payrollLayout, BaseLayoutFile, true, true, {QStringLiteral("bordro")}});

} // namespace

} // namespace GeneralPayrollReport

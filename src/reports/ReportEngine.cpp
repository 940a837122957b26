/*
 * Turns a Layout and a DataSource into a Document of pages of positioned primitives. Preparer
 * copies the record set into a table of Values and the parameters into a hash; check() must pass
 * before run() walks the rows. run() opens and closes group bands as keys change and renders each
 * band into a band-relative Placed block. ensure() and put() then stack those blocks down the
 * page, using the shared m_y, m_hasBody, m_pageFirstRow and m_lastRow to decide page breaks and
 * each page footer's rows. finish() swaps the page placeholders for real numbers and moves the
 * pages out, so run() is meant to be called once.
 */
#include "ReportEngine.h"

#include "ReportValue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>

namespace Report {

namespace {

// Page number placeholders: the page and the page count are known only once every page is laid out.
const QString PagePlaceholder = QStringLiteral("\x01P\x01");
// Both placeholders contain \x01, which finish() uses to pick out the texts that need replacing.
const QString PagesPlaceholder = QStringLiteral("\x01N\x01");

// Text is measured at a fixed high resolution so that the pages do not depend on the screen.
constexpr double MeasureDpi = 1200;

// The rows as Values. The index maps each field name of the first record, upper-cased, to its
// column position, and that position is used for every row.
struct Table
{
    QHash<QString, int> index;
    QList<QList<Value>> rows;
};

// The rows that aggregates, line numbers and charts iterate; a group footer, for example, gets
// {first row of the group, first row after it}.
struct Scope
{
    int from = 0;
    int to = 0; // exclusive
};

class Preparer
{
public:
    Preparer(const Layout &layout, const DataSource &source, const PrepareOptions &options)
        : m_layout(layout)
        , m_source(source)
        , m_options(options)
    {
        // Column names come from the first record only and are stored upper-cased, so a lookup
        // matches only an upper-case name.
        if (!source.rows.isEmpty()) {
            const QSqlRecord &first = source.rows.first();
            for (int c = 0; c < first.count(); ++c)
                m_table.index.insert(first.fieldName(c).toUpper(), c);
        }
        m_table.rows.reserve(source.rows.size());
        for (const QSqlRecord &record : source.rows) {
            QList<Value> row;
            row.reserve(record.count());
            for (int c = 0; c < record.count(); ++c)
                row.append(Value::fromVariant(record.value(c)));
            m_table.rows.append(row);
        }
        // Parameters are upper-cased too; evaluate() tries a column first, so a column of the same
        // name hides a parameter while a row is valid.
        for (auto it = source.parameters.cbegin(); it != source.parameters.cend(); ++it)
            m_parameters.insert(it.key().toUpper(), Value::fromVariant(it.value()));
        // Printable height in millimetres; m_y runs from 0 down to it.
        m_height = layout.pageSize().height() - layout.margins.top() - layout.margins.bottom();
        // A 1×1 image serves only as a paint device whose resolution font metrics use: 1200 /
        // 0.0254 gives about 47244 dots per metre.
        m_measure = QImage(1, 1, QImage::Format_RGB32);
        m_measure.setDotsPerMeterX(int(MeasureDpi / 0.0254));
        m_measure.setDotsPerMeterY(int(MeasureDpi / 0.0254));
    }

    // An unknown name in any expression is a fault of the layout: say which one and where.
    bool check(QString *error) const
    {
        QSet<QString> known(m_parameters.keyBegin(), m_parameters.keyEnd());
        for (auto it = m_table.index.cbegin(); it != m_table.index.cend(); ++it)
            known.insert(it.key());
        // With no rows the columns are unknown; nothing is printed from them.
        const bool haveColumns = !m_source.rows.isEmpty();
        // Each band contributes the names in its group key, and each object the names in its text
        // and chart label plus its image column; the first unknown name stops the check.
        for (int b = 0; b < m_layout.bands.size(); ++b) {
            const Band &band = m_layout.bands.at(b);
            QStringList names = namesUsed(band.group);
            for (const Object &object : band.objects)
                names += namesUsed(object.text) + namesUsed(object.chartLabel) +
                         (object.imageColumn.isEmpty() ? QStringList() : QStringList{object.imageColumn});
            // With no rows every name passes, since haveColumns is false. The error names the band
            // by its position counting from one.
            for (const QString &name : names)
                if (haveColumns && !known.contains(name)) {
                    *error = LayoutError{m_layout.fileName, QStringLiteral("bant %1").arg(b + 1),
                                         QStringLiteral("bilinmeyen alan '%1'").arg(name)}
                                 .text();
                    return false;
                }
        }
        return true;
    }

    Document run()
    {
        const QList<const Band *> headers = m_layout.groupHeaders();
        const Band *detail = m_layout.band(BandType::Detail);
        const Band *pageFooter = m_layout.band(BandType::PageFooter);
        m_footerHeight = pageFooter ? pageFooter->height : 0;
        const int count = int(m_table.rows.size());
        const Scope all{0, count};
        // The first page is started before any row, so the title and page headers appear even for
        // an empty data set.
        startPage();
        QList<int> groupStart(headers.size(), 0);
        QList<QString> keys(headers.size());
        for (int row = 0; row < count; ++row) {
            // changed ends up as the outermost level whose key differs from the previous row, and
            // every deeper level counts as changed too. Keys (A,X) then (A,Y) give changed = 1; no
            // difference leaves it at the level count, so nothing opens.
            int changed = int(headers.size());
            for (int level = 0; level < headers.size(); ++level) {
                const QString key = text(headers.at(level)->group, row, all);
                // Row 0 opens every level.
                if (row == 0 || key != keys.at(level)) {
                    changed = std::min(changed, level);
                    keys[level] = key;
                }
            }
            // Footers of the groups that just ended are placed before the new headers, with row
            // being the first row after them.
            if (row > 0)
                closeGroups(headers, groupStart, changed, row);
            // A group header is never left alone at a page foot: it moves on with the first row.
            QList<Placed> opened;
            for (int level = changed; level < headers.size(); ++level) {
                groupStart[level] = row;
                // A header's scope is the whole group ahead, found by groupEnd(), so a header can
                // show the group's totals before its rows.
                opened.append(render(*headers.at(level), row, {row, groupEnd(headers, level, row)}));
            }
            // The detail scope {0, row + 1} makes aggregates in the detail band running totals
            // from the first row.
            Placed rowBand = detail ? render(*detail, row, {0, row + 1}) : Placed{};
            double needed = rowBand.height;
            for (const Placed &p : opened)
                needed += p.height;
            // Only the outermost changed level's startNewPage counts. m_hasBody keeps a group
            // already at the top of a page from leaving an empty page; otherwise the headers and
            // the first row are kept together.
            if (!opened.isEmpty() && headers.at(changed)->startNewPage && m_hasBody)
                newPage();
            else
                ensure(needed);
            for (Placed &p : opened)
                put(std::move(p));
            if (detail)
                put(std::move(rowBand));
            // startPage() and finishPage() use the last placed row to find which rows a page
            // holds.
            m_lastRow = row;
        }
        // After the last row every level closes, innermost first.
        if (count > 0)
            closeGroups(headers, groupStart, 0, count);
        if (const Band *summary = m_layout.band(BandType::Summary)) {
            // With no rows the summary gets row -1; evaluate() then reads names from the
            // parameters only.
            const Placed placed = render(*summary, count - 1, all);
            ensure(placed.height);
            put(placed);
        }
        finishPage();
        return finish();
    }

private:
    struct Placed
    {
        double height = 0;
        QList<Primitive> items; // relative to the band
    };

    // Scans forward while every key up to this level matches the group's first row. Returns the
    // exclusive end, which is the table size when the group runs to the last row.
    int groupEnd(const QList<const Band *> &headers, int level, int row) const
    {
        const Scope all{0, int(m_table.rows.size())};
        QStringList start;
        for (int l = 0; l <= level; ++l)
            start.append(text(headers.at(l)->group, row, all));
        int end = row + 1;
        for (; end < m_table.rows.size(); ++end) {
            bool same = true;
            for (int l = 0; l <= level && same; ++l)
                same = text(headers.at(l)->group, end, all) == start.at(l);
            if (!same)
                break;
        }
        return end;
    }

    // Runs from the innermost level outwards so inner footers come first. Each footer is rendered
    // at the group's last row, row - 1, over the group's rows.
    void closeGroups(const QList<const Band *> &headers, const QList<int> &groupStart, int changed, int row)
    {
        for (int level = int(headers.size()) - 1; level >= changed; --level) {
            const Band *footer = m_layout.groupFooter(*headers.at(level));
            if (!footer)
                continue;
            const Placed placed = render(*footer, row - 1, {groupStart.at(level), row});
            ensure(placed.height);
            put(placed);
        }
    }

    // The new page's first row is the one after the last row placed. current clamps it to an
    // existing row, or 0 when there are none, so the headers can read column values.
    void startPage()
    {
        m_pages.append(Page());
        m_y = 0;
        m_pageFirstRow = m_lastRow + 1;
        const Scope all{0, int(m_table.rows.size())};
        const int current = std::max(0, std::min(m_pageFirstRow, int(m_table.rows.size()) - 1));
        // The title band appears on the first page only.
        if (m_pages.size() == 1)
            if (const Band *title = m_layout.band(BandType::Title))
                put(render(*title, current, all));
        if (const Band *header = m_layout.band(BandType::PageHeader))
            put(render(*header, current, all));
        if (const Band *columns = m_layout.band(BandType::ColumnHeader))
            put(render(*columns, current, all));
        // Headers set m_hasBody through put(); resetting it makes a page holding only headers
        // count as empty to ensure().
        m_hasBody = false;
    }

    // The footer goes at the foot of the printable area whatever the page holds, and put() is told
    // not to count it as body. Its scope is the rows placed on this page: first row 10 and last
    // row 14 give row 14 and scope {10, 15}; a page with no rows gets an empty scope.
    void finishPage()
    {
        if (const Band *footer = m_layout.band(BandType::PageFooter)) {
            const int last = std::max(m_pageFirstRow, m_lastRow + 1);
            Placed placed = render(*footer, std::max(0, last - 1), {m_pageFirstRow, last});
            m_y = m_height - footer->height;
            put(placed, true);
        }
    }

    void newPage()
    {
        finishPage();
        startPage();
    }

    // Starts a new page unless the height fits or the page holds nothing but its headers.
    void ensure(double height)
    {
        // The room for the page footer is kept free, and the 1e-6 lets a band that ends exactly at
        // that line fit. A band placed on a page that holds only headers stays there even if it
        // overflows.
        if (m_y + height > m_height - m_footerHeight + 1e-6 && m_hasBody)
            newPage();
    }

    // Moves a band-relative block into page coordinates by the left margin and the top margin plus
    // m_y, then advances m_y by the block's height.
    void put(Placed placed, bool footer = false)
    {
        const double left = m_layout.margins.left();
        const double top = m_layout.margins.top() + m_y;
        QList<Primitive> &items = m_pages.last().items;
        items.reserve(items.size() + placed.items.size());
        for (Primitive &p : placed.items) {
            p.rect.translate(left, top);
            items.append(std::move(p));
        }
        m_y += placed.height;
        if (!footer)
            m_hasBody = true;
    }

    Value evaluate(const Expr &e, int row, const Scope &scope) const
    {
        switch (e.kind) {
        // A name reads the row's column when the name is a column and the row exists; otherwise it
        // falls back to the parameter, or to a default Value when there is none.
        case Expr::Kind::Name: {
            const auto column = m_table.index.constFind(e.name);
            if (column != m_table.index.cend() && row >= 0 && row < m_table.rows.size())
                return m_table.rows.at(row).at(*column);
            return m_parameters.value(e.name);
        }
        case Expr::Kind::Number:
            return Value::number(e.fixed);
        case Expr::Kind::Text: {
            Value v;
            v.kind = Value::Kind::Text;
            v.text = e.text;
            return v;
        }
        case Expr::Kind::Page:
        case Expr::Kind::Pages: {
            Value v;
            v.kind = Value::Kind::Text;
            v.text = e.kind == Expr::Kind::Page ? PagePlaceholder : PagesPlaceholder;
            return v;
        }
        case Expr::Kind::Date: {
            Value v;
            v.kind = Value::Kind::Date;
            v.date = m_options.now.date();
            return v;
        }
        case Expr::Kind::Time: {
            Value v;
            v.kind = Value::Kind::Time;
            v.time = m_options.now.time();
            return v;
        }
        // The line number counts from the scope's start as a fixed-point number: scope from 10 and
        // row 12 give 3.
        case Expr::Kind::Line:
            return Value::number(qint64(row - scope.from + 1) * Value::Scale);
        case Expr::Kind::Aggregate:
            return aggregate(e, scope);
        case Expr::Kind::Neg: {
            const Value v = evaluate(*e.left, row, scope);
            return v.kind == Value::Kind::Number ? Value::number(-v.fixed) : v;
        }
        case Expr::Kind::Add:
        case Expr::Kind::Sub:
        case Expr::Kind::Mul:
        case Expr::Kind::Div:
            return arithmetic(e.kind, evaluate(*e.left, row, scope), evaluate(*e.right, row, scope));
        }
        return {};
    }

    // Adding anything to text joins their formatted forms. Otherwise both operands must be numbers
    // or null; any other kind gives a default Value.
    static Value arithmetic(Expr::Kind kind, const Value &a, const Value &b)
    {
        if (kind == Expr::Kind::Add && (a.kind == Value::Kind::Text || b.kind == Value::Kind::Text)) {
            Value v;
            v.kind = Value::Kind::Text;
            v.text = a.format({}) + b.format({});
            return v;
        }
        // Missing numbers count as zero, as an empty amount does on a pay sheet.
        const auto number = [](const Value &v) -> std::optional<qint64> {
            if (v.kind == Value::Kind::Number)
                return v.fixed;
            if (v.kind == Value::Kind::Null)
                return 0;
            return std::nullopt;
        };
        const std::optional<qint64> x = number(a), y = number(b);
        if (!x || !y)
            return {};
        switch (kind) {
        case Expr::Kind::Add:
            return Value::number(*x + *y);
        case Expr::Kind::Sub:
            return Value::number(*x - *y);
        case Expr::Kind::Mul:
            // Numbers are fixed-point with Value::Scale units. A 128-bit intermediate keeps the
            // product from overflowing before it is divided back: 1.5 × 2 is (1.5S × 2S) / S = 3S.
            // Division by zero gives a default Value.
            return Value::number(qint64(__int128(*x) * *y / Value::Scale));
        case Expr::Kind::Div:
            return *y == 0 ? Value() : Value::number(qint64(__int128(*x) * Value::Scale / *y));
        default:
            return {};
        }
    }

    // Without an argument every row in scope is counted. With one, null values are skipped and
    // only numbers are summed, while Min and Max compare values of any kind with lessThan().
    Value aggregate(const Expr &e, const Scope &scope) const
    {
        qint64 sum = 0;
        qint64 count = 0;
        Value best;
        for (int r = scope.from; r < scope.to; ++r) {
            if (!e.left) {
                ++count;
                continue;
            }
            const Value v = evaluate(*e.left, r, scope);
            if (v.isNull())
                continue;
            ++count;
            if (v.kind == Value::Kind::Number)
                sum += v.fixed;
            if (best.isNull() || (e.aggregate == Aggregate::Min ? v.lessThan(best) : best.lessThan(v)))
                best = v;
        }
        switch (e.aggregate) {
        case Aggregate::Count:
            return Value::number(count * Value::Scale);
        case Aggregate::Sum:
            return Value::number(sum);
        case Aggregate::Avg:
            // Avg divides the fixed-point sum by the count of non-null values with integer
            // division, so it truncates; no values give a default Value.
            return count == 0 ? Value() : Value::number(sum / count);
        case Aggregate::Min:
        case Aggregate::Max:
            return best;
        case Aggregate::None:
            break;
        }
        return {};
    }

    // A segment's own format overrides the object's format, and literal segments are copied as
    // they are.
    QString text(const QList<Segment> &segments, int row, const Scope &scope,
                 const QString &format = {}) const
    {
        QString out;
        for (const Segment &s : segments)
            out += s.expr ? evaluate(*s.expr, row, scope).format(s.format.isEmpty() ? format : s.format)
                          : s.literal;
        return out;
    }

    // A lone expression keeps its own kind, which check boxes and charts need in order to see
    // numbers. Anything else becomes text.
    Value value(const QList<Segment> &segments, int row, const Scope &scope) const
    {
        if (segments.size() == 1 && segments.first().expr)
            return evaluate(*segments.first().expr, row, scope);
        Value v;
        v.kind = Value::Kind::Text;
        v.text = text(segments, row, scope);
        return v;
    }

    // Word wraps to the object's width less 1.2 mm at the measuring resolution, inside a bound 1e7
    // dots tall so only the width limits the text, and adds 0.6 mm. A 50 mm object wraps at 48.8 ×
    // 47.24 ≈ 2305 dots.
    double textHeight(const Object &object, const QString &content) const
    {
        QFont font(object.font.family);
        font.setPointSizeF(object.font.size);
        font.setBold(object.font.bold);
        font.setItalic(object.font.italic);
        const QFontMetricsF metrics(font, &m_measure);
        const double dotsPerMm = MeasureDpi / 25.4;
        const double width = std::max(1.0, (object.rect.width() - 1.2) * dotsPerMm);
        const QRectF bounds = metrics.boundingRect(QRectF(0, 0, width, 1e7), Qt::TextWordWrap, content);
        return bounds.height() / dotsPerMm + 0.6;
    }

    // A column image is read from the raw record by the column name as written, not upper-cased,
    // and a missing row gives no bytes. A file image is resolved against the layout file's
    // directory unless its path is absolute; an unreadable file gives no bytes.
    QByteArray imageBytes(const Object &object, int row) const
    {
        if (!object.imageColumn.isEmpty()) {
            if (row < 0 || row >= m_source.rows.size())
                return {};
            return m_source.rows.at(row).value(object.imageColumn).toByteArray();
        }
        const QString path = QFileInfo(object.imageFile).isAbsolute()
                                 ? object.imageFile
                                 : QFileInfo(m_layout.fileName).absoluteDir().filePath(object.imageFile);
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // One point per row in scope; negative and non-numeric amounts count as zero. Nothing is drawn
    // when the scope is empty or every amount is zero. Colours cycle every eight points, and
    // captions are at most 7 points.
    void chart(const Object &object, const Scope &scope, QList<Primitive> *items) const
    {
        static const QColor colours[] = {QColor(0x4e79a7), QColor(0xf28e2b), QColor(0xe15759),
                                         QColor(0x76b7b2), QColor(0x59a14f), QColor(0xedc948),
                                         QColor(0xb07aa1), QColor(0xff9da7)};
        QList<std::pair<QString, qint64>> points;
        qint64 largest = 0, total = 0;
        for (int r = scope.from; r < scope.to; ++r) {
            const Value v = value(object.text, r, scope);
            const qint64 amount = v.kind == Value::Kind::Number ? std::max<qint64>(0, v.fixed) : 0;
            points.append({text(object.chartLabel, r, scope), amount});
            largest = std::max(largest, amount);
            total += amount;
        }
        if (points.isEmpty() || total == 0)
            return;
        const QRectF area = object.rect;
        Primitive label;
        label.font = object.font;
        label.font.size = std::min(object.font.size, 7.0);
        // The pie is a square whose side is at most 60% of the width, centred vertically. Slices
        // start at 90 degrees, each beginning where the last ended, and their spans add up to
        // -360. Each key line is 4 mm tall, to the right of the pie.
        if (object.pie) {
            const double side = std::min(area.width() * 0.6, area.height());
            const QRectF pie(area.x(), area.y() + (area.height() - side) / 2, side, side);
            double angle = 90;
            for (int i = 0; i < points.size(); ++i) {
                Primitive slice;
                slice.kind = Primitive::Kind::Pie;
                slice.rect = pie;
                slice.background = colours[i % 8];
                slice.startAngle = angle;
                slice.spanAngle = -360.0 * double(points.at(i).second) / double(total);
                angle += slice.spanAngle;
                items->append(slice);
                Primitive key = label;
                key.rect = QRectF(pie.right() + 2, area.y() + i * 4, area.right() - pie.right() - 2, 4);
                key.text = points.at(i).first;
                key.color = colours[i % 8];
                items->append(key);
            }
            return;
        }
        // Each point gets an equal slot, and its bar fills the middle 70%. Heights are scaled to
        // the largest amount within the area above a 4 mm caption strip: with a plot of 36 mm,
        // largest 200 and amount 50, the bar is 9 mm tall.
        const double slot = area.width() / points.size();
        const double plot = area.height() - 4;
        for (int i = 0; i < points.size(); ++i) {
            const double h = largest == 0 ? 0 : plot * double(points.at(i).second) / double(largest);
            Primitive bar;
            bar.kind = Primitive::Kind::Rect;
            bar.rect = QRectF(area.x() + i * slot + slot * 0.15, area.y() + plot - h, slot * 0.7, h);
            bar.background = colours[i % 8];
            bar.color = colours[i % 8];
            items->append(bar);
            Primitive caption = label;
            caption.rect = QRectF(area.x() + i * slot, area.y() + plot, slot, 4);
            caption.text = points.at(i).first;
            caption.align = Qt::AlignHCenter | Qt::AlignTop;
            items->append(caption);
        }
    }

    // The block's height grows to the lowest object bottom, so auto-height text stretches the
    // band. A chart appends its own primitives and skips that growth through continue.
    Placed render(const Band &band, int row, const Scope &scope) const
    {
        Placed placed;
        placed.height = band.height;
        placed.items.reserve(band.objects.size());
        for (const Object &object : band.objects) {
            Primitive p = primitiveOf(object);
            switch (object.type) {
            case ObjectType::Text:
                p.text = text(object.text, row, scope, object.format);
                if (object.autoHeight) {
                    p.wrap = true;
                    p.rect.setHeight(std::max(object.rect.height(), textHeight(object, p.text)));
                }
                break;
            case ObjectType::RichText:
                p.text = safeHtml(text(object.text, row, scope, object.format));
                break;
            case ObjectType::Line:
            case ObjectType::Rect:
            case ObjectType::RoundRect:
                break;
            case ObjectType::Image:
                p.image = imageBytes(object, row);
                break;
            case ObjectType::CheckBox: {
                const Value v = value(object.text, row, scope);
                // Checked for a non-zero number, for any text other than empty or "0", and for any
                // date; null and time are unchecked.
                p.checked =
                    (v.kind == Value::Kind::Number && v.fixed != 0) ||
                    (v.kind == Value::Kind::Text && !v.text.isEmpty() && v.text != QLatin1String("0")) ||
                    v.kind == Value::Kind::Date;
                break;
            }
            case ObjectType::Chart:
                chart(object, scope, &placed.items);
                continue;
            }
            placed.height = std::max(placed.height, p.rect.bottom());
            placed.items.append(std::move(p));
        }
        return placed;
    }

    // The page count is known only here, so the placeholders in each page's texts are replaced
    // now. The pages are moved out of the preparer.
    Document finish()
    {
        Document document;
        document.title = m_options.title;
        document.pageSize = m_layout.pageSize();
        const QString pages = QString::number(m_pages.size());
        for (int i = 0; i < m_pages.size(); ++i) {
            const QString page = QString::number(i + 1);
            for (Primitive &p : m_pages[i].items)
                if (p.text.contains(QLatin1Char('\x01')))
                    p.text.replace(PagePlaceholder, page).replace(PagesPlaceholder, pages);
        }
        document.pages = std::move(m_pages);
        return document;
    }

    const Layout &m_layout;
    const DataSource &m_source;
    const PrepareOptions &m_options;
    Table m_table;
    QHash<QString, Value> m_parameters;
    QImage m_measure;
    double m_height = 0;
    double m_footerHeight = 0;
    double m_y = 0;
    bool m_hasBody = false;
    int m_pageFirstRow = 0;
    int m_lastRow = -1;
    QList<Page> m_pages;
};

} // namespace

// The names are checked first; on failure the error is set and no document is made.
std::optional<Document> prepare(const Layout &layout, const DataSource &source, const PrepareOptions &options,
                                QString *error)
{
    Preparer preparer(layout, source, options);
    if (!preparer.check(error))
        return std::nullopt;
    return preparer.run();
}

Primitive primitiveOf(const ObjectLook &object)
{
    Primitive p;
    p.rect = object.rect;
    p.font = object.font;
    p.color = object.color;
    p.background = object.background;
    p.frame = object.frame;
    p.align = int(object.align);
    p.wrap = object.wrap;
    p.lineWidth = object.lineWidth;
    p.radius = object.radius;
    // The kind of each object type, in the order of ObjectType; a chart alone gives its caption's text.
    static constexpr Primitive::Kind Kinds[] = {Primitive::Kind::Text,     Primitive::Kind::Line,
                                                Primitive::Kind::Rect,     Primitive::Kind::RoundRect,
                                                Primitive::Kind::Image,    Primitive::Kind::CheckBox,
                                                Primitive::Kind::RichText, Primitive::Kind::Text};
    // Kinds is indexed by the ObjectType value, so the table must keep the enum's order.
    p.kind = Kinds[int(object.type)];
    return p;
}

// Rebuilds every tag it finds. A tag whose lower-cased name is outside the allowed set is dropped,
// but the text around it stays. An allowed opening tag keeps only the listed attributes, and a
// closing tag keeps none. Text outside tags is copied unchanged.
QString safeHtml(const QString &html)
{
    static const QSet<QString> allowed{
        QStringLiteral("b"),      QStringLiteral("i"),     QStringLiteral("u"),    QStringLiteral("s"),
        QStringLiteral("br"),     QStringLiteral("p"),     QStringLiteral("span"), QStringLiteral("font"),
        QStringLiteral("sub"),    QStringLiteral("sup"),   QStringLiteral("ul"),   QStringLiteral("ol"),
        QStringLiteral("li"),     QStringLiteral("table"), QStringLiteral("tr"),   QStringLiteral("td"),
        QStringLiteral("th"),     QStringLiteral("h1"),    QStringLiteral("h2"),   QStringLiteral("h3"),
        QStringLiteral("strong"), QStringLiteral("em"),    QStringLiteral("hr"),   QStringLiteral("div")};
    static const QRegularExpression tag(QStringLiteral("<\\s*(/?)\\s*([A-Za-z0-9]+)([^>]*)>"));
    static const QRegularExpression attribute(
        QStringLiteral("\\b(color|align|size|border|colspan|rowspan)\\s*=\\s*(\"[^\"]*\"|'[^']*'|[^\\s>]+)"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype last = 0;
    auto matches = tag.globalMatch(html);
    while (matches.hasNext()) {
        const QRegularExpressionMatch m = matches.next();
        out += html.mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        const QString name = m.captured(2).toLower();
        if (!allowed.contains(name))
            continue;
        QString kept;
        auto attributes = attribute.globalMatch(m.captured(3));
        while (attributes.hasNext())
            kept += QLatin1Char(' ') + attributes.next().captured(0);
        // For example, <FONT color=red onclick=x> becomes <font color=red>, and <a href=x>go</a>
        // becomes go.
        out += QLatin1Char('<') + m.captured(1) + name + (m.captured(1).isEmpty() ? kept : QString()) +
               QLatin1Char('>');
    }
    out += html.mid(last);
    return out;
}

} // namespace Report

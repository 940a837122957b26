/*
 * Reads a report layout from JSON text into a Layout, checking each field it reads and throwing an
 * internal Fault that carries a place label and a message. LayoutReader walks the root, the page,
 * the bands and their objects, and keeps the current place in m_place so the small field helpers
 * can say where a bad value sits. Texts with bracketed expressions go through compileText, which
 * splits them into literal and expression segments and parses each expression with the
 * recursive-descent ExprParser. parseLayout catches any Fault and turns it into a LayoutError, and
 * loadLayout reads a file before handing its bytes to parseLayout.
 */
#include "ReportLayout.h"

#include "ReportValue.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Report {

namespace {

// Thrown inside the parser; turned into a LayoutError at the top.
struct Fault
{
    // Empty when thrown by ExprParser; compileText uses only the message of such faults and puts
    // the bracketed text in front of it.
    QString place;
    QString message;
};

// Recursive descent with three levels: sum handles + and -, product handles * and /, and factor
// handles everything else. Each level folds its operands to the left, so "1-2-3" becomes
// Sub(Sub(1,2),3) and "1+2*3" becomes Add(1,Mul(2,3)).
class ExprParser
{
public:
    explicit ExprParser(const QString &text)
        : m_text(text)
    {}

    // Any character left after the top-level sum is a fault: "A B" parses A, stops before B and
    // throws on 'B'. An empty or all-space text fails in factor instead.
    ExprPtr parse()
    {
        ExprPtr e = sum();
        skip();
        if (m_pos < m_text.size())
            throw Fault{{}, QStringLiteral("beklenmeyen karakter '%1'").arg(m_text.at(m_pos))};
        return e;
    }

private:
    void skip()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }
    // Skips white space before looking, so tokens may be separated by spaces; the position moves
    // only when the character matches.
    bool take(QChar c)
    {
        skip();
        if (m_pos < m_text.size() && m_text.at(m_pos) == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    // Neg nodes use only left; binary nodes use both children.
    static ExprPtr node(Expr::Kind kind, ExprPtr left = {}, ExprPtr right = {})
    {
        auto e = std::make_shared<Expr>();
        e->kind = kind;
        e->left = std::move(left);
        e->right = std::move(right);
        return e;
    }
    ExprPtr sum()
    {
        ExprPtr e = product();
        for (;;) {
            if (take(QLatin1Char('+')))
                e = node(Expr::Kind::Add, e, product());
            else if (take(QLatin1Char('-')))
                e = node(Expr::Kind::Sub, e, product());
            else
                return e;
        }
    }
    ExprPtr product()
    {
        ExprPtr e = factor();
        for (;;) {
            if (take(QLatin1Char('*')))
                e = node(Expr::Kind::Mul, e, factor());
            else if (take(QLatin1Char('/')))
                e = node(Expr::Kind::Div, e, factor());
            else
                return e;
        }
    }
    // c is read after skipping spaces, so the quote, digit and letter checks below see the same
    // character take would test.
    ExprPtr factor()
    {
        skip();
        if (m_pos >= m_text.size())
            throw Fault{{}, QStringLiteral("ifade eksik")};
        const QChar c = m_text.at(m_pos);
        // Unary minus recurses into factor, so it binds tighter than * and /: "-2*3" is
        // Mul(Neg(2),3), and "--5" nests two Neg nodes.
        if (take(QLatin1Char('-')))
            return node(Expr::Kind::Neg, factor());
        if (take(QLatin1Char('('))) {
            ExprPtr e = sum();
            if (!take(QLatin1Char(')')))
                throw Fault{{}, QStringLiteral("kapanmayan parantez")};
            return e;
        }
        // A quoted literal ends at the very next quote; there is no escape, so a text literal
        // cannot contain a quote.
        if (c == QLatin1Char('\'')) {
            const qsizetype end = m_text.indexOf(QLatin1Char('\''), m_pos + 1);
            if (end < 0)
                throw Fault{{}, QStringLiteral("kapanmayan tırnak")};
            auto e = std::make_shared<Expr>();
            e->kind = Expr::Kind::Text;
            e->text = m_text.mid(m_pos + 1, end - m_pos - 1);
            m_pos = end + 1;
            return e;
        }
        // Collects digits and dots together and leaves the judgement to Value::parseFixed, so
        // "1.2.3" is taken as one token. A number must start with a digit; ".5" falls through to
        // the unexpected-character fault.
        if (c.isDigit()) {
            const qsizetype start = m_pos;
            while (m_pos < m_text.size() &&
                   (m_text.at(m_pos).isDigit() || m_text.at(m_pos) == QLatin1Char('.')))
                ++m_pos;
            const std::optional<qint64> fixed = Value::parseFixed(m_text.mid(start, m_pos - start));
            if (!fixed)
                throw Fault{{}, QStringLiteral("geçersiz sayı")};
            auto e = std::make_shared<Expr>();
            e->kind = Expr::Kind::Number;
            e->fixed = *fixed;
            return e;
        }
        // Names are letters, digits and underscores, upper-cased so that "page" and "PAGE" are the
        // same. A name followed by '(' (spaces allowed between) is an aggregate call; otherwise
        // the five special names get their own kinds and the rest become Name nodes.
        if (c.isLetter() || c == QLatin1Char('_')) {
            const qsizetype start = m_pos;
            while (m_pos < m_text.size() &&
                   (m_text.at(m_pos).isLetterOrNumber() || m_text.at(m_pos) == QLatin1Char('_')))
                ++m_pos;
            const QString name = m_text.mid(start, m_pos - start).toUpper();
            if (take(QLatin1Char('(')))
                return call(name);
            auto e = std::make_shared<Expr>();
            e->name = name;
            static const QMap<QString, Expr::Kind> specials{{QStringLiteral("PAGE"), Expr::Kind::Page},
                                                            {QStringLiteral("PAGES"), Expr::Kind::Pages},
                                                            {QStringLiteral("DATE"), Expr::Kind::Date},
                                                            {QStringLiteral("TIME"), Expr::Kind::Time},
                                                            {QStringLiteral("LINE"), Expr::Kind::Line}};
            e->kind = specials.value(name, Expr::Kind::Name);
            return e;
        }
        throw Fault{{}, QStringLiteral("beklenmeyen karakter '%1'").arg(c)};
    }
    // The function name is checked before its arguments are read. Only COUNT may be called with
    // empty parentheses, giving an Aggregate node with a null left; "SUM()" throws. The argument
    // may be any full sum, such as SUM(ADET*FIYAT).
    ExprPtr call(const QString &name)
    {
        static const QMap<QString, Aggregate> functions{{QStringLiteral("SUM"), Aggregate::Sum},
                                                        {QStringLiteral("COUNT"), Aggregate::Count},
                                                        {QStringLiteral("AVG"), Aggregate::Avg},
                                                        {QStringLiteral("MIN"), Aggregate::Min},
                                                        {QStringLiteral("MAX"), Aggregate::Max}};
        if (!functions.contains(name))
            throw Fault{{}, QStringLiteral("bilinmeyen işlev '%1'").arg(name)};
        auto e = std::make_shared<Expr>();
        e->kind = Expr::Kind::Aggregate;
        e->aggregate = functions.value(name);
        if (!take(QLatin1Char(')'))) {
            e->left = sum();
            if (!take(QLatin1Char(')')))
                throw Fault{{}, QStringLiteral("kapanmayan parantez")};
        } else if (e->aggregate != Aggregate::Count) {
            throw Fault{{}, QStringLiteral("%1 bir ifade ister").arg(name)};
        }
        return e;
    }

    // Held by reference, so the string must outlive the parser. compileText passes a temporary
    // that lives until parse() returns, because both sit in one full expression.
    const QString &m_text;
    qsizetype m_pos = 0;
};

// Walks the whole tree depth first, including aggregate arguments, and appends each Name once in
// order of first appearance. Special names, numbers and text literals have other kinds and are
// never collected.
void collectNames(const ExprPtr &e, QStringList *names)
{
    if (!e)
        return;
    if (e->kind == Expr::Kind::Name && !names->contains(e->name))
        names->append(e->name);
    collectNames(e->left, names);
    collectNames(e->right, names);
}

// Line and column of a character offset, for syntax errors.
QString lineAndColumn(const QByteArray &content, int offset)
{
    // Counts bytes up to the offset, stopping at the end of the content. Bytes of the form
    // 10xxxxxx continue a UTF-8 character and do not move the column, so a two-byte letter such as
    // ğ counts as one column.
    int line = 1, column = 1;
    for (int i = 0; i < offset && i < content.size(); ++i) {
        if (content.at(i) == '\n') {
            ++line;
            column = 1;
        } else if ((content.at(i) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return QStringLiteral("satır %1, sütun %2").arg(line).arg(column);
}

// Each helper throws with m_place as the place, so read and band set m_place before reading a part
// and band restores it after its objects.
class LayoutReader
{
public:
    Layout read(const QJsonObject &root)
    {
        Layout layout;
        m_place = QStringLiteral("kök");
        const QJsonValue version = root.value(QStringLiteral("version"));
        if (!version.isDouble())
            throw Fault{m_place, QStringLiteral("\"version\" alanı eksik")};
        layout.version = version.toInt();
        if (layout.version < 1 || layout.version > LayoutVersion)
            throw Fault{m_place, QStringLiteral("desteklenmeyen sürüm %1").arg(layout.version)};
        // A missing "page" object yields an empty object, so paper, orientation and margins all
        // take their defaults. m_place is still the root here, so a non-object "page" is reported
        // at the root.
        const QJsonObject page = object(root, QStringLiteral("page"));
        m_place = QStringLiteral("page");
        const QString paper = string(page, QStringLiteral("paper"), QStringLiteral("A4"));
        layout.paper = paperId(paper);
        const QString orientation = string(page, QStringLiteral("orientation"), QStringLiteral("portrait"));
        if (orientation != QLatin1String("portrait") && orientation != QLatin1String("landscape"))
            throw Fault{m_place, QStringLiteral("bilinmeyen sayfa yönü '%1'").arg(orientation)};
        layout.landscape = orientation == QLatin1String("landscape");
        const QJsonValue margins = page.value(QStringLiteral("margins"));
        if (!margins.isUndefined()) {
            const QJsonArray m = margins.toArray();
            // A present but non-array value turns into an empty array and fails the size test. The
            // four numbers are taken in QMarginsF order: left, top, right, bottom.
            if (m.size() != 4 || !m.at(0).isDouble() || !m.at(1).isDouble() || !m.at(2).isDouble() ||
                !m.at(3).isDouble())
                throw Fault{m_place, QStringLiteral("\"margins\" dört sayı olmalı (sol, üst, sağ, alt)")};
            layout.margins =
                QMarginsF(m.at(0).toDouble(), m.at(1).toDouble(), m.at(2).toDouble(), m.at(3).toDouble());
        }
        const QJsonValue bands = root.value(QStringLiteral("bands"));
        if (!bands.isArray())
            throw Fault{QStringLiteral("kök"), QStringLiteral("\"bands\" listesi eksik")};
        const QJsonArray list = bands.toArray();
        for (int i = 0; i < list.size(); ++i) {
            m_place = QStringLiteral("bant %1").arg(i + 1);
            if (!list.at(i).isObject())
                throw Fault{m_place, QStringLiteral("bant bir nesne olmalı")};
            layout.bands.append(band(list.at(i).toObject()));
        }
        // Runs after all bands are read, so a group footer may stand before its header in the
        // list. A footer is paired when any group header has exactly the same written group text.
        for (const Band &b : std::as_const(layout.bands))
            if (b.type == BandType::GroupFooter) {
                bool paired = false;
                for (const Band *header : layout.groupHeaders())
                    paired = paired || header->groupText == b.groupText;
                if (!paired)
                    throw Fault{QStringLiteral("bantlar"),
                                QStringLiteral("'%1' grup alt bilgisinin grup başlığı yok").arg(b.groupText)};
            }
        // Compares millimetres against the oriented page: A4 portrait is 210 by 297, so left plus
        // right margins must stay under 210.
        const QSizeF size = layout.pageSize();
        if (layout.margins.left() + layout.margins.right() >= size.width() ||
            layout.margins.top() + layout.margins.bottom() >= size.height())
            throw Fault{QStringLiteral("page"), QStringLiteral("kenar boşlukları sayfadan büyük")};
        return layout;
    }

private:
    // An absent key returns an empty object, so every lookup inside it falls back to its default.
    QJsonObject object(const QJsonObject &parent, const QString &key)
    {
        const QJsonValue v = parent.value(key);
        if (v.isUndefined())
            return {};
        if (!v.isObject())
            throw Fault{m_place, QStringLiteral("\"%1\" bir nesne olmalı").arg(key)};
        return v.toObject();
    }
    // Only an absent key gives the fallback; an empty string that is present comes back empty, so
    // "paper": "" reaches paperId and fails there.
    QString string(const QJsonObject &o, const QString &key, const QString &fallback = {})
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return fallback;
        if (!v.isString())
            throw Fault{m_place, QStringLiteral("\"%1\" metin olmalı").arg(key)};
        return v.toString();
    }
    // The range is inclusive and applies only to values in the file; the fallback is returned
    // unchecked.
    double number(const QJsonObject &o, const QString &key, double fallback, double min = 0,
                  double max = 10000)
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return fallback;
        if (!v.isDouble() || v.toDouble() < min || v.toDouble() > max)
            throw Fault{
                m_place,
                QStringLiteral("\"%1\" %2 ile %3 arasında bir sayı olmalı").arg(key).arg(min).arg(max)};
        return v.toDouble();
    }
    bool boolean(const QJsonObject &o, const QString &key, bool fallback = false)
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return fallback;
        if (!v.isBool())
            throw Fault{m_place, QStringLiteral("\"%1\" true ya da false olmalı").arg(key)};
        return v.toBool();
    }
    // A missing or empty colour gives the fallback; otherwise QColor::fromString must accept the
    // text, as it does for names like "red" or "#rrggbb".
    QColor color(const QJsonObject &o, const QString &key, const QColor &fallback)
    {
        const QString text = string(o, key);
        if (text.isEmpty())
            return fallback;
        const QColor c = QColor::fromString(text);
        if (!c.isValid())
            throw Fault{m_place, QStringLiteral("geçersiz renk '%1'").arg(text)};
        return c;
    }
    // A missing key compiles the empty string, which succeeds with no segments.
    QList<Segment> text(const QJsonObject &o, const QString &key)
    {
        QList<Segment> segments;
        QString message;
        if (!compileText(string(o, key), &segments, &message))
            throw Fault{m_place, QStringLiteral("\"%1\": %2").arg(key, message)};
        return segments;
    }
    // Matching is case sensitive: "a4" is rejected.
    QPageSize::PageSizeId paperId(const QString &name)
    {
        static const QMap<QString, QPageSize::PageSizeId> papers{
            {QStringLiteral("A3"), QPageSize::A3},      {QStringLiteral("A4"), QPageSize::A4},
            {QStringLiteral("A5"), QPageSize::A5},      {QStringLiteral("B4"), QPageSize::B4},
            {QStringLiteral("B5"), QPageSize::B5},      {QStringLiteral("Letter"), QPageSize::Letter},
            {QStringLiteral("Legal"), QPageSize::Legal}};
        if (!papers.contains(name))
            throw Fault{m_place, QStringLiteral("bilinmeyen kağıt '%1'").arg(name)};
        return papers.value(name);
    }

    Band band(const QJsonObject &o)
    {
        static const QMap<QString, BandType> types{{QStringLiteral("title"), BandType::Title},
                                                   {QStringLiteral("pageHeader"), BandType::PageHeader},
                                                   {QStringLiteral("columnHeader"), BandType::ColumnHeader},
                                                   {QStringLiteral("groupHeader"), BandType::GroupHeader},
                                                   {QStringLiteral("detail"), BandType::Detail},
                                                   {QStringLiteral("groupFooter"), BandType::GroupFooter},
                                                   {QStringLiteral("summary"), BandType::Summary},
                                                   {QStringLiteral("pageFooter"), BandType::PageFooter}};
        Band b;
        // A missing type reads as the empty string, which no entry matches, so every band must
        // name its type.
        const QString type = string(o, QStringLiteral("type"));
        if (!types.contains(type))
            throw Fault{m_place, QStringLiteral("bilinmeyen bant türü '%1'").arg(type)};
        b.type = types.value(type);
        b.height = number(o, QStringLiteral("height"), 0);
        b.startNewPage = boolean(o, QStringLiteral("startNewPage"));
        // The group expression is kept twice: groupText as written, used to pair footers with
        // headers, and group compiled for evaluation.
        if (b.type == BandType::GroupHeader || b.type == BandType::GroupFooter) {
            b.groupText = string(o, QStringLiteral("group"));
            if (b.groupText.isEmpty())
                throw Fault{m_place, QStringLiteral("grup bandının \"group\" ifadesi eksik")};
            b.group = text(o, QStringLiteral("group"));
        }
        const QJsonValue objects = o.value(QStringLiteral("objects"));
        if (!objects.isUndefined() && !objects.isArray())
            throw Fault{m_place, QStringLiteral("\"objects\" bir liste olmalı")};
        // A missing "objects" key gives an empty array, so a band with no objects is allowed.
        const QJsonArray list = objects.toArray();
        const QString bandPlace = m_place;
        for (int i = 0; i < list.size(); ++i) {
            // Extends the band's place, for example "bant 2, nesne 3", so faults inside an object
            // name both.
            m_place = bandPlace + QStringLiteral(", nesne %1").arg(i + 1);
            if (!list.at(i).isObject())
                throw Fault{m_place, QStringLiteral("nesne bir JSON nesnesi olmalı")};
            b.objects.append(object(list.at(i).toObject()));
        }
        m_place = bandPlace;
        return b;
    }

    // Reads one object; every field except type is optional and keeps the ObjectLook or FontSpec
    // default when absent.
    Object object(const QJsonObject &o)
    {
        static const QMap<QString, ObjectType> types{{QStringLiteral("text"), ObjectType::Text},
                                                     {QStringLiteral("line"), ObjectType::Line},
                                                     {QStringLiteral("rect"), ObjectType::Rect},
                                                     {QStringLiteral("roundRect"), ObjectType::RoundRect},
                                                     {QStringLiteral("image"), ObjectType::Image},
                                                     {QStringLiteral("checkBox"), ObjectType::CheckBox},
                                                     {QStringLiteral("richText"), ObjectType::RichText},
                                                     {QStringLiteral("chart"), ObjectType::Chart}};
        Object ob;
        const QString type = string(o, QStringLiteral("type"));
        if (!types.contains(type))
            throw Fault{m_place, QStringLiteral("bilinmeyen nesne türü '%1'").arg(type)};
        ob.type = types.value(type);
        // Each of x, y, w and h defaults to 0 and must lie between -1000 and 10000.
        ob.rect = QRectF(number(o, QStringLiteral("x"), 0, -1000), number(o, QStringLiteral("y"), 0, -1000),
                         number(o, QStringLiteral("w"), 0, -1000), number(o, QStringLiteral("h"), 0, -1000));
        // The compiled text comes from a key chosen by type: check boxes read "checked", charts
        // read "value", and all other types read "text".
        const QString source = ob.type == ObjectType::CheckBox ? QStringLiteral("checked")
                               : ob.type == ObjectType::Chart  ? QStringLiteral("value")
                                                               : QStringLiteral("text");
        ob.text = text(o, source);
        ob.format = string(o, QStringLiteral("format"));
        // Without a "font" object the family and size keep the FontSpec defaults; bold, italic and
        // underline fall back to false in either case.
        const QJsonObject font = object(o, QStringLiteral("font"));
        ob.font.family = string(font, QStringLiteral("family"), ob.font.family);
        ob.font.size = number(font, QStringLiteral("size"), ob.font.size, 1, 200);
        ob.font.bold = boolean(font, QStringLiteral("bold"));
        ob.font.italic = boolean(font, QStringLiteral("italic"));
        ob.font.underline = boolean(font, QStringLiteral("underline"));
        ob.color = color(o, QStringLiteral("color"), Qt::black);
        ob.background = color(o, QStringLiteral("background"), QColor());
        const QString frame = string(o, QStringLiteral("frame"));
        // Letters may repeat and come in any order; any other character, including a space or a
        // non-Latin letter (toLatin1 gives 0), throws. An empty frame leaves all four sides off.
        for (const QChar side : frame) {
            switch (side.toLatin1()) {
            case 'l':
                ob.frame.left = true;
                break;
            case 't':
                ob.frame.top = true;
                break;
            case 'r':
                ob.frame.right = true;
                break;
            case 'b':
                ob.frame.bottom = true;
                break;
            default:
                throw Fault{m_place, QStringLiteral("\"frame\" yalnız l, t, r, b harflerinden oluşur")};
            }
        }
        ob.frame.width = number(o, QStringLiteral("frameWidth"), ob.frame.width, 0, 10);
        ob.frame.color = color(o, QStringLiteral("frameColor"), Qt::black);
        const QString align = string(o, QStringLiteral("align"), QStringLiteral("left"));
        static const QMap<QString, Qt::Alignment> aligns{{QStringLiteral("left"), Qt::AlignLeft},
                                                         {QStringLiteral("right"), Qt::AlignRight},
                                                         {QStringLiteral("center"), Qt::AlignHCenter},
                                                         {QStringLiteral("justify"), Qt::AlignJustify}};
        if (!aligns.contains(align))
            throw Fault{m_place, QStringLiteral("bilinmeyen hizalama '%1'").arg(align)};
        const QString valign = string(o, QStringLiteral("valign"), QStringLiteral("center"));
        static const QMap<QString, Qt::Alignment> valigns{{QStringLiteral("top"), Qt::AlignTop},
                                                          {QStringLiteral("center"), Qt::AlignVCenter},
                                                          {QStringLiteral("bottom"), Qt::AlignBottom}};
        if (!valigns.contains(valign))
            throw Fault{m_place, QStringLiteral("bilinmeyen dikey hizalama '%1'").arg(valign)};
        // The defaults left and center give AlignLeft | AlignVCenter, the same as ObjectLook's own
        // default.
        ob.align = aligns.value(align) | valigns.value(valign);
        ob.wrap = boolean(o, QStringLiteral("wrap"));
        ob.autoHeight = boolean(o, QStringLiteral("autoHeight"));
        ob.lineWidth = number(o, QStringLiteral("lineWidth"), ob.lineWidth, 0, 10);
        ob.radius = number(o, QStringLiteral("radius"), ob.radius, 0, 100);
        ob.imageFile = string(o, QStringLiteral("file"));
        // Upper-cased so it compares equal to the upper-cased names that expressions use.
        ob.imageColumn = string(o, QStringLiteral("column")).toUpper();
        if (ob.type == ObjectType::Chart) {
            const QString kind = string(o, QStringLiteral("kind"), QStringLiteral("bar"));
            if (kind != QLatin1String("bar") && kind != QLatin1String("pie"))
                throw Fault{m_place, QStringLiteral("grafik türü bar ya da pie olmalı")};
            ob.pie = kind == QLatin1String("pie");
            ob.chartLabel = text(o, QStringLiteral("label"));
        }
        // Checked last, after all other fields, so an image object faults here only when neither a
        // file nor a column was given.
        if (ob.type == ObjectType::Image && ob.imageFile.isEmpty() && ob.imageColumn.isEmpty())
            throw Fault{m_place, QStringLiteral("resim nesnesinin \"file\" ya da \"column\" alanı eksik")};
        return ob;
    }

    QString m_place;
};

} // namespace

// Gives two lines: the file name, then the place and the message separated by a colon.
QString LayoutError::text() const
{
    return QStringLiteral("Rapor şablonu okunamadı: %1\n%2: %3").arg(file, place, message);
}

// Millimetres from the paper size, swapped for landscape: A4 becomes 297 by 210.
QSizeF Layout::pageSize() const
{
    const QSizeF size = QPageSize(paper).size(QPageSize::Millimeter);
    return landscape ? size.transposed() : size;
}

// Returns the first band of that type in file order, or null. The pointer points into bands and is
// valid only while that list is unchanged.
const Band *Layout::band(BandType type) const
{
    for (const Band &b : bands)
        if (b.type == type)
            return &b;
    return nullptr;
}

// Headers come in the order they appear in the file.
QList<const Band *> Layout::groupHeaders() const
{
    QList<const Band *> headers;
    for (const Band &b : bands)
        if (b.type == BandType::GroupHeader)
            headers.append(&b);
    return headers;
}

// Pairs by the group text as written, so "[A]" and "[ A ]" do not pair even though they compile to
// the same expression.
const Band *Layout::groupFooter(const Band &header) const
{
    for (const Band &b : bands)
        if (b.type == BandType::GroupFooter && b.groupText == header.groupText)
            return &b;
    return nullptr;
}

// Walks the text once, gathering plain characters into a literal and flushing it before each
// expression. For example, "Toplam: [SUM(TUTAR)|0.00] TL" gives the literal "Toplam: ", SUM(TUTAR)
// with format "0.00", and the literal " TL". Positions in messages count from 1.
bool compileText(const QString &text, QList<Segment> *segments, QString *message)
{
    segments->clear();
    qsizetype pos = 0;
    QString literal;
    while (pos < text.size()) {
        const QChar c = text.at(pos);
        // [[ and ]] stand for the brackets themselves.
        if ((c == QLatin1Char('[') || c == QLatin1Char(']')) && pos + 1 < text.size() &&
            text.at(pos + 1) == c) {
            literal += c;
            pos += 2;
            continue;
        }
        if (c == QLatin1Char(']')) {
            *message = QStringLiteral("açılmamış ']' (karakter %1)").arg(pos + 1);
            return false;
        }
        if (c != QLatin1Char('[')) {
            literal += c;
            ++pos;
            continue;
        }
        // An expression ends at the first ']' after its '['. Doubling does not apply inside, so an
        // expression cannot contain ']'.
        const qsizetype end = text.indexOf(QLatin1Char(']'), pos + 1);
        if (end < 0) {
            *message = QStringLiteral("kapanmayan '[' (karakter %1)").arg(pos + 1);
            return false;
        }
        if (!literal.isEmpty()) {
            segments->append({literal, {}, {}});
            literal.clear();
        }
        const QString inside = text.mid(pos + 1, end - pos - 1);
        const qsizetype bar = inside.indexOf(QLatin1Char('|'));
        Segment segment;
        // Splits at the first '|': everything after it, including further bars, is the format;
        // without a bar the format stays empty and the object's default applies.
        segment.format = bar < 0 ? QString() : inside.mid(bar + 1);
        try {
            segment.expr = ExprParser(bar < 0 ? inside : inside.left(bar)).parse();
        } catch (const Fault &fault) {
            *message = QStringLiteral("[%1]: %2").arg(inside, fault.message);
            return false;
        }
        // Expression segments have an empty literal; literal segments have a null expr and an
        // empty format.
        segments->append(segment);
        pos = end + 1;
    }
    if (!literal.isEmpty())
        segments->append({literal, {}, {}});
    return true;
}

// Names come without duplicates in order of first use across all segments; special names and
// aggregate kinds are not included.
QStringList namesUsed(const QList<Segment> &segments)
{
    QStringList names;
    for (const Segment &s : segments)
        collectNames(s.expr, &names);
    return names;
}

std::optional<Layout> parseLayout(const QByteArray &content, const QString &fileName, LayoutError *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(content, &parseError);
    try {
        // For a JSON syntax fault the place is the line and column of the parser's byte offset
        // rather than a part of the layout.
        if (parseError.error != QJsonParseError::NoError)
            throw Fault{lineAndColumn(content, parseError.offset),
                        QStringLiteral("JSON sözdizimi hatası (%1)").arg(parseError.errorString())};
        if (!document.isObject())
            throw Fault{QStringLiteral("kök"), QStringLiteral("şablon bir JSON nesnesi olmalı")};
        // fileName is stored only on success; LayoutReader never sees it.
        Layout layout = LayoutReader().read(document.object());
        layout.fileName = fileName;
        return layout;
    } catch (const Fault &fault) {
        // error may be null, in which case the caller only sees nullopt.
        if (error)
            *error = {fileName, fault.place, fault.message};
        return std::nullopt;
    }
}

std::optional<Layout> loadLayout(const QString &path, LayoutError *error)
{
    QFile file(path);
    // The place is "dosya", and the message says whether the file exists but cannot be opened or
    // does not exist at all.
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = {path, QStringLiteral("dosya"),
                      QFileInfo::exists(path) ? QStringLiteral("dosya okunamıyor")
                                              : QStringLiteral("dosya bulunamadı")};
        return std::nullopt;
    }
    return parseLayout(file.readAll(), path, error);
}

} // namespace Report

/*
 * Reads, writes and edits report layout designs stored as JSON text, with undo. writeDesign
 * renders a Design as indented JSON in a fixed key order, leaving out values that equal their
 * defaults. readDesign first runs parseLayout over the same bytes for the typed values, then walks
 * the raw JSON only to refuse unknown keys and to take the free texts. LayoutEditor keeps the
 * current design, the selection and the file path. Each edit copies the design, changes the copy
 * and pushes a DesignCommand, whose redo and undo call apply to install the after or the before
 * design together with its selection.
 */
#include "LayoutEditor.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>
#include <cmath>

namespace Report {

namespace {

const QList<std::pair<BandType, QString>> &bandKeys()
{
    // Each entry pairs a value with its key in the file; bandKey and objectKey search these tables
    // in order and return an empty string for a value that is not listed.
    static const QList<std::pair<BandType, QString>> keys{
        {BandType::Title, QStringLiteral("title")},
        {BandType::PageHeader, QStringLiteral("pageHeader")},
        {BandType::ColumnHeader, QStringLiteral("columnHeader")},
        {BandType::GroupHeader, QStringLiteral("groupHeader")},
        {BandType::Detail, QStringLiteral("detail")},
        {BandType::GroupFooter, QStringLiteral("groupFooter")},
        {BandType::Summary, QStringLiteral("summary")},
        {BandType::PageFooter, QStringLiteral("pageFooter")}};
    return keys;
}

const QList<std::pair<ObjectType, QString>> &objectKeys()
{
    static const QList<std::pair<ObjectType, QString>> keys{
        {ObjectType::Text, QStringLiteral("text")},         {ObjectType::Line, QStringLiteral("line")},
        {ObjectType::Rect, QStringLiteral("rect")},         {ObjectType::RoundRect, QStringLiteral("roundRect")},
        {ObjectType::Image, QStringLiteral("image")},       {ObjectType::CheckBox, QStringLiteral("checkBox")},
        {ObjectType::RichText, QStringLiteral("richText")}, {ObjectType::Chart, QStringLiteral("chart")}};
    return keys;
}

const QList<std::pair<QPageSize::PageSizeId, QString>> &paperKeys()
{
    // writeDesign writes "paper" only for the sizes listed here; a design on any other size is
    // saved without a paper key.
    static const QList<std::pair<QPageSize::PageSizeId, QString>> keys{
        {QPageSize::A3, QStringLiteral("A3")}, {QPageSize::A4, QStringLiteral("A4")},
        {QPageSize::A5, QStringLiteral("A5")}, {QPageSize::B4, QStringLiteral("B4")},
        {QPageSize::B5, QStringLiteral("B5")}, {QPageSize::Letter, QStringLiteral("Letter")},
        {QPageSize::Legal, QStringLiteral("Legal")}};
    return keys;
}

// The key of an object's main text in the file.
QString sourceKey(ObjectType type)
{
    // A check box keeps its main text under "checked", a chart under "value" and every other type
    // under "text"; readObject allows only the key that matches the object's type.
    return type == ObjectType::CheckBox ? QStringLiteral("checked")
           : type == ObjectType::Chart  ? QStringLiteral("value")
                                        : QStringLiteral("text");
}

bool same(double a, double b)
{
    // Lengths are compared with an absolute tolerance of 1e-9 instead of ==, so values that differ
    // only by floating-point noise count as equal.
    return std::abs(a - b) < 1e-9;
}

// Lengths are kept to a thousandth of a millimetre so that a saved file reads back to the same numbers.
double rounded(double v)
{
    // 12.34567 becomes 12346 / 1000 = 12.346; the r == 0 test turns a negative zero, as from
    // rounding -0.0004, into plain 0 so that it is never written as "-0".
    const double r = std::round(v * 1000) / 1000;
    return r == 0 ? 0 : r;
}

QString number(double v)
{
    // Rounded values are written in their shortest form: 12.346 as "12.346" and 5.0 as "5".
    return QString::number(rounded(v), 'g', QLocale::FloatingPointShortest);
}

QString quoted(const QString &text)
{
    // QJsonDocument does the escaping: the text is wrapped in a one-element array, whose compact
    // form is ["..."], and the brackets are cut off to leave the quoted JSON string.
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

// Writes "key": value pairs in the order given.
class Pairs
{
public:
    // Pairs holds rendered "key": value strings; inline_ joins them on one line, while block puts
    // each on its own line two spaces deeper than indent and closes the brace at indent.
    void add(const QString &key, const QString &json) { m_items.append(quoted(key) + QStringLiteral(": ") + json); }
    void text(const QString &key, const QString &value) { add(key, quoted(value)); }
    void num(const QString &key, double value) { add(key, number(value)); }
    void flag(const QString &key, bool value) { add(key, value ? QStringLiteral("true") : QStringLiteral("false")); }
    bool isEmpty() const { return m_items.isEmpty(); }
    QString inline_() const { return QLatin1Char('{') + m_items.join(QStringLiteral(", ")) + QLatin1Char('}'); }
    QString block(const QString &indent) const
    {
        const QString inner = indent + QStringLiteral("  ");
        return QStringLiteral("{\n") + inner + m_items.join(QStringLiteral(",\n") + inner) + QLatin1Char('\n') +
               indent + QLatin1Char('}');
    }

private:
    QStringList m_items;
};

QString colorText(const QColor &c)
{
    // #AARRGGBB is used only for translucent colours, and #RRGGBB for opaque ones.
    return c.alpha() < 255 ? c.name(QColor::HexArgb) : c.name(QColor::HexRgb);
}

// Type and geometry are always written, while every other property is written only when it differs
// from its default. changeObjects also compares this text before and after an edit to find out
// whether anything changed.
QString objectJson(const DesignObject &o)
{
    Pairs p;
    p.text(QStringLiteral("type"), objectKey(o.type));
    p.num(QStringLiteral("x"), o.rect.x());
    p.num(QStringLiteral("y"), o.rect.y());
    p.num(QStringLiteral("w"), o.rect.width());
    p.num(QStringLiteral("h"), o.rect.height());
    if (!o.text.isEmpty())
        p.text(sourceKey(o.type), o.text);
    if (o.type == ObjectType::Chart) {
        if (o.pie)
            p.text(QStringLiteral("kind"), QStringLiteral("pie"));
        if (!o.label.isEmpty())
            p.text(QStringLiteral("label"), o.label);
    }
    if (!o.format.isEmpty())
        p.text(QStringLiteral("format"), o.format);
    // Font values are compared with a default FontSpec, and the font object appears only when at
    // least one of them differs; a font that is only bold gives "font": {"bold": true}.
    const FontSpec plain;
    Pairs font;
    if (o.font.family != plain.family)
        font.text(QStringLiteral("family"), o.font.family);
    if (!same(o.font.size, plain.size))
        font.num(QStringLiteral("size"), o.font.size);
    if (o.font.bold)
        font.flag(QStringLiteral("bold"), true);
    if (o.font.italic)
        font.flag(QStringLiteral("italic"), true);
    if (o.font.underline)
        font.flag(QStringLiteral("underline"), true);
    if (!font.isEmpty())
        p.add(QStringLiteral("font"), font.inline_());
    // Left is the default and is left out; any horizontal value other than right or centre is
    // written as "justify". Only top and bottom are written for the vertical value, so a vertical
    // centre, or no vertical flag, writes no valign.
    const Qt::Alignment h = o.align & Qt::AlignHorizontal_Mask;
    if (h != Qt::AlignLeft)
        p.text(QStringLiteral("align"), h == Qt::AlignRight     ? QStringLiteral("right")
                                        : h == Qt::AlignHCenter ? QStringLiteral("center")
                                                                : QStringLiteral("justify"));
    const Qt::Alignment v = o.align & Qt::AlignVertical_Mask;
    if (v == Qt::AlignTop || v == Qt::AlignBottom)
        p.text(QStringLiteral("valign"), v == Qt::AlignTop ? QStringLiteral("top") : QStringLiteral("bottom"));
    if (o.wrap)
        p.flag(QStringLiteral("wrap"), true);
    if (o.autoHeight)
        p.flag(QStringLiteral("autoHeight"), true);
    if (o.color != QColor(Qt::black))
        p.text(QStringLiteral("color"), colorText(o.color));
    if (o.background.isValid())
        p.text(QStringLiteral("background"), colorText(o.background));
    // Frame sides are written as letters in l, t, r, b order; a left and bottom frame gives "lb".
    QString frame;
    if (o.frame.left)
        frame += QLatin1Char('l');
    if (o.frame.top)
        frame += QLatin1Char('t');
    if (o.frame.right)
        frame += QLatin1Char('r');
    if (o.frame.bottom)
        frame += QLatin1Char('b');
    if (!frame.isEmpty())
        p.text(QStringLiteral("frame"), frame);
    if (!same(o.frame.width, Frame().width))
        p.num(QStringLiteral("frameWidth"), o.frame.width);
    if (o.frame.color != QColor(Qt::black))
        p.text(QStringLiteral("frameColor"), colorText(o.frame.color));
    if (!same(o.lineWidth, DesignObject().lineWidth))
        p.num(QStringLiteral("lineWidth"), o.lineWidth);
    if (!same(o.radius, DesignObject().radius))
        p.num(QStringLiteral("radius"), o.radius);
    if (!o.imageFile.isEmpty())
        p.text(QStringLiteral("file"), o.imageFile);
    if (!o.imageColumn.isEmpty())
        p.text(QStringLiteral("column"), o.imageColumn);
    return p.inline_();
}

// Group bands alone carry "group"; objects go one per line at indent plus four spaces, with the
// closing bracket at indent plus two, so saving the same design always yields the same text.
QString bandJson(const DesignBand &b, const QString &indent)
{
    Pairs p;
    p.text(QStringLiteral("type"), bandKey(b.type));
    if (b.type == BandType::GroupHeader || b.type == BandType::GroupFooter)
        p.text(QStringLiteral("group"), b.group);
    p.num(QStringLiteral("height"), b.height);
    if (b.startNewPage)
        p.flag(QStringLiteral("startNewPage"), true);
    QStringList objects;
    const QString inner = indent + QStringLiteral("    ");
    for (const DesignObject &o : b.objects)
        objects.append(inner + objectJson(o));
    p.add(QStringLiteral("objects"), objects.isEmpty() ? QStringLiteral("[]")
                                                       : QStringLiteral("[\n") + objects.join(QStringLiteral(",\n")) +
                                                             QLatin1Char('\n') + indent + QStringLiteral("  ]"));
    return p.block(indent);
}

// Keys the designer reads; any other key would be lost on saving, so such a file is refused.
const QSet<QString> &commonObjectKeys()
{
    static const QSet<QString> keys{
        QStringLiteral("type"),       QStringLiteral("x"),          QStringLiteral("y"),
        QStringLiteral("w"),          QStringLiteral("h"),          QStringLiteral("color"),
        QStringLiteral("background"), QStringLiteral("frame"),      QStringLiteral("frameWidth"),
        QStringLiteral("frameColor"), QStringLiteral("format"),     QStringLiteral("font"),
        QStringLiteral("align"),      QStringLiteral("valign"),     QStringLiteral("wrap"),
        QStringLiteral("autoHeight"), QStringLiteral("lineWidth"),  QStringLiteral("radius"),
        QStringLiteral("file"),       QStringLiteral("column")};
    return keys;
}

// Thrown by checkKeys with the place and the offending key; readDesign catches it to build its
// refusal message.
struct Unknown
{
    QString place;
    QString key;
};

void checkKeys(const QJsonObject &o, const QSet<QString> &known, const QString &place)
{
    // Stops at the first key that is not in known.
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!known.contains(it.key()))
            throw Unknown{place, it.key()};
}

// The typed look values come from the Object that parseLayout produced, assigned into the
// ObjectLook base; the raw JSON supplies only the key check, the main text under the type's key
// and the chart label. A missing font gives an empty object through toObject, which passes its
// five-key check.
DesignObject readObject(const QJsonObject &o, const Object &parsed, const QString &place)
{
    DesignObject d;
    static_cast<ObjectLook &>(d) = parsed;
    QSet<QString> known = commonObjectKeys();
    known.insert(sourceKey(d.type));
    if (d.type == ObjectType::Chart)
        known += QSet<QString>{QStringLiteral("kind"), QStringLiteral("label")};
    checkKeys(o, known, place);
    checkKeys(o.value(QStringLiteral("font")).toObject(),
              {QStringLiteral("family"), QStringLiteral("size"), QStringLiteral("bold"), QStringLiteral("italic"),
               QStringLiteral("underline")},
              place + QStringLiteral(", font"));
    d.text = o.value(sourceKey(d.type)).toString();
    d.label = o.value(QStringLiteral("label")).toString();
    return d;
}

// Applies the grid to one length.
double snapTo(double v, double grid)
{
    // With grid 5, 12.4 becomes round(2.48) = 2 and then 10; a grid of 0 or less only rounds to a
    // thousandth.
    return grid > 0 ? rounded(std::round(v / grid) * grid) : rounded(v);
}

} // namespace

QSizeF Design::pageSize() const
{
    // The size is taken in millimetres and transposed for landscape, so A4's 210 × 297 becomes 297
    // × 210.
    const QSizeF size = QPageSize(paper).size(QPageSize::Millimeter);
    return landscape ? size.transposed() : size;
}

QString bandKey(BandType type)
{
    for (const auto &[t, key] : bandKeys())
        if (t == type)
            return key;
    return {};
}

QString objectKey(ObjectType type)
{
    for (const auto &[t, key] : objectKeys())
        if (t == type)
            return key;
    return {};
}

QString bandTitle(BandType type)
{
    switch (type) {
    case BandType::Title:
        return QStringLiteral("Rapor Başlığı");
    case BandType::PageHeader:
        return QStringLiteral("Sayfa Başlığı");
    case BandType::ColumnHeader:
        return QStringLiteral("Sütun Başlığı");
    case BandType::GroupHeader:
        return QStringLiteral("Grup Başlığı");
    case BandType::Detail:
        return QStringLiteral("Detay");
    case BandType::GroupFooter:
        return QStringLiteral("Grup Altı");
    case BandType::Summary:
        return QStringLiteral("Rapor Sonu");
    case BandType::PageFooter:
        return QStringLiteral("Sayfa Altı");
    }
    return {};
}

QString objectTitle(ObjectType type)
{
    switch (type) {
    case ObjectType::Text:
        return QStringLiteral("Metin");
    case ObjectType::Line:
        return QStringLiteral("Çizgi");
    case ObjectType::Rect:
        return QStringLiteral("Dikdörtgen");
    case ObjectType::RoundRect:
        return QStringLiteral("Yuvarlak Köşeli Dikdörtgen");
    case ObjectType::Image:
        return QStringLiteral("Resim");
    case ObjectType::CheckBox:
        return QStringLiteral("Onay Kutusu");
    case ObjectType::RichText:
        return QStringLiteral("Zengin Metin");
    case ObjectType::Chart:
        return QStringLiteral("Grafik");
    }
    return {};
}

// Sizes are in millimetres; a line starts with zero height, an image is bound to the FOTO column,
// and a check box starts with the text "1".
DesignObject defaultObject(ObjectType type)
{
    DesignObject o;
    o.type = type;
    switch (type) {
    case ObjectType::Text:
        o.rect = QRectF(0, 0, 30, 5);
        o.text = QStringLiteral("Metin");
        break;
    case ObjectType::Line:
        o.rect = QRectF(0, 0, 40, 0);
        break;
    case ObjectType::Rect:
    case ObjectType::RoundRect:
        o.rect = QRectF(0, 0, 40, 15);
        break;
    case ObjectType::Image:
        o.rect = QRectF(0, 0, 25, 30);
        o.imageColumn = QStringLiteral("FOTO");
        break;
    case ObjectType::CheckBox:
        o.rect = QRectF(0, 0, 4, 4);
        o.text = QStringLiteral("1");
        break;
    case ObjectType::RichText:
        o.rect = QRectF(0, 0, 60, 15);
        o.text = QStringLiteral("<b>Zengin</b> metin");
        break;
    case ObjectType::Chart:
        o.rect = QRectF(0, 0, 80, 40);
        o.text = QStringLiteral("0");
        break;
    }
    return o;
}

// Keys are written in the order format, version, name, page, bands; format and name are left out
// when empty, and version is always LayoutVersion. Margins go as an array in left, top, right,
// bottom order, and the text ends with a newline, encoded as UTF-8.
QByteArray writeDesign(const Design &d)
{
    Pairs page;
    for (const auto &[id, key] : paperKeys())
        if (id == d.paper)
            page.text(QStringLiteral("paper"), key);
    page.text(QStringLiteral("orientation"), d.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    page.add(QStringLiteral("margins"), QStringLiteral("[%1, %2, %3, %4]")
                                            .arg(number(d.margins.left()), number(d.margins.top()),
                                                 number(d.margins.right()), number(d.margins.bottom())));
    Pairs root;
    if (!d.format.isEmpty())
        root.text(QStringLiteral("format"), d.format);
    root.num(QStringLiteral("version"), LayoutVersion);
    if (!d.name.isEmpty())
        root.text(QStringLiteral("name"), d.name);
    root.add(QStringLiteral("page"), page.inline_());
    QStringList bands;
    for (const DesignBand &b : d.bands)
        bands.append(QStringLiteral("    ") + bandJson(b, QStringLiteral("    ")));
    root.add(QStringLiteral("bands"), bands.isEmpty() ? QStringLiteral("[]")
                                                      : QStringLiteral("[\n") + bands.join(QStringLiteral(",\n")) +
                                                            QStringLiteral("\n  ]"));
    return (root.block({}) + QLatin1Char('\n')).toUtf8();
}

// parseLayout must accept the bytes first, and its result supplies paper, orientation, margins and
// the band and object values. The raw JSON is parsed again from the same bytes only to match band
// b and object i by position to layout->bands.at(b) and parsed.objects.at(i).
std::optional<Design> readDesign(const QByteArray &content, const QString &fileName, QString *error)
{
    LayoutError fault;
    const std::optional<Layout> layout = parseLayout(content, fileName, &fault);
    if (!layout) {
        *error = fault.text();
        return std::nullopt;
    }
    const QJsonObject root = QJsonDocument::fromJson(content).object();
    Design d;
    try {
        checkKeys(root,
                  {QStringLiteral("format"), QStringLiteral("version"), QStringLiteral("name"), QStringLiteral("page"),
                   QStringLiteral("bands")},
                  QStringLiteral("kök"));
        const QJsonObject page = root.value(QStringLiteral("page")).toObject();
        checkKeys(page, {QStringLiteral("paper"), QStringLiteral("orientation"), QStringLiteral("margins")},
                  QStringLiteral("page"));
        d.format = root.value(QStringLiteral("format")).toString();
        d.name = root.value(QStringLiteral("name")).toString();
        d.paper = layout->paper;
        d.landscape = layout->landscape;
        d.margins = layout->margins;
        const QJsonArray bands = root.value(QStringLiteral("bands")).toArray();
        for (int b = 0; b < bands.size(); ++b) {
            const QString place = QStringLiteral("bant %1").arg(b + 1);
            const QJsonObject o = bands.at(b).toObject();
            checkKeys(o,
                      {QStringLiteral("type"), QStringLiteral("height"), QStringLiteral("startNewPage"),
                       QStringLiteral("group"), QStringLiteral("objects")},
                      place);
            const Band &parsed = layout->bands.at(b);
            DesignBand band;
            band.type = parsed.type;
            band.height = parsed.height;
            band.group = parsed.groupText;
            band.startNewPage = parsed.startNewPage;
            const QJsonArray objects = o.value(QStringLiteral("objects")).toArray();
            for (int i = 0; i < objects.size(); ++i)
                band.objects.append(readObject(objects.at(i).toObject(), parsed.objects.at(i),
                                               place + QStringLiteral(", nesne %1").arg(i + 1)));
            d.bands.append(band);
        }
    } catch (const Unknown &unknown) {
        *error = QStringLiteral("Rapor tasarımcısı bu şablonu gösteremiyor: %1\n%2: tasarımcının tanımadığı "
                                "\"%3\" alanı var. Kaydedilirse bu alan kaybolacağı için şablon açılmadı ve "
                                "değiştirilmedi.")
                     .arg(fileName, unknown.place, unknown.key);
        return std::nullopt;
    }
    return d;
}

// One edit: the design before and after it. Layouts are small, so a whole copy is the simplest exact undo.
class DesignCommand : public QUndoCommand
{
public:
    // Both designs are whole copies, so undo and redo just hand one of them to apply together with
    // the matching selection.
    DesignCommand(LayoutEditor *editor, const QString &what, Design before, Design after,
                  QList<ObjectRef> selectionBefore, QList<ObjectRef> selectionAfter, int mergeId)
        : QUndoCommand(what)
        , m_editor(editor)
        , m_before(std::move(before))
        , m_after(std::move(after))
        , m_selectionBefore(std::move(selectionBefore))
        , m_selectionAfter(std::move(selectionAfter))
        , m_id(mergeId)
    {}
    void undo() override { m_editor->apply(m_before, m_selectionBefore); }
    void redo() override { m_editor->apply(m_after, m_selectionAfter); }
    int id() const override { return m_id; }
    // Merges only when the newer command starts from the selection this one ended with, so
    // changing to different objects begins a new undo step. The merged command keeps its own
    // before design and takes the newer after design.
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const DesignCommand *>(other);
        if (next->m_selectionBefore != m_selectionAfter)
            return false;
        m_after = next->m_after;
        m_selectionAfter = next->m_selectionAfter;
        return true;
    }

private:
    LayoutEditor *m_editor;
    Design m_before;
    Design m_after;
    QList<ObjectRef> m_selectionBefore;
    QList<ObjectRef> m_selectionAfter;
    int m_id;
};

namespace {
// Each kind of drag has its own id; setBandHeight uses 100 plus the band index, so height changes
// to one band merge while those to different bands do not.
enum MergeId { MoveMerge = 1, ResizeMerge = 2 };
}

LayoutEditor::LayoutEditor(QObject *parent)
    : QObject(parent)
{
    // The stack's clean state forwards to changed, so reaching or leaving the saved state through
    // undo or redo emits changed.
    connect(&m_undo, &QUndoStack::cleanChanged, this, &LayoutEditor::changed);
    newDesign();
}

LayoutEditor::~LayoutEditor()
{
    // The undo stack reports its clean state once more while it is destroyed; nobody must hear that.
    blockSignals(true);
    disconnect(&m_undo, nullptr, this, nullptr);
}

// A ref is valid only while both its band and its index fall inside the current design; refs kept
// across edits can become invalid.
bool LayoutEditor::valid(ObjectRef ref) const
{
    return ref.band >= 0 && ref.band < m_design.bands.size() && ref.index >= 0 &&
           ref.index < m_design.bands.at(ref.band).objects.size();
}

// The new design has one band, 10 high, of DesignBand's default type; the undo history and path
// are cleared before apply, so the new design cannot be undone back into the old one.
void LayoutEditor::newDesign()
{
    Design d;
    d.name = QStringLiteral("Yeni Rapor");
    DesignBand detail;
    detail.height = 10;
    d.bands.append(detail);
    m_undo.clear();
    m_path.clear();
    apply(d, {});
}

// The design, path and undo history change only after readDesign succeeds, so a failed load leaves
// the open design untouched; the error text tells a missing file from one that cannot be read.
bool LayoutEditor::load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = LayoutError{path, QStringLiteral("dosya"),
                             QFileInfo::exists(path) ? QStringLiteral("dosya okunamıyor")
                                                     : QStringLiteral("dosya bulunamadı")}
                     .text();
        return false;
    }
    std::optional<Design> d = readDesign(file.readAll(), path, error);
    if (!d)
        return false;
    m_undo.clear();
    m_path = path;
    apply(*d, {});
    return true;
}

// QSaveFile replaces the target only on commit, so a failed write leaves the old file in place;
// changed is emitted by hand because setClean sends no signal when the stack was already clean.
bool LayoutEditor::save(const QString &path, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(writeDesign(m_design)) < 0 || !file.commit()) {
        *error = QStringLiteral("Rapor şablonu kaydedilemedi: %1\n%2").arg(path, file.errorString());
        return false;
    }
    m_path = path;
    m_undo.setClean();
    emit changed();
    return true;
}

// The design is serialised and parsed back, so the engine gets exactly what a save would write; an
// unsaved design is named "Yeni Rapor.frf" in messages.
std::optional<Layout> LayoutEditor::layout(QString *error) const
{
    LayoutError fault;
    const QString name = m_path.isEmpty() ? QStringLiteral("Yeni Rapor.frf") : m_path;
    std::optional<Layout> result = parseLayout(writeDesign(m_design), name, &fault);
    if (!result)
        *error = fault.text();
    return result;
}

double LayoutEditor::snap(double mm) const
{
    return snapTo(mm, m_grid);
}

// Invalid and repeated refs are dropped, the given order is kept, and selectionChanged fires only
// when the kept list differs.
void LayoutEditor::setSelection(const QList<ObjectRef> &selection)
{
    QList<ObjectRef> kept;
    for (const ObjectRef &r : selection)
        if (valid(r) && !kept.contains(r))
            kept.append(r);
    if (kept == m_selection)
        return;
    m_selection = kept;
    emit selectionChanged();
}

// QUndoStack::push runs the command's redo at once, which calls apply with next, so m_design
// changes only through apply.
void LayoutEditor::commit(const QString &what, const Design &next, const QList<ObjectRef> &selection, int mergeId)
{
    m_undo.push(new DesignCommand(this, what, m_design, next, m_selection, selection, mergeId));
}

// The design is replaced whole and the selection filtered against it, and both signals always
// fire, even when nothing differs.
void LayoutEditor::apply(const Design &design, const QList<ObjectRef> &selection)
{
    m_design = design;
    m_selection.clear();
    for (const ObjectRef &r : selection)
        if (valid(r))
            m_selection.append(r);
    emit changed();
    emit selectionChanged();
}

// The position is snapped to the grid while the size is only rounded; a band out of range returns
// a default ObjectRef and commits nothing. The new object is appended last in its band and becomes
// the selection.
ObjectRef LayoutEditor::addObject(int band, const DesignObject &object)
{
    if (band < 0 || band >= m_design.bands.size())
        return {};
    Design next = m_design;
    DesignObject o = object;
    o.rect = QRectF(snap(o.rect.x()), snap(o.rect.y()), rounded(o.rect.width()), rounded(o.rect.height()));
    next.bands[band].objects.append(o);
    const ObjectRef ref{band, int(next.bands[band].objects.size()) - 1};
    commit(QStringLiteral("%1 ekle").arg(objectTitle(o.type)), next, {ref});
    return ref;
}

// Refs are deduplicated, sorted and removed from the back, so removing an object does not shift
// the others still to be removed in the same band; with indices 2 and 5, index 5 goes first. The
// selection ends empty.
void LayoutEditor::removeObjects(const QList<ObjectRef> &refs)
{
    QList<ObjectRef> sorted;
    for (const ObjectRef &r : refs)
        if (valid(r) && !sorted.contains(r))
            sorted.append(r);
    if (sorted.isEmpty())
        return;
    std::sort(sorted.begin(), sorted.end());
    Design next = m_design;
    for (auto it = sorted.crbegin(); it != sorted.crend(); ++it)
        next.bands[it->band].objects.removeAt(it->index);
    commit(QStringLiteral("Sil"), next, {});
}

// Each position is the current one plus delta, snapped or rounded; nothing is committed unless
// some coordinate really changes. Ending with refs as the selection lets the next move of the same
// objects merge into this undo step.
void LayoutEditor::moveObjects(const QList<ObjectRef> &refs, QPointF delta, bool snapped)
{
    Design next = m_design;
    bool moved = false;
    for (const ObjectRef &r : refs) {
        if (!valid(r))
            continue;
        QRectF &rect = next.bands[r.band].objects[r.index].rect;
        const double x = snapped ? snap(rect.x() + delta.x()) : rounded(rect.x() + delta.x());
        const double y = snapped ? snap(rect.y() + delta.y()) : rounded(rect.y() + delta.y());
        moved = moved || !same(x, rect.x()) || !same(y, rect.y());
        rect.moveTo(x, y);
    }
    if (moved)
        commit(QStringLiteral("Taşı"), next, refs, MoveMerge);
}

void LayoutEditor::resizeObjects(const QList<ObjectRef> &refs, QSizeF delta, bool snapped)
{
    Design next = m_design;
    bool resized = false;
    for (const ObjectRef &r : refs) {
        if (!valid(r))
            continue;
        DesignObject &o = next.bands[r.band].objects[r.index];
        // Lines may be flat; anything else keeps a size one can still grab.
        const double least = o.type == ObjectType::Line ? -1000 : 1;
        // The far edge is moved and snapped rather than the length, and the length is floored at
        // least: with grid 5, x 12, width 20 and d +4, the end 36 snaps to 35 and the width
        // becomes 23.
        const auto edge = [&](double start, double length, double d) {
            const double end = snapped ? snap(start + length + d) : rounded(start + length + d);
            return std::max(least, rounded(end - start));
        };
        // A zero delta leaves that length exactly as it is, unsnapped.
        const double w = delta.width() == 0 ? o.rect.width() : edge(o.rect.x(), o.rect.width(), delta.width());
        const double h = delta.height() == 0 ? o.rect.height() : edge(o.rect.y(), o.rect.height(), delta.height());
        resized = resized || !same(w, o.rect.width()) || !same(h, o.rect.height());
        o.rect.setSize(QSizeF(w, h));
    }
    if (resized)
        commit(QStringLiteral("Boyutlandır"), next, refs, ResizeMerge);
}

// A band out of range returns refs unchanged. Objects are copied in sorted order from the current
// design, removed from the back, then appended to the target band in that order with fresh refs,
// so a move within the same band also gets correct indices.
QList<ObjectRef> LayoutEditor::moveToBand(const QList<ObjectRef> &refs, int band, QPointF delta, bool snapped)
{
    if (band < 0 || band >= m_design.bands.size())
        return refs;
    QList<ObjectRef> sorted;
    for (const ObjectRef &r : refs)
        if (valid(r) && !sorted.contains(r))
            sorted.append(r);
    std::sort(sorted.begin(), sorted.end());
    Design next = m_design;
    QList<DesignObject> moving;
    for (const ObjectRef &r : sorted)
        moving.append(m_design.bands.at(r.band).objects.at(r.index));
    for (auto it = sorted.crbegin(); it != sorted.crend(); ++it)
        next.bands[it->band].objects.removeAt(it->index);
    QList<ObjectRef> placed;
    for (DesignObject o : moving) {
        const double x = o.rect.x() + delta.x(), y = o.rect.y() + delta.y();
        o.rect.moveTo(snapped ? snap(x) : rounded(x), snapped ? snap(y) : rounded(y));
        next.bands[band].objects.append(o);
        placed.append({band, int(next.bands[band].objects.size()) - 1});
    }
    commit(QStringLiteral("Banda taşı"), next, placed);
    return placed;
}

// The rectangle is rounded but not snapped, and it is committed only when it differs from the
// current one.
void LayoutEditor::setGeometry(ObjectRef ref, const QRectF &rect)
{
    if (!valid(ref))
        return;
    Design next = m_design;
    next.bands[ref.band].objects[ref.index].rect =
        QRectF(rounded(rect.x()), rounded(rect.y()), rounded(rect.width()), rounded(rect.height()));
    if (next.bands[ref.band].objects[ref.index].rect != object(ref).rect)
        commit(QStringLiteral("Konum ve boyut"), next, m_selection);
}

// A change is detected by comparing objectJson before and after, so a shift smaller than a
// thousandth of a millimetre, which objectJson rounds away, counts as no change and commits
// nothing.
void LayoutEditor::changeObjects(const QList<ObjectRef> &refs, const QString &what,
                                 const std::function<void(DesignObject &)> &change)
{
    Design next = m_design;
    bool any = false;
    for (const ObjectRef &r : refs)
        if (valid(r)) {
            DesignObject &o = next.bands[r.band].objects[r.index];
            const QString before = objectJson(o);
            change(o);
            any = any || objectJson(o) != before;
        }
    if (any)
        commit(what, next, m_selection);
}

// compileText must accept the text first; on failure nothing changes, error gets the message and
// false is returned.
bool LayoutEditor::setText(const QList<ObjectRef> &refs, const QString &text, QString *error)
{
    QList<Segment> segments;
    QString message;
    if (!compileText(text, &segments, &message)) {
        *error = QStringLiteral("Metin ya da ifade hatalı: %1").arg(message);
        return false;
    }
    changeObjects(refs, QStringLiteral("Metin"), [&](DesignObject &o) { o.text = text; });
    return true;
}

// The first ref is the anchor and stays in place, and only the others move; for HorizontalCenter,
// an anchor at x 10 with width 40 has its centre at 30, so an object 20 wide gets left 20.
void LayoutEditor::align(const QList<ObjectRef> &refs, Align edge)
{
    if (refs.size() < 2 || !valid(refs.first()))
        return;
    const QRectF anchor = object(refs.first()).rect;
    changeObjects(refs.mid(1), QStringLiteral("Hizala"), [&](DesignObject &o) {
        switch (edge) {
        case Align::Left:
            o.rect.moveLeft(anchor.left());
            break;
        case Align::Right:
            o.rect.moveRight(anchor.right());
            break;
        case Align::Top:
            o.rect.moveTop(anchor.top());
            break;
        case Align::Bottom:
            o.rect.moveBottom(anchor.bottom());
            break;
        case Align::HorizontalCenter:
            o.rect.moveLeft(anchor.center().x() - o.rect.width() / 2);
            break;
        case Align::VerticalCenter:
            o.rect.moveTop(anchor.center().y() - o.rect.height() / 2);
            break;
        }
        o.rect.moveTo(rounded(o.rect.x()), rounded(o.rect.y()));
    });
}

// Width copies only the anchor's width, Height only its height, and any other value copies both.
void LayoutEditor::sameSize(const QList<ObjectRef> &refs, Size size)
{
    if (refs.size() < 2 || !valid(refs.first()))
        return;
    const QSizeF anchor = object(refs.first()).rect.size();
    changeObjects(refs.mid(1), QStringLiteral("Aynı boyut"), [&](DesignObject &o) {
        if (size != Size::Height)
            o.rect.setWidth(anchor.width());
        if (size != Size::Width)
            o.rect.setHeight(anchor.height());
    });
}

// The copied objects are written as a full design with one band, so paste can read them back
// through readDesign; the rest of that design keeps its default values.
QByteArray LayoutEditor::copy(const QList<ObjectRef> &refs) const
{
    DesignBand band;
    for (const ObjectRef &r : refs)
        if (valid(r))
            band.objects.append(object(r));
    Design d;
    d.bands.append(band);
    return writeDesign(d);
}

// Data that readDesign refuses, or a band out of range, gives an empty list and no change. Only
// the first band's objects are pasted. One that lies exactly on an object of the same type and
// rectangle, including objects pasted earlier in this call, is shifted by twice the grid, at least
// 2 each way.
QList<ObjectRef> LayoutEditor::paste(int band, const QByteArray &data)
{
    QString error;
    const std::optional<Design> copied = readDesign(data, QStringLiteral("pano"), &error);
    if (!copied || copied->bands.isEmpty() || band < 0 || band >= m_design.bands.size())
        return {};
    Design next = m_design;
    QList<ObjectRef> placed;
    for (DesignObject o : copied->bands.first().objects) {
        bool covers = false;
        for (const DesignObject &there : next.bands.at(band).objects)
            covers = covers || (there.rect == o.rect && there.type == o.type);
        if (covers)
            o.rect.translate(std::max(m_grid, 1.0) * 2, std::max(m_grid, 1.0) * 2);
        next.bands[band].objects.append(o);
        placed.append({band, int(next.bands[band].objects.size()) - 1});
    }
    if (!placed.isEmpty())
        commit(QStringLiteral("Yapıştır"), next, placed);
    return placed;
}

// Group bands need a non-empty group expression that compiles. Any other type may occur only once,
// a group band type once per group, and a footer needs a header with the same group; each refusal
// sets error and returns -1.
int LayoutEditor::addBand(BandType type, const QString &group, QString *error)
{
    const bool grouped = type == BandType::GroupHeader || type == BandType::GroupFooter;
    QString message;
    QList<Segment> segments;
    if (grouped && (group.trimmed().isEmpty() || !compileText(group, &segments, &message))) {
        *error = group.trimmed().isEmpty() ? QStringLiteral("Grup bandı için bir grup ifadesi yazın; örneğin [BOLUM].")
                                           : QStringLiteral("Grup ifadesi hatalı: %1").arg(message);
        return -1;
    }
    bool hasHeader = false;
    for (const DesignBand &b : m_design.bands) {
        if (!grouped && b.type == type) {
            *error = QStringLiteral("Şablonda zaten bir \"%1\" bandı var.").arg(bandTitle(type));
            return -1;
        }
        if (grouped && b.type == type && b.group == group) {
            *error = QStringLiteral("\"%1\" grubunun zaten bir \"%2\" bandı var.").arg(group, bandTitle(type));
            return -1;
        }
        hasHeader = hasHeader || (b.type == BandType::GroupHeader && b.group == group);
    }
    if (type == BandType::GroupFooter && !hasHeader) {
        *error = QStringLiteral("\"%1\" grubunun grup başlığı yok; önce grup başlığını ekleyin.").arg(group);
        return -1;
    }
    // After the last band of the same or an earlier kind.
    int at = 0;
    for (int i = 0; i < m_design.bands.size(); ++i)
        if (int(m_design.bands.at(i).type) <= int(type))
            at = i + 1;
    if (type == BandType::GroupFooter) // inner footers come before outer ones
        for (int i = 0; i < m_design.bands.size(); ++i)
            if (m_design.bands.at(i).type == BandType::GroupFooter) {
                at = i;
                break;
            }
    DesignBand band;
    band.type = type;
    band.group = grouped ? group : QString();
    // A detail band starts 6 high, and every other band 10.
    band.height = type == BandType::Detail ? 6 : 10;
    Design next = m_design;
    next.bands.insert(at, band);
    QList<ObjectRef> selection;
    // Selected refs in bands at or after the insert position move down by one, so they still point
    // to the same objects.
    for (ObjectRef r : m_selection)
        selection.append({r.band >= at ? r.band + 1 : r.band, r.index});
    commit(QStringLiteral("%1 bandı ekle").arg(bandTitle(type)), next, selection);
    return at;
}

// The selection is cleared; the i-- keeps the index right after a footer is removed, so the band
// that moved into its place is still checked.
void LayoutEditor::removeBand(int band)
{
    if (band < 0 || band >= m_design.bands.size())
        return;
    Design next = m_design;
    const DesignBand removed = next.bands.takeAt(band);
    // A header takes its footer with it; the engine refuses a footer alone.
    if (removed.type == BandType::GroupHeader)
        for (int i = 0; i < next.bands.size(); ++i)
            if (next.bands.at(i).type == BandType::GroupFooter && next.bands.at(i).group == removed.group)
                next.bands.removeAt(i--);
    commit(QStringLiteral("%1 bandını sil").arg(bandTitle(removed.type)), next, {});
}

// Selected refs follow the bands they belong to: moving band 1 to 3 sends refs in band 1 to band
// 3, and those in bands 2 and 3 to bands 1 and 2.
bool LayoutEditor::moveBand(int from, int to, QString *error)
{
    if (from < 0 || from >= m_design.bands.size() || to < 0 || to >= m_design.bands.size() || from == to) {
        *error = QStringLiteral("Bant o yöne taşınamaz.");
        return false;
    }
    Design next = m_design;
    next.bands.move(from, to);
    QList<ObjectRef> selection;
    for (ObjectRef r : m_selection) {
        if (r.band == from)
            r.band = to;
        else if (from < to && r.band > from && r.band <= to)
            --r.band;
        else if (from > to && r.band >= to && r.band < from)
            ++r.band;
        selection.append(r);
    }
    commit(QStringLiteral("Bandı taşı"), next, selection);
    return true;
}

void LayoutEditor::setBandHeight(int band, double height)
{
    if (band < 0 || band >= m_design.bands.size())
        return;
    // The height is snapped to the grid and kept at 0 or more, and an unchanged height commits
    // nothing.
    height = std::max(0.0, snap(height));
    if (same(height, m_design.bands.at(band).height))
        return;
    Design next = m_design;
    next.bands[band].height = height;
    commit(QStringLiteral("Bant yüksekliği"), next, m_selection, 100 + band);
}

// The checks run in this order: empty or uncompilable expression, band type, unchanged group (true
// with no commit), duplicate, and then, for a footer, a header with the new group. Renaming a
// header renames its footer in the same undo step.
bool LayoutEditor::setBandGroup(int band, const QString &group, QString *error)
{
    if (band < 0 || band >= m_design.bands.size())
        return false;
    const DesignBand &b = m_design.bands.at(band);
    QList<Segment> segments;
    QString message;
    if (group.trimmed().isEmpty() || !compileText(group, &segments, &message)) {
        *error = group.trimmed().isEmpty() ? QStringLiteral("Grup ifadesi boş olamaz.")
                                           : QStringLiteral("Grup ifadesi hatalı: %1").arg(message);
        return false;
    }
    if (b.type != BandType::GroupHeader && b.type != BandType::GroupFooter) {
        *error = QStringLiteral("Yalnız grup bantlarının grup ifadesi olur.");
        return false;
    }
    if (group == b.group)
        return true;
    for (const DesignBand &other : m_design.bands)
        if (other.type == b.type && other.group == group) {
            *error = QStringLiteral("\"%1\" grubunun zaten bir \"%2\" bandı var.").arg(group, bandTitle(b.type));
            return false;
        }
    Design next = m_design;
    if (b.type == BandType::GroupFooter) {
        bool hasHeader = false;
        for (const DesignBand &other : m_design.bands)
            hasHeader = hasHeader || (other.type == BandType::GroupHeader && other.group == group);
        if (!hasHeader) {
            *error = QStringLiteral("\"%1\" grubunun grup başlığı yok.").arg(group);
            return false;
        }
    } else {
        // The footer follows its header.
        for (DesignBand &other : next.bands)
            if (other.type == BandType::GroupFooter && other.group == b.group)
                other.group = group;
    }
    next.bands[band].group = group;
    commit(QStringLiteral("Grup ifadesi"), next, m_selection);
    return true;
}

void LayoutEditor::setBandNewPage(int band, bool on)
{
    // Setting the flag to the value it already has commits nothing.
    if (band < 0 || band >= m_design.bands.size() || m_design.bands.at(band).startNewPage == on)
        return;
    Design next = m_design;
    next.bands[band].startNewPage = on;
    commit(QStringLiteral("Yeni sayfada başla"), next, m_selection);
}

bool LayoutEditor::setPage(const QString &name, QPageSize::PageSizeId paper, bool landscape,
                           const QMarginsF &margins, QString *error)
{
    Design next = m_design;
    next.name = name;
    next.paper = paper;
    next.landscape = landscape;
    next.margins = QMarginsF(rounded(margins.left()), rounded(margins.top()), rounded(margins.right()),
                             rounded(margins.bottom()));
    const QSizeF size = next.pageSize();
    // The margins are checked before rounding: left plus right must stay below the page width, so
    // on portrait A4, 210 wide, margins of 100 and 110 are refused. A commit happens only when the
    // serialised text differs, so changes smaller than the rounding add no undo step.
    if (margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0 ||
        margins.left() + margins.right() >= size.width() || margins.top() + margins.bottom() >= size.height()) {
        *error = QStringLiteral("Kenar boşlukları sayfadan büyük olamaz.");
        return false;
    }
    if (writeDesign(next) != writeDesign(m_design))
        commit(QStringLiteral("Sayfa ayarları"), next, m_selection);
    return true;
}

} // namespace Report

#pragma once

#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <memory>
#include <optional>

// A report layout: page settings, bands and the objects on them. Read from our own JSON text format
// (see LAYOUT.md next to this file). Every length is in millimetres.
namespace Report {

struct Expr;
using ExprPtr = std::shared_ptr<const Expr>;

enum class Aggregate { None, Sum, Count, Avg, Min, Max };

// A compiled expression of the text inside [ ].
struct Expr
{
    enum class Kind { Name, Number, Text, Page, Pages, Date, Time, Line, Aggregate, Add, Sub, Mul, Div, Neg };
    Kind kind = Kind::Name;
    QString name;     // column or parameter name (upper case)
    qint64 fixed = 0; // Number: value times Value::Scale
    QString text;     // Text literal
    Report::Aggregate aggregate = Report::Aggregate::None;
    ExprPtr left;
    ExprPtr right;
};

// A piece of an object's text: literal text, or an expression with an optional format ([EXPR|FORMAT]).
struct Segment
{
    QString literal;
    ExprPtr expr;
    QString format;
};

enum class BandType {
    Title,
    PageHeader,
    ColumnHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    Summary,
    PageFooter
};
enum class ObjectType { Text, Line, Rect, RoundRect, Image, CheckBox, RichText, Chart };

struct FontSpec
{
    QString family = QStringLiteral("DejaVu Sans");
    double size = 9; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct Frame
{
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    double width = 0.2;
    QColor color = Qt::black;
    bool any() const { return left || top || right || bottom; }
};

// An object of a band but for its texts: what it is, where it stands and how it looks. The engine's
// objects and the designer's share it; they differ only in holding their texts compiled or as written.
struct ObjectLook
{
    ObjectType type = ObjectType::Text;
    QRectF rect;    // relative to the band's top left corner
    QString format; // default format of the text's expressions
    FontSpec font;
    QColor color = Qt::black;
    QColor background; // invalid: transparent
    Frame frame;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;
    bool autoHeight = false;
    double lineWidth = 0.3;
    double radius = 2;
    QString imageFile;   // picture file, relative to the layout's folder
    QString imageColumn; // BLOB column holding a picture
    bool pie = false;    // chart kind: bar (false) or pie
};

struct Object : ObjectLook
{
    QList<Segment> text; // text, rich-text source, check-box condition, chart values
    QList<Segment> chartLabel;
};

struct Band
{
    BandType type = BandType::Detail;
    double height = 0;
    QList<Segment> group; // group headers and footers: the value that starts a new group
    QString groupText;    // the group expression as written, to pair footers with headers
    bool startNewPage = false;
    QList<Object> objects;
};

struct Layout
{
    int version = 1;
    QString fileName;
    QPageSize::PageSizeId paper = QPageSize::A4;
    bool landscape = false;
    QMarginsF margins{10, 10, 10, 10};
    QList<Band> bands;

    QSizeF pageSize() const; // millimetres, orientation applied
    const Band *band(BandType type) const;
    QList<const Band *> groupHeaders() const; // outermost first
    // The footer of a group header, or null.
    const Band *groupFooter(const Band &header) const;
};

// The fault of a layout file: which file, where, and what.
struct LayoutError
{
    QString file;
    QString place;
    QString message;
    QString text() const;
};

inline constexpr int LayoutVersion = 1;

std::optional<Layout> parseLayout(const QByteArray &content, const QString &fileName, LayoutError *error);
std::optional<Layout> loadLayout(const QString &path, LayoutError *error);

// Compiles a text with [expressions]; false with a message on a syntax fault.
bool compileText(const QString &text, QList<Segment> *segments, QString *message);
// Every column or parameter name the segments use.
QStringList namesUsed(const QList<Segment> &segments);

} // namespace Report

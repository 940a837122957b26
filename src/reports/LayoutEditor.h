#pragma once

#include "ReportLayout.h"

#include <QObject>
#include <QUndoStack>
#include <functional>

// The report designer's editing model: a layout as the designer keeps it (texts as written, not compiled),
// its file format in both directions, and every change as an undoable step.
namespace Report {

// One object of a band, with its texts as written in the file.
struct DesignObject : ObjectLook
{
    QString text;  // text, rich text, check-box condition or chart value
    QString label; // chart labels
};

struct DesignBand
{
    BandType type = BandType::Detail;
    double height = 20;
    QString group; // group headers and footers
    bool startNewPage = false;
    QList<DesignObject> objects;
};

struct Design
{
    QString format = QStringLiteral("pdks-report");
    QString name;
    QPageSize::PageSizeId paper = QPageSize::A4;
    bool landscape = false;
    QMarginsF margins{10, 10, 10, 10};
    QList<DesignBand> bands;

    QSizeF pageSize() const;
};

// The layout file text of a design; the same design always gives the same bytes.
QByteArray writeDesign(const Design &design);
// Reads a layout file. A file the engine refuses, or one with keys the designer does not know (it would
// lose them on saving), gives nullopt and a Turkish message.
std::optional<Design> readDesign(const QByteArray &content, const QString &fileName, QString *error);

QString bandTitle(BandType type);          // "Detay", "Sayfa Başlığı", ...
QString objectTitle(ObjectType type);      // "Metin", "Çizgi", ...
QString bandKey(BandType type);            // file name of the type: "detail"
QString objectKey(ObjectType type);        // "text"
DesignObject defaultObject(ObjectType type); // a new object of the palette, at 0,0

struct ObjectRef
{
    int band = -1;
    int index = -1;
    auto operator<=>(const ObjectRef &) const = default;
};

class LayoutEditor : public QObject
{
    Q_OBJECT

public:
    explicit LayoutEditor(QObject *parent = nullptr);
    ~LayoutEditor() override;

    const Design &design() const { return m_design; }
    const DesignObject &object(ObjectRef ref) const { return m_design.bands.at(ref.band).objects.at(ref.index); }
    bool valid(ObjectRef ref) const;
    QUndoStack *undoStack() { return &m_undo; }
    QString path() const { return m_path; }
    bool isModified() const { return !m_undo.isClean(); }

    // A new layout: one detail band on A4.
    void newDesign();
    // Reads a layout file; on failure nothing changes and the message says why.
    bool load(const QString &path, QString *error);
    bool save(const QString &path, QString *error);
    // The layout as the engine reads it, ready to prepare.
    std::optional<Layout> layout(QString *error) const;

    // The grid objects snap to, in millimetres; 0 turns snapping off.
    double grid() const { return m_grid; }
    void setGrid(double mm) { m_grid = mm; }
    double snap(double mm) const;

    QList<ObjectRef> selection() const { return m_selection; }
    void setSelection(const QList<ObjectRef> &selection);

    // Edits. Each is one undo step; those that can be refused return false with a message.
    ObjectRef addObject(int band, const DesignObject &object);
    void removeObjects(const QList<ObjectRef> &refs);
    // Moves by a distance; with snapping each object's corner lands on the grid. Steps of one gesture
    // (arrow keys pressed in a row) merge into one undo step.
    void moveObjects(const QList<ObjectRef> &refs, QPointF delta, bool snapped = true);
    void resizeObjects(const QList<ObjectRef> &refs, QSizeF delta, bool snapped = true);
    // Moves objects to another band, keeping their positions within the band.
    QList<ObjectRef> moveToBand(const QList<ObjectRef> &refs, int band, QPointF delta, bool snapped = true);
    void setGeometry(ObjectRef ref, const QRectF &rect);
    // Changes properties of several objects at once.
    void changeObjects(const QList<ObjectRef> &refs, const QString &what,
                       const std::function<void(DesignObject &)> &change);
    bool setText(const QList<ObjectRef> &refs, const QString &text, QString *error);

    enum class Align { Left, Right, Top, Bottom, HorizontalCenter, VerticalCenter };
    // Lines the objects up with the first one.
    void align(const QList<ObjectRef> &refs, Align edge);
    enum class Size { Width, Height, Both };
    void sameSize(const QList<ObjectRef> &refs, Size size);

    QByteArray copy(const QList<ObjectRef> &refs) const;
    // Pastes copied objects into a band, a few millimetres down and right when they would cover the originals.
    QList<ObjectRef> paste(int band, const QByteArray &data);
    static QString clipboardType() { return QStringLiteral("application/x-pdks-report-objects"); }

    // Bands. A new band goes where its kind belongs; a group footer needs the header of its group.
    int addBand(BandType type, const QString &group, QString *error);
    void removeBand(int band);
    bool moveBand(int from, int to, QString *error);
    void setBandHeight(int band, double height);
    bool setBandGroup(int band, const QString &group, QString *error);
    void setBandNewPage(int band, bool on);
    bool setPage(const QString &name, QPageSize::PageSizeId paper, bool landscape, const QMarginsF &margins,
                 QString *error);

signals:
    void changed();
    void selectionChanged();

private:
    friend class DesignCommand;
    void commit(const QString &what, const Design &next, const QList<ObjectRef> &selection, int mergeId = -1);
    void apply(const Design &design, const QList<ObjectRef> &selection);

    Design m_design;
    QList<ObjectRef> m_selection;
    QUndoStack m_undo;
    QString m_path;
    double m_grid = 1;
};

} // namespace Report

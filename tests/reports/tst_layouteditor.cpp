/*
 * Tests LayoutEditor on a small three-band layout that each test writes into a temporary directory
 * and loads through open(). Each test then edits the design through the editor's commands and
 * checks the resulting rectangles, band list, undo stack and modified flag. The tests cover grid
 * snapping on move, resize and add, and the rules for group bands. They also check that repeated
 * moves merge into one undo step and that a pasted copy is offset when it would cover its
 * original. Saving must give bytes that survive a second load and save unchanged, and a refused
 * load must leave the previous design and path in place. Each data-driven test pairs a *_data slot
 * that builds rows with a slot of the same name that fetches them.
 */
#include "reports/LayoutEditor.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Report;

namespace {

// A small layout: a group header on [BOLUM], the detail band with two texts, and the group's footer.
const char *const Small = R"({
 "version": 1,
 "page": {"paper": "A4", "orientation": "portrait", "margins": [10, 10, 10, 10]},
 "bands": [
  {"type": "groupHeader", "group": "[BOLUM]", "height": 8, "objects": []},
  {"type": "detail", "height": 6, "objects": [
    {"type": "text", "x": 0, "y": 0, "w": 30, "h": 5, "text": "[AD]"},
    {"type": "text", "x": 40.4, "y": 0.5, "w": 20, "h": 5, "text": "[NET|#,##0.00]", "align": "right"}
  ]},
  {"type": "groupFooter", "group": "[BOLUM]", "height": 8, "objects": []}
 ]
})";

// Reads the editor's design directly, not the engine layout, so the value is the rectangle after
// any snapping. Band 1 is the detail band of Small, band 0 its group header; at() asserts on an
// out-of-range index in debug builds.
QRectF rectOf(const LayoutEditor &e, int band, int index)
{
    return e.design().bands.at(band).objects.at(index).rect;
}

} // namespace

// m_dir lives as long as the test object, so every slot writes into the same directory and reuses
// file names such as small.frf.
class LayoutEditorTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The open and write results are not checked; a failed write shows up later as a load error
    // carrying the path.
    QString write(const QString &name, const QByteArray &content)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return path;
    }

    // QVERIFY2 inside a helper only returns from the helper, so a failed load is recorded but the
    // calling slot keeps running on an empty editor.
    void open(LayoutEditor &e)
    {
        QString error;
        QVERIFY2(e.load(write(QStringLiteral("small.frf"), Small), &error), qPrintable(error));
    }

private slots:
    // Moving by a distance with a 1 mm grid puts the corner on whole millimetres; without the grid the
    // distance is kept exactly. The second object starts off the grid at 40.4, 0.5.
    void move_data()
    {
        // The index column picks the object in the detail band: 0 starts on the grid at 0,0 and 1
        // starts at 40.4,0.5.
        QTest::addColumn<int>("index");
        QTest::addColumn<QPointF>("delta");
        QTest::addColumn<double>("grid");
        QTest::addColumn<QRectF>("expected");
        QTest::newRow("on grid") << 0 << QPointF(2, 1) << 1.0 << QRectF(2, 1, 30, 5);
        // 0 + 2.4 = 2.4 rounds to 2, and 0 + 0.6 = 0.6 rounds to 1, so the delta itself is not
        // kept.
        QTest::newRow("snaps a fraction") << 0 << QPointF(2.4, 0.6) << 1.0 << QRectF(2, 1, 30, 5);
        // The corner is snapped after adding the delta: 40.4 + 1 = 41.4 gives 41, and y 0.5 + 0 =
        // 0.5 gives 1.
        QTest::newRow("off-grid start lands on grid") << 1 << QPointF(1, 0) << 1.0 << QRectF(41, 1, 20, 5);
        // With a 0.5 grid, 41.4 lands on 41.5 and 0.5 is already on the grid.
        QTest::newRow("half mm grid") << 1 << QPointF(1, 0) << 0.5 << QRectF(41.5, 0.5, 20, 5);
        // Grid 0 turns snapping off: 40.4 + 0.25 = 40.65 and 0.5 - 0.5 = 0 are kept as computed.
        QTest::newRow("no grid") << 1 << QPointF(0.25, -0.5) << 0.0 << QRectF(40.65, 0, 20, 5);
        // A negative x is kept, so moves are not clamped to the band's left edge.
        QTest::newRow("left of the band") << 0 << QPointF(-3, 0) << 1.0 << QRectF(-3, 0, 30, 5);
    }
    void move()
    {
        QFETCH(int, index);
        QFETCH(QPointF, delta);
        QFETCH(double, grid);
        QFETCH(QRectF, expected);
        LayoutEditor e;
        open(e);
        // The grid must be set before the move because snapping happens when the move command is
        // built.
        e.setGrid(grid);
        e.moveObjects({{1, index}}, delta);
        QCOMPARE(rectOf(e, 1, index), expected);
        QVERIFY(e.isModified());
        // Undo must restore the exact starting rectangle, including the off-grid 40.4,0.5, and
        // clear the modified flag.
        e.undoStack()->undo();
        QVERIFY(!e.isModified());
        QCOMPARE(rectOf(e, 1, index), index == 0 ? QRectF(0, 0, 30, 5) : QRectF(40.4, 0.5, 20, 5));
    }

    // Resizing moves the right or bottom edge onto the grid; objects other than lines keep at least 1 mm.
    void resize_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QSizeF>("delta");
        QTest::addColumn<QRectF>("expected");
        QTest::newRow("wider") << 0 << QSizeF(5, 0) << QRectF(0, 0, 35, 5);
        // The left edge stays at 40.4 and only the right edge moves onto the grid, so the width
        // becomes 62 - 40.4.
        QTest::newRow("right edge snaps") << 1 << QSizeF(1.3, 0) << QRectF(40.4, 0.5, 21.6, 5); // 40.4+21.3 -> 62
        // Bottom edge 0.5 + 5 + 1 = 6.5 rounds to 7, so the height is 7 - 0.5 = 6.5 while y stays
        // off the grid.
        QTest::newRow("bottom edge snaps") << 1 << QSizeF(0, 1) << QRectF(40.4, 0.5, 20, 6.5);  // 6.5 -> 7
        // 30 - 40 and 5 - 40 are both negative and are raised to the 1 mm floor for this text
        // object.
        QTest::newRow("never below 1 mm") << 0 << QSizeF(-40, -40) << QRectF(0, 0, 1, 1);
    }
    void resize()
    {
        QFETCH(int, index);
        QFETCH(QSizeF, delta);
        QFETCH(QRectF, expected);
        LayoutEditor e;
        open(e);
        // No setGrid call here; the snapped results show the editor starts with a 1 mm grid.
        e.resizeObjects({{1, index}}, delta);
        QCOMPARE(rectOf(e, 1, index), expected);
    }

    // Every kind the engine draws can be added; the saved file reads back in the engine with the object.
    void add_data()
    {
        QTest::addColumn<int>("type");
        // The type is carried as an int column and cast back in add(), and each row is named by
        // objectKey.
        for (ObjectType t : {ObjectType::Text, ObjectType::Line, ObjectType::Rect, ObjectType::RoundRect,
                             ObjectType::Image, ObjectType::CheckBox, ObjectType::RichText, ObjectType::Chart})
            QTest::newRow(qPrintable(objectKey(t))) << int(t);
    }
    void add()
    {
        QFETCH(int, type);
        LayoutEditor e;
        open(e);
        // The default object is moved to 10.3,2.6 so the test can see that adding also snaps its
        // corner.
        DesignObject o = defaultObject(ObjectType(type));
        o.rect.moveTo(10.3, 2.6);
        // Band 0 is the empty group header, so the new object must be index 0 there.
        const ObjectRef ref = e.addObject(0, o);
        QCOMPARE(ref, (ObjectRef{0, 0}));
        QCOMPARE(e.selection(), QList<ObjectRef>{ref});
        QString error;
        // layout() converts the design into the engine's Layout, and error receives the reason
        // when that fails.
        const std::optional<Layout> layout = e.layout(&error);
        QVERIFY2(layout, qPrintable(error));
        QCOMPARE(layout->bands.at(0).objects.size(), 1);
        QCOMPARE(int(layout->bands.at(0).objects.at(0).type), type);
        // 10.3 rounds to 10 and 2.6 rounds to 3, proving the add snapped the corner before the
        // engine saw it.
        QCOMPARE(layout->bands.at(0).objects.at(0).rect.topLeft(), QPointF(10, 3));
        e.undoStack()->undo();
        QVERIFY(e.design().bands.at(0).objects.isEmpty());
        // Redo must put the object back, showing that the add is a single undoable command.
        e.undoStack()->redo();
        QCOMPARE(e.design().bands.at(0).objects.size(), 1);
    }

    // Group bands: a footer needs its header, renaming the header renames the footer, removing the header
    // removes the footer; single bands cannot be doubled.
    void groups_data()
    {
        QTest::addColumn<QString>("action");
        // Each band is written as its key alone, or as key:group when it has a group expression.
        QTest::addColumn<QString>("expectedBands"); // type:group, in file order
        QTest::addColumn<bool>("refused");
        QTest::newRow("rename header") << "rename" << "groupHeader:[GRUP] detail groupFooter:[GRUP]" << false;
        QTest::newRow("remove header") << "remove" << "detail" << false;
        // The new header gets index 1, inside the outer header and before the detail band, and no
        // footer is added for it.
        QTest::newRow("inner header nests after outer")
            << "inner" << "groupHeader:[BOLUM] groupHeader:[SERVIS] detail groupFooter:[BOLUM]" << false;
        // A footer whose group has no header is refused and the band list stays as loaded.
        QTest::newRow("footer without header") << "lonely" << "groupHeader:[BOLUM] detail groupFooter:[BOLUM]"
                                               << true;
        QTest::newRow("second detail") << "detail" << "groupHeader:[BOLUM] detail groupFooter:[BOLUM]" << true;
        QTest::newRow("summary at its place")
            << "summary" << "groupHeader:[BOLUM] detail groupFooter:[BOLUM] summary" << false;
        // The group expression lacks its closing bracket, so setBandGroup refuses it and leaves
        // the band unchanged.
        QTest::newRow("bad expression") << "bad" << "groupHeader:[BOLUM] detail groupFooter:[BOLUM]" << true;
    }
    void groups()
    {
        QFETCH(QString, action);
        QFETCH(QString, expectedBands);
        QFETCH(bool, refused);
        LayoutEditor e;
        open(e);
        QString error;
        // ok starts true because removeBand returns nothing, so the remove action always counts as
        // accepted.
        bool ok = true;
        if (action == QLatin1String("rename"))
            ok = e.setBandGroup(0, QStringLiteral("[GRUP]"), &error);
        else if (action == QLatin1String("remove"))
            e.removeBand(0);
        else if (action == QLatin1String("inner"))
            ok = e.addBand(BandType::GroupHeader, QStringLiteral("[SERVIS]"), &error) == 1;
        else if (action == QLatin1String("lonely"))
            ok = e.addBand(BandType::GroupFooter, QStringLiteral("[SERVIS]"), &error) >= 0;
        else if (action == QLatin1String("detail"))
            ok = e.addBand(BandType::Detail, {}, &error) >= 0;
        else if (action == QLatin1String("summary"))
            ok = e.addBand(BandType::Summary, {}, &error) >= 0;
        else if (action == QLatin1String("bad"))
            ok = e.setBandGroup(0, QStringLiteral("[BOLUM"), &error);
        QCOMPARE(!ok, refused);
        // A refusal and a filled error message must go together; an accepted action leaves error
        // empty.
        QCOMPARE(error.isEmpty(), !refused);
        QStringList bands;
        for (const DesignBand &b : e.design().bands)
            bands.append(b.group.isEmpty() ? bandKey(b.type) : bandKey(b.type) + QLatin1Char(':') + b.group);
        QCOMPARE(bands.join(QLatin1Char(' ')), expectedBands);
        QString layoutError;
        // Whatever the action did, the design must still convert to an engine layout.
        QVERIFY2(e.layout(&layoutError), qPrintable(layoutError));
    }

    // A run of edits undoes step by step back to the file as opened and redoes to the end; arrow-key
    // steps in a row are one step.
    void undoRedo()
    {
        LayoutEditor e;
        open(e);
        // The opened design is serialised so the full undo at the end can be compared byte for
        // byte.
        const QByteArray opened = writeDesign(e.design());
        e.setSelection({{1, 0}, {1, 1}});
        // The three moves on the same selection in a row merge into one undo command, as the count
        // of 1 shows.
        e.moveObjects(e.selection(), QPointF(1, 0));
        e.moveObjects(e.selection(), QPointF(1, 0));
        e.moveObjects(e.selection(), QPointF(0, 1));
        QCOMPARE(e.undoStack()->count(), 1);
        e.align(e.selection(), LayoutEditor::Align::Top); // second to y 1
        e.sameSize(e.selection(), LayoutEditor::Size::Width);
        QString error;
        QVERIFY(e.setText({{1, 0}}, QStringLiteral("[AD] [SOYAD]"), &error));
        // The refused edit with an unclosed bracket must add no undo step, and the message names
        // the fault.
        QVERIFY(!e.setText({{1, 0}}, QStringLiteral("[AD"), &error));
        QVERIFY(error.contains(QStringLiteral("kapanmayan")));
        // The height is snapped like positions: 12.2 becomes 12.
        e.setBandHeight(1, 12.2);
        // Five steps: the merged move, align, same size, the accepted setText and the band height.
        QCOMPARE(e.undoStack()->count(), 5);
        const QByteArray edited = writeDesign(e.design());
        QCOMPARE(rectOf(e, 1, 0), QRectF(2, 1, 30, 5));
        // The width 30 comes from sameSize copying the first selected object's width.
        QCOMPARE(rectOf(e, 1, 1), QRectF(42, 1, 30, 5)); // 40.4+2 snaps to 42; 0.5+1 to 2 then aligned to 1
        QCOMPARE(e.design().bands.at(1).height, 12.0);
        while (e.undoStack()->canUndo())
            e.undoStack()->undo();
        // Undoing everything must give back exactly the serialised design as opened.
        QCOMPARE(writeDesign(e.design()), opened);
        QVERIFY(!e.isModified());
        while (e.undoStack()->canRedo())
            e.undoStack()->redo();
        QCOMPARE(writeDesign(e.design()), edited);
    }

    // Cut, copy and paste: the copy lands 2 mm off when it would cover its original; a paste is undone whole.
    void copyPaste()
    {
        LayoutEditor e;
        open(e);
        // copy() returns the selected objects as bytes, independent of the editor state.
        const QByteArray copied = e.copy({{1, 0}, {1, 1}});
        // Band 0 is empty, so the copies keep their positions and take indexes 0 and 1 there.
        const QList<ObjectRef> placed = e.paste(0, copied);
        QCOMPARE(placed, (QList<ObjectRef>{{0, 0}, {0, 1}}));
        QCOMPARE(rectOf(e, 0, 1), QRectF(40.4, 0.5, 20, 5));
        QCOMPARE(e.design().bands.at(0).objects.at(1).text, QStringLiteral("[NET|#,##0.00]"));
        e.paste(0, copied);
        // The second paste would cover the first copies, so it is shifted 2 mm: the first object
        // goes from 0,0 to 2,2.
        QCOMPARE(rectOf(e, 0, 2), QRectF(2, 2, 30, 5));
        // Both objects go in one command, so a single undo brings back both.
        e.removeObjects({{1, 1}, {1, 0}});
        QVERIFY(e.design().bands.at(1).objects.isEmpty());
        e.undoStack()->undo();
        QCOMPARE(e.design().bands.at(1).objects.size(), 2);
    }

    // Saving writes what the engine reads, and a saved file read again and saved is the same bytes: for
    // the small layout and for both shipped layouts.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("small") << QString();
        QTest::newRow("Pusula") << QStringLiteral(":/reports/layouts/Pusula.frf");
        QTest::newRow("GenelBordro") << QStringLiteral(":/reports/layouts/GenelBordro.frf");
    }
    void roundTrip()
    {
        QFETCH(QString, source);
        // An empty source stands for the Small layout; otherwise a shipped layout is read from
        // resources.
        QByteArray content = Small;
        if (!source.isEmpty()) {
            QFile file(source);
            if (!file.open(QIODevice::ReadOnly))
                QFAIL("the shipped layout is missing");
            content = file.readAll();
        }
        LayoutEditor e;
        QString error;
        const QString path = write(QStringLiteral("trip.frf"), content);
        QVERIFY2(e.load(path, &error), qPrintable(error));
        // The engine parses the input bytes on its own, giving a reference independent of the
        // editor.
        const std::optional<Layout> original = parseLayout(content, path, nullptr);
        // Saving overwrites the same path, so first holds the editor's own output.
        QVERIFY(e.save(path, &error));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray first = saved.readAll();
        saved.close();
        // The engine reads the saved file to the same bands and objects.
        const std::optional<Layout> reread = parseLayout(first, path, nullptr);
        QVERIFY(reread);
        QCOMPARE(reread->bands.size(), original->bands.size());
        for (int b = 0; b < reread->bands.size(); ++b) {
            QCOMPARE(reread->bands.at(b).objects.size(), original->bands.at(b).objects.size());
            QCOMPARE(reread->bands.at(b).groupText, original->bands.at(b).groupText);
            for (int i = 0; i < reread->bands.at(b).objects.size(); ++i) {
                const Object &x = reread->bands.at(b).objects.at(i), &y = original->bands.at(b).objects.at(i);
                QCOMPARE(x.rect, y.rect);
                QCOMPARE(x.align, y.align);
                QCOMPARE(x.font.size, y.font.size);
                QCOMPARE(x.background, y.background);
                // Texts are compared by the names they reference, not character by character.
                QCOMPARE(namesUsed(x.text), namesUsed(y.text));
            }
        }
        // A fresh editor loads the saved file and saves it again; identical bytes show that load
        // and save are stable.
        LayoutEditor again;
        QVERIFY2(again.load(path, &error), qPrintable(error));
        QVERIFY(again.save(path, &error));
        // The same QFile object is reopened after close() to read the second save.
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), first);
    }

    // A layout the designer cannot show is refused with a message naming the fault; the file is untouched
    // and the editor keeps what it had.
    void refused_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        // The JSON is cut off after the first member.
        QTest::newRow("not JSON") << QByteArray("{\"version\": 1,") << "JSON sözdizimi hatası";
        QTest::newRow("newer version") << QByteArray(R"({"version": 2, "bands": []})") << "desteklenmeyen sürüm 2";
        // A key the designer does not know is refused rather than dropped, so saving could not
        // lose it.
        QTest::newRow("unknown object key")
            << QByteArray(R"({"version": 1, "bands": [{"type": "detail", "height": 5, "objects": [)"
                          R"({"type": "text", "x": 0, "y": 0, "w": 5, "h": 5, "barcode": "EAN13"}]}]})")
            << "bant 1, nesne 1: tasarımcının tanımadığı \"barcode\" alanı var";
        QTest::newRow("unknown band key")
            << QByteArray(R"({"version": 1, "bands": [{"type": "detail", "height": 5, "columns": 2}]})")
            << "bant 1: tasarımcının tanımadığı \"columns\" alanı var";
        QTest::newRow("footer alone")
            << QByteArray(R"({"version": 1, "bands": [{"type": "groupFooter", "group": "[A]"}]})")
            << "grup alt bilgisinin grup başlığı yok";
    }
    void refused()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        LayoutEditor e;
        // The small layout is loaded first so the test can check that a refused load keeps it.
        open(e);
        const QByteArray before = writeDesign(e.design());
        const QString path = write(QStringLiteral("bad.frf"), content);
        QString error;
        QVERIFY(!e.load(path, &error));
        QVERIFY2(error.contains(message), qPrintable(error));
        // The message must name the file as well as the fault.
        QVERIFY(error.contains(path));
        QCOMPARE(writeDesign(e.design()), before);
        // The editor's path still points at the file it had before the refused load.
        QVERIFY(e.path().endsWith(QStringLiteral("small.frf")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The refused file must be left byte for byte as written.
        QCOMPARE(file.readAll(), content);
    }
};

// Runs without a GUI application because these tests create no widgets.
QTEST_GUILESS_MAIN(LayoutEditorTest)
#include "tst_layouteditor.moc"

#pragma once

#include "ReportLayout.h"

#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QString>
#include <optional>

class QPainter;
class QPagedPaintDevice;

// A prepared report: device-independent pages of positioned primitives (millimetres from the page's
// top left corner). The preview, the printer, PDF and the text exports all draw these same pages.
namespace Report {

struct Primitive
{
    enum class Kind { Text, Line, Rect, RoundRect, Image, CheckBox, RichText, Pie };
    Kind kind = Kind::Text;
    QRectF rect;
    QString text; // text, or rich-text HTML
    FontSpec font;
    QColor color = Qt::black;
    QColor background;
    Frame frame;
    int align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;
    double lineWidth = 0.3;
    double radius = 0;     // rounded rectangles
    QByteArray image;      // encoded picture
    bool checked = false;  // check boxes
    double startAngle = 0; // pie slices, degrees
    double spanAngle = 0;
};

struct Page
{
    QList<Primitive> items;
};

struct Document
{
    QString title;   // print job and PDF title
    QSizeF pageSize; // millimetres
    QList<Page> pages;
};

// Draws a page; dotsPerMm is the device's scale (with any zoom applied).
void paintPage(QPainter &painter, const Page &page, double dotsPerMm);
// Draws every page onto a printer or PDF writer already set to the document's page size; false when the
// device cannot be drawn on (a file that cannot be created).
bool paintDocument(QPagedPaintDevice &device, const Document &document);

// The lines of text of a page, top to bottom, each as its cells left to right.
QList<QStringList> textLines(const Page &page);

// Writes the document in the format its extension names: .pdf, .csv, .txt, .html/.htm, .rtf or .frp (the
// prepared report). False with a Turkish message on failure.
bool saveDocument(const Document &document, const QString &path, QString *error);
// Opens a prepared report (.frp).
std::optional<Document> openPrepared(const QString &path, QString *error);

} // namespace Report

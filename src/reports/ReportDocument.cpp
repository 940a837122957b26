/*
 * Draws, exports and reloads prepared report documents: pages of primitives positioned in
 * millimetres. `paintPage` scales one page onto any painter using a dots-per-millimetre factor,
 * and `paintDocument` uses it to fill paged devices such as the PDF writer. `saveDocument` picks
 * the output from the file suffix. It paints PDFs, and writes a compact JSON `.frp` form that
 * `openPrepared` reads back. CSV, TXT and RTF are rebuilt from text cells regrouped into lines by
 * `textLines`. HTML places each primitive as an absolutely positioned box. Every non-PDF format is
 * written through `QSaveFile` by `writeText`.
 */
#include "ReportDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <algorithm>

namespace Report {

namespace {

// The point size is floored at 0.5 because Qt ignores a point size of zero or less.
QFont qtFont(const FontSpec &spec, double pointSize)
{
    QFont font(spec.family);
    font.setPointSizeF(std::max(0.5, pointSize));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    return font;
}

// Draws only the enabled sides. The width is given in millimetres and is never thinner than one
// device pixel; at 600 dpi (23.6 dots/mm) a 0.2 mm frame is about 4.7 dots. Square caps make
// adjacent sides meet fully at the corners.
void drawFrame(QPainter &painter, const QRectF &r, const Frame &frame, double dotsPerMm)
{
    if (!frame.any())
        return;
    QPen pen(frame.color, std::max(1.0, frame.width * dotsPerMm));
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    QLineF sides[4];
    int count = 0;
    if (frame.left)
        sides[count++] = QLineF(r.topLeft(), r.bottomLeft());
    if (frame.top)
        sides[count++] = QLineF(r.topLeft(), r.topRight());
    if (frame.right)
        sides[count++] = QLineF(r.topRight(), r.bottomRight());
    if (frame.bottom)
        sides[count++] = QLineF(r.bottomLeft(), r.bottomRight());
    // Only the first `count` entries are drawn; the rest of the array stays unused.
    painter.drawLines(sides, count);
}

// Space between a frame and its text.
constexpr double TextPadding = 0.6;

// Uses short keys to keep `.frp` files small. Text, background and image are omitted when empty or
// invalid, and colours are stored as #AARRGGBB so alpha survives the round trip.
QJsonObject primitiveJson(const Primitive &p)
{
    QJsonObject o;
    o.insert(QStringLiteral("k"), int(p.kind));
    o.insert(QStringLiteral("r"), QJsonArray{p.rect.x(), p.rect.y(), p.rect.width(), p.rect.height()});
    if (!p.text.isEmpty())
        o.insert(QStringLiteral("t"), p.text);
    o.insert(QStringLiteral("f"),
             QJsonArray{p.font.family, p.font.size, p.font.bold, p.font.italic, p.font.underline});
    o.insert(QStringLiteral("c"), p.color.name(QColor::HexArgb));
    if (p.background.isValid())
        o.insert(QStringLiteral("bg"), p.background.name(QColor::HexArgb));
    o.insert(QStringLiteral("fr"), QJsonArray{p.frame.left, p.frame.top, p.frame.right, p.frame.bottom,
                                              p.frame.width, p.frame.color.name(QColor::HexArgb)});
    o.insert(QStringLiteral("a"), p.align);
    o.insert(QStringLiteral("w"), p.wrap);
    o.insert(QStringLiteral("lw"), p.lineWidth);
    o.insert(QStringLiteral("rad"), p.radius);
    if (!p.image.isEmpty())
        o.insert(QStringLiteral("img"), QString::fromLatin1(p.image.toBase64()));
    o.insert(QStringLiteral("chk"), p.checked);
    o.insert(QStringLiteral("ang"), QJsonArray{p.startAngle, p.spanAngle});
    return o;
}

// Reads the short keys written by `primitiveJson`. Missing rectangle entries read as 0, and font
// family and size fall back to the `Primitive` defaults. Frame width defaults to 0.2 and line
// width to 0.3. An absent "bg" gives an invalid colour, which later means no background.
Primitive primitiveFromJson(const QJsonObject &o)
{
    Primitive p;
    // An out-of-range kind is clamped rather than rejected: 99 becomes Pie and -1 becomes the
    // first kind.
    p.kind = Primitive::Kind(std::clamp(o.value(QStringLiteral("k")).toInt(), 0, int(Primitive::Kind::Pie)));
    const QJsonArray r = o.value(QStringLiteral("r")).toArray();
    p.rect = QRectF(r.at(0).toDouble(), r.at(1).toDouble(), r.at(2).toDouble(), r.at(3).toDouble());
    p.text = o.value(QStringLiteral("t")).toString();
    const QJsonArray f = o.value(QStringLiteral("f")).toArray();
    p.font.family = f.at(0).toString(p.font.family);
    // Font size is kept within 1..200 whatever the file says.
    p.font.size = std::clamp(f.at(1).toDouble(p.font.size), 1.0, 200.0);
    p.font.bold = f.at(2).toBool();
    p.font.italic = f.at(3).toBool();
    p.font.underline = f.at(4).toBool();
    p.color = QColor::fromString(o.value(QStringLiteral("c")).toString());
    p.background = QColor::fromString(o.value(QStringLiteral("bg")).toString());
    const QJsonArray fr = o.value(QStringLiteral("fr")).toArray();
    p.frame.left = fr.at(0).toBool();
    p.frame.top = fr.at(1).toBool();
    p.frame.right = fr.at(2).toBool();
    p.frame.bottom = fr.at(3).toBool();
    p.frame.width = fr.at(4).toDouble(0.2);
    p.frame.color = QColor::fromString(fr.at(5).toString());
    p.align = o.value(QStringLiteral("a")).toInt(p.align);
    p.wrap = o.value(QStringLiteral("w")).toBool();
    p.lineWidth = o.value(QStringLiteral("lw")).toDouble(0.3);
    p.radius = o.value(QStringLiteral("rad")).toDouble();
    p.image = QByteArray::fromBase64(o.value(QStringLiteral("img")).toString().toLatin1());
    p.checked = o.value(QStringLiteral("chk")).toBool();
    const QJsonArray a = o.value(QStringLiteral("ang")).toArray();
    p.startAngle = a.at(0).toDouble();
    p.spanAngle = a.at(1).toDouble();
    return p;
}

// A field is quoted only when it holds a comma, quote or newline, and inner quotes are doubled.
// For example a"b becomes "a""b".
QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

QString rtfText(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            out += QLatin1Char('\\') + QString(c);
        else if (c.unicode() < 128)
            out += c;
        else
            out += QStringLiteral("\\u%1?").arg(qint16(c.unicode()));
    }
    return out;
}

// Each primitive becomes a div placed in millimetres inside a page-sized container. The shared
// stylesheet makes the divs absolute and vertically centred.
QString htmlPage(const Page &page, const QSizeF &size)
{
    QString html = QStringLiteral("<div class=\"page\" style=\"width:%1mm;height:%2mm\">\n")
                       .arg(size.width())
                       .arg(size.height());
    for (const Primitive &p : page.items) {
        QString style = QStringLiteral("left:%1mm;top:%2mm;width:%3mm;height:%4mm;")
                            .arg(p.rect.x())
                            .arg(p.rect.y())
                            .arg(p.rect.width())
                            .arg(p.rect.height());
        if (p.background.isValid())
            style += QStringLiteral("background:%1;").arg(p.background.name());
        const QString border = QStringLiteral("%1mm solid %2").arg(p.frame.width).arg(p.frame.color.name());
        if (p.frame.left)
            style += QStringLiteral("border-left:") + border + QLatin1Char(';');
        if (p.frame.top)
            style += QStringLiteral("border-top:") + border + QLatin1Char(';');
        if (p.frame.right)
            style += QStringLiteral("border-right:") + border + QLatin1Char(';');
        if (p.frame.bottom)
            style += QStringLiteral("border-bottom:") + border + QLatin1Char(';');
        QString content;
        switch (p.kind) {
        case Primitive::Kind::Text:
            // Horizontal alignment is tested in the order right, then centre, and falls back to
            // left.
            style += QStringLiteral("font:%1 %2 %3pt '%4';color:%5;text-align:%6;")
                         .arg(p.font.italic ? QStringLiteral("italic") : QStringLiteral("normal"),
                              p.font.bold ? QStringLiteral("bold") : QStringLiteral("normal"))
                         .arg(p.font.size)
                         .arg(p.font.family, p.color.name(),
                              (p.align & Qt::AlignRight)     ? QStringLiteral("right")
                              : (p.align & Qt::AlignHCenter) ? QStringLiteral("center")
                                                             : QStringLiteral("left"));
            if (!p.wrap)
                style += QStringLiteral("white-space:nowrap;");
            content = p.text.toHtmlEscaped();
            break;
        case Primitive::Kind::RichText:
            // Rich text is already HTML, so it is inserted unescaped.
            content = p.text;
            break;
        case Primitive::Kind::Line:
            // The style is rebuilt from scratch here, so a line drops any background and frame.
            // Only its width is used: it is drawn as a top border `lineWidth` thick.
            style = QStringLiteral("left:%1mm;top:%2mm;width:%3mm;height:0;border-top:%4mm solid %5;")
                        .arg(p.rect.x())
                        .arg(p.rect.y())
                        .arg(p.rect.width())
                        .arg(p.lineWidth)
                        .arg(p.color.name());
            break;
        case Primitive::Kind::Rect:
        case Primitive::Kind::RoundRect:
            style += QStringLiteral("border:%1mm solid %2;border-radius:%3mm;")
                         .arg(p.lineWidth)
                         .arg(p.color.name())
                         .arg(p.radius);
            break;
        case Primitive::Kind::CheckBox:
            // Checkboxes become the Unicode ballot-box characters, ticked or empty.
            content = p.checked ? QStringLiteral("&#9745;") : QStringLiteral("&#9744;");
            break;
        case Primitive::Kind::Image:
            // The image bytes are embedded as a base64 data URI and stretched to fill the box.
            content = QStringLiteral("<img style=\"width:100%;height:100%\" src=\"data:image;base64,%1\">")
                          .arg(QString::fromLatin1(p.image.toBase64()));
            break;
        case Primitive::Kind::Pie:
            // Pie slices have no HTML form; `continue` skips the div entirely.
            continue;
        }
        html += QStringLiteral("<div style=\"%1\">%2</div>\n").arg(style, content);
    }
    return html + QStringLiteral("</div>\n");
}

// `QSaveFile` writes to a temporary file and replaces the target only on `commit`. An open
// failure, a short write or a failed commit all leave any earlier file untouched and report the
// same message.
bool writeText(const QString &path, const QByteArray &content, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("Dosya yazılamadı: %1").arg(path);
        return false;
    }
    return true;
}

} // namespace

// Rectangles are in millimetres and are multiplied by `dotsPerMm`. The painter state is saved and
// restored, so the caller's pen, brush and font are unchanged afterwards.
void paintPage(QPainter &painter, const Page &page, double dotsPerMm)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A painter with no device assumes 96 dpi. For example, on a 96 dpi screen with dotsPerMm 7.56
    // (twice 96/25.4), fontScale is 2, so a 10 pt cell is drawn at 20 pt. For a 600 dpi PDF,
    // fontScale is 1.
    const double deviceDpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    // Font sizes are points on paper: the device resolves points at its own resolution, so scale by zoom.
    const double fontScale = dotsPerMm * 25.4 / deviceDpi;
    const auto toDevice = [dotsPerMm](const QRectF &r) {
        return QRectF(r.x() * dotsPerMm, r.y() * dotsPerMm, r.width() * dotsPerMm, r.height() * dotsPerMm);
    };
    FontSpec lastFont;
    bool fontSet = false;
    for (const Primitive &p : page.items) {
        const QRectF r = toDevice(p.rect);
        // RoundRect and Pie use the background as their brush, so they are not filled here as a
        // plain rectangle.
        if (p.background.isValid() && p.kind != Primitive::Kind::RoundRect && p.kind != Primitive::Kind::Pie)
            painter.fillRect(r, p.background);
        // Line and shape pens are at least one device pixel wide, so hairlines stay visible at low
        // zoom.
        const QPen pen(p.color, std::max(1.0, p.lineWidth * dotsPerMm));
        switch (p.kind) {
        case Primitive::Kind::Text: {
            // Consecutive cells mostly share a font; building one is costly.
            if (!fontSet || p.font.size != lastFont.size || p.font.bold != lastFont.bold ||
                p.font.italic != lastFont.italic || p.font.underline != lastFont.underline ||
                p.font.family != lastFont.family) {
                painter.setFont(qtFont(p.font, p.font.size * fontScale));
                lastFont = p.font;
                fontSet = true;
            }
            painter.setPen(p.color);
            // Padding is applied only left and right; vertical placement is left to the alignment
            // flags.
            const double pad = TextPadding * dotsPerMm;
            const QRectF inner = r.adjusted(pad, 0, -pad, 0);
            painter.drawText(inner, p.align | (p.wrap ? Qt::TextWordWrap : 0), p.text);
            break;
        }
        case Primitive::Kind::Line:
            painter.setPen(pen);
            // The line runs corner to corner of its rectangle, so a zero-height rectangle gives a
            // horizontal line.
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        case Primitive::Kind::Rect:
            painter.setPen(pen);
            // The brush is cleared explicitly because a RoundRect or Pie drawn earlier would
            // otherwise fill this rectangle.
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r);
            break;
        case Primitive::Kind::RoundRect:
            painter.setPen(pen);
            // An invalid background gives a default `QBrush`, which paints no fill.
            painter.setBrush(p.background.isValid() ? QBrush(p.background) : QBrush());
            painter.drawRoundedRect(r, p.radius * dotsPerMm, p.radius * dotsPerMm);
            break;
        case Primitive::Kind::Image: {
            QImage image;
            if (image.loadFromData(p.image)) {
                // The image is scaled to fit while keeping its aspect ratio, then centred in the
                // cell. Bytes that fail to decode draw nothing, but the frame is still drawn.
                const QSizeF fitted = QSizeF(image.size()).scaled(r.size(), Qt::KeepAspectRatio);
                painter.drawImage(
                    QRectF(r.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), image);
            }
            break;
        }
        case Primitive::Kind::CheckBox: {
            // The box is a square with the cell's smaller side, at the cell's left edge and
            // centred vertically. The tick is two strokes placed in fractions of that side.
            const double side = std::min(r.width(), r.height());
            const QRectF box(r.x(), r.center().y() - side / 2, side, side);
            painter.setPen(QPen(p.color, std::max(1.0, 0.2 * dotsPerMm)));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box);
            if (p.checked) {
                painter.setPen(QPen(p.color, std::max(1.0, 0.4 * dotsPerMm)));
                painter.drawLine(QPointF(box.left() + side * 0.2, box.top() + side * 0.55),
                                 QPointF(box.left() + side * 0.42, box.bottom() - side * 0.2));
                painter.drawLine(QPointF(box.left() + side * 0.42, box.bottom() - side * 0.2),
                                 QPointF(box.right() - side * 0.15, box.top() + side * 0.2));
            }
            break;
        }
        case Primitive::Kind::RichText: {
            // Laid out at the cell width, drawn from the cell's origin and clipped to the cell
            // size. The inner save/restore keeps the translation from leaking into later items.
            QTextDocument doc;
            doc.setDefaultFont(qtFont(p.font, p.font.size * fontScale));
            doc.setHtml(p.text);
            doc.setTextWidth(r.width());
            painter.save();
            painter.translate(r.topLeft());
            doc.drawContents(&painter, QRectF(QPointF(0, 0), r.size()));
            painter.restore();
            break;
        }
        case Primitive::Kind::Pie:
            // A white outline separates adjacent slices. Angles are in degrees and are multiplied
            // by 16 because Qt measures them in 1/16 degree.
            painter.setPen(QPen(Qt::white, std::max(1.0, 0.2 * dotsPerMm)));
            painter.setBrush(p.background);
            painter.drawPie(r, int(p.startAngle * 16), int(p.spanAngle * 16));
            break;
        }
        // The frame is drawn last, on top of the content.
        drawFrame(painter, r, p.frame, dotsPerMm);
    }
    painter.restore();
}

// Returns false when painting cannot begin; otherwise returns the result of `end()`. A new page is
// started before every page except the first. The scale comes from the device's horizontal logical
// dpi.
bool paintDocument(QPagedPaintDevice &device, const Document &document)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    for (int i = 0; i < document.pages.size(); ++i) {
        if (i > 0)
            device.newPage();
        paintPage(painter, document.pages.at(i), dotsPerMm);
    }
    return painter.end();
}

// Keeps only Text cells that are not blank, and sorts them by top and then left. A cell joins the
// current line when its top is within 1 mm of that line's first cell, not of the previous cell.
// For example, tops 10, 10.8 and 11.5 give two lines, because 11.5 is 1.5 mm below 10.
QList<QStringList> textLines(const Page &page)
{
    QList<const Primitive *> texts;
    for (const Primitive &p : page.items)
        if (p.kind == Primitive::Kind::Text && !p.text.trimmed().isEmpty())
            texts.append(&p);
    std::stable_sort(texts.begin(), texts.end(), [](const Primitive *a, const Primitive *b) {
        return a->rect.top() < b->rect.top() ||
               (a->rect.top() == b->rect.top() && a->rect.left() < b->rect.left());
    });
    // Cells whose tops lie within a millimetre of the line's first cell share the line.
    QList<QList<const Primitive *>> lines;
    for (const Primitive *p : texts) {
        if (lines.isEmpty() || p->rect.top() - lines.last().first()->rect.top() > 1.0)
            lines.append(QList<const Primitive *>());
        lines.last().append(p);
    }
    QList<QStringList> result;
    for (QList<const Primitive *> &line : lines) {
        // Within a line, cells are reordered left to right, and their inner whitespace is
        // collapsed.
        std::stable_sort(line.begin(), line.end(), [](const Primitive *a, const Primitive *b) {
            return a->rect.left() < b->rect.left();
        });
        QStringList cells;
        for (const Primitive *p : line)
            cells.append(p->text.simplified());
        result.append(cells);
    }
    return result;
}

bool saveDocument(const Document &document, const QString &path, QString *error)
{
    // The suffix is lowercased, so `.PDF` and `.pdf` behave alike.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf")) {
        QPdfWriter writer(path);
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("PDKS"));
        // Prints at 600 dpi on a page of exactly the document's millimetre size, with no margins,
        // because the primitives already carry their own positions.
        writer.setResolution(600);
        writer.setPageLayout(QPageLayout(QPageSize(document.pageSize, QPageSize::Millimeter),
                                         QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        if (!paintDocument(writer, document)) {
            if (error)
                *error = QStringLiteral("Dosya yazılamadı: %1").arg(path);
            return false;
        }
        return true;
    }
    // Tagged with a format name and version 1, which `openPrepared` requires when reading the file
    // back.
    if (suffix == QLatin1String("frp")) {
        QJsonArray pages;
        for (const Page &page : document.pages) {
            QJsonArray items;
            for (const Primitive &p : page.items)
                items.append(primitiveJson(p));
            pages.append(items);
        }
        const QJsonObject root{
            {QStringLiteral("format"), QStringLiteral("pdks-prepared-report")},
            {QStringLiteral("version"), 1},
            {QStringLiteral("title"), document.title},
            {QStringLiteral("pageSize"), QJsonArray{document.pageSize.width(), document.pageSize.height()}},
            {QStringLiteral("pages"), pages}};
        return writeText(path, QJsonDocument(root).toJson(QJsonDocument::Compact), error);
    }
    QString text;
    // CSV cells are quoted as needed and joined with commas; TXT cells are joined with two spaces.
    // Both end lines with CRLF, and TXT also ends each page with a form feed.
    if (suffix == QLatin1String("csv") || suffix == QLatin1String("txt")) {
        const bool csv = suffix == QLatin1String("csv");
        for (const Page &page : document.pages) {
            for (QStringList line : textLines(page)) {
                if (csv)
                    std::transform(line.begin(), line.end(), line.begin(), csvField);
                text += line.join(csv ? QStringLiteral(",") : QStringLiteral("  ")) + QStringLiteral("\r\n");
            }
            if (!csv)
                text += QLatin1Char('\f');
        }
    } else if (suffix == QLatin1String("html") || suffix == QLatin1String("htm")) {
        text = QStringLiteral(
                   "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title><style>"
                   ".page{position:relative;margin:10px auto;background:#fff;box-shadow:0 0 4px #888;"
                   "overflow:hidden}.page div{position:absolute;box-sizing:border-box;overflow:hidden;"
                   "padding:0 0.6mm;display:flex;align-items:center}.page div.nw{white-space:nowrap}"
                   "body{background:#ccc}</style></head><body>\n")
                   .arg(document.title.toHtmlEscaped());
        for (const Page &page : document.pages)
            text += htmlPage(page, document.pageSize);
        text += QStringLiteral("</body></html>\n");
    } else if (suffix == QLatin1String("rtf")) {
        // Declares Turkish code page 1254 and Arial at 9 pt (`\fs18` is in half-points). Each
        // line's cells are joined by tabs, and `\page` separates pages.
        text = QStringLiteral("{\\rtf1\\ansi\\ansicpg1254\\deff0{\\fonttbl{\\f0 Arial;}}\\fs18\n");
        for (int i = 0; i < document.pages.size(); ++i) {
            if (i > 0)
                text += QStringLiteral("\\page\n");
            for (const QStringList &line : textLines(document.pages.at(i)))
                text += rtfText(line.join(QStringLiteral("\t"))) + QStringLiteral("\\par\n");
        }
        text += QStringLiteral("}\n");
    } else {
        // Any other suffix, `.xlsx` included, is refused here.
        if (error)
            *error = QStringLiteral("Bilinmeyen dosya türü: .%1 (pdf, csv, txt, html, rtf ya da frp olmalı)")
                         .arg(suffix);
        return false;
    }
    return writeText(path, text.toUtf8(), error);
}

// Returns nullopt when the file cannot be opened, or when it is not a version 1 prepared report.
// Unparsable JSON yields an empty object and fails the format check. The page size defaults to 210
// by 297 mm and is clamped to 10..2000 mm. Items are decoded leniently by `primitiveFromJson`.
std::optional<Document> openPrepared(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Dosya açılamadı: %1").arg(path);
        return std::nullopt;
    }
    const QJsonDocument json = QJsonDocument::fromJson(file.readAll());
    const QJsonObject root = json.object();
    if (root.value(QStringLiteral("format")).toString() != QLatin1String("pdks-prepared-report") ||
        root.value(QStringLiteral("version")).toInt() != 1) {
        if (error)
            *error = QStringLiteral("%1 hazır rapor dosyası değil.").arg(path);
        return std::nullopt;
    }
    Document document;
    document.title = root.value(QStringLiteral("title")).toString();
    const QJsonArray size = root.value(QStringLiteral("pageSize")).toArray();
    document.pageSize = QSizeF(std::clamp(size.at(0).toDouble(210), 10.0, 2000.0),
                               std::clamp(size.at(1).toDouble(297), 10.0, 2000.0));
    for (const QJsonValue &pageValue : root.value(QStringLiteral("pages")).toArray()) {
        Page page;
        for (const QJsonValue &item : pageValue.toArray())
            page.items.append(primitiveFromJson(item.toObject()));
        document.pages.append(page);
    }
    return document;
}

} // namespace Report

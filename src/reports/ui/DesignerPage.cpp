/*
 * Draws a report layout in the designer as a page of stacked bands, each under a caption strip,
 * and turns mouse, keyboard and drop input into edits on the shared LayoutEditor. The design keeps
 * all sizes in millimetres, and dotsPerMm converts them using the screen DPI and the zoom.
 * captionRect, bandRect and objectRect recompute every widget rectangle from the design on each
 * call, so nothing is cached. A press decides the kind of drag, moves only repaint a preview
 * offset by dragDelta, and the release makes one editor call. Editor signals keep the current band
 * in range and trigger relayout or repaint.
 */
#include "DesignerPage.h"

#include "reports/ReportDocument.h"
#include "reports/ReportEngine.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>

using namespace Report;

namespace {

// Band types that belong together share one caption tint; paintEvent darkens the current band's
// tint.
QColor captionColor(BandType type)
{
    switch (type) {
    case BandType::Title:
    case BandType::Summary:
        return QColor(0xd9, 0xe8, 0xd2);
    case BandType::PageHeader:
    case BandType::PageFooter:
        return QColor(0xd6, 0xe2, 0xf0);
    case BandType::ColumnHeader:
        return QColor(0xe6, 0xdd, 0xf0);
    case BandType::GroupHeader:
    case BandType::GroupFooter:
        return QColor(0xf3, 0xe4, 0xc8);
    case BandType::Detail:
        return QColor(0xf0, 0xd8, 0xd8);
    }
    return Qt::lightGray;
}

// How an object looks in the designer: the engine's own drawing of it, with its text as written.
Primitive designPrimitive(const DesignObject &o)
{
    // Starting from the engine's primitive keeps the design's frames, fonts and alignment the same
    // as in the printout.
    Primitive p = primitiveOf(o);
    p.text = o.text;
    switch (o.type) {
    case ObjectType::Text:
    case ObjectType::Line:
    case ObjectType::Rect:
    case ObjectType::RoundRect:
        break;
    case ObjectType::CheckBox:
        // Check boxes are always drawn ticked so their mark is visible while designing.
        p.checked = true;
        break;
    case ObjectType::RichText:
        p.text = safeHtml(o.text);
        break;
    case ObjectType::Image:
    case ObjectType::Chart:
        // Drawn as a labelled box: the picture or the values come from the rows.
        p.kind = Primitive::Kind::Text;
        // An image shows its column when set, otherwise its file. A chart shows whether it is a
        // pie or a bar chart, followed by its text.
        p.text = o.type == ObjectType::Image
                     ? QStringLiteral("Resim: %1").arg(o.imageColumn.isEmpty() ? o.imageFile : o.imageColumn)
                     : QStringLiteral("Grafik (%1): %2").arg(o.pie ? QStringLiteral("pasta") : QStringLiteral("çubuk"),
                                                              o.text);
        p.align = Qt::AlignCenter;
        p.wrap = true;
        p.color = Qt::darkGray;
        p.background = QColor(0xf4, 0xf4, 0xf4);
        p.frame = Frame{true, true, true, true, 0.2, Qt::gray};
        p.font = FontSpec();
        p.font.size = 7;
        break;
    }
    return p;
}

} // namespace

// The editor is held by reference and must outlive the page. After a change, a current band past
// the end, such as after a band is deleted, is pulled back to the last band, or to -1 when no
// bands remain. A new selection makes the band of the first selected object current.
DesignerPage::DesignerPage(LayoutEditor &editor, QWidget *parent)
    : QWidget(parent)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("designerPage"));
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setMouseTracking(true);
    connect(&m_editor, &LayoutEditor::changed, this, [this] {
        if (m_band >= m_editor.design().bands.size())
            setCurrentBand(int(m_editor.design().bands.size()) - 1);
        relayout();
    });
    connect(&m_editor, &LayoutEditor::selectionChanged, this, [this] {
        const QList<ObjectRef> selection = m_editor.selection();
        if (!selection.isEmpty())
            setCurrentBand(selection.first().band);
        update();
    });
    relayout();
}

// Pixels per millimetre: logical DPI / 25.4, scaled by the zoom percent. At 96 dpi and 100% this
// is about 3.78.
double DesignerPage::dotsPerMm() const
{
    return logicalDpiX() / 25.4 * m_zoom / 100.0;
}

// Clamped to 25–400%; relayout follows because every size depends on the zoom.
void DesignerPage::setZoom(int percent)
{
    m_zoom = std::clamp(percent, 25, 400);
    relayout();
}

// -1 means no current band. The signal is emitted only when the value really changes.
void DesignerPage::setCurrentBand(int band)
{
    band = std::clamp(band, -1, int(m_editor.design().bands.size()) - 1);
    if (band == m_band)
        return;
    m_band = band;
    update();
    emit currentBandChanged(band);
}

// Height adds the top and bottom margins and one caption plus one body per band. Width is the page
// width; both are framed by Border. relayout fixes the widget to this size.
QSize DesignerPage::sizeHint() const
{
    const Design &d = m_editor.design();
    double height = Border + (d.margins.top() + d.margins.bottom()) * dotsPerMm() + Border;
    for (const DesignBand &b : d.bands)
        height += CaptionHeight + b.height * dotsPerMm();
    return QSize(int(d.pageSize().width() * dotsPerMm()) + 2 * Border, int(height) + 2 * Border);
}

void DesignerPage::relayout()
{
    setFixedSize(sizeHint());
    update();
}

// Bands stack down from the top margin. With a 10 mm top margin and bands of 20 and 30 mm, band
// 2's caption starts at Border + (10+20+30)*dpm + 2*CaptionHeight. Captions span the full paper
// width.
QRectF DesignerPage::captionRect(int band) const
{
    const Design &d = m_editor.design();
    const double dpm = dotsPerMm();
    double y = Border + d.margins.top() * dpm;
    for (int i = 0; i < band; ++i)
        y += CaptionHeight + d.bands.at(i).height * dpm;
    return QRectF(Border, y, d.pageSize().width() * dpm, CaptionHeight);
}

// Bodies span only the area between the left and right margins, directly under their caption.
QRectF DesignerPage::bandRect(int band) const
{
    const Design &d = m_editor.design();
    const double dpm = dotsPerMm();
    const QRectF caption = captionRect(band);
    return QRectF(Border + d.margins.left() * dpm, caption.bottom(),
                  (d.pageSize().width() - d.margins.left() - d.margins.right()) * dpm,
                  d.bands.at(band).height * dpm);
}

// An object's rect is in millimetres relative to its band. It is normalized so that a negative
// width or height still gives a proper rectangle.
QRectF DesignerPage::objectRect(ObjectRef ref) const
{
    const QRectF band = bandRect(ref.band);
    const QRectF r = m_editor.object(ref).rect;
    const double dpm = dotsPerMm();
    return QRectF(band.x() + r.x() * dpm, band.y() + r.y() * dpm, r.width() * dpm, r.height() * dpm).normalized();
}

// A band claims its caption and body, and the last band also takes 4 pixels below its body. mm
// gets the position relative to the body's top-left in millimetres, which is negative over the
// caption.
int DesignerPage::bandAt(QPointF pos, QPointF *mm) const
{
    const int count = int(m_editor.design().bands.size());
    for (int b = 0; b < count; ++b) {
        const QRectF body = bandRect(b);
        if (pos.y() >= captionRect(b).top() && pos.y() < body.bottom() + (b + 1 == count ? 4 : 0)) {
            if (mm)
                *mm = (pos - body.topLeft()) / dotsPerMm();
            return b;
        }
    }
    return -1;
}

// Hit areas grow 3 pixels on each side so that thin lines can be caught. When nothing is hit, the
// returned ref has band < 0.
ObjectRef DesignerPage::objectAt(QPointF pos) const
{
    const Design &d = m_editor.design();
    // Topmost first: later objects are drawn over earlier ones. Selected objects win so they can be dragged.
    for (const ObjectRef &r : m_editor.selection())
        if (objectRect(r).adjusted(-3, -3, 3, 3).contains(pos))
            return r;
    ObjectRef best;
    double bestArea = 0;
    for (int b = 0; b < d.bands.size(); ++b)
        for (int i = int(d.bands.at(b).objects.size()) - 1; i >= 0; --i) {
            const QRectF r = objectRect({b, i}).adjusted(-3, -3, 3, 3);
            // The smallest object under the mouse: a frame drawn around many texts must not hide them.
            const double area = r.width() * r.height();
            if (r.contains(pos) && (best.band < 0 || area < bestArea)) {
                best = {b, i};
                bestArea = area;
            }
        }
    return best;
}

// Tests 8-pixel squares at each selected object's bottom-right corner, right middle and bottom
// middle, with the corner first. Resizing later tests the result with & RightHandle and &
// BottomHandle.
int DesignerPage::handleAt(QPointF pos) const
{
    for (const ObjectRef &r : m_editor.selection()) {
        const QRectF o = objectRect(r);
        if (QRectF(o.right() - 4, o.bottom() - 4, 8, 8).contains(pos))
            return CornerHandle;
        if (QRectF(o.right() - 4, o.center().y() - 4, 8, 8).contains(pos))
            return RightHandle;
        if (QRectF(o.center().x() - 4, o.bottom() - 4, 8, 8).contains(pos))
            return BottomHandle;
    }
    return NoHandle;
}

// Mouse travel since the press, in millimetres.
QPointF DesignerPage::dragDelta() const
{
    return (m_mousePos - m_pressPos) / dotsPerMm();
}

void DesignerPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const Design &d = m_editor.design();
    const double dpm = dotsPerMm();
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    // The paper fills the widget height minus the borders, so it follows sizeHint.
    const QRectF paper(Border, Border, d.pageSize().width() * dpm, height() - 2 * Border);
    painter.fillRect(paper.translated(3, 3), QColor(0x60, 0x60, 0x60));
    painter.fillRect(paper, Qt::white);
    // Margins.
    painter.setPen(QPen(QColor(0x9a, 0xb8, 0xd8), 1, Qt::DashLine));
    painter.drawLine(QPointF(paper.left() + d.margins.left() * dpm, paper.top()),
                     QPointF(paper.left() + d.margins.left() * dpm, paper.bottom()));
    painter.drawLine(QPointF(paper.right() - d.margins.right() * dpm, paper.top()),
                     QPointF(paper.right() - d.margins.right() * dpm, paper.bottom()));

    const QList<ObjectRef> selection = m_editor.selection();
    const QPointF delta = m_drag == Drag::Move ? dragDelta() : QPointF();
    QFont captionFont = font();
    captionFont.setPointSizeF(std::max(8.0, captionFont.pointSizeF()));
    for (int b = 0; b < d.bands.size(); ++b) {
        const DesignBand &band = d.bands.at(b);
        const QRectF caption = captionRect(b);
        const QRectF body = bandRect(b);
        painter.fillRect(caption, b == m_band ? captionColor(band.type).darker(115) : captionColor(band.type));
        painter.setPen(QColor(0x40, 0x40, 0x40));
        painter.setFont(captionFont);
        QString title = bandTitle(band.type);
        if (!band.group.isEmpty())
            title += QStringLiteral(":  ") + band.group;
        if (band.startNewPage)
            title += QStringLiteral("  (yeni sayfada)");
        painter.drawText(caption.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, title);
        painter.drawText(caption.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignRight,
                         QLocale(QLocale::Turkish).toString(band.height, 'g', 6) + QStringLiteral(" mm"));
        // The millimetre grid, every 5 mm so that it stays quiet at small zooms.
        painter.setPen(QColor(0xd8, 0xd8, 0xd8));
        // Grid dots follow the editor's grid but are never closer than 5 mm; with no grid they are
        // 5 mm apart.
        const double step = (m_editor.grid() > 0 ? std::max(m_editor.grid(), 5.0) : 5.0) * dpm;
        for (double x = body.left(); x <= body.right() + 0.5; x += step)
            for (double y = body.top(); y <= body.bottom() + 0.5; y += step)
                painter.drawPoint(QPointF(x, y));
        painter.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), 1, Qt::DotLine));
        painter.drawLine(QPointF(paper.left(), body.bottom()), QPointF(paper.right(), body.bottom()));

        Page page;
        for (int i = 0; i < band.objects.size(); ++i) {
            Primitive p = designPrimitive(band.objects.at(i));
            if (selection.contains(ObjectRef{b, i})) {
                // The preview moves the primitives in band millimetres; the editor changes only on
                // release.
                if (m_drag == Drag::Move)
                    p.rect.translate(delta);
                else if (m_drag == Drag::Resize)
                    p.rect.adjust(0, 0, m_handle & RightHandle ? dragDelta().x() : 0,
                                  m_handle & BottomHandle ? dragDelta().y() : 0);
            }
            page.items.append(p);
        }
        painter.save();
        painter.translate(body.topLeft());
        // Drawn in band-local millimetres after translating to the body's top-left.
        paintPage(painter, page, dpm);
        // Objects with nothing visible (a text without frame) still show where they are.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(QColor(0xc8, 0xc8, 0xe0), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        for (const Primitive &p : std::as_const(page.items))
            if (p.kind == Primitive::Kind::Text && !p.frame.any())
                painter.drawRect(QRectF(p.rect.topLeft() * dpm, p.rect.size() * dpm));
        painter.restore();
    }

    // The selection and its handles.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Outlines and handles are drawn in widget pixels. Moves therefore scale delta by dpm, while
    // resizes use the raw mouse offset.
    for (const ObjectRef &r : selection) {
        QRectF o = objectRect(r);
        if (m_drag == Drag::Move)
            o.translate(delta * dpm);
        else if (m_drag == Drag::Resize)
            o.adjust(0, 0, m_handle & RightHandle ? m_mousePos.x() - m_pressPos.x() : 0,
                     m_handle & BottomHandle ? m_mousePos.y() - m_pressPos.y() : 0);
        painter.setPen(QPen(QColor(0x20, 0x60, 0xd0), 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(o);
        painter.setPen(QColor(0x20, 0x60, 0xd0));
        painter.setBrush(Qt::white);
        for (const QPointF &c : {o.bottomRight(), QPointF(o.right(), o.center().y()), QPointF(o.center().x(), o.bottom())})
            painter.drawRect(QRectF(c.x() - 3, c.y() - 3, 6, 6));
    }
    if (m_drag == Drag::Rubber) {
        painter.setPen(QPen(QColor(0x20, 0x60, 0xd0), 1, Qt::DotLine));
        painter.setBrush(QColor(0x20, 0x60, 0xd0, 30));
        painter.drawRect(QRectF(m_pressPos, m_mousePos).normalized());
    }
}

// The order of tests matters. A press within 3 pixels of a band's bottom edge, and not over an
// object, starts a height drag. Next, a handle of a selected object starts a resize. Then a hit
// object is toggled with Ctrl or Shift, or else starts a move that keeps a multiple selection
// containing it. On empty space the band under the mouse becomes current, and the selection is
// cleared unless Ctrl or Shift is held.
void DesignerPage::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    if (event->button() != Qt::LeftButton)
        return;
    m_pressPos = m_mousePos = event->position();
    const QPointF pos = event->position();
    const int count = int(m_editor.design().bands.size());
    for (int b = 0; b < count; ++b)
        if (std::abs(pos.y() - bandRect(b).bottom()) <= 3 && captionRect(b).left() <= pos.x() &&
            pos.x() <= captionRect(b).right() && objectAt(pos).band < 0) {
            m_drag = Drag::BandHeight;
            m_dragBand = b;
            setCurrentBand(b);
            return;
        }
    if ((m_handle = handleAt(pos)) != NoHandle) {
        m_drag = Drag::Resize;
        return;
    }
    const ObjectRef hit = objectAt(pos);
    const bool adding = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    QList<ObjectRef> selection = m_editor.selection();
    if (hit.band >= 0) {
        if (adding) {
            if (selection.contains(hit))
                selection.removeAll(hit);
            else
                selection.append(hit);
            m_editor.setSelection(selection);
            return;
        }
        if (!selection.contains(hit))
            m_editor.setSelection({hit});
        m_drag = Drag::Move;
        m_dragBand = hit.band;
        return;
    }
    const int band = bandAt(pos);
    if (band >= 0)
        setCurrentBand(band);
    if (!adding)
        m_editor.setSelection({});
    // Over a caption no rubber band starts. When no band is under the mouse, band 0's caption is
    // tested.
    m_drag = captionRect(std::max(band, 0)).contains(pos) ? Drag::None : Drag::Rubber;
}

// With no drag, only the cursor changes, to show what a press would do there. During a drag, the
// position is stored and the preview repainted.
void DesignerPage::mouseMoveEvent(QMouseEvent *event)
{
    m_mousePos = event->position();
    if (m_drag == Drag::None) {
        const QPointF pos = event->position();
        Qt::CursorShape shape = Qt::ArrowCursor;
        const int handle = handleAt(pos);
        if (handle == CornerHandle)
            shape = Qt::SizeFDiagCursor;
        else if (handle == RightHandle)
            shape = Qt::SizeHorCursor;
        else if (handle == BottomHandle)
            shape = Qt::SizeVerCursor;
        else if (objectAt(pos).band >= 0)
            shape = Qt::SizeAllCursor;
        else
            for (int b = 0; b < m_editor.design().bands.size(); ++b)
                if (std::abs(pos.y() - bandRect(b).bottom()) <= 3)
                    shape = Qt::SplitVCursor;
        setCursor(shape);
        return;
    }
    update();
}

void DesignerPage::mouseReleaseEvent(QMouseEvent *event)
{
    m_mousePos = event->position();
    // The drag is reset first so the repaint shows the editor's result instead of the preview. Alt
    // turns snapping off.
    const Drag drag = std::exchange(m_drag, Drag::None);
    const QPointF delta = dragDelta();
    const bool snapped = !(event->modifiers() & Qt::AltModifier);
    const QList<ObjectRef> selection = m_editor.selection();
    switch (drag) {
    case Drag::Move: {
        // Travel under 3 pixels counts as a click and changes nothing.
        if ((m_mousePos - m_pressPos).manhattanLength() < 3)
            break;
        QPointF target;
        QPointF origin;
        bandAt(m_pressPos, &origin);
        const int band = bandAt(m_mousePos, &target);
        // Objects go into another band only when the whole selection came from the pressed band.
        // The offset is then taken between band-local positions: a press 5 mm below band 0's top
        // and a release 2 mm below band 1's top give -3 mm in y.
        bool oneBand = true;
        for (const ObjectRef &r : selection)
            oneBand = oneBand && r.band == m_dragBand;
        if (band >= 0 && band != m_dragBand && oneBand)
            m_editor.moveToBand(selection, band, target - origin, snapped);
        else
            m_editor.moveObjects(selection, delta, snapped);
        break;
    }
    case Drag::Resize:
        m_editor.resizeObjects(selection,
                               QSizeF(m_handle & RightHandle ? delta.x() : 0, m_handle & BottomHandle ? delta.y() : 0),
                               snapped);
        break;
    case Drag::BandHeight:
        // The new height is the old one plus the vertical travel in millimetres.
        m_editor.setBandHeight(m_dragBand, m_editor.design().bands.at(m_dragBand).height + delta.y());
        break;
    case Drag::Rubber: {
        const QRectF area = QRectF(m_pressPos, m_mousePos).normalized();
        // Only objects lying wholly inside the rubber band are chosen. With Ctrl or Shift they are
        // added to the current selection.
        QList<ObjectRef> chosen = (event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))
                                      ? selection
                                      : QList<ObjectRef>();
        const Design &d = m_editor.design();
        for (int b = 0; b < d.bands.size(); ++b)
            for (int i = 0; i < d.bands.at(b).objects.size(); ++i)
                if (area.contains(objectRect({b, i})))
                    chosen.append({b, i});
        m_editor.setSelection(chosen);
        break;
    }
    case Drag::None:
        break;
    }
    update();
}

void DesignerPage::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click on a caption or body only chooses the band; the property panel edits it.
    const int band = bandAt(event->position());
    if (band >= 0)
        setCurrentBand(band);
}

// Arrows act only on a non-empty selection, and with no grid set a step is 1 mm. Escape clears a
// selection; with nothing selected, it goes to QWidget like every other key.
void DesignerPage::keyPressEvent(QKeyEvent *event)
{
    const QList<ObjectRef> selection = m_editor.selection();
    QPointF step;
    switch (event->key()) {
    case Qt::Key_Left:
        step = QPointF(-1, 0);
        break;
    case Qt::Key_Right:
        step = QPointF(1, 0);
        break;
    case Qt::Key_Up:
        step = QPointF(0, -1);
        break;
    case Qt::Key_Down:
        step = QPointF(0, 1);
        break;
    case Qt::Key_Escape:
        if (!selection.isEmpty()) {
            m_editor.setSelection({});
            return;
        }
        return QWidget::keyPressEvent(event);
    default:
        return QWidget::keyPressEvent(event);
    }
    if (selection.isEmpty())
        return;
    // One grid step; with Ctrl a tenth of a millimetre off the grid. Shift resizes.
    const bool fine = event->modifiers() & Qt::ControlModifier;
    const double size = fine ? 0.1 : (m_editor.grid() > 0 ? m_editor.grid() : 1);
    step *= size;
    if (event->modifiers() & Qt::ShiftModifier)
        m_editor.resizeObjects(selection, QSizeF(step.x(), step.y()), !fine);
    else
        m_editor.moveObjects(selection, step, !fine);
}

void DesignerPage::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

// Entering accepts any text; moving narrows this to positions over a band, so a drop outside a
// band is refused.
void DesignerPage::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasText() && bandAt(event->position()) >= 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

// The dropped text becomes a new default text object placed at the drop point in band millimetres.
// Negative values are clamped to 0, so a drop over a caption lands at the band's top edge.
void DesignerPage::dropEvent(QDropEvent *event)
{
    QPointF mm;
    const int band = bandAt(event->position(), &mm);
    if (band < 0 || !event->mimeData()->hasText())
        return;
    DesignObject o = defaultObject(ObjectType::Text);
    o.text = event->mimeData()->text();
    o.rect.moveTo(std::max(0.0, mm.x()), std::max(0.0, mm.y()));
    m_editor.addObject(band, o);
    event->acceptProposedAction();
    setFocus();
}

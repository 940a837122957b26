#pragma once

#include "reports/LayoutEditor.h"

#include <QWidget>

// The designer's page at scale: the bands as strips under their captions, the objects on them, the
// selection with its handles. Objects are selected, moved and resized with the mouse and the arrow keys;
// columns dropped from the field list become text objects.
class DesignerPage : public QWidget
{
    Q_OBJECT

public:
    DesignerPage(Report::LayoutEditor &editor, QWidget *parent = nullptr);

    int zoom() const { return m_zoom; }
    void setZoom(int percent);
    double dotsPerMm() const;

    int currentBand() const { return m_band; }
    void setCurrentBand(int band);

    // Where things are on the widget, in pixels.
    QRectF bandRect(int band) const;    // the band's body, without its caption
    QRectF captionRect(int band) const; // the caption strip above the band
    QRectF objectRect(Report::ObjectRef ref) const;
    // The band whose caption or body holds a point; -1 for none. The point in millimetres within the band.
    int bandAt(QPointF pos, QPointF *mm = nullptr) const;
    Report::ObjectRef objectAt(QPointF pos) const;

    QSize sizeHint() const override;

    static constexpr int CaptionHeight = 20;
    static constexpr int Border = 16;

signals:
    void currentBandChanged(int band);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    enum class Drag { None, Move, Resize, BandHeight, Rubber };
    enum Handle { NoHandle = 0, RightHandle = 1, BottomHandle = 2, CornerHandle = 3 };
    int handleAt(QPointF pos) const;
    void relayout();
    QPointF dragDelta() const; // millimetres

    Report::LayoutEditor &m_editor;
    int m_zoom = 100;
    int m_band = 0;
    Drag m_drag = Drag::None;
    int m_handle = NoHandle;
    int m_dragBand = -1;
    QPointF m_pressPos;
    QPointF m_mousePos;
};

// The one painter of a drawing (app/drawing/drawing.h) and the picture area
// that shows one: the drawing scaled to the area's current size, so that it
// survives being covered and follows the window's resizing, saved as a PNG
// from its context menu. Every window, help page and the report paint their
// drawings through paintDrawing.
#pragma once

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <vector>

#include "app/drawing/drawing.h"

class QPainter;

namespace velmora {

// The context menu of a picture with its one entry `entryText` ("Salva
// grafico come PNG..."): the chosen file (".png" added when missing, the
// dialog starting at `fileName`) receives the picture as it is on screen; a
// file that cannot be written is said in a message.
void offerPngSave(QWidget* picture, const QPoint& globalPos, const QString& entryText, const QString& fileName);

// Where the drawing lands in `target`: its nominal size fitted at one scale
// and centred.
Fit fitInto(const Drawing& drawing, const QRectF& target);

// Paints a drawing into `target`, fitted as fitInto places it; `base` is the
// font of texts of the window's own size and gives the family of the others.
void paintDrawing(QPainter& painter, const Drawing& drawing, const QRectF& target, const QFont& base);

class DrawingView : public QWidget {
    Q_OBJECT
public:
    // `width` and `height`: the nominal size in twips (15 twips a pixel).
    DrawingView(double width, double height, QWidget* parent = nullptr);

    // Replaces the whole drawing; the nominal size stays.
    void setDrawing(Drawing drawing);
    const Drawing& drawing() const { return drawing_; }

    // Keeps `child` (a label inside the picture) with its top left corner at
    // `topLeft`, in twips, whatever the picture's size.
    void anchor(QWidget* child, Point topLeft);

    // Where a point in twips lands in the widget.
    QPointF toPixels(Point point) const;

    // The picture as it is on screen, written to `path`; false when the file
    // cannot be written.
    bool savePng(const QString& path);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void placeAnchored();

    double width_;
    double height_;
    Drawing drawing_;
    std::vector<std::pair<QWidget*, Point>> anchored_;
};

}  // namespace velmora

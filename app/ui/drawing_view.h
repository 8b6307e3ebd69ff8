// The picture area of a result window: paints a stored drawing (shapes in
// twips of the nominal picture) scaled to the area's current size, so that
// it survives being covered and follows the window's resizing; saves itself
// as a PNG from its context menu.
#pragma once

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <vector>

#include "app/drawing/plot_shapes.h"

class QPainter;

namespace velmora {

// The context menu of a picture with its one entry `entryText` ("Salva
// grafico come PNG..."): the chosen file (".png" added when missing, the
// dialog starting at `fileName`) receives the picture as it is on screen; a
// file that cannot be written is said in a message.
void offerPngSave(QWidget* picture, const QPoint& globalPos, const QString& entryText, const QString& fileName);

// Paints a drawing into `target`, its nominal size fitted at one scale and
// centred, as the picture area shows it; `base` gives the family of the texts.
// The report prints the same drawings this way.
void paintPlotDrawing(QPainter& painter, const PlotDrawing& drawing, const QRectF& target, const QFont& base);

class PlotPicture : public QWidget {
    Q_OBJECT
public:
    // `width` and `height`: the nominal size in twips (15 twips a pixel).
    PlotPicture(double width, double height, QWidget* parent = nullptr);

    // Replaces the whole drawing; the nominal size stays.
    void setDrawing(PlotDrawing drawing);
    const PlotDrawing& drawing() const { return drawing_; }

    // Keeps `child` (a label inside the picture) with its top left corner at
    // `topLeft`, in twips, whatever the picture's size.
    void anchor(QWidget* child, TwipPoint topLeft);

    // Where a point in twips lands in the widget: one scale for both
    // directions, the nominal picture centred.
    QPointF toPixels(TwipPoint point) const;
    double pixelsPerTwip() const;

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
    PlotDrawing drawing_;
    std::vector<std::pair<QWidget*, TwipPoint>> anchored_;
};

}  // namespace velmora

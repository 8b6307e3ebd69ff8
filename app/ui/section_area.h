// The main window's drawing area `Picture1`: it keeps the section last asked
// for and its shapes for the area's current size in twips (15 to a pixel),
// builds them again when the area is resized, and paints them at every
// repaint, so the picture holds when the window is covered, uncovered or
// resized.
#pragma once

#include <QWidget>

#include "app/pictures/section_picture.h"

namespace velmora {

class SectionPicture : public QWidget {
    Q_OBJECT
public:
    explicit SectionPicture(QWidget* parent = nullptr);
    QSize sizeHint() const override;

    void setFigure(SectionFigure figure);
    const Drawing& drawing() const { return drawing_; }
    // The area's size in twips: the box of its drawing.
    Size box() const;

    // Where a point of the drawing box lies in the widget: one scale for both
    // directions, the box centred.
    QPointF toWidget(Point p) const;

signals:
    // A click in the area redraws the section.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    SectionFigure figure_;
    Drawing drawing_;
};

}  // namespace velmora

// The small pictogram of a rectangular section with the direction of the
// external action drawn over it as a red line.
#pragma once

#include <QPointF>
#include <QWidget>

namespace velmora {

class DirectionPicture : public QWidget {
    Q_OBJECT
public:
    explicit DirectionPicture(QWidget* parent = nullptr);
    // End of the direction line as fractions of the inner width and height.
    void setLineEnd(double x, double y);
    QPointF lineEnd() const { return lineEnd_; }
protected:
    void paintEvent(QPaintEvent* event) override;
private:
    QPointF lineEnd_{0.5, 0.0};
};

}  // namespace velmora

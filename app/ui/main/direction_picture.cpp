/*
 * A fixed-size widget that keeps the direction line's end and, on every repaint, draws
 * directionPicture for that end over its whole rectangle with its own font.
 */
#include "app/ui/main/direction_picture.h"

#include <QPainter>

#include "app/pictures/help_pictures.h"
#include "app/ui/drawing_view.h"

namespace velmora {

DirectionPicture::DirectionPicture(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture2"));
    setFixedSize(90, 108);
}

void DirectionPicture::setLineEnd(double x, double y)
{
    lineEnd_ = QPointF(x, y);
    update();
}

void DirectionPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintDrawing(p, directionPicture(lineEnd_.x(), lineEnd_.y()), QRectF(rect()), font());
}

}  // namespace velmora

#include "app/ui/main/direction_picture.h"

#include <QPainter>

namespace velmora {
namespace {

const QColor kDirectionLine(255, 0, 0);
constexpr int kDirectionLineWidth = 3;

}  // namespace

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
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    p.setPen(QPen(Qt::gray, 1));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRectF inner = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QRectF section = inner.adjusted(14, 14, -14, -14);
    const QPointF centre = section.center();

    // The fixed pictogram: outline, corner bars, centroid cross with its red
    // "G", and the dotted reference direction (0 degrees) up to the top edge.
    p.setPen(QPen(Qt::black, 1.5));
    p.drawRect(section);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::gray);
    const double bar = 6;
    for (const QPointF& corner : {section.topLeft() + QPointF(4, 4), section.topRight() + QPointF(-4 - bar, 4),
                                  section.bottomLeft() + QPointF(4, -4 - bar),
                                  section.bottomRight() + QPointF(-4 - bar, -4 - bar)})
        p.drawRect(QRectF(corner, QSizeF(bar, bar)));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    p.drawLine(centre, QPointF(centre.x(), section.top()));
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(centre + QPointF(-5, 0), centre + QPointF(5, 0));
    p.drawLine(centre + QPointF(0, -5), centre + QPointF(0, 5));
    p.setPen(Qt::red);
    p.drawText(centre + QPointF(4, 14), QStringLiteral("G"));

    // The direction of the external action.
    p.setPen(QPen(kDirectionLine, kDirectionLineWidth, Qt::SolidLine, Qt::RoundCap));
    const QPointF start(inner.left() + 0.5 * inner.width(), inner.top() + 0.5 * inner.height());
    const QPointF end(inner.left() + lineEnd_.x() * inner.width(), inner.top() + lineEnd_.y() * inner.height());
    p.drawLine(start, end);
}

}  // namespace velmora

#include "app/ui/section_area.h"

#include "app/ui/drawing_view.h"

#include <QMouseEvent>
#include <QResizeEvent>
#include <QPainter>

#include <algorithm>

namespace velmora {
namespace {

constexpr double kSmallestShare = 0.75;

}  // namespace

QSize SectionPicture::sizeHint() const
{
    return {qRound(kPictureWidth / kTwipsPerPixel), qRound(kPictureHeight / kTwipsPerPixel)};
}

SectionPicture::SectionPicture(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture1"));
    // It asks for the nominal size of the area, in pixels, and grows with
    // the window; on a small screen it gives up a quarter of it, so that the
    // main window fits 1280 x 720 (the drawing is scaled to what it gets).
    setMinimumSize(qRound(kSmallestShare * kPictureWidth / kTwipsPerPixel),
                   qRound(kSmallestShare * kPictureHeight / kTwipsPerPixel));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCursor(Qt::PointingHandCursor);
    drawing_ = drawSectionFigure(figure_, box());
}

void SectionPicture::setFigure(SectionFigure figure)
{
    figure_ = std::move(figure);
    drawing_ = drawSectionFigure(figure_, box());
    update();
}

Size SectionPicture::box() const { return {width() * kTwipsPerPixel, height() * kTwipsPerPixel}; }

void SectionPicture::resizeEvent(QResizeEvent* event)
{
    drawing_ = drawSectionFigure(figure_, box());
    QWidget::resizeEvent(event);
}

QPointF SectionPicture::toWidget(Point p) const
{
    const Point at = fitInto(drawing_, QRectF(rect()))(p);
    return {at.x, at.y};
}

void SectionPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintDrawing(painter, drawing_, QRectF(rect()), font());
    painter.setPen(QPen(QColor(64, 64, 64), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void SectionPicture::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) emit clicked();
    QWidget::mousePressEvent(event);
}

}  // namespace velmora

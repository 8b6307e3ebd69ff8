#include "app/ui/section_area.h"

#include <QMouseEvent>
#include <QResizeEvent>
#include <QPainter>

#include <algorithm>

namespace velmora {
namespace {

constexpr double kTwipsPerPixel = 15.0;
constexpr double kLineWidthPixels = 2.0;

QColor toColour(ViewColour c) { return QColor(c.red, c.green, c.blue); }

struct BoxToTarget {
    double scale = 1.0;
    QPointF offset;
    QPointF operator()(ViewPoint p) const { return offset + QPointF(scale * p.x, scale * p.y); }
};

BoxToTarget fitBox(const ViewBox& box, const QRectF& target)
{
    BoxToTarget map;
    if (!(box.width > 0.0) || !(box.height > 0.0)) return map;
    map.scale = std::min(target.width() / box.width, target.height() / box.height);
    map.offset = target.topLeft() + QPointF((target.width() - map.scale * box.width) / 2.0,
                                            (target.height() - map.scale * box.height) / 2.0);
    return map;
}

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

ViewBox SectionPicture::box() const { return {width() * kTwipsPerPixel, height() * kTwipsPerPixel}; }

void SectionPicture::resizeEvent(QResizeEvent* event)
{
    drawing_ = drawSectionFigure(figure_, box());
    QWidget::resizeEvent(event);
}

QPointF SectionPicture::toWidget(ViewPoint p) const { return fitBox(drawing_.box, QRectF(rect()))(p); }

void SectionPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintSectionDrawing(painter, drawing_, QRectF(rect()));
    painter.setPen(QPen(QColor(64, 64, 64), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void SectionPicture::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) emit clicked();
    QWidget::mousePressEvent(event);
}

void paintSectionDrawing(QPainter& painter, const SectionDrawing& drawing, const QRectF& target)
{
    painter.save();
    painter.fillRect(target, toColour(drawing.background));
    painter.setClipRect(target);
    painter.setRenderHint(QPainter::Antialiasing);
    const BoxToTarget map = fitBox(drawing.box, target);

    for (const ViewLine& line : drawing.lines) {
        painter.setPen(QPen(toColour(line.colour), kLineWidthPixels, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(map(line.from), map(line.to));
    }
    for (const ViewCircle& circle : drawing.circles) {
        const QColor colour = toColour(circle.colour);
        painter.setPen(QPen(colour, circle.filled ? 1.0 : kLineWidthPixels));
        painter.setBrush(circle.filled ? QBrush(colour) : QBrush(Qt::NoBrush));
        const double r = map.scale * circle.radius;
        painter.drawEllipse(map(circle.centre), r, r);
    }
    painter.setBrush(Qt::NoBrush);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    for (const ViewText& text : drawing.texts) {
        painter.setPen(toColour(text.colour));
        painter.drawText(map(text.topLeft) + QPointF(0, metrics.ascent()), QString::fromStdString(text.text));
    }
    painter.restore();
}

}  // namespace velmora

/*
 * Paints a Drawing's lines, polygons, circles and texts with QPainter into a target rectangle,
 * placed by fitInto's centred fit of the drawing's nominal size. DrawingView keeps that nominal
 * size in twips and repaints its stored drawing on every paint event at the widget's current size.
 * setDrawing puts the view's own width and height back on each new drawing, so the fit never
 * changes with the contents. After each resize, anchored child widgets are moved to the pixel
 * position of their twip point, and the context menu saves a grab of the widget as a PNG.
 */
#include "app/ui/drawing_view.h"

#include "app/ui/said.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

QColor qcolour(Colour c) { return QColor(c.red, c.green, c.blue); }

// Each point goes through the fit, so the polygon is in the target's pixels.
QPolygonF polygonOf(const std::vector<Point>& points, const Fit& fit)
{
    QPolygonF polygon;
    for (const Point& p : points) {
        const Point at = fit(p);
        polygon << QPointF(at.x, at.y);
    }
    return polygon;
}

// The top-left corner of a text of the given size for its anchor point.
QPointF topLeftOf(QPointF p, Anchor anchor, const QSizeF& size, double ascent)
{
    // For example, TopRight at (200, 50) with a 100 by 20 text gives (100, 50); Baseline treats p
    // as a point on the baseline and moves up by the ascent.
    switch (anchor) {
    case Anchor::TopLeft: return p;
    case Anchor::TopRight: return p - QPointF(size.width(), 0);
    case Anchor::TopCentre: return p - QPointF(size.width() / 2, 0);
    case Anchor::Centre: return p - QPointF(size.width() / 2, size.height() / 2);
    case Anchor::MiddleLeft: return p - QPointF(0, size.height() / 2);
    case Anchor::MiddleRight: return p - QPointF(size.width(), size.height() / 2);
    case Anchor::BottomCentre: return p - QPointF(size.width() / 2, size.height());
    case Anchor::BottomRight: return p - QPointF(size.width(), size.height());
    case Anchor::Baseline: return p - QPointF(0, ascent);
    }
    // Reached only by a value outside the listed anchors; the point is used as it is.
    return p;
}

}  // namespace

Fit fitInto(const Drawing& drawing, const QRectF& target)
{
    // Only the drawing's nominal width and height count here, never the extent of its shapes.
    return centredFit(drawing.width, drawing.height, target.left(), target.top(), target.width(), target.height());
}

void paintDrawing(QPainter& painter, const Drawing& drawing, const QRectF& target, const QFont& base)
{
    // The clip is set only when there is paper; restore undoes it and the render hints on every
    // way out.
    painter.save();
    if (drawing.paper) {
        painter.fillRect(target, qcolour(*drawing.paper));
        painter.setClipRect(target);
    }
    // Written as !(x > 0) so that a zero, negative or NaN size paints nothing beyond the paper.
    if (!(drawing.width > 0.0) || !(drawing.height > 0.0)) {
        painter.restore();
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const Fit fit = fitInto(drawing, target);
    const double s = fit.sx;
    const auto at = [&](Point p) {
        const Point q = fit(p);
        return QPointF(q.x, q.y);
    };
    // Widths follow the picture's scale, never below one pixel.
    const auto pen = [s](Colour colour, double width, Stroke stroke = Stroke::Solid, Ends ends = Ends::Round) {
        const Qt::PenStyle style = stroke == Stroke::Dashed  ? Qt::DashLine
                                   : stroke == Stroke::Dotted ? Qt::DotLine
                                                              : Qt::SolidLine;
        const Qt::PenCapStyle cap = ends == Ends::Round ? Qt::RoundCap : ends == Ends::Flat ? Qt::FlatCap : Qt::SquareCap;
        // For example, width 1 at s 0.05 with 15 twips a pixel gives 0.75, raised to 1.
        return QPen(qcolour(colour), std::max(1.0, width * s * kTwipsPerPixel), style, cap);
    };
    for (const Shape& shape : drawing.shapes) {
        if (const auto* line = std::get_if<Line>(&shape)) {
            painter.setPen(pen(line->colour, line->width, line->stroke, line->ends));
            painter.drawLine(at(line->from), at(line->to));
        } else if (const auto* polygon = std::get_if<Polygon>(&shape)) {
            const QPolygonF points = polygonOf(polygon->points, fit);
            painter.setPen(polygon->edge ? pen(*polygon->edge, polygon->width, Stroke::Solid, polygon->ends)
                                         : QPen(Qt::NoPen));
            // An open polygon is a polyline with no fill; continue skips the brush steps.
            if (!polygon->closed) {
                painter.drawPolyline(points);
                continue;
            }
            painter.setBrush(polygon->fill ? QBrush(qcolour(*polygon->fill)) : QBrush(Qt::NoBrush));
            // Winding fill paints self-overlapping parts filled as well.
            painter.drawPolygon(points, Qt::WindingFill);
            painter.setBrush(Qt::NoBrush);
        } else if (const auto* circle = std::get_if<Circle>(&shape)) {
            painter.setPen(circle->edge ? pen(*circle->edge, circle->width) : QPen(Qt::NoPen));
            painter.setBrush(circle->fill ? QBrush(qcolour(*circle->fill)) : QBrush(Qt::NoBrush));
            // The scaled radius never falls below leastRadiusPixels, so small circles stay visible
            // at small sizes.
            const double r = std::max(circle->radius * s, circle->leastRadiusPixels);
            painter.drawEllipse(at(circle->centre), r, r);
            painter.setBrush(Qt::NoBrush);
        } else if (const auto* text = std::get_if<Text>(&shape)) {
            QFont font = base;
            // A pixels value of 0 or less keeps the base font's size.
            if (text->pixels > 0) font.setPixelSize(text->pixels);
            if (text->bold) font.setBold(true);
            painter.setFont(font);
            painter.setPen(qcolour(text->colour));
            const QString words = QString::fromStdString(text->text);
            // Measured as the painter's device sets the font.
            const QFontMetricsF metrics(painter.font());
            if (text->wrapWidth > 0.0 || words.contains(QLatin1Char('\n'))) {
                // Lines laid out in a box of their own height.
                const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
                // 1e6 stands for an unbounded width, so without a wrap width only the newlines
                // break lines.
                const double width = text->wrapWidth > 0.0 ? text->wrapWidth * s : 1e6;
                const QSizeF size = metrics.boundingRect(QRectF(0, 0, width, 1e6), flags, words).size();
                const QPointF corner = topLeftOf(at(text->at), text->anchor, size, metrics.ascent());
                // The box is the wrap width wide when wrapping is asked for, otherwise as wide as
                // the measured text.
                painter.drawText(QRectF(corner, QSizeF(text->wrapWidth > 0.0 ? width : size.width(), size.height())),
                                 flags, words);
                continue;
            }
            const QSizeF size(metrics.horizontalAdvance(words), metrics.height());
            // drawText at a point expects the baseline, so the ascent is added back to the top
            // left the anchor gives.
            painter.drawText(topLeftOf(at(text->at), text->anchor, size, metrics.ascent()) + QPointF(0, metrics.ascent()),
                             words);
        }
    }
    painter.restore();
}

DrawingView::DrawingView(double width, double height, QWidget* parent)
    : QWidget(parent), width_(width), height_(height)
{
    setObjectName(QStringLiteral("Picture1"));
    drawing_.width = width;
    drawing_.height = height;
    setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void DrawingView::setDrawing(Drawing drawing)
{
    drawing_ = std::move(drawing);
    drawing_.width = width_;
    drawing_.height = height_;
    update();
}

void DrawingView::anchor(QWidget* child, Point topLeft)
{
    anchored_.emplace_back(child, topLeft);
    placeAnchored();
}

QPointF DrawingView::toPixels(Point point) const
{
    const Point at = fitInto(drawing_, QRectF(rect()))(point);
    return {at.x, at.y};
}

bool DrawingView::savePng(const QString& path)
{
    return grab().save(path, "PNG");
}

QSize DrawingView::sizeHint() const
{
    // For example, a nominal width of 6000 twips at 15 twips a pixel gives a hint of 400 pixels.
    return {static_cast<int>(std::lround(width_ / kTwipsPerPixel)),
            static_cast<int>(std::lround(height_ / kTwipsPerPixel))};
}

QSize DrawingView::minimumSizeHint() const { return sizeHint() / 2; }

void DrawingView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // White first, so any part of the widget outside the fitted drawing and its paper shows white.
    painter.fillRect(rect(), Qt::white);
    paintDrawing(painter, drawing_, QRectF(rect()), font());
}

void DrawingView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeAnchored();
}

void DrawingView::placeAnchored()
{
    // Each child's top left follows its twip point through the current fit.
    for (auto& [child, topLeft] : anchored_) child->move(toPixels(topLeft).toPoint());
}

void DrawingView::contextMenuEvent(QContextMenuEvent* event)
{
    offerPngSave(this, event->globalPos(), tx("Salva grafico come PNG..."), QStringLiteral("grafico.png"));
}

void offerPngSave(QWidget* picture, const QPoint& globalPos, const QString& entryText, const QString& fileName)
{
    QMenu menu(picture);
    QAction* save = menu.addAction(entryText);
    save->setObjectName(QStringLiteral("SavePlotPng"));
    // A dismissed menu returns no action, which ends here as well.
    if (menu.exec(globalPos) != save) return;
    QString path = QFileDialog::getSaveFileName(picture, QString(entryText).remove(QStringLiteral("...")), fileName,
                                                tx("Immagini PNG (*.png)"));
    if (path.isEmpty()) return;
    // The suffix test ignores case, so "plot.PNG" is kept as it is.
    if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) path += QStringLiteral(".png");
    // grab renders the widget as it is now on screen, at its current size.
    if (!picture->grab().save(path, "PNG")) {
        QMessageBox::critical(picture, picture->window()->windowTitle(),
                              tx("Impossibile scrivere il file %1.").arg(path));

    }
}

}  // namespace velmora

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

constexpr double kTwipsPerPixel = 15.0;
// Text sizes in pixels at the nominal size: the smallest size the picture
// offers for the red labels, the usual one for axis names.
constexpr double kSmallTextPixels = 11.0;
constexpr double kNormalTextPixels = 13.0;

QColor colourOf(BgrColour c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }

}  // namespace

PlotPicture::PlotPicture(double width, double height, QWidget* parent)
    : QWidget(parent), width_(width), height_(height)
{
    setObjectName(QStringLiteral("Picture1"));
    drawing_.width = width;
    drawing_.height = height;
    setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PlotPicture::setDrawing(PlotDrawing drawing)
{
    drawing_ = std::move(drawing);
    drawing_.width = width_;
    drawing_.height = height_;
    update();
}

void PlotPicture::anchor(QWidget* child, TwipPoint topLeft)
{
    anchored_.emplace_back(child, topLeft);
    placeAnchored();
}

double PlotPicture::pixelsPerTwip() const
{
    return std::min(width() / width_, height() / height_);
}

QPointF PlotPicture::toPixels(TwipPoint point) const
{
    const double s = pixelsPerTwip();
    const double left = (width() - s * width_) / 2.0;
    const double top = (height() - s * height_) / 2.0;
    return {left + s * point.x, top + s * point.y};
}

bool PlotPicture::savePng(const QString& path)
{
    return grab().save(path, "PNG");
}

QSize PlotPicture::sizeHint() const
{
    return {static_cast<int>(std::lround(width_ / kTwipsPerPixel)),
            static_cast<int>(std::lround(height_ / kTwipsPerPixel))};
}

QSize PlotPicture::minimumSizeHint() const { return sizeHint() / 2; }

void PlotPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    paintPlotDrawing(painter, drawing_, QRectF(rect()), font());
}

void paintPlotDrawing(QPainter& painter, const PlotDrawing& drawing, const QRectF& target, const QFont& base)
{
    if (!(drawing.width > 0.0) || !(drawing.height > 0.0)) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double s = std::min(target.width() / drawing.width, target.height() / drawing.height);
    const double left = target.left() + (target.width() - s * drawing.width) / 2.0;
    const double top = target.top() + (target.height() - s * drawing.height) / 2.0;
    const auto toPixels = [&](TwipPoint p) { return QPointF(left + s * p.x, top + s * p.y); };
    // Line widths and text follow the picture's scale, never below their
    // smallest readable size.
    const auto penOf = [s](BgrColour colour, int width) {
        QPen pen(colourOf(colour));
        pen.setWidthF(std::max(1.0, width * s * kTwipsPerPixel));
        pen.setCapStyle(Qt::RoundCap);
        return pen;
    };
    // Text keeps one size in every size of the window: labels that grow with
    // the window run into each other and into the curve.
    QFont small = base;
    small.setPixelSize(static_cast<int>(std::lround(kSmallTextPixels)));
    QFont normal = base;
    normal.setPixelSize(static_cast<int>(std::lround(kNormalTextPixels)));
    for (const PlotShape& shape : drawing.shapes) {
        if (const auto* line = std::get_if<PlotLine>(&shape)) {
            painter.setPen(penOf(line->colour, line->width));
            painter.drawLine(toPixels(line->from), toPixels(line->to));
        } else if (const auto* circle = std::get_if<PlotCircle>(&shape)) {
            painter.setPen(penOf(circle->colour, circle->width));
            painter.setBrush(circle->filled ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
            const double r = circle->radius * s;
            painter.drawEllipse(toPixels(circle->centre), r, r);
        } else if (const auto* text = std::get_if<PlotText>(&shape)) {
            painter.setPen(colourOf(text->colour));
            painter.setFont(text->font == PlotFont::Small ? small : normal);
            const QPointF at = toPixels(text->topLeft);
            painter.drawText(QRectF(at, target.size()), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                             QString::fromStdString(text->text));
        }
    }
    painter.restore();
}

void PlotPicture::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeAnchored();
}

void PlotPicture::placeAnchored()
{
    for (auto& [child, topLeft] : anchored_) child->move(toPixels(topLeft).toPoint());
}

void PlotPicture::contextMenuEvent(QContextMenuEvent* event)
{
    offerPngSave(this, event->globalPos(), tx("Salva grafico come PNG..."), QStringLiteral("grafico.png"));
}

void offerPngSave(QWidget* picture, const QPoint& globalPos, const QString& entryText, const QString& fileName)
{
    QMenu menu(picture);
    QAction* save = menu.addAction(entryText);
    save->setObjectName(QStringLiteral("SavePlotPng"));
    if (menu.exec(globalPos) != save) return;
    QString path = QFileDialog::getSaveFileName(picture, QString(entryText).remove(QStringLiteral("...")), fileName,
                                                tx("Immagini PNG (*.png)"));
    if (path.isEmpty()) return;
    if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) path += QStringLiteral(".png");
    if (!picture->grab().save(path, "PNG")) {
        QMessageBox::critical(picture, picture->window()->windowTitle(),
                              tx("Impossibile scrivere il file %1.").arg(path));

    }
}

}  // namespace velmora

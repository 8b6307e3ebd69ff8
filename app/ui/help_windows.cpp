// Explanatory drawings behind the small help icons of the main window.
#include "app/ui/help_windows.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "app/ui/said.h"

namespace velmora {
namespace {

const QColor kInk(30, 30, 30);
const QColor kConcrete(215, 215, 215);
const QColor kAction(200, 0, 0);
const QColor kGuide(120, 120, 120);
const QSize kHelpSize(440, 360);
constexpr int kTextBandHeight = 70;

// The explanation under a drawing, in the language of the run.
void drawCaption(QPainter& p, const QRect& area, const QString& text)
{
    p.setPen(kInk);
    QFont font = p.font();
    font.setPixelSize(13);
    p.setFont(font);
    const QRect band(area.left() + 14, area.bottom() - kTextBandHeight, area.width() - 28, kTextBandHeight - 8);
    p.drawText(band, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text);
}

void drawArrow(QPainter& p, QPointF from, QPointF to)
{
    p.drawLine(from, to);
    const QLineF shaft(to, from);
    for (double turn : {25.0, -25.0}) {
        QLineF head = shaft;
        head.setLength(8);
        head.setAngle(shaft.angle() + turn);
        p.drawLine(head);
    }
}

void paintTolerance(QPainter& p, const QRect& area)
{
    // Axial force found at each trial, closing on the target N; the trials
    // stop once they fall inside the band of half-width tolerance x N.
    const QRectF plot(area.left() + 50, area.top() + 30, area.width() - 80, area.height() - kTextBandHeight - 60);
    const double targetY = plot.center().y();
    const double band = 28;
    p.fillRect(QRectF(plot.left(), targetY - band, plot.width(), 2 * band), QColor(220, 240, 220));
    p.setPen(QPen(kGuide, 1, Qt::DashLine));
    p.drawLine(QPointF(plot.left(), targetY - band), QPointF(plot.right(), targetY - band));
    p.drawLine(QPointF(plot.left(), targetY + band), QPointF(plot.right(), targetY + band));
    p.setPen(QPen(kInk, 1.5));
    p.drawLine(QPointF(plot.left(), targetY), QPointF(plot.right(), targetY));
    drawArrow(p, QPointF(plot.left(), plot.bottom()), QPointF(plot.left(), plot.top()));
    drawArrow(p, QPointF(plot.left(), plot.bottom()), QPointF(plot.right(), plot.bottom()));
    p.drawText(QPointF(plot.left() - 40, plot.top() + 4), tx("N calc"));
    p.drawText(QPointF(plot.right() - 60, plot.bottom() + 18), tx("tentativi"));
    p.drawText(QPointF(plot.right() - 30, targetY - 4), QStringLiteral("N"));
    p.drawText(QPointF(plot.right() - 110, targetY - band - 6), tx("N + toll. · N"));
    p.drawText(QPointF(plot.right() - 110, targetY + band + 16), tx("N - toll. · N"));

    const double offsets[] = {-1.0, 0.75, -0.5, 0.3, -0.12};
    QPointF previous;
    for (int i = 0; i < 5; ++i) {
        const QPointF point(plot.left() + (i + 1) * plot.width() / 6.5, targetY - offsets[i] * plot.height() * 0.45);
        if (i > 0) {
            p.setPen(QPen(kGuide, 1));
            p.drawLine(previous, point);
        }
        const bool accepted = std::abs(point.y() - targetY) <= band;
        p.setPen(Qt::NoPen);
        p.setBrush(accepted ? QColor(0, 150, 0) : kAction);
        p.drawEllipse(point, 5, 5);
        previous = point;
    }
    p.setBrush(Qt::NoBrush);
    drawCaption(p, area, toleranceHelpText());
}

void paintDiscretisation(QPainter& p, const QRect& area)
{
    // An outline on its bounding box, cut into nd x nd cells: the cells whose
    // centre lies inside the outline carry the concrete; every FRP strip is cut
    // into nd fibres.
    constexpr int kCells = 8;
    const double cell = 30;
    const QPointF origin(area.left() + 60, area.top() + 40);
    QPolygonF outline;
    outline << origin + QPointF(0, 0) << origin + QPointF(8 * cell, 0) << origin + QPointF(8 * cell, 3 * cell)
            << origin + QPointF(5 * cell, 3 * cell) << origin + QPointF(5 * cell, 8 * cell)
            << origin + QPointF(0, 8 * cell);
    for (int i = 0; i < kCells; ++i)
        for (int j = 0; j < kCells; ++j) {
            const QRectF c(origin.x() + i * cell, origin.y() + j * cell, cell, cell);
            if (outline.containsPoint(c.center(), Qt::OddEvenFill)) p.fillRect(c.adjusted(1, 1, -1, -1), kConcrete);
        }
    p.setPen(QPen(kGuide, 1, Qt::DotLine));
    for (int i = 0; i <= kCells; ++i) {
        p.drawLine(origin + QPointF(i * cell, 0), origin + QPointF(i * cell, kCells * cell));
        p.drawLine(origin + QPointF(0, i * cell), origin + QPointF(kCells * cell, i * cell));
    }
    p.setPen(QPen(kInk, 2));
    p.drawPolygon(outline);
    // An FRP strip along the bottom, with its fibres.
    const QPointF stripStart = origin + QPointF(0, kCells * cell + 8);
    p.setPen(QPen(QColor(0, 90, 200), 4));
    p.drawLine(stripStart, stripStart + QPointF(5 * cell, 0));
    p.setPen(QPen(Qt::white, 1));
    for (int i = 1; i < kCells; ++i)
        p.drawLine(stripStart + QPointF(i * 5 * cell / kCells, -2), stripStart + QPointF(i * 5 * cell / kCells, 2));
    p.setPen(kInk);
    p.drawText(QPointF(origin.x() + 8 * cell + 12, origin.y() + 4 * cell), tx("nd celle"));
    p.drawText(QPointF(origin.x() + 3 * cell, origin.y() - 10), tx("nd celle"));
    p.drawText(QPointF(origin.x() + 5 * cell + 10, stripStart.y() + 5), tx("fibra FRP: nd tratti"));
    p.drawText(QPointF(origin.x(), stripStart.y() + 30), QStringLiteral("nd ≤ 100"));
}

void paintEccentricity(QPainter& p, const QRect& area)
{
    // The load point P seen from the centroid G: the angle is measured from the
    // y axis towards x, and the larger eccentricity is scaled to 1.
    const QRectF section(area.left() + 110, area.top() + 30, 200, 230);
    const QPointF g = section.center();
    p.fillRect(section, kConcrete);
    p.setPen(QPen(kInk, 2));
    p.drawRect(section);
    p.setPen(QPen(kInk, 1));
    drawArrow(p, QPointF(section.left() - 30, g.y()), QPointF(section.right() + 40, g.y()));
    drawArrow(p, QPointF(g.x(), section.bottom() + 20), QPointF(g.x(), section.top() - 20));
    p.drawText(QPointF(section.right() + 44, g.y() + 4), QStringLiteral("x"));
    p.drawText(QPointF(g.x() + 6, section.top() - 10), QStringLiteral("y"));
    p.drawText(QPointF(g.x() - 16, g.y() + 16), QStringLiteral("G"));

    const QPointF load(g.x() + 60, g.y() - 90);
    p.setPen(QPen(kGuide, 1, Qt::DashLine));
    p.drawLine(load, QPointF(load.x(), g.y()));
    p.drawLine(load, QPointF(g.x(), load.y()));
    p.setPen(QPen(kAction, 3));
    p.drawLine(g, load);
    p.setBrush(kAction);
    p.drawEllipse(load, 4, 4);
    p.setBrush(Qt::NoBrush);
    p.setPen(kInk);
    p.drawText(QPointF(load.x() + 8, load.y() - 6), QStringLiteral("P (N)"));
    p.drawText(QPointF(g.x() + 22, g.y() + 16), QStringLiteral("ex"));
    p.drawText(QPointF(g.x() - 26, (g.y() + load.y()) / 2), QStringLiteral("ey"));
    const double radius = 40;
    const double sweep = qRadiansToDegrees(std::atan2(load.x() - g.x(), g.y() - load.y()));
    p.drawArc(QRectF(g.x() - radius, g.y() - radius, 2 * radius, 2 * radius), 90 * 16, int(-sweep * 16));
    p.drawText(QPointF(g.x() + 8, g.y() - radius - 4), QStringLiteral("θ"));
    drawCaption(p, area, eccentricityHelpText());
}

}  // namespace

QString toleranceHelpText()
{
    return tx("Questo valore rappresenta il limite massimo al di sotto del quale la differenza fra i "
              "valori reali e quelli trovati dal programma è accettabile");
}

QString eccentricityHelpText()
{
    return tx("Non è possibile eseguire il calcolo con entrambe le eccentricità nulle.");
}

PictureWindow* makeToleranceHelpWindow(QWidget* parent)
{
    return new PictureWindow(QStringLiteral("HelpTolleranza"), QStringLiteral("Tolleranza"), kHelpSize,
                             paintTolerance, parent);
}

PictureWindow* makeDiscretisationHelpWindow(QWidget* parent)
{
    return new PictureWindow(QStringLiteral("HelpDiscretizzazione"), QStringLiteral("Discretizzazione"), kHelpSize,
                             paintDiscretisation, parent);
}

PictureWindow* makeEccentricityHelpWindow(QWidget* parent)
{
    return new PictureWindow(QStringLiteral("HelpEccentricita"), QStringLiteral("Eccentricità"), kHelpSize,
                             paintEccentricity, parent);
}

}  // namespace velmora

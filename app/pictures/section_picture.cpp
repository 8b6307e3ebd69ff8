// The section view's geometry: scale, margins and offsets of the drawing, the
// shapes drawn, and the area and centroid of the outline.
#include "app/pictures/section_picture.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/model/number_rules.h"
#include "app/model/row_lists.h"

namespace velmora {
namespace {

constexpr double kPolygonMargin = 0.05;   // of the box's width and height, each side
constexpr double kCircleMargin = 0.03;
constexpr double kCircleAxisStartX = 0.99;   // the horizontal axis starts just inside the margin
constexpr double kCircleAxisStartY = 0.9;
constexpr double kCircleLabelShift = 1.1;    // the labels sit beside the axes through the middle
constexpr double kCentroidArm = 0.1;         // of the centroid's distance from each axis
// A centroid on an axis would give a cross arm of no length: the arm is never
// shorter than this (six pixels in twips).
constexpr double kCentroidArmShortest = 90.0;
constexpr double kPi = 3.1415927;
// Offsets of the axis labels from the axis ends, in box units (about a
// character's height and width in twips).
constexpr double kLabelGap = 45.0;
constexpr double kLabelWidth = 150.0;

// A grid cell as a number: the whole text, blanks aside, must be one decimal
// number; an empty cell or one with anything else in it is not.
std::optional<double> cellNumber(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    const auto last = text.find_last_not_of(" \t");
    std::string_view body = text.substr(first, last - first + 1);
    // The conversion below takes a minus but no plus sign; one plus is dropped.
    if (body.front() == '+') {
        body.remove_prefix(1);
        if (body.empty() || body.front() == '+' || body.front() == '-') return std::nullopt;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (error != std::errc() || end != body.data() + body.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<Point> cellPoint(std::string_view x, std::string_view y)
{
    const auto px = cellNumber(x);
    const auto py = cellNumber(y);
    if (!px || !py) return std::nullopt;
    return Point{*px, *py};
}

// Rows 1..count of a list, never more than the list's limit.
int rowsOf(std::string_view countText, int limit) { return std::clamp(rowCountFromText(countText), 0, limit); }

// The shapes of rows 1..count whose cells all read; rows missing from the
// list or with an unreadable cell are left out.
template <class Shape, class Row, class Read>
std::vector<Shape> readCompleteRows(const std::vector<Row>& rows, int count, Read read)
{
    std::vector<Shape> shapes;
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), rows.size());
    for (std::size_t i = 0; i < n; ++i)
        if (const std::optional<Shape> shape = read(rows[i])) shapes.push_back(*shape);
    return shapes;
}

// Lines of the section area are two pixels wide, its texts bold.
constexpr double kSectionLineWidth = 2.0;

Line sectionLine(Point from, Point to, Colour colour) { return {from, to, colour, kSectionLineWidth}; }

Text axisLabel(Point at, const char* name) { return {at, name, kBlack, Anchor::TopLeft, kWindowTextPixels, true}; }

// A new drawing of the section area: its size and its paper.
Drawing sectionArea(Size box)
{
    Drawing d;
    d.width = box.width;
    d.height = box.height;
    d.paper = kSectionAreaFill;
    return d;
}

// The "X" label below the right end of the horizontal axis, the "Y" label
// right of the top end of the vertical axis.
void addAxisLabels(Drawing& d, Point xAxisEnd, Point yAxisEnd)
{
    d.add(axisLabel({xAxisEnd.x - kLabelWidth, xAxisEnd.y + kLabelGap}, "X"));
    d.add(axisLabel({yAxisEnd.x + kLabelGap, yAxisEnd.y - kLabelGap}, "Y"));
}

double largestArea(const std::vector<BarShape>& bars)
{
    double largest = 0.0;
    for (const BarShape& b : bars) largest = std::max(largest, b.area);
    return largest;
}

// Bars as circles of `radius` * area / largest area at their points in the box;
// bars without a positive area have no size to draw.
template <class ToBox>
void addBars(Drawing& d, const std::vector<BarShape>& bars, double radius, bool filled, ToBox toBox)
{
    const double largest = largestArea(bars);
    if (!(largest > 0.0)) return;
    for (const BarShape& b : bars) {
        if (!(b.area > 0.0)) continue;
        // A filled bar is edged in its own colour, one pixel wide.
        d.add(Circle{toBox(b.centre), radius * b.area / largest, kBarGrey, filled ? 1.0 : kSectionLineWidth,
                     filled ? std::optional<Colour>(kBarGrey) : std::nullopt});
    }
}

}  // namespace

Drawing emptySectionDrawing(Size box)
{
    Drawing d = sectionArea(box);
    const double mx = kPolygonMargin * box.width;
    const double my = kPolygonMargin * box.height;
    addAxisLabels(d, {box.width - mx, box.height - my}, {mx, my});
    return d;
}

std::optional<OutlineProperties> outlineProperties(const std::vector<Point>& outline)
{
    if (outline.empty()) return std::nullopt;
    // The outline is moved into the first quadrant, where the moments of the
    // shoelace sums stay small, and the centroid moved back afterwards.
    double xmin = 0.0, ymin = 0.0;
    for (const Point& p : outline) {
        xmin = std::min(xmin, p.x);
        ymin = std::min(ymin, p.y);
    }
    const double dx = -xmin;
    const double dy = -ymin;
    double twiceArea = 0.0, sx = 0.0, sy = 0.0;
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Point a{outline[i].x + dx, outline[i].y + dy};
        const Point b{outline[(i + 1) % n].x + dx, outline[(i + 1) % n].y + dy};
        const double g = a.x * b.y - b.x * a.y;
        twiceArea += g;
        sx += (a.x + b.x) * g;
        sy += (a.y + b.y) * g;
    }
    const double area = twiceArea / 2.0;
    if (area == 0.0 || !std::isfinite(area)) return std::nullopt;
    OutlineProperties p{area, sx / 6.0 / area - dx, sy / 6.0 / area - dy};
    if (!std::isfinite(p.xg) || !std::isfinite(p.yg)) return std::nullopt;
    return p;
}

std::optional<Fit> fitPolygonView(const std::vector<Point>& outline, Size box)
{
    // The extremes start at the origin, so the axes always show.
    double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0;
    for (const Point& p : outline) {
        xmin = std::min(xmin, p.x);
        xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    if (!(xmax - xmin > 0.0) || !(ymax - ymin > 0.0) || !(box.width > 0.0) || !(box.height > 0.0))
        return std::nullopt;
    const double mx = kPolygonMargin * box.width;
    const double my = kPolygonMargin * box.height;
    const double sx = (box.width - 2.0 * mx) / (xmax - xmin);
    const double sy = (box.height - 2.0 * my) / (ymax - ymin);
    const double scale = std::min(sx, sy);
    if (!std::isfinite(scale)) return std::nullopt;
    // The leftmost point sits on the left margin and the lowest on the bottom
    // margin, whether or not they lie left of or below the origin.
    const double ox = xmin < 0.0 ? scale * -xmin : 0.0;
    const double oy = my + (ymin < 0.0 ? scale * -ymin : 0.0);
    Fit fit{{ox + mx, box.height - oy}, scale, -scale};
    return fit;
}

std::vector<Point> drawnPoints(const SectionShapes& section)
{
    std::vector<Point> points = section.outline;
    for (const BarShape& b : section.bars) points.push_back(b.centre);
    for (const StripShape& s : section.strips) {
        points.push_back(s.from);
        points.push_back(s.to);
    }
    return points;
}

Drawing drawPolygonView(const SectionShapes& section, Size box, double barRadius,
                               std::optional<Point> centroid)
{
    // The range covers every bar and strip, so a bar typed outside the
    // outline is seen there instead of falling off the drawing.
    const auto fit = fitPolygonView(drawnPoints(section), box);
    if (!fit) return emptySectionDrawing(box);
    Drawing d = sectionArea(box);
    const Fit& toBox = *fit;

    // Axes through the section's origin across the box inside its margins,
    // drawn first.
    const double mx = kPolygonMargin * box.width;
    const double my = kPolygonMargin * box.height;
    const Point xEnd{box.width - mx, fit->origin.y};
    const Point yEnd{fit->origin.x, my};
    d.add(sectionLine({mx, fit->origin.y}, xEnd, kBlack));
    d.add(sectionLine({fit->origin.x, box.height - my}, yEnd, kBlack));
    addAxisLabels(d, xEnd, yEnd);

    // The outline over the axes: the edges of a section that starts at the
    // origin lie on them.
    const std::size_t n = section.outline.size();
    for (std::size_t i = 0; i < n; ++i)
        d.add(sectionLine(toBox(section.outline[i]), toBox(section.outline[(i + 1) % n]), kRed));

    addBars(d, section.bars, barRadius, true, toBox);
    for (const StripShape& s : section.strips) d.add(sectionLine(toBox(s.from), toBox(s.to), kGreen));

    if (centroid) {
        const Point c = toBox(*centroid);
        const double armX = std::max(kCentroidArm * std::fabs(centroid->x) * fit->sx, kCentroidArmShortest);
        const double armY = std::max(kCentroidArm * std::fabs(centroid->y) * fit->sx, kCentroidArmShortest);
        d.add(sectionLine({c.x - armX, c.y}, {c.x + armX, c.y}, kBlue));
        d.add(sectionLine({c.x, c.y + armY}, {c.x, c.y - armY}, kBlue));
    }
    // Lines under the bars, the labels over everything.
    stackByKind(d);
    return d;
}

Drawing drawCircleView(double diameter, const std::vector<BarShape>& bars, Size box)
{
    if (!(diameter > 0.0) || !std::isfinite(diameter) || !(box.width > 0.0) || !(box.height > 0.0))
        return emptySectionDrawing(box);
    Drawing d = sectionArea(box);
    const double w = box.width, h = box.height;
    const double mx = kCircleMargin * w;
    const double my = kCircleMargin * h;
    const Point centre{w / 2.0, h / 2.0};
    d.add(sectionLine({kCircleAxisStartX * mx, centre.y}, {w - kCircleAxisStartX * mx, centre.y}, kBlue));
    d.add(sectionLine({centre.x, kCircleAxisStartY * my}, {centre.x, h - kCircleAxisStartY * my}, kBlue));
    d.add(axisLabel({w - mx - kLabelWidth, kCircleLabelShift * centre.y}, "X"));
    d.add(axisLabel({kCircleLabelShift * centre.x, my}, "Y"));

    // The circle fills the box unless a bar lies beyond it: then the bar sets the range.
    double extent = diameter;
    for (const BarShape& b : bars)
        if (std::isfinite(b.centre.x) && std::isfinite(b.centre.y))
            extent = std::max({extent, 2.0 * std::fabs(b.centre.x), 2.0 * std::fabs(b.centre.y)});
    const double s = std::min((w - 2.0 * mx) / extent, (h - 2.0 * my) / extent);
    d.add(Circle{centre, diameter * s / 2.0, kBlack, kSectionLineWidth});
    // y upward, as in the polygon view, so a bar layout is not mirrored.
    addBars(d, bars, kCircleBarRadius, false, Fit{centre, s, -s});
    stackByKind(d);
    return d;
}

double circleArea(double diameter) { return diameter * diameter * kPi / 4.0; }

std::optional<std::vector<Point>> readOutline(const SectionModel& model)
{
    const int n = rowsOf(model.vertexCount, kMaxVertices);
    if (n < 1 || static_cast<std::size_t>(n) > model.vertices.size()) return std::nullopt;
    std::vector<Point> outline;
    for (int i = 0; i < n; ++i) {
        const auto p = cellPoint(model.vertices[i].x, model.vertices[i].y);
        if (!p) return std::nullopt;
        outline.push_back(*p);
    }
    return outline;
}

std::vector<BarShape> readBars(const SectionModel& model)
{
    return readCompleteRows<BarShape>(model.bars, rowsOf(model.barCount, kMaxBars),
                                      [](const BarRow& row) -> std::optional<BarShape> {
                                          const auto centre = cellPoint(row.x, row.y);
                                          const auto area = cellNumber(row.area);
                                          if (!centre || !area) return std::nullopt;
                                          return BarShape{*centre, *area};
                                      });
}

std::vector<StripShape> readStrips(const SectionModel& model)
{
    return readCompleteRows<StripShape>(model.strips, rowsOf(model.stripCount, kMaxStrips),
                                        [](const StripRow& row) -> std::optional<StripShape> {
                                            const auto from = cellPoint(row.xIn, row.yIn);
                                            const auto to = cellPoint(row.xFin, row.yFin);
                                            if (!from || !to) return std::nullopt;
                                            return StripShape{*from, *to};
                                        });
}

Drawing drawSectionFigure(const SectionFigure& figure, Size box)
{
    switch (figure.kind) {
    case SectionFigure::Kind::Polygon:
        return drawPolygonView(figure.section, box, figure.barRadius, figure.centroid);
    case SectionFigure::Kind::Circle:
        return drawCircleView(figure.diameter, figure.section.bars, box);
    case SectionFigure::Kind::None:
        break;
    }
    return emptySectionDrawing(box);
}

namespace {

// The figure, the boxes' values and the error of "Visualizza Sezione".
SectionView sectionViewOf(const SectionModel& model)
{
    SectionView view;
    SectionFigure& figure = view.figure;
    if (model.shape == ShapeKind::Circolare) {
        const double diameter = readNumber(model.diameterOrHeight);
        if (!(diameter > 0.0) || !std::isfinite(diameter)) {
            view.dataError = true;
            return view;
        }
        figure.kind = SectionFigure::Kind::Circle;
        figure.diameter = diameter;
        figure.section.bars = readBars(model);
        view.properties = OutlineProperties{circleArea(diameter), 0.0, 0.0};
        return view;
    }

    auto outline = readOutline(model);
    // An unreadable vertex, or no width or no height (no scale): nothing
    // sound to draw.
    if (!outline || !fitPolygonView(*outline, kSectionAreaSize)) {
        view.dataError = true;
        return view;
    }
    figure.kind = SectionFigure::Kind::Polygon;
    figure.section.outline = std::move(*outline);
    figure.section.bars = readBars(model);
    figure.section.strips = readStrips(model);
    figure.barRadius = model.shape == ShapeKind::Rettangolare ? kRectangleBarRadius : kPolygonBarRadius;
    view.properties = outlineProperties(figure.section.outline);
    // The orientation of the outline is the solver's business: the engineer
    // reads the area as a size.
    if (view.properties) view.properties->area = std::fabs(view.properties->area);
    // An outline without area is still drawn, without a centroid, so the
    // engineer sees what is wrong with it.
    view.dataError = !view.properties;
    if (view.properties) figure.centroid = Point{view.properties->xg, view.properties->yg};
    return view;
}

}  // namespace

SectionView showSection(const SectionModel& model, Size box)
{
    SectionView view = sectionViewOf(model);
    view.drawing = drawSectionFigure(view.figure, box);
    return view;
}

std::string formatSectionProperty(double value) { return formatMask(value, 4); }

}  // namespace velmora

// The section view: the concrete outline, the steel bars, the FRP strips, the
// coordinate axes and the centroid cross turned into plain shapes (lines,
// circles, texts) in a drawing box of its own units, and the area and centroid
// of the outline. Plain C++: no toolkit types, so the numbers can be checked
// without a display; a widget paints the shapes scaled to its current size.
//
// The functions come in two layers:
//  - general ones on section coordinates (outline, bars, strips -> shapes in a
//    given box), for every window that draws a section;
//  - `showSection`, which reads the texts of the section model the way the main
//    window's "Visualizza Sezione" does and says what the window shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/drawing/drawing.h"
#include "app/model/section_model.h"

namespace velmora {

// The main window's drawing area `Picture1` in its nominal size, in twips: the
// box in which the main window's section drawing is computed.
inline constexpr double kPictureWidth = 5205.0;
inline constexpr double kPictureHeight = 5685.0;
inline constexpr Size kSectionAreaSize{kPictureWidth, kPictureHeight};
// Largest bar of a polygon ("Qualsiasi") and of a rectangle ("Rettangolare"),
// and of the circle view, in the box's units.
inline constexpr double kPolygonBarRadius = 180.0;
inline constexpr double kRectangleBarRadius = 80.0;
inline constexpr double kCircleBarRadius = 80.0;
// The message shown when the outline cannot be read or has no area.
inline constexpr const char* kSectionDataError = "Errore! Verificare dati sezione";

// The section area's fill. Lines are two pixels wide.
inline constexpr Colour kSectionAreaFill = kAreaGrey;

// The drawing's paper (kSectionAreaFill) and the axis labels "X" and "Y":
// the area before anything is drawn.
Drawing emptySectionDrawing(Size box = kSectionAreaSize);

// ---------------------------------------------------------------------------
// General geometry, in section coordinates.

struct BarShape {
    Point centre;
    double area = 0.0;
};

struct StripShape {
    Point from, to;
};

struct SectionShapes {
    std::vector<Point> outline;   // vertices 1..n, the closing vertex not repeated
    std::vector<BarShape> bars;
    std::vector<StripShape> strips;
};

struct OutlineProperties {
    double area = 0.0;   // negative for a clockwise outline
    double xg = 0.0;
    double yg = 0.0;
};

// Area and centroid of a closed outline (shoelace), the outline first shifted
// so that no vertex has a negative coordinate and the centroid shifted back.
// Nothing when the area is zero or the numbers are not finite.
std::optional<OutlineProperties> outlineProperties(const std::vector<Point>& outline);

// How section coordinates map into a box for the polygon view: the extremes of
// the outline and of the origin fill the box less a margin of 5 % on each
// side, at one scale for both directions (sx = -sy), y upward; its origin
// is where the section's (0, 0) lies in the box.

// The outline, every bar centre and every strip end: what a drawing must span.
std::vector<Point> drawnPoints(const SectionShapes& section);

// Nothing when the outline and the origin span no width or no height.
std::optional<Fit> fitPolygonView(const std::vector<Point>& outline, Size box);

// The polygon view: red outline, black axes from the section's origin, bars as
// grey filled circles of radius `barRadius` * area / largest area, green
// strips, and, when `centroid` is given, the blue centroid cross whose arms
// reach one tenth of the centroid's distance from each axis on either side.
// An empty drawing (fill and labels only) when the outline cannot be fitted.
Drawing drawPolygonView(const SectionShapes& section, Size box, double barRadius,
                               std::optional<Point> centroid);

// The circle view of a circular section of diameter `diameter` centred on the
// origin: blue axes through the middle of the box, the circle in black and the
// bars as grey rings of radius 80 * area / largest area, y upward like the
// polygon view. An empty drawing when the diameter is not positive.
Drawing drawCircleView(double diameter, const std::vector<BarShape>& bars, Size box);

// Area of the circle view: D^2 * 3.1415927 / 4.
double circleArea(double diameter);

// ---------------------------------------------------------------------------
// The section view of the main window, from the section model's texts.

// The outline's n vertices (n from the vertex count box); nothing when a cell
// of rows 1..n is empty or is not a whole number, or n is below 1.
std::optional<std::vector<Point>> readOutline(const SectionModel& model);
// The bars and strips of rows 1..count whose cells are all numbers; a row with
// an empty or non-numeric cell is left out.
std::vector<BarShape> readBars(const SectionModel& model);
std::vector<StripShape> readStrips(const SectionModel& model);

// What a drawing area needs to draw the section again at any size, taken
// from the model when the engineer asks for the drawing: later edits in the
// dialogs do not change it.
struct SectionFigure {
    enum class Kind { None, Polygon, Circle };
    Kind kind = Kind::None;
    SectionShapes section;     // the polygon's outline, bars and strips; the circle's bars
    double diameter = 0.0;     // the circle
    double barRadius = kPolygonBarRadius;
    std::optional<Point> centroid;
};

// The figure's shapes in `box`: the polygon or circle view, or the empty area.
Drawing drawSectionFigure(const SectionFigure& figure, Size box);

struct SectionView {
    SectionFigure figure;
    Drawing drawing;    // the figure in the box asked for
    // New values of the area and centroid boxes; nothing leaves them as they were.
    std::optional<OutlineProperties> properties;
    // Show kSectionDataError with the error icon.
    bool dataError = false;
};

// What "Visualizza Sezione" shows for the model: the circle view for a
// circular section, the polygon view otherwise (largest bar 180 for any
// polygon, 80 for a rectangle). An outline that cannot be read, has no area or
// spans no width or height gives the error, and the area stays empty when
// nothing sound can be drawn.
SectionView showSection(const SectionModel& model, Size box = kSectionAreaSize);

// A section property as the boxes show it: "###.0000".
std::string formatSectionProperty(double value);

}  // namespace velmora

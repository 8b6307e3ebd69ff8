// A drawing as plain shapes: lines, polygons, circles and texts in drawing
// units (twips of the picture at its nominal size, 15 to a pixel; origin top
// left, y growing downwards), painted in the order they are listed. Every
// picture of the program is made of these, so that a window, a help page
// and the report paint them alike, scaled to the room they get, and so that
// they can be checked without a display. Plain C++: no toolkit types.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace velmora {

inline constexpr double kTwipsPerPixel = 15.0;

struct Colour {
    int red = 0, green = 0, blue = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};
inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kWhite{255, 255, 255};
inline constexpr Colour kRed{255, 0, 0};
inline constexpr Colour kGreen{0, 255, 0};
inline constexpr Colour kBlue{0, 0, 255};
inline constexpr Colour kGrey{160, 160, 160};
inline constexpr Colour kAreaGrey{128, 128, 128};   // the section area's fill
inline constexpr Colour kBarGrey{192, 192, 192};    // bars, lighter than the area

// A point: in drawing units (y downward), or in the units of what is drawn
// (a section's coordinates, moments; y upward) before a Fit places it.
struct Point {
    double x = 0.0, y = 0.0;
    friend bool operator==(const Point&, const Point&) = default;
};

// The size of a drawing or of the room it gets, in its units.
struct Size {
    double width = 0.0, height = 0.0;
};

// Widths are in pixels at the nominal size: they follow the drawing's scale,
// never thinner than one pixel. The ends of a line (and of each dash or dot)
// are round, cut flat at the end points, or square, reaching half the width
// beyond them.
enum class Stroke { Solid, Dashed, Dotted };
enum class Ends { Round, Flat, Square };

struct Line {
    Point from, to;
    Colour colour = kBlack;
    double width = 1.0;
    Stroke stroke = Stroke::Solid;
    Ends ends = Ends::Round;
};

// A closed outline, filled (no edge drawn) or outlined, or both; open when
// `closed` is false (a polyline, never filled).
struct Polygon {
    std::vector<Point> points;
    std::optional<Colour> fill = std::nullopt;
    std::optional<Colour> edge = std::nullopt;
    double width = 1.0;
    bool closed = true;
    Ends ends = Ends::Round;   // of an open one
};

// A circle by its edge and its inside, each when given. `tag` >= 0 lets a
// window find it under the pointer (a bar's index).
struct Circle {
    Point centre;
    double radius = 0.0;
    std::optional<Colour> edge = kBlack;
    double width = 1.0;
    std::optional<Colour> fill = std::nullopt;
    double leastRadiusPixels = 0.0;   // never drawn smaller than this
    int tag = -1;
};

// Where a text's anchor point lies on the text's box; Baseline: on the left
// end of the first line's baseline.
enum class Anchor { TopLeft, TopRight, TopCentre, Centre, MiddleLeft, MiddleRight, BottomCentre, BottomRight, Baseline };

// Text sizes in pixels; 0 keeps the size of the painting window's font.
inline constexpr int kWindowTextPixels = 0;
inline constexpr int kSmallTextPixels = 11;    // the smallest size a plot offers (its red labels)
inline constexpr int kNormalTextPixels = 13;   // a plot's axis names

// A text (UTF-8); its size stays in every size of the picture, as labels
// that grew with it would run into each other and into the curves. One line,
// unless it holds line breaks or `wrapWidth` (drawing units) is given: then
// its words are wrapped to that width, the lines left-aligned.
struct Text {
    Point at;
    std::string text;
    Colour colour = kBlack;
    Anchor anchor = Anchor::TopLeft;
    int pixels = kWindowTextPixels;
    bool bold = false;
    double wrapWidth = 0.0;
};

using Shape = std::variant<Line, Polygon, Circle, Text>;

struct Drawing {
    double width = 0.0;    // nominal size, drawing units
    double height = 0.0;
    // The drawing's paper, filling all the room it is painted in; a drawing
    // with paper is cut to that room. Without, it is drawn on what is there.
    std::optional<Colour> paper = std::nullopt;
    std::vector<Shape> shapes;

    template <class S>
    void add(S shape) { shapes.emplace_back(std::move(shape)); }
};

// The shapes of one kind in drawing order.
template <class S>
std::vector<S> shapesOf(const Drawing& drawing)
{
    std::vector<S> out;
    for (const Shape& s : drawing.shapes)
        if (const S* shape = std::get_if<S>(&s)) out.push_back(*shape);
    return out;
}

// Puts the shapes in the order of their kinds, polygons under lines under
// circles under texts, each kind in the order it was added: a picture that
// shades areas, draws edges, places marks and names them builds them in
// whatever order suits it.
void stackByKind(Drawing& drawing);

// Appends the shapes of `other` to `drawing`.
void append(Drawing& drawing, const Drawing& other);

// A map of one plane into another: p -> origin + (sx p.x, sy p.y). Section
// coordinates and moments grow upward, so their fits have a negative sy.
struct Fit {
    Point origin;
    double sx = 0.0, sy = 0.0;
    Point operator()(Point p) const { return {origin.x + sx * p.x, origin.y + sy * p.y}; }
    Point operator()(double x, double y) const { return (*this)({x, y}); }
    // The point of the source plane that lands at `p`.
    Point inverse(Point p) const { return {(p.x - origin.x) / sx, (p.y - origin.y) / sy}; }
};

// A thing of `width` x `height` fitted into a room at (left, top) of
// `roomWidth` x `roomHeight`: one scale for both directions, as large as
// fits, centred; y downward in both. Scale 0 when the thing has no size.
Fit centredFit(double width, double height, double left, double top, double roomWidth, double roomHeight);

// The tagged circle under `p` (drawing units): the one whose centre is
// nearest, within its radius or `slack`; -1 when none.
int tagAt(const Drawing& drawing, Point p, double slack);

// Labels of large values are shown divided by a power of 1000 and the factor
// noted beside them, so that they keep to four digits before the point and
// do not run into each other: the factor (1 below 10000) that brings
// `largest` below 10000.
double thousandsFactor(double largest);
// The note of a power of 1000: "x 1000", "x 10^6", "x 10^-6" (`spaced`) or
// "x1000", "x10^6"; empty for 1.
std::string factorNote(double factor, bool spaced);

}  // namespace velmora

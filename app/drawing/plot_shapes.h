// The drawing of a result plot as a list of shapes in twips at the picture
// area's nominal size (origin top left, y growing downwards), in the order
// they are drawn. A window paints the list scaled to its current size and can
// paint it again whenever it is uncovered. Plain C++: no toolkit types.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/model/section_model.h"   // unitNames: the notes say in what a plot's values are

namespace velmora {

// A colour as &HBBGGRR.
using BgrColour = std::uint32_t;
inline constexpr BgrColour kBlue = 0xFF0000;
inline constexpr BgrColour kRed = 0x0000FF;
inline constexpr BgrColour kGreen = 0x00FF00;
inline constexpr BgrColour kBlack = 0x000000;
inline constexpr BgrColour kGrey = 0xA0A0A0;

inline constexpr int redOf(BgrColour c) { return static_cast<int>(c & 0xFF); }
inline constexpr int greenOf(BgrColour c) { return static_cast<int>((c >> 8) & 0xFF); }
inline constexpr int blueOf(BgrColour c) { return static_cast<int>((c >> 16) & 0xFF); }

struct TwipPoint {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const TwipPoint&, const TwipPoint&) = default;
};

// Line widths are in pixels, like the picture area's drawing width.
struct PlotLine {
    TwipPoint from;
    TwipPoint to;
    BgrColour colour = kBlack;
    int width = 1;
};

// A circle outline; `filled` paints its inside in black.
struct PlotCircle {
    TwipPoint centre;
    double radius = 0.0;
    BgrColour colour = kBlack;
    int width = 1;
    bool filled = false;
};

// Text with its top left corner at `topLeft`.
enum class PlotFont { Small, Normal };   // the smallest size the picture offers, or its usual one
struct PlotText {
    TwipPoint topLeft;
    std::string text;  // UTF-8
    BgrColour colour = kBlack;
    PlotFont font = PlotFont::Small;
};

using PlotShape = std::variant<PlotLine, PlotCircle, PlotText>;

struct PlotDrawing {
    double width = 0.0;   // nominal size of the picture area, twips
    double height = 0.0;
    std::vector<PlotShape> shapes;
};

// The shapes of one kind in drawing order (PlotLine, PlotCircle or PlotText).
template <class Shape>
std::vector<Shape> shapesOf(const PlotDrawing& drawing)
{
    std::vector<Shape> out;
    for (const PlotShape& s : drawing.shapes)
        if (const Shape* shape = std::get_if<Shape>(&s)) out.push_back(*shape);
    return out;
}

// Labels of large values are shown divided by a power of 1000 and the factor
// noted beside them, so that they keep to four digits before the point and
// do not run into each other: the factor (1 below 10000) that brings
// `largest` below 10000.
double thousandsFactor(double largest);
// The note of a power of 1000: "x 1000", "x 10^6", "x 10^-6" (`spaced`) or
// "x1000", "x10^6"; empty for 1.
std::string factorNote(double factor, bool spaced);

}  // namespace velmora

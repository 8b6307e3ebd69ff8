/*
 * Implements the plain-shape helpers declared beside it. It stable-sorts shapes by kind, appends
 * one drawing's shapes to another, and fits a thing into a room with one centred scale. It also
 * finds the nearest tagged circle under a point, and picks and writes a power-of-1000 factor for
 * large labels. The functions share no state: each takes a Drawing or plain numbers and returns a
 * value or edits the drawing in place.
 */
#include "app/drawing/drawing.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// A value at or above this bound is divided by a further 1000.
constexpr double kLargestPlainLabel = 10000.0;
// The loop in thousandsFactor stops once the factor reaches this, so it ends even for huge or
// infinite values.
constexpr double kLargestFactor = 1e15;

}  // namespace

void stackByKind(Drawing& drawing)
{
    // A stable sort keeps the order of addition within each kind, which a plain sort could mix.
    std::stable_sort(drawing.shapes.begin(), drawing.shapes.end(), [](const Shape& a, const Shape& b) {
        const auto rank = [](const Shape& s) {
            if (std::holds_alternative<Polygon>(s)) return 0;
            if (std::holds_alternative<Line>(s)) return 1;
            if (std::holds_alternative<Circle>(s)) return 2;
            return 3;
        };
        return rank(a) < rank(b);
    });
}

void append(Drawing& drawing, const Drawing& other)
{
    drawing.shapes.insert(drawing.shapes.end(), other.shapes.begin(), other.shapes.end());
}

Fit centredFit(double width, double height, double left, double top, double roomWidth, double roomHeight)
{
    Fit fit;
    fit.origin = {left, top};
    // The negated tests also catch NaN sizes; the fit then keeps scale 0 and sits at the room's
    // corner.
    if (!(width > 0.0) || !(height > 0.0)) return fit;
    // E.g. 200 x 100 in a 100 x 100 room: s = min(0.5, 1) = 0.5, so the origin is offset by (100 -
    // 100) / 2 = 0 across and (100 - 50) / 2 = 25 down.
    const double s = std::min(roomWidth / width, roomHeight / height);
    fit.sx = fit.sy = s;
    fit.origin = {left + (roomWidth - s * width) / 2.0, top + (roomHeight - s * height) / 2.0};
    return fit;
}

int tagAt(const Drawing& drawing, Point p, double slack)
{
    int found = -1;
    double nearest = 0.0;
    for (const Shape& shape : drawing.shapes) {
        const auto* c = std::get_if<Circle>(&shape);
        if (!c || c->tag < 0) continue;
        const double gap = std::hypot(p.x - c->centre.x, p.y - c->centre.y);
        // A circle smaller than `slack` is still hit anywhere within `slack` of its centre.
        if (gap > std::max(c->radius, slack)) continue;
        // A strict comparison keeps the earlier circle in drawing order on equal distances.
        if (found < 0 || gap < nearest) {
            found = c->tag;
            nearest = gap;
        }
    }
    return found;
}

double thousandsFactor(double largest)
{
    double factor = 1.0;
    while (largest / factor >= kLargestPlainLabel && factor < kLargestFactor) factor *= 1000.0;
    return factor;
}

std::string factorNote(double factor, bool spaced)
{
    if (factor == 1.0) return {};
    const std::string x = spaced ? "x " : "x";
    // 1000 is written out; any other factor goes as a power of ten rounded to a whole exponent,
    // e.g. 1e6 gives "x 10^6".
    if (factor == 1000.0) return x + "1000";
    // Factors below 1 too: their exponent is negative.
    return x + "10^" + std::to_string(std::lround(std::log10(factor)));
}

}  // namespace velmora

#include "app/model/shape_generators.h"

#include "app/model/number_rules.h"

#include <cmath>

namespace velmora {

namespace {

// Half the angle between two vertices of the circle's polygon: pi/98 rounded
// to nine decimals, the constant the outline is built with.
constexpr double kCircleHalfStep = 0.032057068;

// Pi with the digits the circular bar layout uses.
constexpr double kLayoutPi = 3.1415927;

}  // namespace

std::vector<VertexRow> circleOutline(double diameter)
{
    std::vector<VertexRow> vertices;
    vertices.reserve(kCircleVertices);
    for (int i = 1; i <= kCircleVertices; ++i) {
        const double angle = 2.0 * i * kCircleHalfStep;
        vertices.push_back({formatMask3(diameter * std::cos(angle) / 2.0),
                            formatMask3(diameter * std::sin(angle) / 2.0)});
    }
    return vertices;
}

std::vector<VertexRow> rectangleOutline(double width, double height)
{
    const double corners[kRectangleVertices][2] = {{0, 0}, {width, 0}, {width, height}, {0, height}};
    std::vector<VertexRow> vertices;
    vertices.reserve(kRectangleVertices);
    for (const auto& corner : corners)
        vertices.push_back({formatNumber(corner[0]), formatNumber(corner[1])});
    return vertices;
}

std::vector<BarRow> barsOnCircle(int count, double diameter, double cover, double area)
{
    std::vector<BarRow> bars;
    if (count < 1)
        return bars;
    const std::string areaText = formatMask6(area);
    const double radius = diameter / 2.0 - cover;
    const double step = kLayoutPi / count;
    bars.reserve(std::size_t(count));
    for (int i = 1; i <= count; ++i) {
        const double angle = i * 2.0 * step;
        bars.push_back({formatMask3(radius * std::cos(angle)), formatMask3(radius * std::sin(angle)), areaText});
    }
    return bars;
}

}  // namespace velmora

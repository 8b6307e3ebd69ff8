// The shapes Velmora builds for the engineer: a circle or a rectangle turned
// into the vertex list the solver reads, and bars spread evenly over a circle.
// Each comes back as the texts the lists hold, so a saved project and 1.in
// carry exactly these strings. Plain C++: no toolkit types.
#pragma once

#include "app/model/section_model.h"

#include <vector>

namespace velmora {

// Vertices of the polygon that stands for a circle.
inline constexpr int kCircleVertices = 98;
// Corners of a rectangle.
inline constexpr int kRectangleVertices = 4;

// The regular 98-sided polygon of a circle of this diameter centred on the
// origin, counter-clockwise, the last vertex on the positive x axis; the
// coordinates with three decimals ("20.000", "-.641").
std::vector<VertexRow> circleOutline(double diameter);

// The four corners of a rectangle of width B and height H, counter-clockwise
// from the origin, each coordinate as a plain number ("30", "0.35").
std::vector<VertexRow> rectangleOutline(double width, double height);

// `count` bars of cross-section `area` with their centres on the circle
// `cover` inside a section of this diameter, counter-clockwise, the last bar on
// the positive x axis; coordinates with three decimals, the area with six
// ("2.010000"). No bars for a count below one.
std::vector<BarRow> barsOnCircle(int count, double diameter, double cover, double area);

}  // namespace velmora

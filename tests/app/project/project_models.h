// Sections shared by the project file tests: the rectangle and the circle as
// the geometry dialog builds them.
#pragma once

#include "app/model/number_rules.h"
#include "app/model/section_model.h"
#include "app/model/shape_generators.h"

namespace velmora::testing {

// B = 30, H = 50 at 45 degrees, two bars along the bottom.
inline SectionModel rectangleModel()
{
    SectionModel m;
    m.shape = ShapeKind::Rettangolare;
    m.vertexCount = "4";
    m.vertices = {{"0", "0"}, {"30", "0"}, {"30", "50"}, {"0", "50"}};
    m.diameterOrHeight = "50";
    m.width = "30";
    m.angle = "45";
    m.ex = "1";
    m.ey = "1";
    m.barCount = "2";
    m.bars = {{"3", "3", "2.01"}, {"27", "3", "2.01"}};
    return m;
}

// The circle of a diameter: 98 vertices, the last one on the positive x axis.
inline SectionModel circleModel(double diameter)
{
    SectionModel m;
    m.shape = ShapeKind::Circolare;
    m.vertexCount = std::to_string(kCircleVertices);
    m.diameterOrHeight = formatNumber(diameter);
    m.vertices = circleOutline(diameter);
    return m;
}

}  // namespace velmora::testing

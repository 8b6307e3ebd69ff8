// The circle, the rectangle and the bars on a circle, as the texts the lists
// hold and the project file and 1.in carry: every character counts.
#include <gtest/gtest.h>

#include <vector>

#include "app/model/shape_generators.h"

using namespace velmora;

TEST(ShapeGenerators, CircleIsNinetyEightVerticesWithThreeDecimals)
{
    struct Row { std::size_t index; const char* x; const char* y; };
    struct Case { double diameter; std::vector<Row> rows; };
    const Case cases[] = {
        {40.0, {{0, "19.959", "1.281"}, {23, ".641", "19.990"}, {24, "-.641", "19.990"},
                {48, "-20.000", ".000"}, {96, "19.959", "-1.281"}, {97, "20.000", ".000"}}},
        {25.4, {{0, "12.674", ".814"}, {12, "8.538", "9.402"}, {48, "-12.700", ".000"}, {97, "12.700", ".000"}}},
        {0.7, {{0, ".349", ".022"}, {12, ".235", ".259"}, {48, "-.350", ".000"}, {97, ".350", ".000"}}},
        {0.0, {{0, ".000", ".000"}, {48, ".000", ".000"}}},
    };
    for (const Case& c : cases) {
        const std::vector<VertexRow> vertices = circleOutline(c.diameter);
        ASSERT_EQ(vertices.size(), std::size_t(kCircleVertices)) << c.diameter;
        for (const Row& r : c.rows)
            EXPECT_EQ(vertices[r.index], (VertexRow{r.x, r.y})) << "diameter " << c.diameter << ", row " << r.index;
    }
}

TEST(ShapeGenerators, RectangleIsFourCornersFromTheOrigin)
{
    struct Case { double width, height; std::vector<VertexRow> corners; };
    const Case cases[] = {
        {30, 50, {{"0", "0"}, {"30", "0"}, {"30", "50"}, {"0", "50"}}},
        {0.35, 0.6, {{"0", "0"}, {"0.35", "0"}, {"0.35", "0.6"}, {"0", "0.6"}}},
        {0, 12.5, {{"0", "0"}, {"0", "0"}, {"0", "12.5"}, {"0", "12.5"}}},   // no width typed yet
    };
    for (const Case& c : cases)
        EXPECT_EQ(rectangleOutline(c.width, c.height), c.corners) << c.width << " x " << c.height;
}

TEST(ShapeGenerators, BarsAreSpreadEvenlyInsideTheCover)
{
    struct Case { int count; double diameter, cover, area; std::vector<BarRow> bars; };
    const Case cases[] = {
        {8, 40, 4, 2.01,
         {{"11.314", "11.314", "2.010000"}, {".000", "16.000", "2.010000"}, {"-11.314", "11.314", "2.010000"},
          {"-16.000", ".000", "2.010000"}, {"-11.314", "-11.314", "2.010000"}, {".000", "-16.000", "2.010000"},
          {"11.314", "-11.314", "2.010000"}, {"16.000", ".000", "2.010000"}}},
        {5, 30, 3.5, 1.13,
         {{"3.554", "10.937", "1.130000"}, {"-9.304", "6.760", "1.130000"}, {"-9.304", "-6.760", "1.130000"},
          {"3.554", "-10.937", "1.130000"}, {"11.500", ".000", "1.130000"}}},
        {1, 25.4, 0, 3, {{"12.700", ".000", "3.000000"}}},
        {0, 40, 4, 2.01, {}},
        {-3, 40, 4, 2.01, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(barsOnCircle(c.count, c.diameter, c.cover, c.area), c.bars) << c.count << " bars";
}

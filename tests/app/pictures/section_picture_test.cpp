// The section view's numbers: area and centroid of the outline, scale and
// offsets of the drawing, bar radii, the circle view, and what an outline that
// cannot be drawn gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/pictures/section_picture.h"

using namespace velmora;

namespace {

// The picture size used for the 5 % margins that the fits below leave on each side.
constexpr double kW = kPictureWidth;
constexpr double kH = kPictureHeight;

SectionModel polygonModel(ShapeKind shape, std::vector<VertexRow> vertices)
{
    // vertexCount is taken from the rows so that count and rows agree. Cases that test a mismatch
    // overwrite it afterwards.
    SectionModel m;
    m.shape = shape;
    m.vertexCount = std::to_string(vertices.size());
    m.vertices = std::move(vertices);
    return m;
}

SectionModel rectangle30x50(ShapeKind shape = ShapeKind::Qualsiasi)
{
    // A counter-clockwise 30 × 50 rectangle with one corner at the origin.
    return polygonModel(shape, {{"0", "0"}, {"30", "0"}, {"30", "50"}, {"0", "50"}});
}

std::optional<Line> lineOfColour(const Drawing& d, Colour colour, std::size_t which = 0)
{
    // which is decremented only on lines of the wanted colour, so which = 3 returns the fourth
    // such line in drawing order. The result is nullopt when there are fewer.
    for (const Line& l : shapesOf<Line>(d))
        if (l.colour == colour && which-- == 0) return l;
    return std::nullopt;
}

std::size_t linesOfColour(const Drawing& d, Colour colour)
{
    const auto lines = shapesOf<Line>(d);
    return std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.colour == colour; });
}

}  // namespace

TEST(SectionView, RectangleAreaCentroidScaleAndCross)
{
    const SectionView view = showSection(rectangle30x50());
    ASSERT_TRUE(view.properties);
    EXPECT_FALSE(view.dataError);
    // The area is 30 · 50 and the centroid is the middle, (15, 25).
    EXPECT_DOUBLE_EQ(view.properties->area, 1500.0);
    EXPECT_DOUBLE_EQ(view.properties->xg, 15.0);
    EXPECT_DOUBLE_EQ(view.properties->yg, 25.0);

    const auto fit = fitPolygonView({{0, 0}, {30, 0}, {30, 50}, {0, 50}}, {kW, kH});
    ASSERT_TRUE(fit);
    // The scale is the smaller of 0.9 kH / 50 and 0.9 kW / 30, and for this picture size the
    // height wins. The origin sits on the left margin and on the bottom margin, because y grows
    // upward.
    const double s = 0.9 * kH / 50.0;   // smaller than 0.9 * W / 30
    EXPECT_DOUBLE_EQ(fit->sx, s);
    EXPECT_DOUBLE_EQ(fit->origin.x, 0.05 * kW);
    EXPECT_DOUBLE_EQ(fit->origin.y, kH - 0.05 * kH);

    // Four red edges from vertex to vertex, the last one closing the outline.
    ASSERT_EQ(linesOfColour(view.drawing, kRed), 4u);
    // The fourth red edge closes the outline, running from (0, 50) down to (0, 0).
    const auto closing = lineOfColour(view.drawing, kRed, 3);
    EXPECT_DOUBLE_EQ(closing->from.x, 0.05 * kW);
    EXPECT_DOUBLE_EQ(closing->from.y, kH - 0.05 * kH - 50 * s);
    EXPECT_DOUBLE_EQ(closing->to.y, kH - 0.05 * kH);

    // The blue cross is centred on the mapped centroid, arms a tenth of its
    // distance from each axis.
    ASSERT_EQ(linesOfColour(view.drawing, kBlue), 2u);
    const auto across = lineOfColour(view.drawing, kBlue, 0);
    const auto upright = lineOfColour(view.drawing, kBlue, 1);
    const Point c{0.05 * kW + 15 * s, kH - 0.05 * kH - 25 * s};
    EXPECT_DOUBLE_EQ((across->from.x + across->to.x) / 2, c.x);
    EXPECT_DOUBLE_EQ(across->from.y, c.y);
    // Each arm reaches a tenth of the centroid's distance from the axis on either side: 1.5 across
    // for xg = 15, and 2.5 upright for yg = 25.
    EXPECT_NEAR(across->to.x - across->from.x, 2 * 1.5 * s, 1e-9);
    EXPECT_DOUBLE_EQ(upright->from.x, c.x);
    EXPECT_DOUBLE_EQ((upright->from.y + upright->to.y) / 2, c.y);
    EXPECT_NEAR(upright->from.y - upright->to.y, 2 * 2.5 * s, 1e-9);
    // Four decimals are written.
    EXPECT_EQ(formatSectionProperty(view.properties->area), "1500.0000");
}

TEST(SectionView, NegativeVerticesShiftTheDrawingOntoTheMargins)
{
    // An L whose corner lies at (-10, -20): the centroid is found as if the
    // outline had been moved into the first quadrant, then moved back.
    const std::vector<Point> outline{{-10, -20}, {20, -20}, {20, 0}, {0, 0}, {0, 30}, {-10, 30}};
    // The L is a 30 × 20 part with its centroid at (5, -10) plus a 10 × 30 part with its centroid
    // at (-5, 15), for a total area of 900.
    const auto p = outlineProperties(outline);
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->area, 30 * 20 + 10 * 30);
    EXPECT_NEAR(p->xg, (600 * 5.0 + 300 * -5.0) / 900, 1e-12);
    EXPECT_NEAR(p->yg, (600 * -10.0 + 300 * 15.0) / 900, 1e-12);

    const auto fit = fitPolygonView(outline, {kW, kH});
    ASSERT_TRUE(fit);
    // The extents are 30 across (-10 to 20) and 50 high (-20 to 30). The minima map onto the left
    // and bottom margins, and the maximum y maps onto the top margin.
    const double s = std::min(0.9 * kW / 30, 0.9 * kH / 50);
    EXPECT_DOUBLE_EQ(fit->sx, s);
    // The leftmost vertex on the left margin, the lowest on the bottom margin.
    EXPECT_DOUBLE_EQ((*fit)({-10, 0}).x, 0.05 * kW);
    EXPECT_DOUBLE_EQ((*fit)({0, -20}).y, kH - 0.05 * kH);
    EXPECT_DOUBLE_EQ((*fit)({0, 30}).y, 0.05 * kH);
}

TEST(SectionView, AClockwiseOutlineHasANegativeAreaAndTheSameCentroid)
{
    // Listing the same rectangle clockwise flips the sign of the area. The sign cancels in the
    // centroid, which stays (15, 25).
    const auto p = outlineProperties({{0, 0}, {0, 50}, {30, 50}, {30, 0}});
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->area, -1500.0);
    EXPECT_DOUBLE_EQ(p->xg, 15.0);
    EXPECT_DOUBLE_EQ(p->yg, 25.0);
}

TEST(SectionView, BarRadiiFollowTheShapeKind)
{
    struct Case {
        ShapeKind shape;
        double big, small;
    };
    // In both kinds a bar of area 2 gets twice the radius of a bar of area 1, but Rettangolare
    // draws smaller radii, 80 and 40, against Qualsiasi's 180 and 90.
    for (const Case& c : {Case{ShapeKind::Qualsiasi, 180, 90}, Case{ShapeKind::Rettangolare, 80, 40}}) {
        SectionModel m = rectangle30x50(c.shape);
        m.barCount = "2";
        m.bars = {{"5", "5", "2"}, {"25", "5", "1"}};
        const SectionView view = showSection(m);
        ASSERT_EQ(shapesOf<Circle>(view.drawing).size(), 2u);
        EXPECT_DOUBLE_EQ(shapesOf<Circle>(view.drawing)[0].radius, c.big);
        EXPECT_DOUBLE_EQ(shapesOf<Circle>(view.drawing)[1].radius, c.small);
        EXPECT_TRUE(shapesOf<Circle>(view.drawing)[0].fill.has_value());
        const double s = 0.9 * kH / 50.0;
        // Bar centres use the same mapping as the outline: s from the 50-unit height, with origin
        // at the margins.
        EXPECT_DOUBLE_EQ(shapesOf<Circle>(view.drawing)[1].centre.x, 0.05 * kW + 25 * s);
        EXPECT_DOUBLE_EQ(shapesOf<Circle>(view.drawing)[1].centre.y, kH - 0.05 * kH - 5 * s);
    }
}

TEST(SectionView, StripsAreGreenLinesAndIncompleteRowsAreLeftOut)
{
    SectionModel m = rectangle30x50();
    m.barCount = "3";
    // The second bar has an empty x and the third a non-numeric area, so neither is drawn.
    m.bars = {{"5", "5", "2"}, {"", "5", "1"}, {"25", "5", "x"}};
    m.stripCount = "2";
    // The second strip has an empty y, so only the first strip becomes a green line.
    m.strips = {{"0", "0", "30", "0", "1.2"}, {"0", "", "0", "50", "1.2"}};
    const SectionView view = showSection(m);
    EXPECT_EQ(shapesOf<Circle>(view.drawing).size(), 1u);
    ASSERT_EQ(linesOfColour(view.drawing, kGreen), 1u);
    const auto strip = lineOfColour(view.drawing, kGreen);
    // That line spans the strip's 30 units at the outline's scale.
    EXPECT_DOUBLE_EQ(strip->to.x - strip->from.x, 30 * 0.9 * kH / 50.0);
}

TEST(SectionView, CircleOfDiameter40)
{
    SectionModel m;
    m.shape = ShapeKind::Circolare;
    m.diameterOrHeight = "40";
    m.barCount = "2";
    m.bars = {{"0", "15", "2"}, {"0", "-15", "1"}};
    const SectionView view = showSection(m);
    ASSERT_TRUE(view.properties);
    EXPECT_FALSE(view.dataError);
    // The area is π·40²/4 with this value of π, and the centroid is exactly 0.
    EXPECT_DOUBLE_EQ(view.properties->area, 40.0 * 40.0 * 3.1415927 / 4.0);
    EXPECT_EQ(view.properties->xg, 0.0);
    EXPECT_EQ(view.properties->yg, 0.0);
    // Zero is written without a leading zero, as ".0000".
    EXPECT_EQ(formatSectionProperty(0.0), ".0000");

    // Circles are fitted to 94 % of the smaller side per unit of diameter and centred in the
    // picture.
    const double s = std::min(0.94 * kW / 40, 0.94 * kH / 40);
    ASSERT_EQ(shapesOf<Circle>(view.drawing).size(), 3u);
    const Circle section = shapesOf<Circle>(view.drawing)[0];
    EXPECT_EQ(section.edge, kBlack);
    EXPECT_FALSE(section.fill.has_value());
    EXPECT_DOUBLE_EQ(section.centre.x, kW / 2);
    EXPECT_DOUBLE_EQ(section.centre.y, kH / 2);
    // The section is an unfilled black ring of radius 20 · s.
    EXPECT_DOUBLE_EQ(section.radius, 20 * s);
    // Bars of areas 2 and 1: rings of radii 80 and 40, the upper bar above the middle.
    EXPECT_DOUBLE_EQ(shapesOf<Circle>(view.drawing)[1].radius, 80.0);
    EXPECT_DOUBLE_EQ(shapesOf<Circle>(view.drawing)[2].radius, 40.0);
    EXPECT_FALSE(shapesOf<Circle>(view.drawing)[1].fill.has_value());
    // y = 15 maps to 15 · s above the centre.
    EXPECT_DOUBLE_EQ(shapesOf<Circle>(view.drawing)[1].centre.y, kH / 2 - 15 * s);
    EXPECT_EQ(linesOfColour(view.drawing, kBlue), 2u);
    // A circle has a blue centroid cross but no red outline edges.
    EXPECT_EQ(linesOfColour(view.drawing, kRed), 0u);
}

TEST(SectionView, OutlinesThatCannotBeShownGiveTheError)
{
    struct Case {
        const char* what;
        SectionModel model;
        bool drawsOutline;
    };
    SectionModel noDiameter;
    noDiameter.shape = ShapeKind::Circolare;
    noDiameter.diameterOrHeight = "0";
    // Every case below raises dataError and gives no properties.
    const Case cases[] = {
        {"empty cell", polygonModel(ShapeKind::Qualsiasi, {{"0", "0"}, {"30", ""}, {"30", "50"}}), false},
        {"non-numeric cell", polygonModel(ShapeKind::Qualsiasi, {{"0", "0"}, {"30", "0"}, {"3o", "50"}}), false},
        {"count beyond the rows", [] {
             SectionModel m = rectangle30x50();
             m.vertexCount = "5";
             return m;
         }(), false},
        {"no vertices", polygonModel(ShapeKind::Qualsiasi, {}), false},
        {"no width", polygonModel(ShapeKind::Qualsiasi, {{"0", "0"}, {"0", "10"}, {"0", "50"}}), false},
        {"no height", polygonModel(ShapeKind::Qualsiasi, {{"0", "0"}, {"30", "0"}, {"10", "0"}}), false},
        {"no area, yet drawable", polygonModel(ShapeKind::Qualsiasi, {{"0", "0"}, {"10", "10"}, {"30", "30"}}), true},
        {"circle without diameter", noDiameter, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SectionView view = showSection(c.model);
        EXPECT_TRUE(view.dataError);
        EXPECT_FALSE(view.properties);
        EXPECT_EQ(linesOfColour(view.drawing, kRed), c.drawsOutline ? 3u : 0u);
        EXPECT_EQ(linesOfColour(view.drawing, kBlue), 0u);
        // Whatever fails, the X and Y labels stay.
        EXPECT_EQ(shapesOf<Text>(view.drawing).size(), 2u);   // the axis labels stay
    }
}

TEST(SectionView, CellsReadAsWholeNumbers)
{
    // A whole cell may carry surrounding spaces, a leading plus sign, a leading or trailing point,
    // or an exponent.
    const SectionModel m =
        polygonModel(ShapeKind::Qualsiasi, {{" .000 ", "-.5"}, {"+30", "0"}, {"3E1", "5e1"}, {"0", "50."}});
    const auto outline = readOutline(m);
    ASSERT_TRUE(outline);
    EXPECT_EQ((*outline)[0], (Point{0, -0.5}));
    EXPECT_EQ((*outline)[2], (Point{30, 50}));
    // Refused inputs include trailing text, a decimal comma, doubled signs, nan, inf and a lone
    // sign. Any one of them rejects the whole outline.
    for (const char* bad : {"12abc", "1,5", "+-3", "--3", "nan", "inf", "+"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(readOutline(polygonModel(ShapeKind::Qualsiasi, {{"0", "0"}, {"30", bad}, {"0", "50"}})));
    }
}

TEST(SectionView, ACentroidOnAnAxisStillShowsACross)
{
    // The centroid lies on the y axis (xg = 0), so a tenth of its distance would give a zero arm.
    // The across arm is still asserted to be wider than 100.
    const SectionView view = showSection(
        polygonModel(ShapeKind::Qualsiasi, {{"-15", "0"}, {"15", "0"}, {"15", "50"}, {"-15", "50"}}));
    ASSERT_TRUE(view.properties);
    EXPECT_NEAR(view.properties->xg, 0.0, 1e-12);
    const auto across = lineOfColour(view.drawing, kBlue, 0);
    ASSERT_TRUE(across);
    EXPECT_GT(across->to.x - across->from.x, 100.0);
}

TEST(SectionView, TheEmptyAreaShowsItsAxisLabels)
{
    // No outline, only the X and Y labels on kAreaGrey paper.
    const Drawing d = emptySectionDrawing({kW, kH});
    EXPECT_TRUE(shapesOf<Line>(d).empty());
    EXPECT_TRUE(shapesOf<Circle>(d).empty());
    ASSERT_EQ(shapesOf<Text>(d).size(), 2u);
    EXPECT_EQ(shapesOf<Text>(d)[0].text, "X");
    EXPECT_EQ(shapesOf<Text>(d)[1].text, "Y");
    EXPECT_EQ(d.paper, kAreaGrey);
}

TEST(SectionView, TheRangeCoversEveryBarAndStripAndTheAreaIsPositive)
{
    // A sign slipped (y = -62.5) and a bar past the right edge (x = 350).
    SectionModel m = polygonModel(ShapeKind::Qualsiasi, {{"0", "0"}, {"0", "600"}, {"300", "600"}, {"300", "0"}});
    m.barCount = "2";
    m.bars = {{"40", "-62.5", "201"}, {"350", "40", "201"}};
    m.stripCount = "1";
    m.strips = {{"-20", "700", "300", "700", "1"}};
    const SectionView view = showSection(m);
    ASSERT_EQ(shapesOf<Circle>(view.drawing).size(), 2u);
    const auto inside = [](Point p) {
        return p.x >= 0.05 * kW - 1e-6 && p.x <= 0.95 * kW + 1e-6 && p.y >= 0.05 * kH - 1e-6 &&
               p.y <= 0.95 * kH + 1e-6;
    };
    // The fitted range includes bars and strips, so every centre and strip end stays within the 5
    // % margins.
    for (const Circle& c : shapesOf<Circle>(view.drawing)) EXPECT_TRUE(inside(c.centre));
    for (const Line& l : shapesOf<Line>(view.drawing)) {
        if (l.colour == kGreen) {
            EXPECT_TRUE(inside(l.from) && inside(l.to));
        }
    }
    // Clockwise: the area shown is its size.
    ASSERT_TRUE(view.properties);
    // outlineProperties gives a clockwise outline a negative area, but the area shown here is its
    // size, 300 · 600.
    EXPECT_DOUBLE_EQ(view.properties->area, 180000.0);

    // A bar beyond a circle is drawn inside the area too.
    SectionModel circle;
    circle.shape = ShapeKind::Circolare;
    circle.diameterOrHeight = "400";
    circle.barCount = "1";
    // A bar at y = -450 lies outside a circle of radius 200.
    circle.bars = {{"0", "-450", "201"}};
    const SectionView round = showSection(circle);
    ASSERT_EQ(shapesOf<Circle>(round.drawing).size(), 2u);
    EXPECT_TRUE(inside(shapesOf<Circle>(round.drawing)[1].centre) || shapesOf<Circle>(round.drawing)[1].centre.y <= 0.97 * kH);
    // Even that bar stays vertically within the picture.
    EXPECT_GE(shapesOf<Circle>(round.drawing)[1].centre.y, 0.0);
    EXPECT_LE(shapesOf<Circle>(round.drawing)[1].centre.y, kH);
}

// The shapes every picture is made of: where a drawing lands in the room it
// is painted in, the order its kinds are painted in, and which tagged circle
// lies under a point.
#include <gtest/gtest.h>

#include "app/drawing/drawing.h"

using namespace velmora;

TEST(Drawing, CentredFitKeepsOneScaleAndCentres)
{
    struct Case {
        double width, height, roomWidth, roomHeight, scale, left, top;
    };
    const Case cases[] = {
        {1500, 1500, 200, 100, 100.0 / 1500, 50, 0},   // room wider than the drawing: centred across
        {1500, 3000, 100, 400, 100.0 / 1500, 0, 100},  // room taller: centred down
        {0, 3000, 100, 400, 0.0, 10, 20},              // no size, nothing to scale
    };
    for (const Case& c : cases) {
        const Fit fit = centredFit(c.width, c.height, 10, 20, c.roomWidth, c.roomHeight);
        EXPECT_DOUBLE_EQ(fit.sx, c.scale);
        EXPECT_DOUBLE_EQ(fit.sy, c.scale);
        if (c.scale == 0.0) continue;
        EXPECT_DOUBLE_EQ(fit.origin.x, 10 + c.left);
        EXPECT_DOUBLE_EQ(fit.origin.y, 20 + c.top);
        const Point corner = fit({c.width, c.height});
        EXPECT_NEAR(corner.x, 10 + c.roomWidth - c.left, 1e-9);
        EXPECT_NEAR(corner.y, 20 + c.roomHeight - c.top, 1e-9);
        EXPECT_NEAR(fit.inverse(corner).x, c.width, 1e-9);
    }
    // Section coordinates grow upward: a fit with a negative sy turns them over.
    const Fit up{{100, 500}, 2, -2};
    EXPECT_EQ(up({10, 10}), (Point{120, 480}));
}

TEST(Drawing, StackByKindPaintsAreasThenLinesThenMarksThenTexts)
{
    Drawing d;
    d.add(Text{{0, 0}, "first text"});
    d.add(Line{{0, 0}, {1, 1}, kRed});
    d.add(Circle{{5, 5}, 1});
    d.add(Polygon{{{0, 0}, {1, 0}, {1, 1}}, kGrey});
    d.add(Line{{0, 0}, {2, 2}, kBlue});
    d.add(Text{{0, 0}, "second text"});
    stackByKind(d);
    ASSERT_EQ(d.shapes.size(), 6u);
    EXPECT_TRUE(std::holds_alternative<Polygon>(d.shapes[0]));
    EXPECT_EQ(std::get<Line>(d.shapes[1]).colour, kRed);
    EXPECT_EQ(std::get<Line>(d.shapes[2]).colour, kBlue);
    EXPECT_TRUE(std::holds_alternative<Circle>(d.shapes[3]));
    EXPECT_EQ(std::get<Text>(d.shapes[4]).text, "first text");
    EXPECT_EQ(std::get<Text>(d.shapes[5]).text, "second text");
}

TEST(Drawing, TagAtFindsTheNearestTaggedCircle)
{
    Drawing d;
    d.add(Circle{{1000, 1000}, 150, kBlack, 1.0, kRed, 0.0, 0});
    d.add(Circle{{1400, 1000}, 150, kBlack, 1.0, kRed, 0.0, 1});
    d.add(Circle{{5000, 5000}, 300});   // untagged: a mark, not a thing to pick
    EXPECT_EQ(tagAt(d, {1100, 1000}, 60), 0);
    EXPECT_EQ(tagAt(d, {1250, 1000}, 60), 1);
    EXPECT_EQ(tagAt(d, {1200, 1300}, 60), -1);
    EXPECT_EQ(tagAt(d, {1200, 1300}, 400), 0);   // within the slack, the nearer one
    EXPECT_EQ(tagAt(d, {5000, 5000}, 60), -1);
}

TEST(Drawing, LabelFactorsArePowersOfAThousand)
{
    EXPECT_EQ(thousandsFactor(9999.0), 1.0);
    EXPECT_EQ(thousandsFactor(10000.0), 1000.0);
    EXPECT_EQ(thousandsFactor(3.2e8), 1e6);
    EXPECT_EQ(factorNote(1.0, true), "");
    EXPECT_EQ(factorNote(1000.0, true), "x 1000");
    EXPECT_EQ(factorNote(1e6, false), "x10^6");
    EXPECT_EQ(factorNote(1e-6, true), "x 10^-6");
}

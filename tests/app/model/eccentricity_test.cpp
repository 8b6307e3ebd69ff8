// The angle of the external action turned into eccentricities.
#include <gtest/gtest.h>

#include "app/model/eccentricity.h"

using namespace velmora;

// The expected texts are compared exactly, so the number formatting of each eccentricity is
// checked along with its value. The larger component is 1 and the other scales with it: 30 gives
// ex 0.57735 against ey 1. Text that is not a number, such as "abc", gives the same result as 0.
TEST(ActionAngle, AnglesGiveTheEccentricitiesEngineersExpect)
{
    struct Case { const char* angle; const char* ex; const char* ey; };
    const Case cases[] = {
        {"0", "0", "1"},          {"30", "0.57735", "1"},    {"45", "1", "1"},
        {"60", "1", "0.5773"},    {"90", "1", "0"},          {"120", "1", "-0.5774"},
        {"135", "1", "-1"},       {"150", "0.57735", "-1"},  {"180", "0", "-1"},
        {"-60", "-1", "0.5774"},  {"-150", "-0.57735", "-1"}, {"abc", "0", "1"},
    };
    for (const Case& c : cases) {
        const ActionDirection d = actionDirection(c.angle);
        EXPECT_EQ(d.ex, c.ex) << "angle " << c.angle;
        EXPECT_EQ(d.ey, c.ey) << "angle " << c.angle;
    }
}

TEST(ActionAngle, AnglesBeyondHalfATurnRunTheirOwnDirection)
{
    // Each angle against the direction it must give; beyond +-180 the angle
    // is first brought into (-180, 180], so 315 is -45 and 400 is 40.
    struct Case { const char* angle; const char* ex; const char* ey; double lineX; double lineY; };
    // The line end is (0.5 + ex/2, 0.5 - ey/2) on a unit picture whose y grows downward: 30 gives
    // 0.5 + 0.57735/2 = 0.788675, and 400 becomes 40, so ex = 0.8391 and x = 0.91955.
    const Case cases[] = {
        {"0", "0", "1", 0.5, 0.0},          {"30", "0.57735", "1", 0.788675, 0.0},
        {"45", "1", "1", 1.0, 0.0},         {"135", "1", "-1", 1.0, 1.0},
        {"180", "0", "-1", 0.5, 1.0},       {"-45", "-1", "1", 0.0, 0.0},
        {"315", "-1", "1", 0.0, 0.0},       {"360", "0", "1", 0.5, 0.0},
        {"400", "0.8391", "1", 0.91955, 0.0}, {"271", "-1", "0.0175", 0.0, 0.49127},
        {"270", "-1", "0", 0.0, 0.5},       {"-300", "1", "0.5773", 1.0, 0.21132},
        {"-180", "0", "-1", 0.5, 1.0},      {"720.5", "0.008727", "1", 0.50436, 0.0},
    };
    for (const Case& c : cases) {
        const ActionDirection d = actionDirection(c.angle);
        EXPECT_EQ(d.ex, c.ex) << "angle " << c.angle;
        EXPECT_EQ(d.ey, c.ey) << "angle " << c.angle;
        EXPECT_NEAR(d.lineEndX, c.lineX, 1e-4) << "angle " << c.angle;
        EXPECT_NEAR(d.lineEndY, c.lineY, 1e-4) << "angle " << c.angle;
    }
    // An angle already in range keeps every bit of its eccentricities.
    for (double degrees : {-179.999, -90.0, -0.5, 12.345, 89.99, 135.0, 180.0})
        EXPECT_EQ(directionDegrees(degrees), degrees);
}

TEST(ActionAngle, DirectionLineEndsOnThePictureEdge)
{
    struct Case { const char* angle; double x; double y; };
    // The four quarter turns land on the middle of the top, right, bottom and left edges.
    const Case cases[] = {{"0", 0.5, 0.0}, {"90", 1.0, 0.5}, {"180", 0.5, 1.0}, {"-90", 0.0, 0.5}};
    for (const Case& c : cases) {
        const ActionDirection d = actionDirection(c.angle);
        EXPECT_NEAR(d.lineEndX, c.x, 1e-5) << "angle " << c.angle;
        EXPECT_NEAR(d.lineEndY, c.y, 1e-5) << "angle " << c.angle;
    }
}

TEST(ActionAngle, InitialLoadPassesTheEccentricityCheck)
{
    // A default model does not count as having both eccentricities zero; "0" and "0.0" both count
    // as zero, so the check reads them as numbers, not as text.
    SectionModel model;
    EXPECT_FALSE(eccentricitiesBothZero(model));
    model.ex = "0";
    model.ey = "0.0";
    EXPECT_TRUE(eccentricitiesBothZero(model));
}

// The angle of the external action turned into eccentricities.
#include <gtest/gtest.h>

#include "eccentricity.h"

using namespace velmora;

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

TEST(ActionAngle, DirectionLineEndsOnThePictureEdge)
{
    struct Case { const char* angle; double x; double y; };
    const Case cases[] = {{"0", 0.5, 0.0}, {"90", 1.0, 0.5}, {"180", 0.5, 1.0}, {"-90", 0.0, 0.5}};
    for (const Case& c : cases) {
        const ActionDirection d = actionDirection(c.angle);
        EXPECT_NEAR(d.lineEndX, c.x, 1e-5) << "angle " << c.angle;
        EXPECT_NEAR(d.lineEndY, c.y, 1e-5) << "angle " << c.angle;
    }
}

TEST(ActionAngle, InitialLoadPassesTheEccentricityCheck)
{
    SectionModel model;
    EXPECT_FALSE(eccentricitiesBothZero(model));
    model.ex = "0";
    model.ey = "0.0";
    EXPECT_TRUE(eccentricitiesBothZero(model));
}

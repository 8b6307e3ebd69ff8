/*
 * Checks rayUtilisation, which takes a domain polygon of moment pairs and a demand point and
 * returns a status, a utilisation and the boundary point hit by the ray from the origin through
 * the demand. The utilisation is the demand's distance over the boundary point's distance: {150,
 * 75} meets the square's edge x = 100 at {100, 50}, so 150 / 100 = 1.5. A table covers inside,
 * outside, on-edge and corner points, then degenerate or self-crossing polygons. Two further tests
 * check a chord between circle points and that vertex order and a repeated closing vertex change
 * nothing.
 */
#include "app/results/domain_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace velmora;

namespace {

// Counter-clockwise square of side 200 centred on the origin.
const std::vector<MomentPair> kSquare = {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}};

// 60 points on a circle of radius 200 about (cx, cy), as the solver lists a
// domain: four sectors of 15 points going round.
std::vector<MomentPair> circle(double cx = 0.0, double cy = 0.0, double radius = 200.0)
{
    std::vector<MomentPair> points;
    for (int k = 0; k < 60; ++k) {
        // Steps of 6 degrees starting at angle 0, so {radius, 0} is itself a vertex.
        const double a = 2.0 * M_PI * k / 60.0;
        points.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
    }
    return points;
}

TEST(RayUtilisation, Cases)
{
    // The expected boundary is compared only when the result reports one, so its {0, 0} in the
    // degenerate cases is never checked.
    struct Case {
        std::string name;
        std::vector<MomentPair> polygon;
        MomentPair point;
        RayCheckStatus status;
        double utilisation;
        MomentPair boundary;
    };
    const Case cases[] = {
        {"square inside", kSquare, {50, 0}, RayCheckStatus::Inside, 0.5, {100, 0}},
        {"square diagonal", kSquare, {50, 50}, RayCheckStatus::Inside, 0.5, {100, 100}},
        {"square outside", kSquare, {150, 75}, RayCheckStatus::Outside, 1.5, {100, 50}},
        {"square on the boundary", kSquare, {100, 30}, RayCheckStatus::OnBoundary, 1.0, {100, 30}},
        {"square corner", kSquare, {-100, 100}, RayCheckStatus::OnBoundary, 1.0, {-100, 100}},
        {"square far outside", kSquare, {-1e9, 2e9}, RayCheckStatus::Outside, 2e7, {-50, 100}},
        {"circle through a point", circle(), {100, 0}, RayCheckStatus::Inside, 0.5, {200, 0}},
        {"at the origin", circle(), {0, 0}, RayCheckStatus::AtOrigin, 0.0, {0, 0}},
        {"origin outside", circle(500, 0), {10, 0}, RayCheckStatus::OriginOutside, 0.0, {0, 0}},
        {"origin on the boundary", circle(200, 0), {10, 0}, RayCheckStatus::OriginOutside, 0.0, {0, 0}},
        {"two points", {{1, 1}, {2, 2}}, {1, 0}, RayCheckStatus::NoDomain, 0.0, {0, 0}},
        {"no area", {{-1, -1}, {1, 1}, {2, 2}}, {1, 0}, RayCheckStatus::NoDomain, 0.0, {0, 0}},
        // A star whose points turn back across each other: a ray may leave
        // and enter again, so no M_R is read.
        {"boundary crossing itself", {{100, 0}, {-30, 90}, {-30, -90}, {100, 10}, {-100, 50}, {-100, -50}},
         {10, 0}, RayCheckStatus::CrossingBoundary, 0.0, {0, 0}},
        {"point repeated", {{-100, -100}, {100, -100}, {100, -100}, {100, 100}, {-100, 100}}, {50, 0},
         RayCheckStatus::Inside, 0.5, {100, 0}},
    };
    for (const Case& c : cases) {
        const RayCheck check = rayUtilisation(c.polygon, c.point);
        EXPECT_EQ(check.status, c.status) << c.name;
        // The tolerance is relative to the expected utilisation, so a case expecting 0 demands an
        // exact 0.
        EXPECT_NEAR(check.utilisation, c.utilisation, 1e-9 * c.utilisation) << c.name;
        if (check.hasBoundary()) {
            EXPECT_NEAR(check.boundary.mx, c.boundary.mx, 1e-9) << c.name;
            EXPECT_NEAR(check.boundary.my, c.boundary.my, 1e-9) << c.name;
        }
    }
}

TEST(RayUtilisation, CircleOfSixtyPointsBetweenTwoPoints)
{
    // Half-way between points 15 and 16 (angles 90 and 96 degrees) the
    // polygon lies at the apothem, not on the circle.
    const double a = M_PI * 93.0 / 180.0;
    // Distance from the centre to the middle of a chord spanning 6 degrees, i.e. half the step
    // angle.
    const double apothem = 200.0 * std::cos(M_PI / 60.0);
    for (double utilisation : {0.83, 1.0, 1.12}) {
        // The demand lies on the 93-degree ray at the given fraction of the apothem, so the
        // expected utilisation is that fraction.
        const MomentPair point{utilisation * apothem * std::cos(a), utilisation * apothem * std::sin(a)};
        const RayCheck check = rayUtilisation(circle(), point);
        EXPECT_NEAR(check.utilisation, utilisation, 1e-12) << utilisation;
        // The boundary distance is the apothem, so the straight chord is used, not the arc.
        EXPECT_NEAR(std::hypot(check.boundary.mx, check.boundary.my), apothem, 1e-9);
        EXPECT_EQ(check.status, utilisation < 1.0   ? RayCheckStatus::Inside
                                : utilisation > 1.0 ? RayCheckStatus::Outside
                                                    : RayCheckStatus::OnBoundary);
    }
}

TEST(RayUtilisation, OrderAndClosingPointDoNotMatter)
{
    // Reversed order makes the polygon clockwise.
    std::vector<MomentPair> clockwise(kSquare.rbegin(), kSquare.rend());
    std::vector<MomentPair> closed = kSquare;
    closed.push_back(kSquare.front());
    for (const auto& polygon : {clockwise, closed}) {
        // The ray through {25, -40} meets the bottom edge y = -100 at {62.5, -100}, so 40 / 100 =
        // 0.4.
        const RayCheck check = rayUtilisation(polygon, {25, -40});
        EXPECT_EQ(check.status, RayCheckStatus::Inside);
        EXPECT_NEAR(check.utilisation, 0.4, 1e-12);
    }
}

}  // namespace

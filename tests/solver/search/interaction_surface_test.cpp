// Analysis 5, the interaction surface, through the solver's own road: its
// layout, and each level lying on the Mx-My domain of an analysis-3 run at
// that level's N.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/solver/support/solver_folder.h"

namespace {

using rztest::crlfLines;
using rztest::tabFields;

constexpr double kDegree = 0.017453292519943295;

struct Point {
    double x = 0, y = 0;
};

// The domain's boundary along a ray from the origin (angle in degrees),
// bracketed: the points of DOM.out are states on a convex boundary, so along
// the ray it lies beyond the chord between the two points the ray passes and
// within the lines through those points and their outer neighbours (the arc
// between two points of a convex curve stays in that triangle). The bracket
// matters where the boundary turns sharply between two points (a bar
// reaching its limit strain): there the chord alone falls short of it.
struct Bracket {
    double inner = -1, outer = -1;
};

double along(double dx, double dy, Point a, Point b, double* s = nullptr) {
    const double ex = b.x - a.x, ey = b.y - a.y;
    const double det = dx * (-ey) + dy * ex;   // t d = a + s (b - a)
    if (det == 0) return HUGE_VAL;
    if (s) *s = (dx * a.y - dy * a.x) / det;
    return (a.x * (-ey) + a.y * ex) / det;
}

Bracket radiusAlong(const std::vector<Point>& polygon, double angle) {
    const double dx = std::cos(angle * kDegree), dy = std::sin(angle * kDegree);
    const std::size_t n = polygon.size();
    Bracket b;
    for (std::size_t i = 0; i < n; ++i) {
        const Point p0 = polygon[(i + n - 1) % n], p1 = polygon[i], p2 = polygon[(i + 1) % n],
                    p3 = polygon[(i + 2) % n];
        double s = -1;
        const double t = along(dx, dy, p1, p2, &s);
        if (!(s >= 0 && s <= 1 && t > 0) || t < b.inner) continue;
        b.inner = t;
        double outer = HUGE_VAL;
        for (double u : {along(dx, dy, p0, p1), along(dx, dy, p3, p2)})
            if (u >= t) outer = std::min(outer, u);
        b.outer = outer;
    }
    return b;
}

class Surface : public rztest::SolverFolder {};

TEST_F(Surface, LevelsLieOnTheDomainOfTheirAxialForce) {
    for (const char* example : {"circular-column", "l-section", "rectangle-biaxial"}) {
        SCOPED_TRACE(example);
        input(example, 5, 1e300);   // the N of 1.in is not the surface's
        ASSERT_EQ(run(), rz::kExitNormal) << console.str();
        EXPECT_NE(console.str().find("25/25\n"), std::string::npos);
        const std::vector<std::string> lines = crlfLines(read("superficie.out"));
        ASSERT_EQ(lines.size(), 1u + 25 * 72);
        EXPECT_EQ(lines[0], "livello\tN\tangolo\tMx\tMy\tconvergente");
        std::vector<std::vector<std::string>> rows;
        for (std::size_t k = 1; k < lines.size(); ++k) rows.push_back(tabFields(lines[k]));
        double previousN = -HUGE_VAL;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const auto& f = rows[k];
            ASSERT_EQ(f.size(), 6u);
            EXPECT_EQ(f[0], std::to_string(k / 72 + 1));
            EXPECT_EQ(std::stod(f[2]), 5.0 * double(k % 72));
            if (k % 72 == 0) {
                EXPECT_GT(std::stod(f[1]), previousN);
                previousN = std::stod(f[1]);
            } else {
                EXPECT_EQ(f[1], rows[k - 1][1]);
            }
            EXPECT_TRUE(f[5] == "1" || (f[5] == "0" && f[3].empty() && f[4].empty())) << lines[k + 1];
        }
        // Angle 0 is +Mx, 90 is +My (level 13, N near the middle of the range).
        const auto& along0 = rows[12 * 72], &along90 = rows[12 * 72 + 18];
        ASSERT_EQ(along0[5], "1");
        ASSERT_EQ(along90[5], "1");
        EXPECT_GT(std::stod(along0[3]), 0);
        EXPECT_NEAR(std::stod(along0[4]), 0, 1e-5 * std::stod(along0[3]));
        EXPECT_GT(std::stod(along90[4]), 0);
        EXPECT_NEAR(std::stod(along90[3]), 0, 1e-5 * std::stod(along90[4]));

        for (int level : {4, 13, 21}) {
            const double N = std::stod(rows[std::size_t(level - 1) * 72][1]);
            input(example, 3, N);
            ASSERT_EQ(run(), rz::kExitNormal) << console.str();
            std::vector<Point> domain;
            for (const std::string& record : crlfLines(read("DOM.out"))) {
                std::istringstream in(record);
                Point p;
                int number = 0;
                in >> number >> p.x >> p.y;
                domain.push_back(p);
            }
            ASSERT_EQ(domain.size(), 60u);
            int compared = 0;
            for (int d = 0; d < 72; ++d) {
                const auto& f = rows[std::size_t(level - 1) * 72 + std::size_t(d)];
                if (f[5] != "1") continue;
                const double mx = std::stod(f[3]), my = std::stod(f[4]);
                const Bracket radius = radiusAlong(domain, 5.0 * d);
                ASSERT_GT(radius.inner, 0) << "level " << level << " angle " << 5 * d;
                // On the surface point's own direction, and on the domain.
                EXPECT_NEAR(std::remainder(std::atan2(my, mx) - 5.0 * d * kDegree, 2 * M_PI), 0, 1e-4);
                const double r = std::hypot(mx, my);
                EXPECT_GE(r, (1 - 0.005) * radius.inner) << "level " << level << " angle " << 5 * d;
                EXPECT_LE(r, (1 + 0.005) * radius.outer) << "level " << level << " angle " << 5 * d;
                ++compared;
            }
            EXPECT_GE(compared, 60) << "level " << level;
        }
    }
}

TEST_F(Surface, ReplacesOnlyItsOwnFile) {
    for (const char* name : {"mom.out", "DOM.out", "casi.out"}) write(name, "earlier\r\n");
    input("circular-column", 5);
    ASSERT_EQ(run(), rz::kExitNormal);
    for (const char* name : {"mom.out", "DOM.out", "casi.out"}) EXPECT_EQ(read(name), "earlier\r\n");
    EXPECT_EQ(crlfLines(read("superficie.out")).size(), 1801u);
}

}  // namespace

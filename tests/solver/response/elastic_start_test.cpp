// Elastic cracked-section start: the compressed zone, the plane that carries
// the load on it, and the guards of a degenerate section.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "solver/response/elastic_start.h"
#include "solver/section/fibre_model.h"
#include "tests/solver/support/independent_check.h"
#include "tests/solver/support/section_fixtures.h"

namespace {

// Plane s = x - x0 over a given outline (compression negative).
rz::ElasticState planeAlongX(double x0) {
    rz::ElasticState e;
    e.s0 = 0;
    e.A = 1;
    e.B = 0;
    e.xG = x0;
    return e;
}

TEST(CompressedZone, ClipsTheOutlineAtTheZeroStressLine) {
    struct Case {
        const char* what;
        std::vector<double> x, y;
        double x0;
        std::vector<double> zx, zy;
    };
    const Case cases[] = {
        {"rectangle cut in half", {0, 100, 100, 0}, {0, 0, 100, 100}, 50, {0, 50, 50, 0}, {0, 0, 100, 100}},
        {"line through two vertices: each joins once", {0, 100, 100, 0}, {0, 0, 100, 100}, 100,
         {0, 100, 100, 0}, {0, 0, 100, 100}},
        {"apex on the line joins once, no crossing added", {0, 100, 50}, {0, 0, 100}, 50, {0, 50, 50},
         {0, 0, 100}},
        {"whole outline stretched: empty zone", {0, 100, 100, 0}, {0, 0, 100, 100}, -10, {}, {}},
    };
    for (const Case& c : cases) {
        rz::InputData in;
        rzcheck::setOutline(in, c.x.data(), c.y.data(), int(c.x.size()));
        rz::ElasticState e = planeAlongX(c.x0);
        rz::clipCompressedZone(in, e);
        ASSERT_EQ(e.zoneCount, int(c.zx.size())) << c.what;
        for (int i = 0; i < e.zoneCount; ++i) {
            EXPECT_DOUBLE_EQ(e.zx[i], c.zx[i]) << c.what << " vertex " << i;
            EXPECT_DOUBLE_EQ(e.zy[i], c.zy[i]) << c.what << " vertex " << i;
        }
        if (e.zoneCount > 0) {
            EXPECT_EQ(e.zx[e.zoneCount], e.zx[0]) << c.what << ": zone closed";
            EXPECT_EQ(e.zy[e.zoneCount], e.zy[0]) << c.what;
        }
    }
}

struct Elastic {
    std::unique_ptr<rz::Section> s;
    rz::ElasticState e;
};

Elastic runElastic(double N, double ex, double ey) {
    Elastic r;
    r.s = rzcheck::buildSection(rzcheck::publishedBeam(N, ex, ey, 50));
    const rz::Section& s = *r.s;
    r.e = rz::elasticStart(s.in, s.props, s.bars, s.fibreArea, N, s.props.xGc + ex, s.props.yGc + ey, s.tolN);
    return r;
}

TEST(ElasticStart, NearlyCentredCompressionKeepsTheWholeOutline) {
    const Elastic r = runElastic(1000e3, 0, 0.001);
    EXPECT_EQ(r.e.zoneCount, 4);
    EXPECT_LE(r.e.iterations, 2);
    // Compression everywhere (negative in this pass).
    for (int i = 0; i < 4; ++i) EXPECT_LT(r.e.s0 + r.e.A * (r.e.zx[i] - r.e.xG) + r.e.B * (r.e.zy[i] - r.e.yG), 0);
}

// The plane integrated over the zone and the homogenised bars gives back the
// load: N reversed, and its moments about the axes.
TEST(ElasticStart, PlaneCarriesTheLoadOnTheCrackedSection) {
    struct Case {
        double N, ex, ey;
    };
    const Case cases[] = {{500e3, 0, 1000}, {200e3, 300, -900}, {50e3, -200, 2000}, {-100e3, 0, 400}};
    for (const Case& c : cases) {
        const Elastic r = runElastic(c.N, c.ex, c.ey);
        const rz::ElasticState& e = r.e;
        const rz::Section& s = *r.s;
        ASSERT_GE(e.zoneCount, 3) << "N " << c.N;
        EXPECT_LT(e.iterations, 1000) << "N " << c.N;
        const rz::PolygonProps z = rz::polygonProperties(e.zx, e.zy, e.zoneCount, s.bars);
        // Integrals of s, s*x, s*y over the zone plus n times the bars.
        const double a = e.s0 - e.A * e.xG - e.B * e.yG;   // s = a + A x + B y
        const double N = a * z.A + e.A * z.Sx + e.B * z.Sy;
        const double M1 = a * z.Sy + e.A * z.Ixy + e.B * z.Iyy;
        const double M2 = a * z.Sx + e.A * z.Ixx + e.B * z.Ixy;
        const double xP = s.props.xGc + c.ex, yP = s.props.yGc + c.ey;
        const double factor = c.N != 0 ? c.N : 1.0;
        const double tol = 2 * s.tolN;
        EXPECT_NEAR(N, -c.N, tol) << "N " << c.N;
        EXPECT_NEAR(M1, -yP * factor, tol * 10) << "N " << c.N;
        EXPECT_NEAR(-M2, xP * factor, tol * 10) << "N " << c.N;
        // The zone lies on the compressed side (s <= 0, to within the last
        // iteration's move of the plane).
        double scale = 0;
        for (int i = 0; i < s.in.nVertices; ++i)
            scale = std::max(scale, std::abs(a + e.A * s.in.vx[i] + e.B * s.in.vy[i]));
        for (int i = 0; i < e.zoneCount; ++i)
            EXPECT_LE(a + e.A * e.zx[i] + e.B * e.zy[i], 1e-4 * scale) << "N " << c.N;
    }
}

TEST(ElasticStart, DegenerateSectionGivesAFinitePlane) {
    // Bars on one line and no concrete: the second moments collapse (Delta = 0).
    rz::InputData in;
    rzcheck::setRectangle(in, 100, 100);
    rzcheck::addBar(in, 20, 10, 100);
    rzcheck::addBar(in, 80, 10, 100);
    const rz::BarSums bars = rz::barSums(in);
    rz::SectionProperties props;
    props.xGh = bars.nAx / bars.nA;
    props.yGh = bars.nAy / bars.nA;
    props.Ixx = bars.nAxx;
    props.Ixy = bars.nAxy;
    props.Iyy = bars.nAyy;
    for (double fibreArea : {bars.nA, 0.0}) {
        const rz::ElasticState e = rz::elasticStart(in, props, bars, fibreArea, 1000, 50, 60, 1);
        EXPECT_TRUE(std::isfinite(e.s0) && std::isfinite(e.A) && std::isfinite(e.B)) << "area " << fibreArea;
        EXPECT_TRUE(std::isfinite(e.xG) && std::isfinite(e.yG));
    }
}

}  // namespace

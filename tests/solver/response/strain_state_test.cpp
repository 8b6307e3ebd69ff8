// Section response: the trial line, its compressed side, the ultimate
// curvature, the strains and the resultants of a fibre model.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "solver/response/evaluation.h"
#include "tests/solver/support/independent_check.h"
#include "solver/laws/laws.h"
#include "tests/solver/support/section_fixtures.h"
#include "solver/response/strain_state.h"

namespace {

// The 30 x 50 rectangle of nd = 10 with one bar at (5, 25), concrete law 6
// (eps2 0.0035) and steel law 2 (eps2 0.01): the balanced ratio is 0.35.
std::unique_ptr<rz::Section> smallRectangle() {
    rz::InputData in;
    rzcheck::setRectangle(in, 30, 50);
    rzcheck::addBar(in, 5, 25, 100);
    in.concrete = {6, 0.002, 13.3, 0.0035, 0, 0, 0};
    in.steel = {2, 0.002, 200000, 0.01, 0, 0, 0};
    in.frp = {1, 0, 0, 0, 0, 0, 0};
    in.tolerance = 1e-4;
    in.nd = 10;
    in.analysisType = 1;
    return rzcheck::buildSection(in);
}

TEST(TrialLine, SlopeOneAndAboveTakesTheFirstNormalisation) {
    struct Case {
        double m, a, b;
    };
    const Case cases[] = {{1, -1, 1}, {-1, 1, 1}, {2, -0.5, 1}, {0.5, 1, -0.5}, {0, 1, 0}, {-0.999, 1, 0.999}};
    for (const Case& c : cases) {
        rz::NeutralAxis line;
        rz::lineFromSlope(line, c.m, 7);
        EXPECT_EQ(line.a, c.a) << "m " << c.m;
        EXPECT_EQ(line.b, c.b) << "m " << c.m;
        EXPECT_EQ(line.c, 7);
    }
}

TEST(TrialLine, PassesThroughTheGivenPoint) {
    for (double m : {0.0, 0.3, 1.0, -1.0, 4.0, 999999.0}) {
        rz::NeutralAxis line;
        rz::lineThroughPoint(line, m, 12.5, -40);
        EXPECT_NEAR(line.a * 12.5 + line.b * -40 + line.c, 0, 1e-9) << "m " << m;
    }
}

TEST(CompressedSide, FollowsTheLoadPointAndTheSignOfN) {
    struct Case {
        double N, yP, q;
    };
    // A horizontal line through (0, 0); the load point above or below it.
    const Case cases[] = {{100, 5, 1}, {100, -5, -1}, {-100, 5, -1}, {-100, -5, 1}, {0, 5, 1}, {0, -5, -1}, {100, 0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(rz::sideSign(999999, c.N, 0, 0, 0, c.yP), c.q) << "N " << c.N << " yP " << c.yP;
}

TEST(UltimateCurvature, PublishedRectangleExampleCrushesTheConcrete) {
    auto s = smallRectangle();
    rz::NeutralAxis line;
    rz::lineFromSlope(line, 0, -20);   // x - 20 = 0, parallel to the y axis
    line.q = 1;
    rz::ExtremeRecords ex;
    rz::strainState(s->model, line, true, rz::strainLimits(*s), ex);
    EXPECT_DOUBLE_EQ(ex.Dc, 8.5);
    EXPECT_DOUBLE_EQ(ex.Ds, -15);
    EXPECT_EQ(ex.cellI, 10);   // the last cell of the rightmost column wins the tie
    EXPECT_EQ(ex.cellJ, 10);
    EXPECT_EQ(ex.bar, 1);
    EXPECT_DOUBLE_EQ(line.h, 0.0035 / 8.5);
    const rz::ConcreteGrid& g = s->model.concrete;
    for (int i = 0; i < g.nd * g.nd; ++i) EXPECT_EQ(g.strain[i] > 0, g.x[i] > 20) << "cell " << i;
}

TEST(UltimateCurvature, LimitThatGovernsFollowsWhereTheFibresLie) {
    struct Case {
        const char* what;
        double m, c, q;
        double expectedH;   // 0: no fibre can bound it
    };
    // Cell centres x = 1.5 .. 28.5; the bar at x = 5.
    const Case cases[] = {
        {"everything compressed: concrete alone", 0, 10, 1, 0.0035 / 38.5},
        {"concrete all stretched: the bar alone", 0, -40, 1, 0.01 / 35},
        {"steel fails first below the balanced ratio", 0, -27, 1, 0.01 / 22},
    };
    for (const Case& c : cases) {
        auto s = smallRectangle();
        rz::NeutralAxis line;
        rz::lineFromSlope(line, c.m, c.c);
        line.q = c.q;
        rz::ExtremeRecords ex;
        rz::strainState(s->model, line, true, rz::strainLimits(*s), ex);
        EXPECT_DOUBLE_EQ(line.h, c.expectedH) << c.what;
    }
}

TEST(UltimateCurvature, SectionWithoutBarsKeepsItsPlainConcreteAnswer) {
    rz::InputData in;
    rzcheck::setRectangle(in, 30, 50);
    in.concrete = rzcheck::concreteParabolaRectangle();
    in.steel = rzcheck::steelElasticPlastic();
    in.tolerance = 1e-4;
    in.nd = 10;
    in.analysisType = 1;
    auto s = rzcheck::buildSection(in);
    struct Case {
        double c, h;
    };
    // Compressed concrete sets h; with no compressed concrete and no bars
    // nothing bounds it and the section carries nothing (never infinity).
    const Case cases[] = {{-20, 0.0035 / 8.5}, {-40, 0}, {-28.5, 0}};
    for (const Case& c : cases) {
        rz::NeutralAxis line;
        rz::lineFromSlope(line, 0, c.c);
        rz::ExtremeRecords ex;
        rz::strainState(s->model, line, true, rz::strainLimits(*s), ex);
        EXPECT_DOUBLE_EQ(line.h, c.h) << "c " << c.c;
        applyLaws(s->model, s->in.concrete, s->in.steel, s->in.frp);
        const rz::Resultants r = rz::sectionMoments(s->model);
        EXPECT_TRUE(std::isfinite(r.N) && std::isfinite(r.M1) && std::isfinite(r.M2));
    }
}

TEST(UltimateCurvature, StretchedFrpRupturesEvenWhenEveryBarIsCompressed) {
    rz::InputData in;
    rzcheck::setRectangle(in, 300, 500);
    rzcheck::addBar(in, 50, 450, 200);
    rzcheck::addBar(in, 250, 450, 200);
    rzcheck::addStrip(in, 1.2, 0, 0, 300, 0);
    in.concrete = rzcheck::concreteParabolaRectangle();
    in.steel = rzcheck::steelElasticPlastic();
    in.frp = {1, 0.001, 230000, 0, 0, 0, 0};
    in.tolerance = 1e-4;
    in.nd = 20;
    in.analysisType = 1;
    auto s = rzcheck::buildSection(in);
    rz::NeutralAxis line;
    rz::lineFromSlope(line, 999999, -200);   // y = 200: the bars compressed, the strip stretched
    line.q = 1;
    rz::ExtremeRecords ex;
    rz::strainState(s->model, line, true, rz::strainLimits(*s), ex);
    EXPECT_GT(ex.Ds, 0);
    EXPECT_LT(ex.Df, 0);
    EXPECT_NEAR(line.h, 0.001 / 200, 1e-11);   // the FRP limit, tighter than crushing at 0.0035 / 287.5
    const rz::StepStrains e = rz::extremeStrains(s->model);
    EXPECT_DOUBLE_EQ(e.epsf, -0.001);
}

// d * h can round one unit in the last place past the limit that set h; the
// most stretched bar must then still carry fy, not drop out of steel law 2.
TEST(UltimateCurvature, PivotFibreSitsExactlyOnItsLimit) {
    const double epsU = 0.01;
    // A distance for which (epsU / d) * d rounds above epsU.
    double d = 0;
    for (int i = 0; i < 70000 && d == 0; ++i) {
        const double trial = 60 + i * 0.013;   // above the whole outline
        const volatile double h = epsU / trial;
        if (h * trial > epsU) d = trial;
    }
    ASSERT_GT(d, 0);
    rz::InputData in;
    rzcheck::setRectangle(in, 30, 50);
    rzcheck::addBar(in, 15, 0, 100);   // the line y = d lies d above the bar
    in.concrete = rzcheck::concreteParabolaRectangle();
    in.steel = rzcheck::steelElasticPlastic(epsU);
    in.tolerance = 1e-4;
    in.nd = 10;
    in.analysisType = 1;
    auto s = rzcheck::buildSection(in);
    rz::NeutralAxis line;
    rz::lineFromSlope(line, 0, 0);
    line.a = 0;   // y = d exactly, compressed side above: no concrete compressed
    line.b = 1;
    line.c = -d;
    line.q = 1;
    rz::ExtremeRecords ex;
    rz::strainState(s->model, line, true, rz::strainLimits(*s), ex);
    ASSERT_EQ(ex.Ds, -d);
    EXPECT_EQ(s->model.bars.strain[0], -epsU);
    applyLaws(s->model, s->in.concrete, s->in.steel, s->in.frp);
    EXPECT_DOUBLE_EQ(s->model.bars.stress[0], -434.8);
}

TEST(Resultants, CellsOutsideTheOutlineNeverCount) {
    // Right triangle (0, 0), (30, 0), (0, 30): 45 of the 100 cells inside.
    rz::InputData in;
    const double x[] = {0, 30, 0};
    const double y[] = {0, 0, 30};
    rzcheck::setOutline(in, x, y, 3);
    in.concrete = {1, 0.01, 1000, 0, 0, 0, 0};   // linear, so every strain carries stress
    in.steel = rzcheck::steelElasticPlastic();
    in.tolerance = 1e-4;
    in.nd = 10;
    in.analysisType = 1;
    auto s = rzcheck::buildSection(in);
    ASSERT_EQ(s->model.concrete.insideCount, 45);
    for (double m : {0.0, 0.7, 1.0, -3.0}) {
        rz::NeutralAxis line;
        rz::lineFromSlope(line, m, 40);
        line.h = 0.0001;   // imposed: every inside cell compressed
        rz::ExtremeRecords ex;
        rz::strainState(s->model, line, false, rz::strainLimits(*s), ex);
        applyLaws(s->model, s->in.concrete, s->in.steel, s->in.frp);
        const rz::ConcreteGrid& g = s->model.concrete;
        double expectedN = 0, expectedM1 = 0;
        for (int i = 0; i < g.nd * g.nd; ++i) {
            if (g.inside[i] == 0) {
                EXPECT_EQ(g.d[i], 0);
                continue;
            }
            const double stress = rz::concreteStress(s->in.concrete, g.strain[i]);
            expectedN += stress * g.dA;
            expectedM1 += stress * g.dA * g.y[i];
        }
        const rz::Resultants r = rz::sectionMoments(s->model);
        EXPECT_NEAR(rz::axialForce(s->model), expectedN, 1e-9 * std::abs(expectedN)) << "m " << m;
        EXPECT_NEAR(r.N, expectedN, 1e-9 * std::abs(expectedN));
        EXPECT_NEAR(r.M1, expectedM1, 1e-9 * std::abs(expectedM1));
    }
}

TEST(Resultants, FullEvaluationLeavesTheStateTheMomentsRead) {
    auto s = smallRectangle();
    rz::NeutralAxis line;
    rz::lineFromSlope(line, 0.3, -18);
    rz::ExtremeRecords ex;
    const rz::StrainLimits lim = rz::strainLimits(*s);
    const double N = rz::evaluateAxialForce(*s, line, true, lim, ex);
    const rz::Resultants full = rz::evaluateEveryFibre(*s, line, true, lim, ex);
    EXPECT_DOUBLE_EQ(full.N, N);
    const rz::Resultants again = rz::sectionMoments(s->model);
    EXPECT_EQ(again.M1, full.M1);
    EXPECT_EQ(again.M2, full.M2);
}

TEST(ExtremeStrains, FirstStrictlyLargerOrSmallerWins) {
    auto s = smallRectangle();
    rz::NeutralAxis line;
    rz::lineFromSlope(line, 0, -20);
    line.q = 1;
    rz::ExtremeRecords ex;
    rz::strainState(s->model, line, true, rz::strainLimits(*s), ex);
    const rz::StepStrains e = rz::extremeStrains(s->model);
    // The rightmost column ties; the first of it (cell (10, 1)) is kept.
    EXPECT_EQ(e.cellI, 10);
    EXPECT_EQ(e.cellJ, 1);
    EXPECT_DOUBLE_EQ(e.epsc, 0.0035);
    EXPECT_EQ(e.bar, 1);
    EXPECT_DOUBLE_EQ(e.epss, -15 * 0.0035 / 8.5);
}

}  // namespace

// Ultimate-state search: published results, agreement with the independent
// check, the domain sweep, the curvature steps and the guards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "solver/run.h"
#include "solver/response/evaluation.h"
#include "tests/solver/support/independent_check.h"
#include "solver/input.h"
#include "solver/search/moment_curvature.h"
#include "solver/search/direction_engine.h"
#include "solver/search/search.h"
#include "tests/solver/support/section_fixtures.h"

namespace {

using rzcheck::buildSection;
using rzcheck::publishedBeam;
using rzcheck::Shape;
using rzcheck::loadDirection;
using rzcheck::tableSection;

struct Published {
    double N, ex, ey, Mx;
};

TEST(UltimateMoments, PublishedBeamSaggingAndHogging) {
    const Published cases[] = {
        {0, 0, 1, 395.5e6},       {500e3, 0, 1, 450e6},    {1000e3, 0, 1, 413e6},
        {0, 0, -1, -10.0e6},      {500e3, 0, -1, -129.9e6}, {1000e3, 0, -1, -247.8e6},
    };
    for (const Published& c : cases) {
        auto s = buildSection(publishedBeam(c.N, c.ex, c.ey, 100));
        auto st = std::make_unique<rz::SearchState>();
        rz::prepareSearch(*s, *st);
        const rz::StepResult r = rz::searchStep(*s, *st, 1);
        const rzcheck::CheckPoint ref = rzcheck::independentUltimate(*s, c.N, c.ex, c.ey);
        std::printf("N %g ey %g: Mx %.4g My %.4g (check %.4g %.4g) evals %lld rescues %lld seq %d trial %d met %d res %g\n",
                    c.N, c.ey, r.point.Mx, r.point.My, ref.Mx, ref.My, st->evaluations, st->offsetRescues,
                    r.sequence, r.trial, r.directionMet, r.residual);
        EXPECT_NEAR(r.point.Mx, c.Mx, std::max(0.01 * std::abs(c.Mx), 0.5e6));
    }
}

bool variableUltimateLaw(const rz::MaterialLaw& law) { return law.lawType == 7 || law.lawType == 8; }

// The search as the main program drives it for the ultimate moments: one
// step, or for concrete laws 7 and 8 twenty steps with eps2 raised before
// each, the step of largest resultant moment among those that balance N
// kept. `eps2Selected` is the concrete eps2 of that step.
rz::StepResult ultimate(rz::Section& s, rz::SearchState& st, double& eps2Selected) {
    rz::prepareSearch(s, st);
    const bool variable = variableUltimateLaw(s.in.concrete);
    const int steps = variable ? rz::kSteps : 1;
    rz::StepResult results[rz::kSteps];
    double eps2[rz::kSteps] = {}, resultants[rz::kSteps] = {};
    bool balanced[rz::kSteps] = {}, met[rz::kSteps] = {};
    for (int k = 1; k <= steps; ++k) {
        if (variable) s.in.concrete.eps2 += double(0.00022f);
        results[k - 1] = rz::searchStep(s, st, k);
        eps2[k - 1] = s.in.concrete.eps2;
        resultants[k - 1] = results[k - 1].point.Mtot;
        balanced[k - 1] = std::abs(results[k - 1].residual) < s.tolN;
        met[k - 1] = results[k - 1].directionMet;
    }
    const int selected = rz::selectLargestBalancedStep(resultants, balanced, met, steps);
    eps2Selected = eps2[selected];
    return results[selected];
}

struct LawPair {
    Shape shape;
    rz::MaterialLaw concrete, steel;
    const char* name;
    std::vector<double> fractions;    // of the reachable tension (negative) or compression
    std::vector<double> directions;   // degrees from +y towards +x
};

// Ultimate moments of the search against the independent check over
// sections, laws, axial forces from near the tension limit to near the
// largest compression, and load directions all round, with the evaluation
// the program runs (`mode`).
void agreementTable(rz::EvaluationMode mode) {
    const rz::EvaluationMode before = rz::evaluationMode();
    rz::setEvaluationMode(mode);
    const std::vector<double> all = {0, 30, 45, 90, 135, 180, 225, 300};
    const std::vector<double> some = {0, 45, 135, 300};   // laws 7 and 8 run 20 steps each
    const std::vector<double> levels = {-0.9, 0, 0.4, 0.85};
    // Concrete law 2 carries tension down to -0.001 and drops a cell beyond:
    // near the tension limit its moment scatters by about 1 % from one plane
    // to the next on a 30 x 30 grid, so its cases start at N = 0.
    const LawPair pairs[] = {
        {Shape::Rectangle, rzcheck::concreteBilinear(), rzcheck::steelElasticPlastic(), "rectangle c3 s2", levels, all},
        {Shape::Rectangle, rzcheck::concreteParabolaRectangle(), rzcheck::steelHardening(), "rectangle c6 s3", levels, all},
        {Shape::Circle, rzcheck::concreteElasticPlastic(), rzcheck::steelElasticPlastic(), "circle c2 s2", {0, 0.4, 0.85}, all},
        {Shape::Circle, rzcheck::concreteParabolaLinear(), rzcheck::steelElasticPlastic(), "circle c7 s2", levels, some},
        {Shape::NonConvex, rzcheck::concreteParabolaRectangle(), rzcheck::steelElasticPlastic(), "L c6 s2", levels, all},
        {Shape::NonConvex, rzcheck::concreteMander(), rzcheck::steelHardening(), "L c8 s3", levels, some},
        {Shape::WithFrp, rzcheck::concreteBilinear(), rzcheck::steelElasticPlastic(), "FRP c3 s2", levels, all},
        {Shape::WithFrp, rzcheck::concreteParabolaRectangle(), rzcheck::steelHardening(), "FRP c6 s3", levels, all},
    };
    double worst = 0;
    const char* worstName = "";
    double worstN = 0, worstDir = 0;
    int count = 0, unattainable = 0, ambiguous = 0, twoCrossings = 0;
    long long evaluations = 0, rescues = 0;
    for (const LawPair& p : pairs) {
        auto proto = buildSection(tableSection(p.shape, p.concrete, p.steel, 30));
        if (variableUltimateLaw(p.concrete)) proto->in.concrete.eps2 += double(0.00022f);
        const double nTension = rzcheck::reachableAxialForce(*proto, false);
        const double nCompression = rzcheck::reachableAxialForce(*proto, true);
        for (double f : p.fractions) {
            const double N = f < 0 ? -f * nTension : f * nCompression;
            for (double dir : p.directions) {
                rz::InputData in = tableSection(p.shape, p.concrete, p.steel, 30);
                in.N = N;
                loadDirection(dir, in.ex, in.ey);
                auto s = buildSection(in);
                auto st = std::make_unique<rz::SearchState>();
                double eps2 = 0;
                const rz::StepResult r = ultimate(*s, *st, eps2);
                evaluations += st->evaluations;
                rescues += st->offsetRescues;
                auto ref = buildSection(in);
                ref->in.concrete.eps2 = eps2;
                const rzcheck::CheckPoint c = rzcheck::independentUltimate(*ref, N, in.ex, in.ey);
                ++count;
                SCOPED_TRACE(testing::Message() << p.name << " N " << N << " direction " << dir);
                EXPECT_TRUE(std::isfinite(r.point.Mx) && std::isfinite(r.point.My) && std::isfinite(r.point.h));
                if (c.found && std::abs(c.N - N) <= s->tolN && c.balancedStates == 1 && c.spread > 0.005) {
                    // The load's ray meets the domain boundary twice (a
                    // domain that does not hold the origin, or a moment that
                    // jumps beside a symmetric direction): the search must
                    // stop on one of the two crossings.
                    ++twoCrossings;
                    EXPECT_TRUE(r.directionMet);
                    EXPECT_LT(std::min(std::abs(r.point.Mtot - c.nearest), std::abs(r.point.Mtot - c.farthest)),
                              0.005 * c.farthest);
                    continue;
                }
                if (c.found && (std::abs(c.N - N) > s->tolN || c.balancedStates > 1)) {
                    // A law whose range ends abruptly (concrete law 2 in
                    // tension, and at eps2 itself, where the crushing fibre
                    // drops out; law 8 below 0.001) makes N jump or fall again
                    // as the axis moves: N is carried by several planes, or
                    // by none within the tolerance, and the moment direction
                    // by several angles. No single answer to compare.
                    ++ambiguous;
                    std::printf("several or no balanced planes: %s N %g direction %g (check N %g, planes %d, spread %.3f)\n",
                                p.name, N, dir, c.N, c.balancedStates, c.spread);
                    continue;
                }
                EXPECT_LT(std::abs(r.residual), s->tolN);
                if (!c.found) {
                    // No moment in the load's direction exists at this N (the
                    // domain does not hold the origin); the search ends
                    // unconverged on a balanced point.
                    ++unattainable;
                    continue;
                }
                EXPECT_TRUE(r.directionMet);
                const double Mtot = std::hypot(c.Mx, c.My);
                const double dev = std::max(std::abs(r.point.Mx - c.Mx), std::abs(r.point.My - c.My)) / Mtot;
                EXPECT_LT(dev, 0.005) << "search " << r.point.Mx << ", " << r.point.My << " check " << c.Mx
                                      << ", " << c.My;
                if (dev > worst) {
                    worst = dev;
                    worstName = p.name;
                    worstN = N;
                    worstDir = dir;
                }
            }
        }
    }
    rz::setEvaluationMode(before);
    std::printf("%lld section evaluations, %lld offsets found by the bracketed fallback\n", evaluations, rescues);
    std::printf("%d cases (%d without a moment in the load's direction, %d with several or no balanced planes, %d on one of two crossings), worst agreement %.4f %% of the resultant moment: %s, N %g, direction %g\n", count, unattainable, ambiguous, twoCrossings,
                100 * worst, worstName, worstN, worstDir);
}

// The direction test takes the moment's sense: on the published beam (bars
// at the bottom only) a tension load above the centroid, or towards the
// upper right, has no moment along it (the bars alone carry the tension,
// below the centroid). The ratio test alone accepted Mx = +1.10e8 and
// Mx = My = +1.48e7, moments turned away from the load, as answers. Every
// point reported as meeting the direction points along the load; where the
// check finds none, the search reports none.
TEST(UltimateMoments, DirectionMetOnlyWithTheMomentAlongTheLoad) {
    const Published cases[] = {{-500e3, 0, 1, 0}, {-100e3, 1, 1, 0}, {500e3, 0, 1, 0}, {-100e3, 0, -1, 0}};
    for (const Published& c : cases) {
        auto s = buildSection(publishedBeam(c.N, c.ex, c.ey, 40));
        auto st = std::make_unique<rz::SearchState>();
        rz::prepareSearch(*s, *st);
        const rz::StepResult r = rz::searchStep(*s, *st, 1);
        const rzcheck::CheckPoint ref = rzcheck::independentUltimate(*s, c.N, c.ex, c.ey);
        SCOPED_TRACE(testing::Message() << "N " << c.N << " ex " << c.ex << " ey " << c.ey);
        EXPECT_EQ(r.directionMet, ref.found) << "search " << r.point.Mx << ", " << r.point.My;
        if (r.directionMet) {
            EXPECT_GT((c.N < 0 ? -1 : 1) * (r.point.My * c.ex + r.point.Mx * c.ey), 0);
        }
    }
}

TEST(UltimateMoments, AgreeWithIndependentCheckOverTable) { agreementTable(rz::EvaluationMode::Fast); }

TEST(UltimateMoments, AgreeWithIndependentCheckOverTableOnThePlainEvaluation) {
    agreementTable(rz::EvaluationMode::Baseline);
}

}  // namespace

namespace {

// The domain sweep: 60 points, four sectors whose start angles lie 90 degrees
// apart with the compressed side turning with them, every point balanced and
// on the independent domain boundary.
TEST(Domain, SixtyPointsAllOnTheBoundary) {
    struct Case {
        const char* name;
        Shape shape;
        double fraction;
    };
    const Case cases[] = {{"rectangle", Shape::Rectangle, 0.2}, {"L", Shape::NonConvex, 0.3}};
    for (const Case& c : cases) {
        rz::InputData in = tableSection(c.shape, rzcheck::concreteParabolaRectangle(), rzcheck::steelElasticPlastic(), 30);
        in.analysisType = 3;
        in.N = c.fraction * rzcheck::reachableAxialForce(*buildSection(in), true);
        auto s = buildSection(in);
        auto st = std::make_unique<rz::SearchState>();
        rz::prepareSearch(*s, *st);
        const rz::StepResult r = rz::searchStep(*s, *st, 1);
        EXPECT_EQ(r.sequence, 4);
        EXPECT_EQ(r.trial, 15);
        double worst = 0;
        for (int p = 0; p < 60; ++p) {
            const rz::PointResult& d = st->domain[p];
            ASSERT_TRUE(std::isfinite(d.Mx) && std::isfinite(d.My)) << c.name << " point " << p + 1;
            const double cap = rzcheck::independentCapacity(*s, in.N, d.Mx, d.My);
            worst = std::max(worst, std::abs(d.Mtot - cap) / cap);
            EXPECT_NEAR(d.Mtot, cap, 0.005 * cap) << c.name << " point " << p + 1;
            if (p > 0) {
                EXPECT_FALSE(d.Mx == st->domain[p - 1].Mx && d.My == st->domain[p - 1].My)
                    << c.name << " point " << p + 1 << " repeats the one before";
            }
        }
        std::printf("domain %s: worst distance from the boundary %.4f %%\n", c.name, 100 * worst);
    }
}

TEST(Domain, OppositeSectorsOfASymmetricSectionMirrorEachOther) {
    rz::InputData in;
    rzcheck::setRectangle(in, 300, 500);
    for (double x : {45.0, 255.0})
        for (double y : {45.0, 455.0}) rzcheck::addBar(in, x, y, 314);
    in.concrete = rzcheck::concreteBilinear();
    in.steel = rzcheck::steelElasticPlastic();
    in.tolerance = 1e-5;
    in.nd = 30;
    in.analysisType = 3;
    in.N = 800e3;
    auto s = buildSection(in);
    auto st = std::make_unique<rz::SearchState>();
    rz::prepareSearch(*s, *st);
    rz::searchStep(*s, *st, 1);
    const double scale = st->domain[0].Mtot;
    for (int p = 0; p < 30; ++p) {
        EXPECT_NEAR(st->domain[p + 30].Mx, -st->domain[p].Mx, 1e-3 * scale) << "point " << p + 1;
        EXPECT_NEAR(st->domain[p + 30].My, -st->domain[p].My, 1e-3 * scale) << "point " << p + 1;
    }
    // The angles of the points, read from the curvature components
    // (|tan alpha| = chi1 / chi2): sectors 1 and 3 start at the angle of the
    // box corner seen from the centroid, sectors 2 and 4 90 degrees on, and
    // every point lies 6 degrees before the one it follows.
    const double alphaD = std::atan2(500 - 250, 150 - 0) * 180 / 3.14159265358979;
    for (int p = 0; p < 60; ++p) {
        const int sector = p / 15, t = p % 15;
        const double alpha = alphaD + (sector % 2 == 1 ? 90 : 0) - 6 * t;
        const rz::PointResult& d = st->domain[p];
        EXPECT_NEAR(std::atan2(d.chi1, d.chi2), std::atan(std::abs(std::tan(alpha * 3.14159265358979 / 180))), 1e-6)
            << "point " << p + 1;
    }
}

// Moment-curvature: the first step is the ultimate state, each later step
// holds the curvature the caller imposes and balances N at it.
TEST(MomentCurvature, ImposedCurvatureStepsAgreeWithIndependentCheck) {
    rz::InputData in = publishedBeam(500e3, 0, 1, 40);
    in.analysisType = 2;
    auto s = buildSection(in);
    auto st = std::make_unique<rz::SearchState>();
    rz::prepareSearch(*s, *st);
    const rz::StepResult first = rz::searchStep(*s, *st, 1);
    ASSERT_GT(first.point.h, 0);
    EXPECT_EQ(st->h1, first.point.h);
    double h = first.point.h;
    for (int k = 2; k <= rz::kSteps; ++k) {
        h = std::abs(h - st->h1 / rz::kSteps);
        st->line.h = h;
        const rz::StepResult r = rz::searchStep(*s, *st, k);
        EXPECT_EQ(r.point.h, h) << "step " << k;
        EXPECT_LT(std::abs(r.residual), s->tolN) << "step " << k;
        if (k == 5 || k == 15) {
            const rzcheck::CheckPoint c = rzcheck::independentUltimate(*s, in.N, in.ex, in.ey, h);
            ASSERT_TRUE(c.found);
            EXPECT_NEAR(r.point.Mx, c.Mx, 0.005 * std::abs(c.Mx)) << "step " << k;
        }
    }
}

// Moment-curvature of a flanged section (the L-section example). At the
// smaller curvatures N is met twice along the offset: on the rising flank,
// and again where most of the section has passed its crushing strain; the
// offsets the search starts from may lie on the far flank or walk off into
// the region where no fibre carries stress any more. Every step must still
// balance N on the rising flank (the most compressed cell short of the
// crushing strain) and meet the load's direction, and the diagram must rise
// with the curvature: no step may repeat the previous row for want of
// balance.
TEST(MomentCurvature, FlangedSectionBalancesEveryStepBelowCrushing) {
    rz::InputData in;
    const double x[] = {0, 600, 600, 200, 200, 0}, y[] = {0, 0, 200, 200, 800, 800};
    rzcheck::setOutline(in, x, y, 6);
    const double bars[][2] = {{50, 50}, {300, 50}, {550, 50}, {550, 150}, {150, 150}, {150, 750}, {50, 750}, {50, 400}};
    for (const auto& b : bars) rzcheck::addBar(in, b[0], b[1], 201.062);
    in.concrete = rzcheck::concreteBilinear();
    in.steel = rzcheck::steelElasticPlastic();
    in.frp = {1, 0, 0, 0, 0, 0, 0};
    in.tolerance = 1e-4;
    in.nd = 100;
    in.analysisType = 2;
    in.N = 800e3;
    in.ex = 1;
    in.ey = 0.5774;
    auto s = buildSection(in);
    auto st = std::make_unique<rz::SearchState>();
    rz::prepareSearch(*s, *st);
    const rz::StepResult first = rz::searchStep(*s, *st, 1);
    ASSERT_TRUE(first.directionMet);
    double h = first.point.h, previousMtot = first.point.Mtot;
    for (int k = 2; k <= rz::kSteps; ++k) {
        h = std::abs(h - st->h1 / rz::kSteps);
        st->line.h = h;
        const rz::StepResult r = rz::searchStep(*s, *st, k);
        EXPECT_TRUE(r.directionMet) << "step " << k;
        EXPECT_LT(std::abs(r.residual), s->tolN) << "step " << k;
        EXPECT_LT(r.strains.epsc, in.concrete.eps2) << "step " << k;
        EXPECT_LT(r.point.Mtot, previousMtot) << "step " << k;
        previousMtot = r.point.Mtot;
    }
}

// The issue's three diagrams and the moment-curvature cases of the
// agreement table at N = 0 and in tension: every step of the diagram either
// agrees with the independent check at its curvature within 0.5 % of the
// resultant moment, or is reported as not found (its row repeats the one
// before, with a message on the console), and every step the check finds is
// found. At an imposed curvature the check counts only states with no fibre
// beyond its ultimate strain, as the section's state must.
struct CurvatureCase {
    const char* name;
    rz::InputData in;
};

rz::InputData curvatureSection(Shape shape, double fraction, double direction, int nd) {
    rz::InputData in = tableSection(shape, rzcheck::concreteParabolaRectangle(), rzcheck::steelElasticPlastic(), nd);
    in.analysisType = 2;
    in.tolerance = 1e-4;
    loadDirection(direction, in.ex, in.ey);
    in.N = fraction * rzcheck::reachableAxialForce(*buildSection(in), fraction > 0);
    return in;
}

// A T beam 600 wide with a 150 deep flange on top of a 250 wide web, 700
// deep in all; the flange compressed: a compression (or none) above the
// centroid, a tension below it.
rz::InputData teeSection(double fraction, int nd) {
    rz::InputData in;
    const double x[] = {175, 425, 425, 600, 600, 0, 0, 175}, y[] = {0, 0, 550, 550, 700, 700, 550, 550};
    rzcheck::setOutline(in, x, y, 8);
    for (double bx : {215.0, 300.0, 385.0}) rzcheck::addBar(in, bx, 45, 314);
    for (double bx : {50.0, 550.0}) rzcheck::addBar(in, bx, 655, 113);
    in.concrete = rzcheck::concreteParabolaRectangle();
    in.steel = rzcheck::steelElasticPlastic();
    in.frp = {1, 0, 0, 0, 0, 0, 0};
    in.tolerance = 1e-4;
    in.nd = nd;
    in.analysisType = 2;
    in.ex = 0;
    in.ey = fraction > 0 ? -1 : 1;
    in.N = fraction * rzcheck::reachableAxialForce(*buildSection(in), false);
    return in;
}

// The issue's sections: the 300 x 600 beam with concrete law 6 at N = 0
// (units N, mm), and the 30 x 50 section in kN and cm with a strip under its
// bottom face (N = 0) or with softening concrete law 7 (N = 300).
rz::InputData issueBeam(double N) {
    rz::InputData in = publishedBeam(N, 0, 1, 40);
    in.concrete = {6, 0.002, 20.0, 0.0035, 0, 0, 0};
    in.steel = {2, 0.002174, 200000, 0.01, 0, 0, 0};
    in.analysisType = 2;
    return in;
}

rz::InputData issueSmallSection(bool frp) {
    rz::InputData in;
    rzcheck::setRectangle(in, 30, 50);
    for (double bx : {4.0, 26.0})
        for (double by : {4.0, 46.0}) rzcheck::addBar(in, bx, by, 3.14);
    in.steel = {2, 0.0019565, 20000, 0.01, 0, 0, 0};
    in.frp = {1, 0, 0, 0, 0, 0, 0};
    if (frp) {
        in.concrete = {6, 0.002, 1.417, 0.0035, 0, 0, 0};
        rzcheck::addStrip(in, 0.12, 0, 0, 30, 0);
        in.frp = {1, 0.008, 16500, 0, 0, 0, 0};
        in.N = 0;
    } else {
        in.concrete = {7, 0.002, 1.417, 0.0035, -40, 0, 0};
        in.N = 300;
    }
    in.tolerance = 1e-4;
    in.nd = frp ? 40 : 100;   // law 7 met N with failed bars at 0.95 of the ultimate curvature on 100 x 100 cells
    in.analysisType = 2;
    in.ex = 0;
    in.ey = 1;
    return in;
}

TEST(MomentCurvature, EveryStepAgreesWithIndependentCheckOrIsNotFound) {
    const CurvatureCase cases[] = {
        {"beam N 0 (law 6)", issueBeam(0)},
        {"beam N 1 (law 6)", issueBeam(1)},
        {"30 x 50 with FRP, N 0", issueSmallSection(true)},
        {"30 x 50 law 7, N 300", issueSmallSection(false)},
        {"rectangle N 0", curvatureSection(Shape::Rectangle, 0, 0, 30)},
        {"rectangle tension", curvatureSection(Shape::Rectangle, 0.5, 0, 30)},
        {"circle N 0", curvatureSection(Shape::Circle, 0, 30, 30)},
        {"circle tension", curvatureSection(Shape::Circle, 0.5, 30, 30)},
        {"L biaxial N 0", curvatureSection(Shape::NonConvex, 0, 30, 30)},
        {"L biaxial tension", curvatureSection(Shape::NonConvex, 0.4, 30, 30)},
        {"T flange compressed N 0", teeSection(0, 30)},
        {"T flange compressed tension", teeSection(0.4, 30)},
        {"FRP N 0", curvatureSection(Shape::WithFrp, 0, 0, 30)},
        {"FRP tension", curvatureSection(Shape::WithFrp, 0.4, 0, 30)},
    };
    double worst = 0;
    int steps = 0, notFound = 0;
    for (const CurvatureCase& c : cases) {
        auto s = buildSection(c.in);
        auto st = std::make_unique<rz::SearchState>();
        rz::prepareSearch(*s, *st);
        double h = 0;
        for (int k = 1; k <= rz::kSteps; ++k) {
            if (k >= 2) {
                h = std::abs(h - st->h1 / rz::kSteps);
                st->line.h = h;
            }
            const rz::StepResult r = rz::searchStep(*s, *st, k);
            if (k == 1) h = r.point.h;
            const rzcheck::CheckPoint ref = rzcheck::independentUltimate(*s, c.in.N, c.in.ex, c.in.ey, k == 1 ? 0 : h);
            SCOPED_TRACE(testing::Message() << c.name << " step " << k);
            ++steps;
            if (rz::stepNotFound(k, r, s->tolN)) {
                ++notFound;
                EXPECT_FALSE(ref.found) << "check " << ref.Mx << ", " << ref.My;
                continue;
            }
            EXPECT_TRUE(r.directionMet);
            rzcheck::CheckPoint agreed = ref;
            if (!ref.found && k >= 2) {
                // Where the directions whose states stay within the limits
                // form a band narrower than the check's scan, the check
                // evaluates the search's own axis: within the limits, N
                // balanced, the moment along the load.
                agreed = rzcheck::stateOfLine(*s, r.line.a, r.line.b, r.line.c, r.line.q, h);
                EXPECT_TRUE(agreed.found) << "search " << r.point.Mx << ", " << r.point.My;
                if (!agreed.found) continue;
                EXPECT_LT(std::abs(agreed.N - c.in.N), s->tolN);
                const double sense = (c.in.N < 0 ? -1 : 1) * (agreed.My * c.in.ex + agreed.Mx * c.in.ey);
                const double across = std::abs(agreed.My * c.in.ey - agreed.Mx * c.in.ex);
                EXPECT_GT(sense, 0);
                EXPECT_LT(across, 0.005 * sense);
            }
            const rzcheck::CheckPoint& ref2 = agreed;
            const double dev = std::hypot(r.point.Mx - ref2.Mx, r.point.My - ref2.My) / std::hypot(ref2.Mx, ref2.My);
            EXPECT_LT(dev, 0.005) << "search " << r.point.Mx << ", " << r.point.My << " check " << ref2.Mx << ", " << ref2.My;
            worst = std::max(worst, dev);
        }
    }
    std::printf("%d moment-curvature steps, %d not found, worst agreement %.4f %% of the resultant moment\n", steps,
                notFound, 100 * worst);
}

// The twenty steps of concrete laws 7 and 8 on the section of `in`, eps2
// raised before each as the main program raises it; onStep(k, result,
// section) after each.
template <class OnStep>
void forEachRaisedStep(const rz::InputData& in, OnStep&& onStep) {
    auto s = buildSection(in);
    auto st = std::make_unique<rz::SearchState>();
    rz::prepareSearch(*s, *st);
    for (int k = 1; k <= rz::kSteps; ++k) {
        s->in.concrete.eps2 += double(0.00022f);
        onStep(k, rz::searchStep(*s, *st, k), *s);
    }
}

// Concrete laws 7 and 8 raise eps2 before each of their twenty steps; each
// step is the ultimate state at its own eps2, balanced in N.
TEST(VariableUltimateStrain, EveryStepCrushesAtItsRaisedStrain) {
    for (const rz::MaterialLaw& law : {rzcheck::concreteParabolaLinear(), rzcheck::concreteMander()}) {
        rz::InputData in = tableSection(Shape::Rectangle, law, rzcheck::steelElasticPlastic(), 30);
        in.N = 600e3;
        in.ex = 0;
        in.ey = 1;
        forEachRaisedStep(in, [&](int k, const rz::StepResult& r, const rz::Section& sec) {
            // Law 8 carries nothing up to a strain of 0.001 and jumps to about
            // 0.8 f'cc there: N moves in steps of whole cells and is met only
            // to within them, so its residual is not held to the tolerance.
            if (law.lawType == 7) {
                EXPECT_LT(std::abs(r.residual), sec.tolN) << "step " << k;
            }
            EXPECT_TRUE(std::isfinite(r.point.Mtot));
            EXPECT_TRUE(r.directionMet) << "law " << law.lawType << " step " << k;
            // Each step is an ultimate state at its own eps2: the most
            // compressed cell at eps2, or the most stretched bar at its limit.
            const bool crushed = r.strains.epsc == sec.in.concrete.eps2;
            const bool barFailed = r.strains.epss == -sec.in.steel.eps2;
            EXPECT_TRUE(crushed || barFailed) << "law " << law.lawType << " step " << k << ": epsc "
                                              << r.strains.epsc << ", epss " << r.strains.epss;
            if (k == rz::kSteps) {
                EXPECT_DOUBLE_EQ(sec.in.concrete.eps2, law.eps2 + rz::kSteps * double(0.00022f));
            }
        });
    }
}

// A step that reports the load's direction met carries a moment along the
// load, whatever trials the refinement of the angle ran after accepting it.
// On the coarse grid of the L under law 8, several planes carry N; a trial
// solved again from another offset could settle on one whose moment points
// elsewhere, and as the largest moment win the selection of the twenty steps.
TEST(VariableUltimateStrain, StepsMeetingTheDirectionCarryAMomentAlongTheLoad) {
    rz::InputData in = tableSection(Shape::NonConvex, rzcheck::concreteMander(), rzcheck::steelHardening(), 30);
    auto proto = buildSection(in);
    proto->in.concrete.eps2 += double(0.00022f);
    const double nCompression = rzcheck::reachableAxialForce(*proto, true);
    int met = 0;
    for (double fraction : {0.4, 0.85}) {
        for (double direction : {0.0, 45.0, 135.0, 300.0}) {
            in.N = fraction * nCompression;
            loadDirection(direction, in.ex, in.ey);
            forEachRaisedStep(in, [&](int k, const rz::StepResult& r, const rz::Section& s) {
                if (!r.directionMet) return;
                ++met;
                const double error = in.ex == 0 ? r.point.My / r.point.Mx : r.point.Mx / r.point.My - in.ey / in.ex;
                EXPECT_LT(std::abs(error), s.tolA)
                    << "N " << in.N << ", direction " << direction << ", step " << k << ": Mx "
                    << r.point.Mx << ", My " << r.point.My;
            });
        }
    }
    EXPECT_GT(met, 100);
}

// Guards of the offset search: no elastic plane to start from (Dsel = 0) and
// start offsets on a flat stretch of N (zero secant slope) still give the
// ordinary answer, finite, through the bracketed fallback.
TEST(OffsetSearch, UnusableStartValuesStillGiveTheOrdinaryAnswer) {
    auto reference = buildSection(publishedBeam(300e3, 0.3, 1, 40));
    auto refState = std::make_unique<rz::SearchState>();
    rz::prepareSearch(*reference, *refState);
    const rz::StepResult expected = rz::searchStep(*reference, *refState, 1);

    struct Case {
        const char* what;
        bool noPlane;
        bool flatStart;
    };
    const Case cases[] = {{"elastic plane of zero (Dsel = 0)", true, false},
                          {"start offsets where N is flat (D = 0)", false, true}};
    for (const Case& c : cases) {
        auto s = buildSection(publishedBeam(300e3, 0.3, 1, 40));
        auto st = std::make_unique<rz::SearchState>();
        rz::prepareSearch(*s, *st);
        if (c.noPlane) st->elastic.A = st->elastic.B = 0;
        if (c.flatStart) {
            // Far above the beam: every fibre stretched, bars at their limit.
            st->xv = st->xb = 150;
            st->yv = st->yb = 100000;
        }
        const rz::StepResult r = rz::searchStep(*s, *st, 1);
        EXPECT_TRUE(std::isfinite(r.point.Mx) && std::isfinite(r.point.My)) << c.what;
        EXPECT_TRUE(r.directionMet) << c.what;
        EXPECT_LT(std::abs(r.residual), s->tolN) << c.what;
        EXPECT_NEAR(r.point.Mtot, expected.point.Mtot, 0.005 * expected.point.Mtot) << c.what;
        if (c.flatStart) {
            EXPECT_GT(st->offsetRescues, 0) << c.what;
        }
    }
}

TEST(UltimateMoments, SectionWithoutBarsGivesItsPlainConcreteAnswer) {
    rz::InputData in;
    rzcheck::setRectangle(in, 300, 500);
    in.concrete = rzcheck::concreteParabolaRectangle();
    in.steel = rzcheck::steelElasticPlastic();
    in.tolerance = 1e-5;
    in.nd = 30;
    in.analysisType = 1;
    in.N = 900e3;
    in.ex = 0.5;
    in.ey = 1;
    auto s = buildSection(in);
    auto st = std::make_unique<rz::SearchState>();
    rz::prepareSearch(*s, *st);
    const rz::StepResult r = rz::searchStep(*s, *st, 1);
    const rzcheck::CheckPoint c = rzcheck::independentUltimate(*s, in.N, in.ex, in.ey);
    ASSERT_TRUE(c.found);
    EXPECT_TRUE(r.directionMet);
    EXPECT_LT(std::abs(r.residual), s->tolN);
    const double Mtot = std::hypot(c.Mx, c.My);
    EXPECT_NEAR(r.point.Mx, c.Mx, 0.005 * Mtot);
    EXPECT_NEAR(r.point.My, c.My, 0.005 * Mtot);
}

}  // namespace

namespace {

// True when the closed polygon of the 60 domain points, read in their order,
// is simple: no point repeats its neighbour and no two edges cross.
std::string polygonFault(const rz::PointResult* p, int n) {
    const auto cross = [](const rz::PointResult& o, const rz::PointResult& a, const rz::PointResult& b) {
        return (a.Mx - o.Mx) * (b.My - o.My) - (a.My - o.My) * (b.Mx - o.Mx);
    };
    for (int i = 0; i < n; ++i) {
        const rz::PointResult &a = p[i], &b = p[(i + 1) % n];
        if (a.Mx == b.Mx && a.My == b.My) return "point " + std::to_string(i + 1) + " repeats its neighbour";
        for (int j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;
            const rz::PointResult &c = p[j], &d = p[(j + 1) % n];
            const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
            if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
                return "edges from points " + std::to_string(i + 1) + " and " + std::to_string(j + 1) + " cross";
        }
    }
    return "";
}

// The T of kN and cm whose sweep put three points on the wrong side of its
// domain (rows 45, 59 and 60 repeated rows 15, 29 and 30: the load corner of
// the sector lay on the far side of the turning axis). Optionally in N and mm.
rz::InputData teeOfTheReport(double N, bool newtonMillimetre) {
    const double l = newtonMillimetre ? 10 : 1, f = newtonMillimetre ? 1000 : 1;
    rz::InputData in;
    const double x[] = {25, 55, 55, 80, 80, 0, 0, 25}, y[] = {0, 0, 60, 60, 75, 75, 60, 60};
    double xs[8], ys[8];
    for (int k = 0; k < 8; ++k) {
        xs[k] = x[k] * l;
        ys[k] = y[k] * l;
    }
    rzcheck::setOutline(in, xs, ys, 8);
    for (double bx : {29.0, 36.333, 43.667, 51.0}) rzcheck::addBar(in, bx * l, 4 * l, 3.1416 * l * l);
    for (double bx : {29.0, 51.0}) rzcheck::addBar(in, bx * l, 71 * l, 1.131 * l * l);
    in.concrete = {6, 0.002, 1.417 * f / (l * l), 0.0035, 0, 0, 0};
    in.steel = {2, 0.0019565, 20000 * f / (l * l), 0.01, 0, 0, 0};
    in.frp = {1, 0, 0, 0, 0, 0, 0};
    in.N = N * f;
    in.tolerance = 1e-4;
    in.nd = 50;
    in.analysisType = 3;
    return in;
}

// Every domain the sweep writes is a simple closed polygon: the T of the
// report at several N in kN and cm and in N and mm, the table's L and T, the
// bundled examples (laws 7 and 8: every one of the 20 blocks, with the
// 45-degree corners of the square column found on an axis tilted by 0.001
// rad instead of repeating a point of the sector before). The points of the
// sections on coarser grids lie on the independent domain boundary: within
// 1.5 %, as near the tension side several planes of one angle carry N (the
// flange of the T and the L entering the parabola), and the sweep may stop
// on any of them; a point of the wrong side lies far off.
TEST(Domain, EveryDomainIsASimplePolygonOnTheBoundary) {
    struct Case {
        std::string name;
        rz::InputData in;
    };
    std::vector<Case> cases;
    for (double N : {0.0, 10.0, 100.0, 1000.0, -100.0}) {
        cases.push_back({"T kN cm N " + std::to_string(N), teeOfTheReport(N, false)});
        cases.push_back({"T N mm N " + std::to_string(N), teeOfTheReport(N, true)});
        cases.back().in.nd = 100;   // the report's grid; the polygon alone is checked
    }
    for (Shape shape : {Shape::NonConvex, Shape::Tee})
        for (double f : {-0.5, 0.0, 0.5}) {
            rz::InputData in = tableSection(shape, rzcheck::concreteParabolaRectangle(), rzcheck::steelElasticPlastic(), 40);
            in.analysisType = 3;
            in.N = f * rzcheck::reachableAxialForce(*buildSection(in), f > 0);
            cases.push_back({std::string(shape == Shape::Tee ? "table T" : "table L") + " at " + std::to_string(f), in});
        }
    for (const char* example : {"circular-column", "confined-law8", "frp-strips", "l-section", "rectangle-biaxial",
                                "rectangle-uniaxial"}) {
        rz::InputData in;
        rz::InputError error;
        ASSERT_TRUE(rz::readInput(std::string(VELMORA_SOURCE_DIR) + "/examples/" + example + "/1.in", in, error))
            << error.message;
        in.analysisType = 3;
        cases.push_back({std::string(example) + " at its own N", in});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = buildSection(c.in);
        auto st = std::make_unique<rz::SearchState>();
        rz::prepareSearch(*s, *st);
        const bool variable = variableUltimateLaw(s->in.concrete);
        double worst = 0;
        for (int k = 1; k <= (variable ? rz::kSteps : 1); ++k) {
            if (variable) s->in.concrete.eps2 += double(0.00022f);
            rz::searchStep(*s, *st, k);
            EXPECT_EQ(polygonFault(st->domain, 60), "") << "block " << k;
            if (s->in.nd > 50) continue;   // the boundary check on the coarser grids
            for (int p = 0; p < 60; ++p) {
                if (p % 3 != 2 && p % 15 != 0) continue;   // every third point and each sector's ends
                const rz::PointResult& d = st->domain[p];
                const double cap = rzcheck::independentCapacity(*s, s->in.N, d.Mx, d.My);
                worst = std::max(worst, std::abs(d.Mtot - cap) / cap);
                EXPECT_NEAR(d.Mtot, cap, 0.015 * cap) << "block " << k << " point " << p + 1;
            }
        }
        if (s->in.nd <= 50) std::printf("%s: worst distance from the boundary %.4f %%\n", c.name.c_str(), 100 * worst);
    }
}

// Law 8 near its largest axial force: at the later eps2 steps whole
// stretches of axes carry no N, and those blocks are written as zero
// moments. (Unbalanced states were written there before, twice the capacity
// at that N, and the domain window showed the largest block.)
TEST(Domain, Law8StepsWithoutADomainAreWrittenAsZeroMoments) {
    rz::InputData in;
    rz::InputError error;
    ASSERT_TRUE(rz::readInput(std::string(VELMORA_SOURCE_DIR) + "/examples/confined-law8/1.in", in, error))
        << error.message;
    in.analysisType = 3;
    in.nd = 40;
    in.N = 0.85 * buildSection(in)->Nmax;
    auto s = buildSection(in);
    auto st = std::make_unique<rz::SearchState>();
    rz::prepareSearch(*s, *st);
    int empty = 0;
    for (int k = 1; k <= rz::kSteps; ++k) {
        s->in.concrete.eps2 += double(0.00022f);
        rz::searchStep(*s, *st, k);
        const bool zero = std::all_of(std::begin(st->domain), std::end(st->domain),
                                      [](const rz::PointResult& d) { return d.Mx == 0 && d.My == 0; });
        empty += zero;
    }
    std::printf("confined-law8 at 0.85 Nmax, 40 x 40 cells: %d of %d steps without a domain\n", empty, rz::kSteps);
    EXPECT_GT(empty, 0);
    EXPECT_LT(empty, rz::kSteps);
}

}  // namespace

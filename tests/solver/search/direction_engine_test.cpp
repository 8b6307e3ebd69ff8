// The ultimate state along a direction by nested roots: against the trial
// sequences of the ultimate-moment search and the independent check over a
// table of sections, axial forces and directions; states the sequences miss.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "solver/search/direction_engine.h"
#include "tests/solver/support/independent_check.h"
#include "solver/input.h"
#include "solver/search/search.h"
#include "tests/solver/support/section_fixtures.h"

namespace {

using rzcheck::buildSection;
using rzcheck::loadDirection;
using rzcheck::Shape;
using rzcheck::tableSection;

struct TableSection {
    Shape shape;
    rz::MaterialLaw concrete, steel;
    const char* name;
};

// Relative distance of two moment states: the larger component difference
// over the resultant.
double stateDistance(double Mx1, double My1, double Mx2, double My2) {
    return std::max(std::abs(Mx1 - Mx2), std::abs(My1 - My2)) / std::max(std::hypot(Mx1, My1), 1e-300);
}

// The engine against the trial sequences on rectangle, circle, L, T and FRP
// sections, N from near the tension limit to 0.95 of the largest compression
// and directions all round. Wherever the sequences converge the engine
// converges too, on the same state: started cold within 0.05 % of the state
// the engine reaches from the sequences' own answer, and both within 0.5 %
// of the independent check.
TEST(DirectionEngine, SameStateAsTheTrialSequencesOverTable) {
    const TableSection sections[] = {
        {Shape::Rectangle, rzcheck::concreteBilinear(), rzcheck::steelElasticPlastic(), "rectangle c3 s2"},
        {Shape::Circle, rzcheck::concreteParabolaRectangle(), rzcheck::steelElasticPlastic(), "circle c6 s2"},
        {Shape::NonConvex, rzcheck::concreteParabolaRectangle(), rzcheck::steelHardening(), "L c6 s3"},
        {Shape::Tee, rzcheck::concreteParabolaRectangle(), rzcheck::steelElasticPlastic(), "T c6 s2"},
        {Shape::WithFrp, rzcheck::concreteBilinear(), rzcheck::steelElasticPlastic(), "FRP c3 s2"},
    };
    const double levels[] = {-0.9, -0.3, 0, 0.3, 0.6, 0.95};
    int cases = 0, bothConverged = 0, engineOnly = 0, sequencesOnly = 0;
    long long engineEvaluations = 0, sequenceEvaluations = 0;
    double worstPolish = 0, worstCheck = 0, worstSequences = 0;
    std::vector<double> scatter;
    for (const TableSection& t : sections) {
        auto proto = buildSection(tableSection(t.shape, t.concrete, t.steel, 30));
        const double nTension = rzcheck::reachableAxialForce(*proto, false);
        const double nCompression = rzcheck::reachableAxialForce(*proto, true);
        for (double f : levels) {
            const double N = f < 0 ? -f * nTension : f * nCompression;
            for (double dir = 0; dir < 360; dir += 30) {
                rz::InputData in = tableSection(t.shape, t.concrete, t.steel, 30);
                in.N = N;
                loadDirection(dir, in.ex, in.ey);
                auto s = buildSection(in);
                auto st = std::make_unique<rz::SearchState>();
                rz::prepareSearch(*s, *st);
                const rz::StepResult seq = rz::searchStep(*s, *st, 1);
                sequenceEvaluations += st->evaluations;
                const bool seqConverged = seq.directionMet && std::abs(seq.residual) < s->tolN;

                auto e = buildSection(in);
                const rz::DirectionResult cold = rz::ultimateAlongDirection(*e, N, in.ex, in.ey);
                engineEvaluations += cold.evaluations;
                ++cases;
                SCOPED_TRACE(testing::Message() << t.name << " N " << N << " direction " << dir);
                if (cold.converged) {
                    EXPECT_LT(std::abs(cold.N - N), s->tolN);
                    EXPECT_LT(std::abs(cold.directionError), 0.01);
                }
                if (seqConverged) {
                    EXPECT_TRUE(cold.converged) << "sequences " << seq.point.Mx << ", " << seq.point.My;
                }
                if (seqConverged && cold.converged) {
                    ++bothConverged;
                    const rz::DirectionStart from = rz::startFromLine(*s, seq.line);
                    const rz::DirectionResult polished = rz::ultimateAlongDirection(*s, N, in.ex, in.ey, &from);
                    ASSERT_TRUE(polished.converged);
                    const double dPolish = stateDistance(cold.Mx, cold.My, polished.Mx, polished.My);
                    EXPECT_LT(dPolish, 0.0005) << "engine " << cold.Mx << ", " << cold.My << " polished "
                                               << polished.Mx << ", " << polished.My;
                    worstPolish = std::max(worstPolish, dPolish);
                    const double dSeq = stateDistance(cold.Mx, cold.My, seq.point.Mx, seq.point.My);
                    scatter.push_back(dSeq);
                    worstSequences = std::max(worstSequences, dSeq);
                    const rzcheck::CheckPoint c = rzcheck::independentUltimate(*s, N, in.ex, in.ey);
                    if (c.found && c.balancedStates == 1 && c.spread < 0.005) {
                        const double dCheck = stateDistance(cold.Mx, cold.My, c.Mx, c.My);
                        EXPECT_LT(dCheck, 0.005) << "engine " << cold.Mx << ", " << cold.My << " check " << c.Mx
                                                 << ", " << c.My;
                        worstCheck = std::max(worstCheck, dCheck);
                    }
                }
                if (cold.converged && !seqConverged) ++engineOnly;
                if (!cold.converged && seqConverged) ++sequencesOnly;
            }
        }
    }
    std::sort(scatter.begin(), scatter.end());
    const double median = scatter.empty() ? 0 : scatter[scatter.size() / 2];
    std::printf("%d cases: both converged %d, engine only %d, sequences only %d\n", cases, bothConverged,
                engineOnly, sequencesOnly);
    std::printf("evaluations per case: sequences %.1f, engine %.1f\n", double(sequenceEvaluations) / cases,
                double(engineEvaluations) / cases);
    std::printf("engine cold vs from the sequences' state: worst %.5f %%; vs check: worst %.4f %%; "
                "sequences vs engine: median %.4f %%, worst %.4f %%\n",
                100 * worstPolish, 100 * worstCheck, 100 * median, 100 * worstSequences);
}

}  // namespace

namespace {

// Textbook beams with a rectangular stress block (concrete law 5 with
// E1 = 0): 300 x 450, f'c 32, alpha 0.85, gamma 0.83, eps_cu 0.003; four
// bars of 450 mm2 at 60 mm above the bottom, fy 500, Es 200000, steel
// limit 0.05 (302 kNm); with two more of 450 mm2 at 60 mm below the top
// (309 kNm). Sagging, N = 0, in N and mm. Both searches within 1 %.
TEST(StressBlock, TextbookBeamsWithinOnePercent) {
    struct Beam {
        bool topBars;
        double M;
    };
    const Beam beams[] = {{false, 302e6}, {true, 309e6}};
    const double alpha = 0.85, gamma = 0.83, epsCu = 0.003, fc = 32, ramp = 1e-6;
    for (const Beam& b : beams) {
        rz::InputData in;
        rzcheck::setRectangle(in, 300, 450);
        const double start = (1 - gamma) * epsCu;
        in.concrete = {5, start, 0, start + ramp, alpha * fc / ramp, epsCu, 0};
        in.steel = {2, 500.0 / 200000, 200000, 0.05, 0, 0, 0};
        in.frp = {1, 0, 0, 0, 0, 0, 0};
        for (double x : {50.0, 116.667, 183.333, 250.0}) rzcheck::addBar(in, x, 60, 450);
        if (b.topBars)
            for (double x : {50.0, 250.0}) rzcheck::addBar(in, x, 390, 450);
        in.tolerance = 1e-4;
        in.nd = 100;
        in.analysisType = 1;
        in.N = 0;
        in.ex = 0;
        in.ey = 1;
        SCOPED_TRACE(testing::Message() << (b.topBars ? "with" : "without") << " top bars");
        auto s = buildSection(in);
        auto st = std::make_unique<rz::SearchState>();
        rz::prepareSearch(*s, *st);
        const rz::StepResult seq = rz::searchStep(*s, *st, 1);
        EXPECT_TRUE(seq.directionMet);
        EXPECT_NEAR(seq.point.Mx, b.M, 0.01 * b.M);
        const rz::DirectionResult e = rz::ultimateAlongDirection(*s, 0, 0, 1);
        ASSERT_TRUE(e.converged);
        EXPECT_NEAR(e.Mx, b.M, 0.01 * b.M);
        EXPECT_NEAR(e.My, 0, 1e-4 * b.M);
        std::printf("stress block %s top bars: sequences %.4g, engine %.4g N mm (textbook %.4g)\n",
                    b.topBars ? "with" : "without", seq.point.Mx, e.Mx, b.M);
    }
}

}  // namespace

namespace {

// The confined-law8 example (a doubly symmetric 400 x 400 column with 8
// symmetric bars, law 8): the ultimate moment along (1, 0), (0, 1), (-1, 0)
// and (0, -1) is one capacity, within 0.5 %, at every N from 0 to 0.95 of
// the largest axial force in steps of 0.05, or on all four no state carries
// N. Law 8's descending branch and its jump at 0.001 turn the moment back and
// forth as the axis turns, so that at some N several axes give a moment along
// the load (at 0.6 of the largest axial force: 218 kNm on the axis of the load,
// 297.5 kNm on one tilted by 4 degrees); the capacity is the largest.
TEST(Law8, CapacityIsTheSameAlongEveryAxisOfASymmetricSection) {
    rz::InputData in;
    rz::InputError error;
    ASSERT_TRUE(rz::readInput(std::string(VELMORA_SOURCE_DIR) + "/examples/confined-law8/1.in", in, error))
        << error.message;
    in.analysisType = 1;
    const double axes[][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    auto s = buildSection(in);
    for (int level = 0; level <= 19; ++level) {
        const double N = 0.05 * level * s->Nmax;
        double M[4];
        bool converged[4];
        for (int k = 0; k < 4; ++k) {
            const rz::DirectionResult r = rz::ultimateAlongDirection(*s, N, axes[k][0], axes[k][1]);
            converged[k] = r.converged;
            M[k] = r.Mtot;
            if (r.converged) {
                EXPECT_LT(std::abs(r.N - N), s->tolN);
                EXPECT_LT(std::abs(r.directionError), 0.01);
            }
            if (k == 0)
                std::printf("N %.4g MN (%.2f Nmax): %s %.2f kNm (step %d, %lld evaluations)\n", N / 1e6,
                            0.05 * level, r.converged ? "" : "no state", r.Mtot / 1e6, r.step, r.evaluations);
        }
        SCOPED_TRACE(testing::Message() << "N " << N << ": " << M[0] << " " << M[1] << " " << M[2] << " " << M[3]);
        for (int k = 1; k < 4; ++k) EXPECT_EQ(converged[k], converged[0]);
        if (!converged[0]) continue;
        const double lo = *std::min_element(M, M + 4), hi = *std::max_element(M, M + 4);
        EXPECT_LT(hi - lo, 0.005 * hi);
    }
}

// The law-8 states against the brute-force scan of the check (every axis
// angle and compressed depth on fine grids) on the confined-law8 section
// with a coarser grid of cells: at axial forces where the moment turns back
// and forth with the axis, or where the states along the load have their
// most compressed side opposite to the moment (law 8 past its peak over the
// whole section), the engine's state of one eps2 step is the largest moment
// along the load the scan finds, within 1 % (the scan interpolates between
// axes half a degree apart).
TEST(Law8, StatesAgreeWithTheBruteForceScan) {
    rz::InputData in;
    rz::InputError error;
    ASSERT_TRUE(rz::readInput(std::string(VELMORA_SOURCE_DIR) + "/examples/confined-law8/1.in", in, error))
        << error.message;
    in.analysisType = 1;
    in.nd = 40;
    struct Case {
        double fraction;
        int step;
    };
    const Case cases[] = {{0.5, 1}, {0.7, 1}, {0.8, 20}};
    for (const Case& c : cases) {
        auto s = buildSection(in);
        const double N = c.fraction * s->Nmax;
        s->in.concrete.eps2 += c.step * double(0.00022f);
        SCOPED_TRACE(testing::Message() << c.fraction << " Nmax, step " << c.step);
        const rz::DirectionResult r = rz::ultimateStateAlongDirection(*s, N, 1, 0);
        const rzcheck::ScanResult b = rzcheck::bruteForceUltimate(*s, N, 1, 0, 0.5, 200);
        std::printf("%.2f Nmax, step %d: engine %.2f kNm, scan %.2f kNm (%d states, from %.2f)\n", c.fraction,
                    c.step, r.Mtot / 1e6, b.largest / 1e6, b.states, b.smallest / 1e6);
        ASSERT_GT(b.states, 0);
        ASSERT_TRUE(r.converged);
        EXPECT_NEAR(r.Mtot, b.largest, 0.01 * b.largest);
    }
}

}  // namespace

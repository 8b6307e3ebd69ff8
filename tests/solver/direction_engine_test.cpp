// The ultimate state along a direction by nested roots: against the trial
// sequences of the ultimate-moment search and the independent check over a
// table of sections, axial forces and directions; states the sequences miss.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "direction_engine.h"
#include "independent_check.h"
#include "search.h"
#include "section_fixtures.h"

namespace {

using rzcheck::buildSection;
using rzcheck::loadDirection;
using rzcheck::Shape;
using rzcheck::tableSection;

// One row of the table: the outline, the concrete and steel laws, and the name shown in the
// failure traces.
struct TableSection {
    Shape shape;
    rz::MaterialLaw concrete, steel;
    const char* name;
};

// Relative distance of two moment states: the larger component difference
// over the resultant.
double stateDistance(double Mx1, double My1, double Mx2, double My2) {
    // For (100, 0) against (99, 1) this gives max(1, 1) / 100 = 1 %; the 1e-300 floor keeps a zero
    // first resultant from dividing by zero.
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
    // Negative fractions scale the reachable tension force and the others the compression force,
    // so −0.3 gives N = 0.3 × nTension and 0 gives N = 0.
    const double levels[] = {-0.9, -0.3, 0, 0.3, 0.6, 0.95};
    int cases = 0, bothConverged = 0, engineOnly = 0, sequencesOnly = 0;
    long long engineEvaluations = 0, sequenceEvaluations = 0;
    double worstPolish = 0, worstCheck = 0, worstSequences = 0;
    std::vector<double> scatter;
    for (const TableSection& t : sections) {
        // This section serves only to find the two reachable axial forces; each direction builds
        // its own section.
        auto proto = buildSection(tableSection(t.shape, t.concrete, t.steel, 30));
        const double nTension = rzcheck::reachableAxialForce(*proto, false);
        const double nCompression = rzcheck::reachableAxialForce(*proto, true);
        for (double f : levels) {
            const double N = f < 0 ? -f * nTension : f * nCompression;
            // Twelve directions, 0 to 330 degrees, for six levels and five sections make 360
            // cases.
            for (double dir = 0; dir < 360; dir += 30) {
                rz::InputData in = tableSection(t.shape, t.concrete, t.steel, 30);
                in.N = N;
                loadDirection(dir, in.ex, in.ey);
                auto s = buildSection(in);
                auto st = std::make_unique<rz::SearchState>();
                rz::prepareSearch(*s, *st);
                const rz::StepResult seq = rz::searchStep(*s, *st, 1);
                sequenceEvaluations += st->evaluations;
                // The sequences count as converged only when they met the direction and the axial
                // residual is below the section's tolerance.
                const bool seqConverged = seq.directionMet && std::abs(seq.residual) < s->tolN;

                // The engine starts cold on a fresh section, so nothing left in s by the sequences
                // feeds it; s is reused for the start from the sequences' line.
                auto e = buildSection(in);
                const rz::DirectionResult cold = rz::ultimateAlongDirection(*e, N, in.ex, in.ey);
                engineEvaluations += cold.evaluations;
                ++cases;
                SCOPED_TRACE(testing::Message() << t.name << " N " << N << " direction " << dir);
                // A converged engine state must balance N within tolN and miss the direction by
                // less than 0.01.
                if (cold.converged) {
                    EXPECT_LT(std::abs(cold.N - N), s->tolN);
                    EXPECT_LT(std::abs(cold.directionError), 0.01);
                }
                // The engine must converge wherever the sequences do; it may also converge where
                // they fail, which is only counted as engineOnly.
                if (seqConverged) {
                    EXPECT_TRUE(cold.converged) << "sequences " << seq.point.Mx << ", " << seq.point.My;
                }
                if (seqConverged && cold.converged) {
                    ++bothConverged;
                    // Starting from the neutral line the sequences ended on, the engine must reach
                    // the cold state within 0.05 %.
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
                    // The independent check is compared only when it found a single balanced state
                    // with a spread under 0.5 %; otherwise its answer is ambiguous and skipped.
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
    // For an even count this takes the upper of the two middle values.
    const double median = scatter.empty() ? 0 : scatter[scatter.size() / 2];
    std::printf("%d cases: both converged %d, engine only %d, sequences only %d\n", cases, bothConverged,
                engineOnly, sequencesOnly);
    // cases is at least one, since every section, level and direction adds one; these summaries
    // are printed and assert nothing.
    std::printf("evaluations per case: sequences %.1f, engine %.1f\n", double(sequenceEvaluations) / cases,
                double(engineEvaluations) / cases);
    std::printf("engine cold vs from the sequences' state: worst %.5f %%; vs check: worst %.4f %%; "
                "sequences vs engine: median %.4f %%, worst %.4f %%\n",
                100 * worstPolish, 100 * worstCheck, 100 * median, 100 * worstSequences);
}

}  // namespace

// The inner search of one trial line of the ultimate-state searches: the
// offset of the neutral axis that balances N at the line's slope and side,
// and the moments about the concrete centroid at that offset. Shared by the
// angle search of the ultimate moments (search.cpp) and the domain sweep
// (domain_sweep.cpp); not part of the solver's interface.
#pragma once
#include <cmath>

#include "solver/response/evaluation.h"
#include "solver/search/search.h"

namespace rz::search_detail {

constexpr double kDegree = 0.017453292519;      // radians per degree

// True when no fibre of the evaluated state lies beyond its ultimate strain
// (defined beside the offset search).
bool withinLimits(const Section& s, const NeutralAxis& line, const StrainLimits& limits,
                  const ExtremeRecords& extremes);

// The evaluations of one trial line, each counted.
struct Trial {
    Section& s;
    SearchState& st;
    StrainLimits limits;
    bool setCurvature;
    ExtremeRecords extremes;
    // The last evaluated state is one the section can be in: at an imposed
    // curvature no fibre beyond its ultimate strain (a state with failed
    // bars or a ruptured strip, or with nothing carrying stress at all, may
    // balance N too, but is not the section's state at that curvature).
    bool admissible = true;

    // Axial force of the line at offset c minus the target N.
    double residual(double c) {
        st.line.c = c;
        ++st.evaluations;
        const double r = evaluateAxialForce(s, st.line, setCurvature, limits, extremes) - s.in.N;
        admissible = setCurvature || withinLimits(s, st.line, limits, extremes);
        return r;
    }

    // The last evaluation balances N in a state the section can be in.
    bool accepts(double r) const { return admissible && std::abs(r) < s.tolN; }
};

// Length of the line's normal (a, b): the offset per unit of distance.
inline double normalLength(const NeutralAxis& line) { return std::sqrt(line.a * line.a + line.b * line.b); }

// The line of slope m through the homogenised centroid, with its compressed
// side towards the load point (xP, yP).
void trialLine(Trial& tr, double m, double xP, double yP);

// The offset balancing N for the line as set, and the moments at it.
PointResult solveTrialLine(Trial& tr, double alpha, double& residual);

// trialLine, then solveTrialLine.
PointResult runTrial(Trial& tr, double alpha, double m, double xP, double yP, double& residual);

}  // namespace rz::search_detail

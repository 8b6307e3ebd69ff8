// The plain evaluation: strain state, laws, resultants, one pass each.
#include "evaluation.h"

#include "leg_cost.h"

namespace rz {

// Strains must be set before applyLaws turns them into stresses, and stresses before axialForce
// sums them, so the three steps keep this order.
double evaluateSection(Section& s, NeutralAxis& line, bool setCurvature,
                       const StrainLimits& limits, ExtremeRecords& extremes) {
    strainState(s.model, line, setCurvature, limits, extremes);
    applyLaws(s.model, s.in.concrete, s.in.steel, s.in.frp);
    return axialForce(s.model);
}

Resultants evaluateSectionFull(Section& s, NeutralAxis& line, bool setCurvature,
                               const StrainLimits& limits, ExtremeRecords& extremes) {
    strainState(s.model, line, setCurvature, limits, extremes);
    applyLaws(s.model, s.in.concrete, s.in.steel, s.in.frp);
    // Same two steps as evaluateSection, but returns the moment resultants of sectionMoments
    // rather than the axial force alone.
    return sectionMoments(s.model);
}

}  // namespace rz

// Strain state of a trial neutral axis and the resultants of the section.
#pragma once
#include "solver/section/tables.h"

namespace rz {

// a, b of the line for slope parameter m; c is kept.
void lineFromSlope(NeutralAxis& line, double m, double c);

// a, b for slope m and c so that the line passes through (xP, yP).
void lineThroughPoint(NeutralAxis& line, double m, double xP, double yP);

// +1 or -1: the side of the line through (xThrough, yThrough) with slope m on
// which the load point (xP, yP) lies, times the sign of N (of the distance
// alone when N = 0); a zero product gives +1.
double sideSign(double m, double N, double xThrough, double yThrough, double xP, double yP);

// Limit strains the curvature rule works with.
struct StrainLimits {
    int concreteLaw = 0;   // concrete law code as an integer (0 when unknown)
    double epsC = 0;       // concrete ultimate strain (live eps2 for laws 7 and 8)
    double ratio = 0;      // |epsCu / epsSu|
    double epsS = 0;       // largest of the steel eps1, eps2, eps3
    double epsF = 0;       // FRP ultimate strain
};

// Signed distances, extreme records, (when setCurvature) the curvature of the
// line, and the strains of every fibre (compression positive).
// The ultimate curvature is the largest at which no limit is passed: concrete
// crushing at the most compressed cell (Dc > 0), bars and FRP failing at the
// most stretched bar and fibre (Ds < 0, Df < 0); a limit on the other side
// bounds nothing, and a curvature no limit bounds is 0. For concrete laws 1 to
// 6 without FRP the balanced ratio decides between crushing and the bars.
// The fibre that set the curvature gets exactly its limit strain (epsC, -epsS
// or -epsF), and the other fibres of its family are held from passing it, so
// rounding in d * h never drops the pivot out of a law that ends at the limit.
void strainState(FibreModel& model, NeutralAxis& line, bool setCurvature,
                 const StrainLimits& limits, ExtremeRecords& extremes);

// Axial force of the current stresses (compression positive).
double axialForce(const FibreModel& model);

// Axial force and the moments about the origin of the current stresses.
Resultants sectionMoments(const FibreModel& model);

// Largest concrete strain, smallest bar strain and smallest FRP strain of the
// current state, with where they are (1-based).
struct StepStrains {
    double epsc = 0; int cellI = 1, cellJ = 1;
    double epss = 0; int bar = 1;
    double epsf = 0; int strip = 1;
};
StepStrains extremeStrains(const FibreModel& model);

}  // namespace rz

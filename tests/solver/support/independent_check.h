// An independent check of the ultimate-state search. It shares nothing of the
// search: its own evaluation of a plane strain state (through the
// single-fibre law functions), its own bisection on the neutral-axis position
// for a given direction, and its own scan of the direction until the moment
// vector points where it must. It reads only the built fibre model, the laws
// and the section properties.
#pragma once
#include <memory>

#include "search.h"

namespace rzcheck {

// The section of a problem built as the solver's main program builds it:
// limits of the laws, fibre model, bar sums, properties, fibre area,
// capacities, tolerances. (Type 3 sets ex = ey = 0.1 as the solver does.)
std::unique_ptr<rz::Section> buildSection(const rz::InputData& in);

// One balanced state of the independent check.
struct CheckPoint {
    bool found = false;   // an axis balancing N exists in that direction
    double Mx = 0, My = 0;   // about the concrete centroid
    double N = 0;            // axial force reached
    double h = 0;            // curvature
    double theta = 0;        // direction of the compressed side's normal, degrees
};

// Ultimate moments for axial force N (compression positive) and the load
// eccentricities (ex, ey) from the concrete centroid: the moment vector
// (My, Mx) points along (ex, ey) times the sign of N (plus for N = 0). The
// concrete ultimate strain is the live one of the section's laws. With
// imposedCurvature > 0 the curvature is held at that value instead
// (moment-curvature steps).
CheckPoint independentUltimate(const rz::Section& s, double N, double ex, double ey,
                               double imposedCurvature = 0);

// Resultant ultimate moment capacity at axial force N in the moment direction
// of the vector (Mx, My): the independent domain boundary.
double independentCapacity(const rz::Section& s, double N, double Mx, double My);

// Balanced state at axial force N for the compressed side's normal at angle
// theta (degrees); the building block of both functions above.
CheckPoint balancedState(const rz::Section& s, double N, double thetaDeg,
                         double imposedCurvature = 0);

}  // namespace rzcheck

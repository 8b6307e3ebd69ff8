// An independent check of the ultimate-state search. It shares nothing of the
// search: its own evaluation of a plane strain state (through the
// single-fibre law functions), its own bisection on the neutral-axis position
// for a given direction, and its own scan of the direction until the moment
// vector points where it must. It reads only the built fibre model, the laws
// and the section properties.
#pragma once
#include <memory>
#include <vector>

#include "solver/search/search.h"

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
    int balancedStates = 0;  // planes of this direction carrying N (ultimate results only)
    double spread = 0;       // directions giving the load's moment direction: relative
                             // spread of their moment magnitudes (0: a single answer)
    double nearest = 0, farthest = 0;   // smallest and largest of those magnitudes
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
// of the vector (Mx, My): the independent domain boundary. Where the domain
// does not hold the origin the ray meets the boundary twice; the crossing
// nearer to the given moment is returned.
double independentCapacity(const rz::Section& s, double N, double Mx, double My);

// Axial force of the section at its ultimate strains with the neutral axis
// far away: the largest compression (compression = true) or tension it can
// carry in the ultimate state.
double reachableAxialForce(const rz::Section& s, bool compression);

// Balanced state at axial force N for the compressed side's normal at angle
// theta (degrees); the building block of both functions above.
CheckPoint balancedState(const rz::Section& s, double N, double thetaDeg,
                         double imposedCurvature = 0);

// The state of the neutral axis a*x + b*y + c = 0 with its compressed side
// q (+1 or -1: the side where q * (a*x + b*y + c) > 0) at curvature h, by the
// check's own evaluation: found when no fibre is beyond its ultimate strain,
// with the axial force and the moments about the concrete centroid.
CheckPoint stateOfLine(const rz::Section& s, double a, double b, double c, double q, double h);

// The brute-force scan: for every axis angle of a grid (degrees, starting at
// the load direction's angle so that symmetric loads see the same grid) and
// for every compressed depth of a grid (0 .. 1: the neutral axis through the
// most compressed point and the farthest point along the normal; beyond:
// partly or wholly outside), the ultimate state of the check's own
// evaluation. Along each angle every state whose axial force lies within tolN
// of N counts: the crossings of N on the depth grid, refined by bisection,
// and the closest approaches to N that come within tolN without crossing it.
// Between neighbouring angles, the balanced states taken in depth order whose
// moment turns across the load direction give a state along it (the moment
// interpolated between the two). Among all these, the one of largest moment.
struct ScanResult {
    int states = 0;           // states along the load direction found
    double largest = 0;       // the largest of their moment magnitudes
    double smallest = 0;      // and the smallest
    double Mx = 0, My = 0;    // the largest one's moments
    double thetaDeg = 0;      // and the angle of its compressed side's normal
};
// The balanced states of the scan on the axis of angle thetaDeg, in depth
// order (found, N, moments and curvature filled; theta in degrees).
std::vector<CheckPoint> balancedStatesOnAxis(const rz::Section& s, double N, double thetaDeg, int depthSamples = 320);
ScanResult bruteForceUltimate(const rz::Section& s, double N, double ex, double ey, double angleStepDeg = 0.25,
                              int depthSamples = 320);

}  // namespace rzcheck

// The ultimate state of a section along a load direction, found by two nested
// one-dimensional roots: the depth of the compressed zone on the axial force
// (inner), the angle of the neutral axis on the direction of the moment
// (outer). A few tens of section evaluations per case, where the trial
// sequences of searchStep take thousands.
//
// Reentrant: every piece of state is in the arguments. The section is the
// caller's scratch while a call runs (its fibre state and, for concrete laws
// 7 and 8, its concrete eps2 are rewritten; eps2 is given back on return), so
// threads that work side by side each hold a section of their own, built once
// (prepareSection) and reused for any number of calls.
#pragma once
#include "solver/search/search.h"

namespace rz {

// Where a solve ended, to start a neighbouring one (the next direction of a
// sweep, the next step of laws 7 and 8) close to its answer.
struct DirectionStart {
    bool valid = false;
    double theta = 0;   // angle of the compressed side's normal, radians
    double depth = 0;   // depth of the compressed zone (see DirectionResult)
    double slope = 0;   // d N / d depth there (0: unknown)
};

// Why a solve did not converge.
enum class DirectionFailure {
    None,
    AxialForceOutOfReach,   // no axis tried balances N
    DirectionOutOfReach,    // axes balance N, but none gives the load's direction
    NotBracketed,           // the direction was bracketed but not met within the tolerances
};

struct DirectionResult {
    bool converged = false;          // N balanced and the moment along the load
    DirectionFailure failure = DirectionFailure::None;
    double Mx = 0, My = 0, Mtot = 0; // ultimate moments about the concrete centroid
    double N = 0;                    // axial force of the state (compression positive)
    double h = 0;                    // curvature (1 / length)
    double chi1 = 0, chi2 = 0;       // its components |sin| and |cos| of the line's angle times h
    double theta = 0;                // normal of the neutral axis towards the compressed side, radians
    double depth = 0;                // compressed depth from the most compressed point of the
                                     // section (outline, bars, FRP) along that normal, in units of
                                     // the section's extent along it
    double directionError = 0;       // signed angle from the load direction to (My, Mx), radians
    bool chord = false;              // the moment's direction jumps across the load's between two
                                     // axes less than 0.004 rad apart (a row of cells entering law
                                     // 8's jump at once): Mx, My are the point of the chord between
                                     // the two states along the load; the rest is the nearer state's.
                                     // Only between states whose moments differ by at most 0.2 %
    NeutralAxis line;                // the state's neutral axis (section coordinates, q = +1)
    StepStrains strains;             // extreme strains of the state
    double eps2 = 0;                 // concrete eps2 of the state (laws 7 and 8: the selected step's)
    int step = 0;                    // laws 7 and 8: the selected step (1 .. 20), else 0
    long long evaluations = 0;       // section evaluations of this call
    DirectionStart next;             // a start for a neighbouring solve
};

// Tolerances of the engine: the axial force within tolN / 100 and the
// direction of (My, Mx) within 1e-5 rad of the load's.
constexpr double kEngineForceFraction = 0.01;
constexpr double kEngineAngleTolerance = 1e-5;

// The ultimate state at axial force N (compression positive) along the load
// eccentricities (ex, ey) from the concrete centroid: the moment vector
// (My, Mx) points along sign(N) (ex, ey) (plus for N = 0). Concrete laws 7
// and 8: 20 states with the concrete eps2 raised by 0.00022 each from the
// section's own, the one of largest resultant moment among those that
// converged. `start` (may be null) warm-starts the solve.
DirectionResult ultimateAlongDirection(Section& section, double N, double ex, double ey,
                                       const DirectionStart* start = nullptr);

// One ultimate state with the concrete law as it stands now (laws 7 and 8:
// at their present eps2, no steps).
DirectionResult ultimateStateAlongDirection(Section& section, double N, double ex, double ey,
                                            const DirectionStart* start = nullptr);

// The ultimate state on one axis: the compressed side's normal at angle
// theta (radians), the depth balancing N found by the inner root, retried
// at theta +- 0.001 and +- 0.003 rad where N steps across the target there.
// No direction is sought: `converged` says N is balanced within tolN, and
// the strains are not settled. `warm` (may be null) starts the depth and,
// on a balanced state, takes its answer for the next axis.
DirectionResult ultimateStateOnAxis(Section& section, double N, double theta, DirectionStart* warm);

// The state of the neutral axis `line` as the engine reports it (its depth
// and angle read off the line), with the ultimate curvature: used to take a
// state another search found into the engine as its start.
DirectionStart startFromLine(const Section& section, const NeutralAxis& line);

}  // namespace rz

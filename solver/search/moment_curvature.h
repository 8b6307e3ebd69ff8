// Moment-curvature analysis: the curvature of each step and the table of the
// diagram, one row per step, written to cur.out after the last step.
#pragma once
#include <iosfwd>

#include "solver/search/search.h"
#include "solver/section/tables.h"

namespace rz {

// Coefficient of the neutral-axis line below which it is taken as not crossing
// that coordinate axis (signed test: a negative coefficient gives no crossing).
inline constexpr double kAxisCoefficientMin = double(0.000001f);
// Marker written where the neutral axis does not cross the coordinate axis.
inline constexpr double kNoCrossing = 9999999;
// A step whose axial-force residual exceeds this many tolerances repeats the
// previous row of the diagram.
inline constexpr double kResidualTolerances = 5;

// One point of the diagram: the ten columns of cur.out.
struct CurvatureStepRow {
    double Mx = 0, My = 0;
    double cur = 0, curx = 0, cury = 0;
    double Mtot = 0;
    double X = 0, Y = 0;      // where the neutral axis crosses the x and y axes
    double epss = 0, epsc = 0;
};

// Rows 1..20 (row k-1 holds step k); row 1 is the ultimate state.
struct CurvatureTable {
    CurvatureStepRow rows[kSteps];
};

// Curvature of step k >= 2 from that of step k-1 and the ultimate curvature
// chi1: |chiPrevious - chi1 / 20|, so step k runs at chi1 * (21 - k) / 20.
double nextCurvature(double chiPrevious, double chi1);

// The row of one step from the point where its search stopped.
CurvatureStepRow curvatureStepRow(const StepResult& step);

// True when step k's state leaves N unbalanced by more than
// kResidualTolerances x tolN (no state of the section at that curvature
// balances N: its residual is unbounded), so its row cannot stand. Step 1
// always stands.
bool stepNotFound(int k, const StepResult& step, double tolN);

// Fills row k (1-based) of the table from step k. A step whose axial force is
// off by more than kResidualTolerances x tolN repeats row k-1; step 1 has no
// earlier row and keeps its own point, the ultimate state from which every
// later curvature is derived.
void fillCurvatureStepRow(CurvatureTable& table, int k, const StepResult& step, double tolN);

// The curvature walk of the diagram: the ultimate curvature of step 1 and
// the curvature of the current step.
struct CurvatureWalk {
    double chi1 = 0, chi = 0;
};

// Before step k: the step counter on the console, and from step 2 on the
// curvature the step is searched at (st.line.h).
void imposeStepCurvature(CurvatureWalk& walk, SearchState& st, int k, std::ostream& console);

// After step k: the ultimate curvature from step 1, and the step's row of
// the diagram from `row` (the step with its neutral axis in the coordinates
// of 1.in); a step that balances no state says so on the console.
void recordCurvatureStep(CurvatureWalk& walk, SearchState& st, int k, const StepResult& step,
                         const StepResult& row, double tolN, CurvatureTable& table, std::ostream& console);

}  // namespace rz

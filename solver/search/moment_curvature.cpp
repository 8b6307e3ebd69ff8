/*
 * Builds the moment-curvature table one step at a time. imposeStepCurvature runs before each step
 * k = 1, 2, ... and lowers the curvature. recordCurvatureStep runs after it and turns the step's
 * point into row k-1, or copies the row before when N stays unbalanced. Step 1 stores the ultimate
 * curvature chi1 in the CurvatureWalk, and every later curvature derives from it.
 */
#include "solver/search/moment_curvature.h"

#include <cmath>
#include <iomanip>
#include <ostream>

namespace rz {

double nextCurvature(double chiPrevious, double chi1) {
    // Example with chi1 = 0.02: step 2 runs at |0.02 - 0.001| = 0.019 and step 3 at 0.018.
    return std::fabs(chiPrevious - chi1 / kSteps);
}

namespace {

// Abscissa (or ordinate) where a*x + b*y + c = 0 meets a coordinate axis:
// -c / coefficient when the coefficient reaches the threshold, else the marker.
double axisCrossing(double coefficient, double c) {
    // Zero or negative coefficients both give kNoCrossing.
    return coefficient >= kAxisCoefficientMin ? -c / coefficient : kNoCrossing;
}

}  // namespace

CurvatureStepRow curvatureStepRow(const StepResult& step) {
    CurvatureStepRow row;
    row.Mx = step.point.Mx;
    row.My = step.point.My;
    row.cur = step.point.h;
    row.curx = step.point.chi1;
    row.cury = step.point.chi2;
    row.Mtot = step.point.Mtot;
    row.X = axisCrossing(step.line.a, step.line.c);
    row.Y = axisCrossing(step.line.b, step.line.c);
    row.epss = step.strains.epss;
    row.epsc = step.strains.epsc;
    return row;
}

bool stepNotFound(int k, const StepResult& step, double tolN) {
    return k >= 2 && std::fabs(step.residual) > kResidualTolerances * tolN;
}

void fillCurvatureStepRow(CurvatureTable& table, int k, const StepResult& step, double tolN) {
    // Step 1 never repeats, so rows[k - 2] is only read for k >= 2.
    if (stepNotFound(k, step, tolN))
        table.rows[k - 1] = table.rows[k - 2];
    else
        table.rows[k - 1] = curvatureStepRow(step);
}

void imposeStepCurvature(CurvatureWalk& walk, SearchState& st, int k, std::ostream& console) {
    console << std::setw(4) << (kSteps - k) << std::endl;
    if (k >= 2) {
        walk.chi = nextCurvature(walk.chi, walk.chi1);
        st.line.h = walk.chi;
    }
}

void recordCurvatureStep(CurvatureWalk& walk, SearchState& st, int k, const StepResult& step,
                         const StepResult& row, double tolN, CurvatureTable& table, std::ostream& console) {
    // chi1 must be set here before step 2 calls nextCurvature.
    if (k == 1) {
        walk.chi1 = walk.chi = step.point.h;
        st.h1 = walk.chi1;
    }
    fillCurvatureStepRow(table, k, row, tolN);
    if (stepNotFound(k, step, tolN))
        console << "step " << k << " of the moment-curvature diagram, curvature " << walk.chi
                << ": no state of the section balances N; its row repeats the one before"
                << std::endl;
}

}  // namespace rz

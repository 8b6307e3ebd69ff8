#include "solver/search/moment_curvature.h"

#include <cmath>

namespace rz {

double nextCurvature(double chiPrevious, double chi1) {
    return std::fabs(chiPrevious - chi1 / kSteps);
}

namespace {

// Abscissa (or ordinate) where a*x + b*y + c = 0 meets a coordinate axis:
// -c / coefficient when the coefficient reaches the threshold, else the marker.
double axisCrossing(double coefficient, double c) {
    return coefficient >= kAxisCoefficientMin ? -c / coefficient : kNoCrossing;
}

}  // namespace

CurvatureRow curvatureRow(const StepResult& step) {
    CurvatureRow row;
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

void fillCurvatureRow(CurvatureTable& table, int k, const StepResult& step, double tolN) {
    if (stepNotFound(k, step, tolN))
        table.rows[k - 1] = table.rows[k - 2];
    else
        table.rows[k - 1] = curvatureRow(step);
}

}  // namespace rz

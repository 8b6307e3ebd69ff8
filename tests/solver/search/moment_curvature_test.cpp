// The moment-curvature diagram's table: curvature steps, neutral-axis
// crossings, and the rows that repeat when a step leaves N unbalanced.
#include <gtest/gtest.h>

#include <memory>

#include "solver/search/moment_curvature.h"

namespace {

// Builds a synthetic step whose moments and curvatures all scale with h, so rows from different
// steps can be told apart; the line coefficients and the residual come from the arguments.
rz::StepResult stepAt(double h, double a, double b, double c, double residual) {
    rz::StepResult s;
    s.point.Mx = 100 * h;
    s.point.My = -50 * h;
    s.point.Mtot = 111 * h;
    s.point.h = h;
    s.point.chi1 = 0.6 * h;
    s.point.chi2 = 0.8 * h;
    s.line.a = a;
    s.line.b = b;
    s.line.c = c;
    s.residual = residual;
    s.strains.epss = -0.01;
    s.strains.epsc = 0.0035;
    return s;
}

TEST(MomentCurvature, CurvatureStepsDownByOneTwentiethOfTheUltimate) {
    const double chi1 = 0.0001234;
    double chi = chi1;
    for (int k = 2; k <= rz::kSteps; ++k) {
        chi = rz::nextCurvature(chi, chi1);
        // Step k holds chi1 * (21 - k) / 20: step 2 gives 0.95 chi1, and each later step drops a
        // further twentieth of chi1.
        EXPECT_NEAR(chi, chi1 * (21 - k) / 20, 1e-15) << "step " << k;
    }
}

TEST(MomentCurvature, NeutralAxisCrossingsUseSignedCoefficients) {
    struct Case {
        double a, b, c;
        double X, Y;
    };
    // Expected crossings are X = -c / a and Y = -c / b. For example a = 1, b = 0.5, c = -20 gives
    // X = 20 and Y = 40.
    const Case cases[] = {
        {1, 0.5, -20, 20, 40},
        {1, 0, -20, 20, rz::kNoCrossing},            // axis parallel to y: no Y crossing
        {-1, 1, 30, rz::kNoCrossing, -30},           // negative a: no X crossing
        {0.0000005, 1, -5, rz::kNoCrossing, 5},      // below the threshold
    };
    for (const Case& c : cases) {
        const rz::CurvatureStepRow row = rz::curvatureStepRow(stepAt(0.001, c.a, c.b, c.c, 0));
        EXPECT_DOUBLE_EQ(row.X, c.X) << "a=" << c.a << " b=" << c.b;
        EXPECT_DOUBLE_EQ(row.Y, c.Y) << "a=" << c.a << " b=" << c.b;
    }
}

// Rows are indexed by step - 1. With tolN = 2 the limit is |residual| = 5 tolN = 10, so step 3 at
// -10.01 copies row 2, including its X of 11 (-c / a with c = -11).
TEST(MomentCurvature, UnbalancedStepRepeatsThePreviousRow) {
    auto table = std::make_unique<rz::CurvatureTable>();
    const double tolN = 2.0;
    rz::fillCurvatureStepRow(*table, 1, stepAt(0.002, 1, 0, -10, 0.5), tolN);
    rz::fillCurvatureStepRow(*table, 2, stepAt(0.0019, 1, 0, -11, 5 * tolN), tolN);   // at the limit: kept
    rz::fillCurvatureStepRow(*table, 3, stepAt(0.0018, 1, 0, -12, -10.01), tolN);    // beyond: repeats row 2
    EXPECT_DOUBLE_EQ(table->rows[1].cur, 0.0019);
    EXPECT_DOUBLE_EQ(table->rows[2].cur, 0.0019);
    EXPECT_DOUBLE_EQ(table->rows[2].X, 11);
    EXPECT_DOUBLE_EQ(table->rows[2].Mx, table->rows[1].Mx);
}

// Step 1 has no earlier row to repeat, so its row is kept even with a residual of 100 against tolN
// 1.
TEST(MomentCurvature, UnbalancedFirstStepKeepsTheUltimatePoint) {
    auto table = std::make_unique<rz::CurvatureTable>();
    rz::fillCurvatureStepRow(*table, 1, stepAt(0.002, 1, 0, -10, 100), 1.0);
    EXPECT_DOUBLE_EQ(table->rows[0].cur, 0.002);
    EXPECT_DOUBLE_EQ(table->rows[0].epsc, 0.0035);
}

}  // namespace

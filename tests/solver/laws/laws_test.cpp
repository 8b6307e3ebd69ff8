// The stress-strain laws at and around every range boundary, the whole-model
// pass and the limit values the search starts from.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "solver/laws/laws.h"

namespace rz {
namespace {

// The boundaries as the solver holds them (single-precision values widened).
const double k0001 = double(0.0001f);
// Each boundary is a float widened to double, so a case placed "at" a limit uses exactly the value
// the law compares with, not the nearby decimal.
const double k001 = double(0.001f);
const double k00001 = double(0.00001f);

// The law type is a double, as the tests of types 2.0 and 2.5 need; unspecified branches default
// to 0.
MaterialLaw law(double type, double eps1, double E1, double eps2 = 0, double E2 = 0,
                double eps3 = 0, double E3 = 0) {
    return MaterialLaw{type, eps1, E1, eps2, E2, eps3, E3};
}

struct Case {
    const char* what;
    MaterialLaw law;
    double eps;
    double stress;
};

// The tolerance grows with the expected stress: 1e-9 for zero, 1.33e-5 for 13300.
void expectStresses(const Case* cases, int n, double (*stressOf)(const MaterialLaw&, double)) {
    for (int k = 0; k < n; ++k) {
        const Case& c = cases[k];
        const double got = stressOf(c.law, c.eps);
        EXPECT_NEAR(got, c.stress, 1e-9 * (1 + std::fabs(c.stress)))
            << c.what << " at strain " << c.eps;
    }
}

// Calls concreteStress with two arguments, which a function pointer cannot do for it, since the
// three-argument form is used elsewhere; the wrapper gives it the signature expectStresses takes.
double concreteInside(const MaterialLaw& l, double eps) { return concreteStress(l, eps); }

TEST(ConcreteLaws, GiveTheTabulatedStressAtAndAroundEveryBoundary) {
    const MaterialLaw l1 = law(1, 0.002, 10000);
    const MaterialLaw l2 = law(2, 0.002, 10000, 0.0035);
    // E1 = 20 / 0.00175 makes the stress at eps1 exactly 20.
    const MaterialLaw l3 = law(3, 0.00175, 20 / 0.00175, 0.0035, 1000);
    const MaterialLaw l4 = law(4, 0.002, 10000, 0.003, -5000, 0.004);
    const MaterialLaw l5 = law(5, 0.001, 10000, 0.002, 5000, 0.003, 2000);
    const MaterialLaw l6 = law(6, 0.002, 13300, 0.0035);
    const MaterialLaw l6late = law(6, 0.0025, 13300, 0.0035);
    const MaterialLaw l7 = law(7, 0.002, 13300, 0.0035, -2000000);
    const MaterialLaw l8 = law(8, 0.004, 40, 0.012, 30000);
    const double fc = 13300;
    const Case cases[] = {
        {"law 1 tension inside its range", l1, -0.00005, 10000 * -0.00005},
        {"law 1 at its tension limit", l1, -k0001, 10000 * -k0001},
        {"law 1 beyond its tension limit", l1, -0.0002, 0},
        {"law 1 at eps1", l1, 0.002, 20},
        {"law 1 beyond eps1", l1, 0.0020001, 0},
        {"law 2 at its tension limit", l2, -k001, -10000 * k001},
        {"law 2 beyond its tension limit", l2, -0.0011, 0},
        {"law 2 at eps1", l2, 0.002, 20},
        {"law 2 on the plateau", l2, 0.003, 20},
        {"law 2 at eps2: the crushing strain still carries the plateau", l2, 0.0035, 20},
        {"law 2 beyond eps2", l2, 0.00351, 0},
        {"law 3 in tension", l3, -0.00001, 0},
        {"law 3 at zero", l3, 0, 0},
        {"law 3 at eps1", l3, 0.00175, 20},
        {"law 3 at eps2", l3, 0.0035, 20 + 1000 * 0.00175},
        {"law 3 beyond eps2", l3, 0.0036, 0},
        {"law 4 below its start strain", l4, 0.000009, 0},
        {"law 4 at its start strain", l4, k00001, 10000 * k00001},
        {"law 4 at eps1", l4, 0.002, 20},
        {"law 4 on the plateau, at eps2", l4, 0.003, 20},
        {"law 4 on the last branch", l4, 0.0035, 20 - 5000 * 0.0005},
        {"law 4 at eps3", l4, 0.004, 20 - 5000 * 0.001},
        {"law 4 beyond eps3", l4, 0.0041, 0},
        {"law 5 below its start strain", l5, 0.000005, 0},
        {"law 5 at eps1", l5, 0.001, 10},
        {"law 5 at eps2", l5, 0.002, 10 + 5},
        {"law 5 at eps3", l5, 0.003, 15 + 2},
        {"law 5 beyond eps3", l5, 0.0031, 0},
        {"law 6 in tension", l6, -0.0005, 0},
        {"law 6 at zero", l6, 0, 0},
        {"law 6 on the parabola", l6, 0.001, 9975},
        {"law 6 at the parabola's peak", l6, 0.002, fc},
        {"law 6 on the rectangle", l6, 0.003, fc},
        {"law 6 at eps2", l6, 0.0035, fc},
        {"law 6 beyond eps2", l6, 0.0036, 0},
        {"law 6 leaving the parabola late, at eps1", l6late, 0.0025, 0.9375 * fc},
        {"law 6 leaving the parabola late, after eps1", l6late, 0.00251, fc},
        {"law 7 at eps1", l7, 0.002, fc},
        {"law 7 on its descending branch", l7, 0.003, fc - 2000},
        {"law 7 at eps2", l7, 0.0035, fc - 3000},
        {"law 7 beyond eps2", l7, 0.0036, 0},
        {"law 8 at its start strain", l8, k001, 0},
        {"law 8 just after its start strain", l8, 0.0011,
         [] {
             // r = Ec / (Ec - f'cc / eps0) = 30000 / (30000 - 10000) = 1.5, with x the strain over
             // eps0.
             const double x = 0.0011 / 0.004, r = 30000 / (30000 - 40 / 0.004);
             return 40 * x * r / (r - 1 + std::pow(x, r));
         }()},
        {"law 8 at eps0 gives f'cc", l8, 0.004, 40},
        {"law 8 has no upper bound of its own", l8, 0.02,
         [] {
             // 0.02 / 0.004 = 5, and r is 1.5 as above; the law still returns a stress this far
             // out.
             const double x = 5, r = 1.5;
             return 40 * x * r / (r - 1 + std::pow(x, r));
         }()},
        {"law type 2.0 is law 2", law(2.0, 0.002, 10000, 0.0035), 0.003, 20},
        {"law type 9 carries nothing", law(9, 0.002, 10000, 0.0035), 0.001, 0},
        {"law type 2.5 carries nothing", law(2.5, 0.002, 10000, 0.0035), 0.001, 0},
    };
    expectStresses(cases, std::size(cases), concreteInside);
}

TEST(ConcreteLaws, ParabolaLawsCarryNothingOutsideTheOutline) {
    for (double type : {6.0, 7.0}) {
        const MaterialLaw l = law(type, 0.002, 13300, 0.0035);
        // For laws 6 and 7 the third argument 0.0 gives zero stress and 1.0 the full value, 13300
        // at the peak strain.
        EXPECT_EQ(concreteStress(l, 0.002, 0.0), 0) << "law " << type;
        EXPECT_EQ(concreteStress(l, 0.002, 1.0), 13300) << "law " << type;
    }
}

TEST(SteelLaws, AreOddAndGiveTheTabulatedStressAtEveryBoundary) {
    // fy = 200000 x 0.002 = 400.
    const double fy = 200000 * 0.002;
    const MaterialLaw s1 = law(1, 0.002, 200000);
    const MaterialLaw s2 = law(2, 0.002, 200000, 0.01);
    const MaterialLaw s3 = law(3, 0.002, 200000, 0.01, 2000);
    const MaterialLaw s4 = law(4, 0.002, 200000, 0.01, 1000, 0.05);
    const MaterialLaw s5 = law(5, 0.002, 200000, 0.01, 2000, 0.05, 500);
    const Case cases[] = {
        {"law 1 at eps1", s1, 0.002, fy},
        {"law 1 beyond eps1", s1, 0.0021, 0},
        {"law 2 elastic", s2, 0.001, 200},
        {"law 2 yielded", s2, 0.005, fy},
        {"law 2 at eps2", s2, 0.01, fy},
        {"law 2 beyond eps2: the bar has failed", s2, 0.0101, 0},
        {"law 3 hardening", s3, 0.005, 406},
        {"law 3 at eps2", s3, 0.01, fy + 2000 * 0.008},
        {"law 3 beyond eps2", s3, 0.0101, 0},
        {"law 4 on the plateau at eps2", s4, 0.01, fy},
        {"law 4 on the last branch", s4, 0.03, fy + 1000 * 0.02},
        {"law 4 at eps3", s4, 0.05, fy + 1000 * 0.04},
        {"law 4 beyond eps3", s4, 0.0501, 0},
        {"law 5 at eps2", s5, 0.01, fy + 2000 * 0.008},
        {"law 5 at eps3", s5, 0.05, fy + 2000 * 0.008 + 500 * 0.04},
        {"law 5 beyond eps3", s5, 0.06, 0},
        {"law type 6 is no steel law", law(6, 0.002, 200000, 0.01), 0.001, 0},
    };
    expectStresses(cases, std::size(cases), steelStress);
    // Every case, zero-stress ones included, must give exactly the negated stress for the negated
    // strain.
    for (const Case& c : cases)
        EXPECT_EQ(steelStress(c.law, -c.eps), -steelStress(c.law, c.eps)) << c.what;
}

TEST(FrpLaws, Law1CarriesTensionOnlyUpToRupture) {
    const MaterialLaw f1 = law(1, 0.01, 230000);
    const MaterialLaw f3 = law(3, 0.01, 230000);
    const Case cases[] = {
        {"law 1 at zero", f1, 0, 0},
        {"law 1 in tension", f1, -0.005, -1150},
        {"law 1 at rupture", f1, -0.01, -2300},
        {"law 1 beyond rupture", f1, -0.0101, 0},
        {"law 1 in compression", f1, 0.001, 0},
        {"law 3 in compression", f3, 0.005, 1150},
        {"law 3 at -epsU", f3, -0.01, -2300},
        {"law 3 beyond epsU without a second branch", f3, 0.0101, 0},
        {"law 3 on its second branch", law(3, 0.01, 230000, 0.02, 1000), 0.015,
         1000 * 0.015 + 229000 * 0.01},
        {"law type 2 is no FRP law", law(2, 0.01, 230000), -0.005, 0},
    };
    expectStresses(cases, std::size(cases), frpStress);
}

TEST(ApplyLaws, SetsEveryFamilyAndLeavesNothingOfThePreviousState) {
    auto model = std::make_unique<FibreModel>();
    ConcreteGrid& grid = model->concrete;
    grid.count = 4;
    // Cell 2 is outside the outline, so it must carry 0 stress whatever its strain.
    const double inside[] = {1, 1, 0, 1};
    for (int i = 0; i < 4; ++i) grid.inside[i] = inside[i];
    model->bars.count = 2;
    model->frp.count = 2;
    const MaterialLaw concrete = law(6, 0.002, 13300, 0.0035);
    const MaterialLaw steel = law(2, 0.002, 200000, 0.01);
    const MaterialLaw frp = law(1, 0.01, 230000);

    const double cellStrain[] = {0.001, 0.003, 0.002, -0.001};
    for (int i = 0; i < 4; ++i) grid.strain[i] = cellStrain[i];
    model->bars.strain[0] = -0.005;
    model->bars.strain[1] = 0.001;
    model->frp.strain[0] = -0.005;
    model->frp.strain[1] = 0.002;
    applyLaws(*model, concrete, steel, frp);
    // Cell 0 lies on the parabola (9975), cell 1 on the plateau, cell 2 is outside, cell 3 is in
    // tension, which law 6 does not carry.
    const double cellStress[] = {9975, 13300, 0, 0};
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(grid.stress[i], cellStress[i]) << "cell " << i;
    EXPECT_DOUBLE_EQ(model->bars.stress[0], -400);
    EXPECT_DOUBLE_EQ(model->bars.stress[1], 200);
    EXPECT_DOUBLE_EQ(model->frp.stress[0], -1150);
    // FRP law 1 carries no compression, so the positive strain 0.002 gives 0.
    EXPECT_EQ(model->frp.stress[1], 0);

    // Strains that leave every range: every stress returns to zero.
    for (int i = 0; i < 4; ++i) grid.strain[i] = 0.01;
    // 0.02 lies past the steel eps2 of 0.01, so both bars must drop to 0 from their earlier
    // stresses.
    model->bars.strain[0] = model->bars.strain[1] = 0.02;
    model->frp.strain[0] = -0.02;
    applyLaws(*model, concrete, steel, frp);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(grid.stress[i], 0) << "cell " << i;
    EXPECT_EQ(model->bars.stress[0], 0);
    EXPECT_EQ(model->frp.stress[0], 0);

    // An unknown concrete code: all concrete stresses zero.
    for (int i = 0; i < 4; ++i) grid.strain[i] = cellStrain[i];
    applyLaws(*model, law(9, 0.002, 13300, 0.0035), steel, frp);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(grid.stress[i], 0) << "cell " << i;
}

TEST(LawLimits, GiveUltimateStrainAndLimitStressPerLaw) {
    struct LimitCase {
        const char* what;
        MaterialLaw law;
        double epsU, fLimit;
    };
    const LimitCase cases[] = {
        {"law 1", law(1, 0.002, 10000, 0.0035, 100, 0.005, 50), 0.002, 20},
        {"law 2", law(2, 0.002, 10000, 0.0035, 100, 0.005, 50), 0.0035, 20},
        {"law 3", law(3, 0.002, 10000, 0.0035, 100, 0.005, 50), 0.0035, 20 + 0.0015 * 100},
        {"law 4", law(4, 0.002, 10000, 0.0035, 100, 0.005, 50), 0.005, 20 + 0.0015 * 100},
        {"law 5", law(5, 0.002, 10000, 0.0035, 100, 0.005, 50), 0.005,
         20 + 0.0015 * 100 + 0.0015 * 50},
        {"law 9", law(9, 0.002, 10000, 0.0035, 100, 0.005, 50), 0, 0},
    };
    for (const LimitCase& c : cases) {
        // The same law is passed once as concrete and once as steel: laws 1 to 5 give the same
        // ultimate strain and limit stress in either role.
        const LawLimits asConcrete = lawLimits(c.law, law(1, 0.01, 1));
        EXPECT_DOUBLE_EQ(asConcrete.epsCu, c.epsU) << c.what;
        EXPECT_DOUBLE_EQ(asConcrete.fc, c.fLimit) << c.what;
        const LawLimits asSteel = lawLimits(law(1, 0.002, 1), c.law);
        EXPECT_DOUBLE_EQ(asSteel.epsSu, c.epsU) << c.what;
        EXPECT_DOUBLE_EQ(asSteel.fs, c.fLimit) << c.what;
    }
    for (double type : {6.0, 7.0, 8.0}) {
        // For concrete laws 6 to 8, epsCu comes from eps2 and fc from E1, whatever E2 holds; steel
        // law 6 gives zeros.
        const LawLimits l = lawLimits(law(type, 0.002, 13300, 0.0035, -1000), law(6, 0.002, 1, 0.01));
        EXPECT_EQ(l.epsCu, 0.0035) << "concrete law " << type;
        EXPECT_EQ(l.fc, 13300) << "concrete law " << type;
        EXPECT_EQ(l.epsSu, 0) << "steel law 6 does not exist";
        EXPECT_EQ(l.fs, 0) << "steel law 6 does not exist";
    }
    const LawLimits beam = lawLimits(law(3, 0.00175, 20 / 0.00175, 0.0035), law(2, 0.002174, 200000, 0.01));
    // Uses concrete law 3 with eps2 0.0035 and steel law 2 with eps1 0.002174.
    EXPECT_DOUBLE_EQ(beam.ratio, 0.35);
}

}  // namespace
}  // namespace rz

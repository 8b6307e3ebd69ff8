// Constitutive laws of concrete, steel and FRP (compression positive).
#pragma once
#include <cmath>

#include "solver/section/tables.h"

namespace rz {

// The fixed strains and constants of the concrete laws, as the solver holds
// them (single-precision values widened to double). Every evaluation of the
// laws takes its boundaries from here.
struct ConcreteLawBounds {
    static constexpr double kLaw1TensionLimit = -double(0.0001f);   // law 1 carries tension down to here
    static constexpr double kLaw2TensionLimit = -double(0.001f);    // law 2 carries tension down to here
    static constexpr double kLaw45StartStrain = double(0.00001f);   // laws 4, 5 start here, not at 0
    static constexpr double kManderStartStrain = double(0.001f);    // law 8 carries nothing up to here
    // Law 8 is evaluated up to 15 eps0 above its start strain: its ultimate
    // strain eps2 may not lie beyond.
    static constexpr double kManderSpanOverEps0 = 15;
    // The parabola of laws 6 and 7: fc * 1000 * eps * (1 - 250 * eps), peak fc at 0.002.
    static constexpr double kParabolaSlope = 1000;
    static constexpr double kParabolaCurvature = 250;
};

// One branch of a concrete law: its strain range, each end open or closed,
// and the stress on it in one of five forms:
//   Proportional  slope * eps
//   Constant      base
//   Anchored      base + slope * (eps - anchor)   (a straight line from a corner)
//   Parabola      base * 1000 * eps * (1 - 250 * eps), base = fc
//   Mander        fcc * x * r / (r - 1 + x^r), x = eps / eps0 (the law's constants)
// The per-fibre stresses evaluate these forms as written; the column sums
// integrate the same branches in power form (powers()).
struct ConcreteBranch {
    enum class Form { Proportional, Constant, Anchored, Parabola, Mander };
    double lo = 0, hi = 0;
    bool loClosed = false, hiClosed = false;
    Form form = Form::Constant;
    double anchor = 0, base = 0, slope = 0;

    bool holds(double eps) const {
        return (lo < eps || (loClosed && lo == eps)) && (eps < hi || (hiClosed && eps == hi));
    }
    // The stress as p0 + p1 * eps + p2 * eps^2 (not for the Mander form).
    void powers(double& p0, double& p1, double& p2) const;
};

inline constexpr int kMaxConcreteBranches = 3;

// A concrete law as its ordered branches: the first branch holding a strain
// gives its stress, a strain no branch holds carries none. This is the one
// statement of concrete laws 1 to 8.
struct ConcreteBranches {
    int count = 0;   // 0: the code matches no law
    ConcreteBranch branch[kMaxConcreteBranches];
    bool insideOnly = false;   // laws 6 and 7 stress only cells inside the outline
    bool isMander = false;     // law 8
    double fcc = 0, eps0 = 0, r = 0;   // law 8: f'cc = E1, eps0 = eps1, r = Ec / (Ec - f'cc / eps0)

    double valueOn(const ConcreteBranch& b, double eps) const;
    // Law 8's curve at eps (its Mander form).
    double mander(double eps) const {
        const double x = eps / eps0;
        return fcc * x * r / (r - 1 + std::pow(x, r));
    }
    double stress(double eps) const {
        for (int k = 0; k < count; ++k)
            if (branch[k].holds(eps)) return valueOn(branch[k], eps);
        return 0;
    }
};

ConcreteBranches concreteBranches(const MaterialLaw& law);

// Sets the stress of every concrete cell, bar and FRP fibre of `model` from
// its strain through the three laws. A law code that matches no law leaves
// that family's stresses at zero.
void applyLaws(FibreModel& model, const MaterialLaw& concrete, const MaterialLaw& steel,
               const MaterialLaw& frp);

// The same for the bars and FRP fibres only, the concrete cells left as
// they were.
void applyPointLaws(FibreModel& model, const MaterialLaw& steel, const MaterialLaw& frp);

// Ultimate strains and limit stresses of the concrete and steel laws.
LawLimits lawLimits(const MaterialLaw& concrete, const MaterialLaw& steel);

// Single-fibre forms of the laws, for checks and the independent oracle.
double concreteStress(const MaterialLaw& law, double eps, double insideFlag = 1.0);
double steelStress(const MaterialLaw& law, double eps);
double frpStress(const MaterialLaw& law, double eps);

}  // namespace rz

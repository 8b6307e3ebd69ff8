// Constitutive laws of concrete, steel and FRP (compression positive).
#pragma once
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
    // The parabola of laws 6 and 7: fc * 1000 * eps * (1 - 250 * eps), peak fc at 0.002.
    static constexpr double kParabolaSlope = 1000;
    static constexpr double kParabolaCurvature = 250;
};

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

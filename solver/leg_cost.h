// Constitutive laws of concrete, steel and FRP (compression positive).
#pragma once
#include "tables.h"

namespace rz {

// Sets the stress of every concrete cell, bar and FRP fibre of `model` from
// its strain through the three laws. A law code that matches no law leaves
// that family's stresses at zero.
void applyLaws(FibreModel& model, const MaterialLaw& concrete, const MaterialLaw& steel,
               const MaterialLaw& frp);

// Ultimate strains and limit stresses of the concrete and steel laws.
LawLimits lawLimits(const MaterialLaw& concrete, const MaterialLaw& steel);

// Single-fibre forms of the laws, for checks and the independent oracle.
double concreteStress(const MaterialLaw& law, double eps, double insideFlag = 1.0);
double steelStress(const MaterialLaw& law, double eps);
double frpStress(const MaterialLaw& law, double eps);

}  // namespace rz

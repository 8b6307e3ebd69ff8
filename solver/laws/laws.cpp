// Constitutive laws of concrete, steel and FRP (compression positive).
//
// A concrete law is stated once as its branches (concreteBranches), which
// the per-fibre pass here and the column sums of the fast evaluation both
// read. Steel and FRP laws are small value types that hold the per-call
// constants (fy, the branch constants) and map one strain to one stress. A
// strain outside every range of its law gives zero stress.
#include "solver/laws/laws.h"

#include <cmath>

namespace rz {
namespace {

using B = ConcreteLawBounds;

// The law codes, read as reals: 2.0 is law 2; anything else is no law (0).
int lawCode(double lawType, int highest) {
    for (int code = 1; code <= highest; ++code)
        if (lawType == code) return code;
    return 0;
}

constexpr int kConcreteLaws = 8;
constexpr int kSteelLaws = 5;

// ---- concrete -------------------------------------------------------------

struct NoStress {
    double operator()(double) const { return 0; }
};

using Form = ConcreteBranch::Form;

ConcreteBranch branch(double lo, bool loClosed, double hi, bool hiClosed, Form form, double base,
                      double slope = 0, double anchor = 0) {
    ConcreteBranch b;
    b.lo = lo;
    b.hi = hi;
    b.loClosed = loClosed;
    b.hiClosed = hiClosed;
    b.form = form;
    b.base = base;
    b.slope = slope;
    b.anchor = anchor;
    return b;
}

ConcreteBranch proportional(double lo, bool loClosed, double hi, double E) {
    return branch(lo, loClosed, hi, true, Form::Proportional, 0, E);
}

// ---- steel (odd in the strain; a = |eps|, s the sign, fy = E1 * eps1) -------

struct SteelLinear {   // law 1
    double E1, eps1;
    double operator()(double eps) const { return std::fabs(eps) <= eps1 ? E1 * eps : 0.0; }
};

// Laws 2 to 5 share one shape: elastic up to eps1, then
//   eps1 < a <= eps2: s * (fy + slope2 * (a - eps1)),
//   eps2 < a <= eps3: s * (base3 + slope3 * (a - eps2)),
// with the slopes and bases of each law (zero slope for a plateau, an empty
// third range where the law has none).
struct SteelPiecewise {
    double E1, eps1, eps2, eps3, fy, slope2, base3, slope3;
    double operator()(double eps) const {
        const double a = std::fabs(eps);
        const double s = eps >= 0 ? 1.0 : -1.0;
        if (a <= eps1) return E1 * eps;
        if (a <= eps2) return s * (fy + slope2 * (a - eps1));
        return (a > eps2 && a <= eps3) ? s * (base3 + slope3 * (a - eps2)) : 0.0;
    }
};

SteelPiecewise steelPiecewise(const MaterialLaw& l, int code) {
    const double fy = l.E1 * l.eps1;
    SteelPiecewise law{l.E1, l.eps1, l.eps2, l.eps2, fy, 0, 0, 0};   // law 2: plateau, no third range
    if (code == 3) law.slope2 = l.E2;                                 // hardening
    if (code == 4) law = {l.E1, l.eps1, l.eps2, l.eps3, fy, 0, fy, l.E2};
    if (code == 5) law = {l.E1, l.eps1, l.eps2, l.eps3, fy, l.E2, fy + l.E2 * (l.eps2 - l.eps1), l.E3};
    return law;
}

template <class Use>
void withSteelLaw(const MaterialLaw& l, Use&& use) {
    const int code = lawCode(l.lawType, kSteelLaws);
    if (code == 0) use(NoStress{});
    else if (code == 1) use(SteelLinear{l.E1, l.eps1});
    else use(steelPiecewise(l, code));
}

// ---- FRP (eps1 = epsU, E1 = Ef) -------------------------------------------

struct FrpTensionOnly {   // law 1
    double Ef, epsU;
    double operator()(double eps) const { return (eps >= -epsU && eps < 0) ? Ef * eps : 0.0; }
};

struct FrpBilinear {   // law 3, symmetric
    double Ef, epsU, eps2, E2, offset;   // offset = (Ef - E2) * epsU
    double operator()(double eps) const {
        const double a = std::fabs(eps);
        const double s = eps >= 0 ? 1.0 : -1.0;
        if (a <= epsU) return Ef * eps;
        return (a <= eps2) ? s * (E2 * a + offset) : 0.0;
    }
};

template <class Use>
void withFrpLaw(const MaterialLaw& l, Use&& use) {
    if (l.lawType == 1) use(FrpTensionOnly{l.E1, l.eps1});
    else if (l.lawType == 3) use(FrpBilinear{l.E1, l.eps1, l.eps2, l.E2, (l.E1 - l.E2) * l.eps1});
    else use(NoStress{});
}

// One pass over a fibre family: stress from strain.
template <class Law>
void mapStress(const Law& law, const double* strain, double* stress, int count) {
    for (int i = 0; i < count; ++i) stress[i] = law(strain[i]);
}

// Concrete pass: laws 6 and 7 leave cells outside the outline at zero.
void mapConcreteStress(const ConcreteBranches& law, ConcreteGrid& grid) {
    if (law.insideOnly) {
        for (int i = 0; i < grid.count; ++i)
            grid.stress[i] = grid.inside[i] != 0 ? law.stress(grid.strain[i]) : 0.0;
    } else {
        for (int i = 0; i < grid.count; ++i) grid.stress[i] = law.stress(grid.strain[i]);
    }
}

// Ultimate strain and limit stress of laws 1 to 5 (concrete and steel alike).
void piecewiseLimits(const MaterialLaw& l, int code, double& epsU, double& fLimit) {
    switch (code) {
    case 1: epsU = l.eps1; fLimit = l.E1 * l.eps1; break;
    case 2: epsU = l.eps2; fLimit = l.E1 * l.eps1; break;
    case 3: epsU = l.eps2; fLimit = l.E1 * l.eps1 + (l.eps2 - l.eps1) * l.E2; break;
    case 4: epsU = l.eps3; fLimit = l.E1 * l.eps1 + (l.eps3 - l.eps2) * l.E2; break;
    case 5:
        epsU = l.eps3;
        fLimit = l.E1 * l.eps1 + (l.eps2 - l.eps1) * l.E2 + (l.eps3 - l.eps2) * l.E3;
        break;
    default: epsU = 0; fLimit = 0; break;
    }
}

}  // namespace

void ConcreteBranch::powers(double& p0, double& p1, double& p2) const {
    p0 = p1 = p2 = 0;
    switch (form) {
    case Form::Proportional: p1 = slope; break;
    case Form::Constant: p0 = base; break;
    case Form::Anchored: p0 = base - slope * anchor; p1 = slope; break;
    case Form::Parabola:
        p1 = base * B::kParabolaSlope;
        p2 = -base * B::kParabolaSlope * B::kParabolaCurvature;
        break;
    case Form::Mander: break;
    }
}

double ConcreteBranches::valueOn(const ConcreteBranch& b, double eps) const {
    switch (b.form) {
    case Form::Proportional: return b.slope * eps;
    case Form::Constant: return b.base;
    case Form::Anchored: return b.base + b.slope * (eps - b.anchor);
    case Form::Parabola: return b.base * B::kParabolaSlope * eps * (1 - B::kParabolaCurvature * eps);
    case Form::Mander: return mander(eps);
    }
    return 0;
}

// Concrete laws 1 to 8 as their branches, in the order each law tests them.
ConcreteBranches concreteBranches(const MaterialLaw& l) {
    const double E1 = l.E1, eps1 = l.eps1, eps2 = l.eps2, E2 = l.E2, eps3 = l.eps3, E3 = l.E3;
    const double corner = E1 * eps1;
    ConcreteBranches law;
    ConcreteBranch* b = law.branch;
    int n = 0;
    switch (lawCode(l.lawType, kConcreteLaws)) {
    case 1:   // linear, with a little tension
        b[n++] = proportional(B::kLaw1TensionLimit, true, eps1, E1);
        break;
    case 2:   // elastic, then constant
        b[n++] = proportional(B::kLaw2TensionLimit, true, eps1, E1);
        // The plateau includes the crushing strain eps2 itself: the most
        // compressed fibre is set exactly on it at the ultimate state, and an
        // open end would drop that fibre (a whole row of cells when the axis
        // runs along the grid) from the resultant.
        b[n++] = branch(eps1, false, eps2, true, Form::Constant, corner);
        break;
    case 3:   // bilinear
        b[n++] = proportional(0, true, eps1, E1);
        b[n++] = branch(eps1, false, eps2, true, Form::Anchored, corner, E2, eps1);
        break;
    case 4:   // elastic, constant, then linear
        b[n++] = proportional(B::kLaw45StartStrain, true, eps1, E1);
        b[n++] = branch(eps1, false, eps2, true, Form::Constant, corner);
        b[n++] = branch(eps2, false, eps3, true, Form::Anchored, corner, E2, eps2);
        break;
    case 5:   // trilinear; E1 = 0 gives a rectangular stress block
        b[n++] = proportional(B::kLaw45StartStrain, true, eps1, E1);
        b[n++] = branch(eps1, false, eps2, true, Form::Anchored, corner, E2, eps1);
        b[n++] = branch(eps2, false, eps3, true, Form::Anchored, corner + E2 * (eps2 - eps1), E3, eps2);
        break;
    case 6:   // parabola to eps1 (fc = E1), then constant
    case 7: {  // parabola, then linear (a negative E2 descends)
        const double fc = E1;
        law.insideOnly = true;
        b[n++] = branch(0, false, eps1, true, Form::Parabola, fc);
        if (l.lawType == 6) b[n++] = branch(eps1, false, eps2, true, Form::Constant, fc);
        else b[n++] = branch(eps1, false, eps2, true, Form::Anchored, fc, E2, eps1);
        break;
    }
    case 8:   // confined concrete after Mander: f'cc = E1, eps0 = eps1, Ec = E2; nothing up to 0.001
        b[n++] = branch(B::kManderStartStrain, false, HUGE_VAL, false, Form::Mander, 0);
        law.isMander = true;
        law.fcc = E1;
        law.eps0 = eps1;
        // r once per law; the reader refuses a record with Ec <= Esec, for
        // which r is undefined or negative.
        law.r = E2 / (E2 - E1 / eps1);
        break;
    default:
        break;
    }
    law.count = n;
    return law;
}

void applyLaws(FibreModel& model, const MaterialLaw& concrete, const MaterialLaw& steel,
               const MaterialLaw& frp) {
    mapConcreteStress(concreteBranches(concrete), model.concrete);
    applyPointLaws(model, steel, frp);
}

void applyPointLaws(FibreModel& model, const MaterialLaw& steel, const MaterialLaw& frp) {
    withSteelLaw(steel, [&](const auto& law) {
        mapStress(law, model.bars.strain, model.bars.stress, model.bars.count);
    });
    withFrpLaw(frp, [&](const auto& law) {
        mapStress(law, model.frp.strain, model.frp.stress, model.frp.count);
    });
}

LawLimits lawLimits(const MaterialLaw& concrete, const MaterialLaw& steel) {
    LawLimits limits;
    const int concreteCode = lawCode(concrete.lawType, kConcreteLaws);
    if (concreteCode >= 6) {   // parabola and Mander laws: strength E1, ultimate strain eps2
        limits.epsCu = concrete.eps2;
        limits.fc = concrete.E1;
    } else {
        piecewiseLimits(concrete, concreteCode, limits.epsCu, limits.fc);
    }
    piecewiseLimits(steel, lawCode(steel.lawType, kSteelLaws), limits.epsSu, limits.fs);
    // A steel record without law gives epsSu = 0 and an unbounded ratio:
    // concrete crushing then never governs the curvature against the bars.
    limits.ratio = std::fabs(limits.epsCu / limits.epsSu);
    return limits;
}

double concreteStress(const MaterialLaw& law, double eps, double insideFlag) {
    const ConcreteBranches branches = concreteBranches(law);
    return (branches.insideOnly && insideFlag == 0) ? 0.0 : branches.stress(eps);
}

double steelStress(const MaterialLaw& law, double eps) {
    double stress = 0;
    withSteelLaw(law, [&](const auto& l) { stress = l(eps); });
    return stress;
}

double frpStress(const MaterialLaw& law, double eps) {
    double stress = 0;
    withFrpLaw(law, [&](const auto& l) { stress = l(eps); });
    return stress;
}

}  // namespace rz

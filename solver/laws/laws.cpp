// Constitutive laws of concrete, steel and FRP (compression positive).
//
// Each law is a small value type that holds the per-call constants (fy, the
// branch constants, r of the Mander law) and maps one strain to one stress.
// The whole-model pass and the single-fibre forms share these types, so a law
// and its range boundaries are written once. A strain outside every range of
// its law gives zero stress.
#include "solver/laws/laws.h"

#include <cmath>
#include <type_traits>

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
    static constexpr bool kInsideOnly = false;
    double operator()(double) const { return 0; }
};

struct ConcreteLinear {   // law 1
    static constexpr bool kInsideOnly = false;
    double E1, eps1;
    double operator()(double eps) const {
        return (eps >= B::kLaw1TensionLimit && eps <= eps1) ? E1 * eps : 0.0;
    }
};

struct ConcreteElasticConstant {   // law 2
    static constexpr bool kInsideOnly = false;
    double E1, eps1, eps2, plateau;
    explicit ConcreteElasticConstant(const MaterialLaw& l)
        : E1(l.E1), eps1(l.eps1), eps2(l.eps2), plateau(l.E1 * l.eps1) {}
    double operator()(double eps) const {
        if (eps >= B::kLaw2TensionLimit && eps <= eps1) return E1 * eps;
        // The plateau includes the crushing strain eps2 itself: the most
        // compressed fibre is set exactly on it at the ultimate state, and an
        // open end would drop that fibre (a whole row of cells when the axis
        // runs along the grid) from the resultant.
        return (eps > eps1 && eps <= eps2) ? plateau : 0.0;
    }
};

struct ConcreteBilinear {   // law 3
    static constexpr bool kInsideOnly = false;
    double E1, eps1, eps2, E2, corner;
    explicit ConcreteBilinear(const MaterialLaw& l)
        : E1(l.E1), eps1(l.eps1), eps2(l.eps2), E2(l.E2), corner(l.E1 * l.eps1) {}
    double operator()(double eps) const {
        if (eps >= 0 && eps <= eps1) return E1 * eps;
        return (eps > eps1 && eps <= eps2) ? corner + E2 * (eps - eps1) : 0.0;
    }
};

struct ConcreteElasticConstantLinear {   // law 4
    static constexpr bool kInsideOnly = false;
    double E1, eps1, eps2, E2, eps3, plateau;
    explicit ConcreteElasticConstantLinear(const MaterialLaw& l)
        : E1(l.E1), eps1(l.eps1), eps2(l.eps2), E2(l.E2), eps3(l.eps3), plateau(l.E1 * l.eps1) {}
    double operator()(double eps) const {
        if (eps >= B::kLaw45StartStrain && eps <= eps1) return E1 * eps;
        if (eps > eps1 && eps <= eps2) return plateau;
        return (eps > eps2 && eps <= eps3) ? plateau + E2 * (eps - eps2) : 0.0;
    }
};

struct ConcreteTrilinear {   // law 5
    static constexpr bool kInsideOnly = false;
    double E1, eps1, eps2, E2, eps3, E3, corner1, corner2;
    explicit ConcreteTrilinear(const MaterialLaw& l)
        : E1(l.E1), eps1(l.eps1), eps2(l.eps2), E2(l.E2), eps3(l.eps3), E3(l.E3),
          corner1(l.E1 * l.eps1), corner2(l.E1 * l.eps1 + l.E2 * (l.eps2 - l.eps1)) {}
    double operator()(double eps) const {
        if (eps >= B::kLaw45StartStrain && eps <= eps1) return E1 * eps;
        if (eps > eps1 && eps <= eps2) return corner1 + E2 * (eps - eps1);
        return (eps > eps2 && eps <= eps3) ? corner2 + E3 * (eps - eps2) : 0.0;
    }
};

// The parabola of laws 6 and 7, which peaks at fc for a strain of 0.002.
double parabola(double fc, double eps) {
    return fc * B::kParabolaSlope * eps * (1 - B::kParabolaCurvature * eps);
}

// Laws 6 and 7 evaluate only cells inside the outline; the others stay zero.
struct ConcreteParabolaRectangle {   // law 6, fc = E1
    static constexpr bool kInsideOnly = true;
    double fc, eps1, eps2;
    double operator()(double eps) const {
        if (eps > 0 && eps <= eps1) return parabola(fc, eps);
        return (eps > eps1 && eps <= eps2) ? fc : 0.0;
    }
};

struct ConcreteParabolaLinear {   // law 7, fc = E1; a negative E2 descends
    static constexpr bool kInsideOnly = true;
    double fc, eps1, eps2, E2;
    double operator()(double eps) const {
        if (eps > 0 && eps <= eps1) return parabola(fc, eps);
        return (eps > eps1 && eps <= eps2) ? fc + E2 * (eps - eps1) : 0.0;
    }
};

// Law 8, confined concrete after Mander: f'cc = E1, eps0 = eps1, Ec = E2.
// r = Ec / (Ec - Esec) with Esec = f'cc / eps0, once per call; the reader
// refuses a record with Ec <= Esec, for which r is undefined or negative.
struct ConcreteMander {
    static constexpr bool kInsideOnly = false;
    double fcc, eps0, r;
    explicit ConcreteMander(const MaterialLaw& l)
        : fcc(l.E1), eps0(l.eps1), r(l.E2 / (l.E2 - l.E1 / l.eps1)) {}
    double operator()(double eps) const {
        if (!(eps > B::kManderStartStrain)) return 0;
        const double x = eps / eps0;
        return fcc * x * r / (r - 1 + std::pow(x, r));
    }
};

// Calls use(law) with the concrete law of `record`.
template <class Use>
void withConcreteLaw(const MaterialLaw& l, Use&& use) {
    switch (lawCode(l.lawType, kConcreteLaws)) {
    case 1: use(ConcreteLinear{l.E1, l.eps1}); break;
    case 2: use(ConcreteElasticConstant(l)); break;
    case 3: use(ConcreteBilinear(l)); break;
    case 4: use(ConcreteElasticConstantLinear(l)); break;
    case 5: use(ConcreteTrilinear(l)); break;
    case 6: use(ConcreteParabolaRectangle{l.E1, l.eps1, l.eps2}); break;
    case 7: use(ConcreteParabolaLinear{l.E1, l.eps1, l.eps2, l.E2}); break;
    case 8: use(ConcreteMander(l)); break;
    default: use(NoStress{}); break;
    }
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
template <class Law>
void mapConcreteStress(const Law& law, ConcreteGrid& grid) {
    if constexpr (Law::kInsideOnly) {
        for (int i = 0; i < grid.count; ++i)
            grid.stress[i] = grid.inside[i] != 0 ? law(grid.strain[i]) : 0.0;
    } else {
        mapStress(law, grid.strain, grid.stress, grid.count);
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

void applyLaws(FibreModel& model, const MaterialLaw& concrete, const MaterialLaw& steel,
               const MaterialLaw& frp) {
    withConcreteLaw(concrete, [&](const auto& law) { mapConcreteStress(law, model.concrete); });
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
    double stress = 0;
    withConcreteLaw(law, [&](const auto& l) {
        using Law = std::decay_t<decltype(l)>;
        stress = (Law::kInsideOnly && insideFlag == 0) ? 0.0 : l(eps);
    });
    return stress;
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

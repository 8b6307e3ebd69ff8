// Strain state of a trial neutral axis and the resultants of the section.
//
// Plane sections stay plane: every fibre's strain is the curvature times its
// signed distance from the neutral axis, positive on the compressed side. The
// passes below run over the structure-of-arrays families with the
// per-evaluation constants hoisted and allocate nothing.
#include "solver/response/strain_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rz {

namespace {

// Concrete law codes whose ultimate strain is the live eps2 (raised step by
// step by the search) and whose curvature takes the smaller limit directly.
bool isVariableUltimateLaw(int concreteLaw) { return concreteLaw == 7 || concreteLaw == 8; }

constexpr double kUnbounded = std::numeric_limits<double>::infinity();

// Which limit fixed the curvature: its strain is then set exactly on the
// pivot family's extreme so that rounding in d * h never carries the most
// strained fibre past the end of its law.
enum class Pivot { None, Concrete, Steel, Frp };

struct Curvature {
    double h = 0;
    Pivot pivot = Pivot::None;
};

// The smallest of the candidate curvatures, with the family that gave it;
// unbounded candidates never win, and no bounded candidate leaves h at zero.
Curvature smallest(double hc, double hs, double hf) {
    Curvature out{kUnbounded, Pivot::None};
    if (hc < out.h) out = {hc, Pivot::Concrete};
    if (hs < out.h) out = {hs, Pivot::Steel};
    if (hf < out.h) out = {hf, Pivot::Frp};
    if (!std::isfinite(out.h)) out = {0, Pivot::None};
    return out;
}

// The ultimate curvature of the line: the largest one at which neither the
// most compressed cell, nor the most stretched bar, nor the most stretched
// FRP fibre passes its ultimate strain. A limit counts only on the side where
// it can be reached: concrete crushes in compression, bars and FRP fail in
// tension. So a section without bars (its bar extreme of zero is no bar on
// the neutral axis) keeps its plain-concrete answer, stretched FRP is never
// strained past rupture, and compressed FRP (which carries nothing) bounds
// nothing. For concrete laws 1 to 6 without FRP the balanced ratio
// |epsCu / epsSu| decides between crushing and steel failure, as the laws'
// own limit values define it.
Curvature ultimateCurvature(const StrainLimits& lim, const ExtremeRecords& ex, bool hasBars,
                            bool hasFrp) {
    const double hc = ex.Dc > 0 ? lim.epsC / ex.Dc : kUnbounded;
    const double hs = hasBars && ex.Ds < 0 ? lim.epsS / -ex.Ds : kUnbounded;
    const double hf = hasFrp && ex.Df < 0 ? lim.epsF / -ex.Df : kUnbounded;
    const bool balancedRatio = !hasFrp && !isVariableUltimateLaw(lim.concreteLaw);
    if (balancedRatio && ex.Dc > 0 && hasBars && ex.Ds < 0) {
        return std::abs(ex.Dc / ex.Ds) >= lim.ratio ? smallest(hc, kUnbounded, kUnbounded)
                                                    : smallest(kUnbounded, hs, kUnbounded);
    }
    return smallest(hc, hs, hf);
}

// Index of the first smallest value of v[0..n-1] (n > 0).
int firstSmallest(const double* v, int n) {
    int k = 0;
    for (int i = 1; i < n; ++i)
        if (v[i] < v[k]) k = i;
    return k;
}

// Index of the largest value of v[0..n-1] (n > 0): the first one, or with
// lastWins the last one reaching it.
int indexOfLargest(const double* v, int n, bool lastWins) {
    int k = 0;
    for (int i = 1; i < n; ++i)
        if (v[i] > v[k] || (lastWins && v[i] == v[k])) k = i;
    return k;
}

}  // namespace

void lineFromSlope(NeutralAxis& line, double m, double c) {
    line.m = m;
    if (std::abs(m) >= 1) {
        line.a = -1 / m;
        line.b = 1;
    } else {
        line.a = 1;
        line.b = -m;
    }
    line.c = c;
}

void lineThroughPoint(NeutralAxis& line, double m, double xP, double yP) {
    lineFromSlope(line, m, 0);
    line.c = std::abs(m) >= 1 ? xP / m - yP : -xP + yP * m;
}

double sideSign(double m, double N, double xThrough, double yThrough, double xP, double yP) {
    NeutralAxis line;
    lineThroughPoint(line, m, xThrough, yThrough);
    const double s = (line.a * xP + line.b * yP + line.c) / std::sqrt(line.a * line.a + line.b * line.b);
    const double product = N != 0 ? N * s : s;
    return product < 0 ? -1.0 : 1.0;
}

void strainState(FibreModel& model, NeutralAxis& line, bool setCurvature,
                 const StrainLimits& limits, ExtremeRecords& extremes) {
    const double scale = line.q / std::sqrt(line.a * line.a + line.b * line.b);
    const double a = line.a * scale, b = line.b * scale, c = line.c * scale;

    // Signed distances; cells outside the outline stay on the neutral axis.
    ConcreteGrid& g = model.concrete;
    const int nCells = g.nd * g.nd;
    for (int i = 0; i < nCells; ++i) g.d[i] = (a * g.x[i] + b * g.y[i] + c) * g.inside[i];
    Fibre<kMaxBars>& bars = model.bars;
    for (int k = 0; k < bars.count; ++k) bars.d[k] = a * bars.x[k] + b * bars.y[k] + c;
    FrpFibres& frp = model.frp;
    const bool hasFrp = frp.present && frp.count > 0;
    if (hasFrp)
        for (int k = 0; k < frp.count; ++k) frp.d[k] = a * frp.x[k] + b * frp.y[k] + c;

    // Extreme records: the last cell reaching the largest distance, the first
    // bar and the first FRP fibre reaching the smallest.
    extremes = ExtremeRecords{};
    if (nCells > 0) {
        const int cell = indexOfLargest(g.d, nCells, true);
        extremes.Dc = g.d[cell];
        extremes.cellI = cell / g.nd + 1;
        extremes.cellJ = cell % g.nd + 1;
    }
    if (bars.count > 0) {
        const int bar = firstSmallest(bars.d, bars.count);
        extremes.Ds = bars.d[bar];
        extremes.bar = bar + 1;
    }
    if (hasFrp) {
        const int fibre = firstSmallest(frp.d, frp.count);
        extremes.Df = frp.d[fibre];
        extremes.strip = fibre / frp.perStrip + 1;
        extremes.fibre = fibre % frp.perStrip + 1;
    }

    Pivot pivot = Pivot::None;
    if (setCurvature) {
        const Curvature k = ultimateCurvature(limits, extremes, bars.count > 0, hasFrp);
        line.h = k.h;
        pivot = k.pivot;
    }

    const double h = line.h;
    for (int i = 0; i < nCells; ++i) g.strain[i] = g.d[i] * h;
    for (int k = 0; k < bars.count; ++k) bars.strain[k] = bars.d[k] * h;
    if (hasFrp)
        for (int k = 0; k < frp.count; ++k) frp.strain[k] = frp.d[k] * h;

    // The fibre that set h sits exactly on its limit; d * h may round one unit
    // in the last place beyond it, where a law whose range ends at that limit
    // would drop the fibre's stress to zero.
    // The pivot itself is set on the limit; fibres of its family level with it
    // are held from passing it.
    switch (pivot) {
        case Pivot::Concrete:
            for (int i = 0; i < nCells; ++i) g.strain[i] = std::min(g.strain[i], limits.epsC);
            g.strain[(extremes.cellI - 1) * g.nd + (extremes.cellJ - 1)] = limits.epsC;
            break;
        case Pivot::Steel:
            for (int k = 0; k < bars.count; ++k) bars.strain[k] = std::max(bars.strain[k], -limits.epsS);
            bars.strain[extremes.bar - 1] = -limits.epsS;
            break;
        case Pivot::Frp:
            for (int k = 0; k < frp.count; ++k) frp.strain[k] = std::max(frp.strain[k], -limits.epsF);
            frp.strain[(extremes.strip - 1) * frp.perStrip + (extremes.fibre - 1)] = -limits.epsF;
            break;
        case Pivot::None:
            break;
    }
}

double axialForce(const FibreModel& model) {
    const ConcreteGrid& g = model.concrete;
    const int nCells = g.nd * g.nd;
    double cells = 0;
    for (int i = 0; i < nCells; ++i) cells += g.stress[i] * g.inside[i];
    double N = g.dA * cells;
    const Fibre<kMaxBars>& bars = model.bars;
    for (int k = 0; k < bars.count; ++k) N += bars.stress[k] * bars.area[k];
    const FrpFibres& frp = model.frp;
    if (frp.present) {
        for (int s = 0; s < frp.nStrips; ++s) {
            double strip = 0;
            for (int j = 0; j < frp.perStrip; ++j) strip += frp.stress[s * frp.perStrip + j];
            N += strip * frp.stripFibreArea[s];
        }
    }
    return N;
}

Resultants sectionMoments(const FibreModel& model) {
    Resultants r;
    const ConcreteGrid& g = model.concrete;
    const int nCells = g.nd * g.nd;
    double n = 0, m1 = 0, m2 = 0;
    for (int i = 0; i < nCells; ++i) {
        const double s = g.stress[i] * g.inside[i];
        n += s;
        m1 += s * g.y[i];
        m2 += s * g.x[i];
    }
    r.N = g.dA * n;
    r.M1 = g.dA * m1;
    r.M2 = g.dA * m2;
    const Fibre<kMaxBars>& bars = model.bars;
    for (int k = 0; k < bars.count; ++k) {
        const double f = bars.stress[k] * bars.area[k];
        r.N += f;
        r.M1 += f * bars.y[k];
        r.M2 += f * bars.x[k];
    }
    const FrpFibres& frp = model.frp;
    if (frp.present) {
        for (int s = 0; s < frp.nStrips; ++s) {
            double sn = 0, s1 = 0, s2 = 0;
            for (int j = 0; j < frp.perStrip; ++j) {
                const int k = s * frp.perStrip + j;
                sn += frp.stress[k];
                s1 += frp.stress[k] * frp.y[k];
                s2 += frp.stress[k] * frp.x[k];
            }
            r.N += sn * frp.stripFibreArea[s];
            r.M1 += s1 * frp.stripFibreArea[s];
            r.M2 += s2 * frp.stripFibreArea[s];
        }
    }
    return r;
}

StepStrains extremeStrains(const FibreModel& model) {
    StepStrains out;
    const ConcreteGrid& g = model.concrete;
    const int nCells = g.nd * g.nd;
    if (nCells > 0) {
        const int cell = indexOfLargest(g.strain, nCells, false);
        out.epsc = g.strain[cell];
        out.cellI = cell / g.nd + 1;
        out.cellJ = cell % g.nd + 1;
    }
    const Fibre<kMaxBars>& bars = model.bars;
    if (bars.count > 0) {
        const int bar = firstSmallest(bars.strain, bars.count);
        out.epss = bars.strain[bar];
        out.bar = bar + 1;
    }
    const FrpFibres& frp = model.frp;
    if (frp.present && frp.count > 0) {
        const int fibre = firstSmallest(frp.strain, frp.count);
        out.epsf = frp.strain[fibre];
        out.strip = fibre / frp.perStrip + 1;
    }
    return out;
}

}  // namespace rz

// Independent check of the ultimate state: a plain plane-strain evaluation of
// its own, bisection on the neutral-axis position, bisection on the direction.
#include "tests/solver/support/independent_check.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "solver/section/fibre_model.h"
#include "solver/laws/laws.h"

namespace rzcheck {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180;
constexpr int kPositionBisections = 200;
constexpr int kReachWidenings = 60;
constexpr double kScanStepDeg = 6;
constexpr int kDirectionBisections = 32;
constexpr int kCrossingSamples = 2400;
constexpr double kBranchDepth = 0.05;   // extents: states of neighbouring angles on one branch of N

struct State {
    double N = 0, M1 = 0, M2 = 0, h = 0;
};

// The strain plane with the compressed side's normal (cs, sn) and the neutral
// axis at cs*x + sn*y = t. In the ultimate state the curvature is the largest
// at which no fibre passes its limit (concrete crushing in compression, bars
// and FRP failing in tension); with an imposed curvature it is that value.
State evaluate(const rz::Section& s, double cs, double sn, double t, double imposed) {
    const rz::ConcreteGrid& g = s.model.concrete;
    const auto& bars = s.model.bars;
    const rz::FrpFibres& frp = s.model.frp;
    const bool variable = s.in.concrete.lawType == 7 || s.in.concrete.lawType == 8;
    const double epsC = variable ? s.in.concrete.eps2 : s.limits.epsCu;
    const double epsS = std::max({s.in.steel.eps1, s.in.steel.eps2, s.in.steel.eps3});
    const double epsF = s.in.frp.eps1;
    const int nCells = g.nd * g.nd;
    const bool hasFrp = frp.present;

    State st;
    if (imposed > 0) {
        st.h = imposed;
    } else {
        double h = std::numeric_limits<double>::infinity();
        double dMax = -std::numeric_limits<double>::infinity();
        for (int i = 0; i < nCells; ++i)
            if (g.inside[i] != 0) dMax = std::max(dMax, cs * g.x[i] + sn * g.y[i] - t);
        if (dMax > 0) h = std::min(h, epsC / dMax);
        for (int k = 0; k < bars.count; ++k) {
            const double d = cs * bars.x[k] + sn * bars.y[k] - t;
            if (d < 0) h = std::min(h, epsS / -d);
        }
        if (hasFrp) {
            for (int k = 0; k < frp.count; ++k) {
                const double d = cs * frp.x[k] + sn * frp.y[k] - t;
                if (d < 0) h = std::min(h, epsF / -d);
            }
        }
        st.h = std::isfinite(h) ? h : 0;
    }
    // In the ultimate state no fibre lies beyond its limit, not even by the
    // rounding of d * h.
    const bool clamp = imposed <= 0;
    for (int i = 0; i < nCells; ++i) {
        if (g.inside[i] == 0) continue;
        double eps = (cs * g.x[i] + sn * g.y[i] - t) * st.h;
        if (clamp) eps = std::min(eps, epsC);
        const double f = rz::concreteStress(s.in.concrete, eps, 1.0) * g.dA;
        st.N += f;
        st.M1 += f * g.y[i];
        st.M2 += f * g.x[i];
    }
    for (int k = 0; k < bars.count; ++k) {
        double eps = (cs * bars.x[k] + sn * bars.y[k] - t) * st.h;
        if (clamp) eps = std::max(eps, -epsS);
        const double f = rz::steelStress(s.in.steel, eps) * bars.area[k];
        st.N += f;
        st.M1 += f * bars.y[k];
        st.M2 += f * bars.x[k];
    }
    if (hasFrp) {
        for (int k = 0; k < frp.count; ++k) {
            double eps = (cs * frp.x[k] + sn * frp.y[k] - t) * st.h;
            if (clamp) eps = std::max(eps, -epsF);
            const double f = rz::frpStress(s.in.frp, eps) * frp.stripFibreArea[k / frp.perStrip];
            st.N += f;
            st.M1 += f * frp.y[k];
            st.M2 += f * frp.x[k];
        }
    }
    return st;
}

// Extent of the outline and the bars along the normal (cs, sn).
void extentAlong(const rz::Section& s, double cs, double sn, double& pMin, double& pMax) {
    pMin = std::numeric_limits<double>::infinity();
    pMax = -pMin;
    auto take = [&](double x, double y) {
        pMin = std::min(pMin, cs * x + sn * y);
        pMax = std::max(pMax, cs * x + sn * y);
    };
    for (int i = 0; i < s.in.nVertices; ++i) take(s.in.vx[i], s.in.vy[i]);
    for (int k = 0; k < s.model.bars.count; ++k) take(s.model.bars.x[k], s.model.bars.y[k]);
}

// Moment vector (My, Mx) about the concrete centroid.
struct Vec {
    double x = 0, y = 0;
};

Vec momentVector(const CheckPoint& p) { return {p.My, p.Mx}; }

// The root of cross(V(theta), T) = 0 with V pointing along T, found by a
// scan of the whole turn and bisection in the bracket. When the
// scan sees several (a domain that does not hold the origin is crossed twice
// by the ray), the one whose magnitude is nearest to `near`; near < 0 takes
// the farthest.
CheckPoint alongDirection(const rz::Section& s, double N, Vec T, double imposed, double near) {
    const double base = std::atan2(T.y, T.x) / kRad;
    auto cross = [&](const CheckPoint& p) {
        const Vec v = momentVector(p);
        return v.x * T.y - v.y * T.x;
    };
    auto dot = [&](const CheckPoint& p) {
        const Vec v = momentVector(p);
        return v.x * T.x + v.y * T.y;
    };
    CheckPoint best;
    double bestScore = -HUGE_VAL;
    double smallestRoot = HUGE_VAL, largestRoot = 0;
    auto score = [&](const CheckPoint& p) {
        return near < 0 ? dot(p) : -std::abs(std::hypot(p.Mx, p.My) - near);
    };
    double prevTheta = base - 180;
    CheckPoint prev = balancedState(s, N, prevTheta, imposed);
    for (double off = -180 + kScanStepDeg; off <= 180 + 1e-9; off += kScanStepDeg) {
        const double theta = base + off;
        const CheckPoint cur = balancedState(s, N, theta, imposed);
        // A direction that gives the load's moment direction exactly (a
        // symmetric section loaded along its axis) is a root of its own, even
        // where the moment jumps beside it.
        if (cur.found && dot(cur) > 0 && std::abs(cross(cur)) <= 1e-9 * std::hypot(cur.Mx, cur.My) * std::hypot(T.x, T.y)) {
            const double size = std::hypot(cur.Mx, cur.My);
            smallestRoot = std::min(smallestRoot, size);
            largestRoot = std::max(largestRoot, size);
            if (score(cur) > bestScore) {
                best = cur;
                bestScore = score(cur);
            }
        }
        if (prev.found && cur.found && dot(prev) > 0 && dot(cur) > 0 &&
            (cross(prev) <= 0) != (cross(cur) <= 0)) {
            double lo = prevTheta, hi = theta;
            CheckPoint pLo = prev, mid = cur;
            for (int i = 0; i < kDirectionBisections; ++i) {
                const double th = 0.5 * (lo + hi);
                mid = balancedState(s, N, th, imposed);
                if (!mid.found) break;
                if ((cross(mid) <= 0) == (cross(pLo) <= 0)) {
                    lo = th;
                    pLo = mid;
                } else {
                    hi = th;
                }
            }
            if (mid.found) {
                const double size = std::hypot(mid.Mx, mid.My);
                smallestRoot = std::min(smallestRoot, size);
                largestRoot = std::max(largestRoot, size);
                if (score(mid) > bestScore) {
                    best = mid;
                    bestScore = score(mid);
                }
            }
        }
        prev = cur;
        prevTheta = theta;
    }
    if (best.found && largestRoot > 0) {
        best.spread = (largestRoot - smallestRoot) / largestRoot;
        best.nearest = smallestRoot;
        best.farthest = largestRoot;
    }
    return best;
}

}  // namespace

std::unique_ptr<rz::Section> buildSection(const rz::InputData& in) {
    auto s = std::make_unique<rz::Section>();
    s->in = in;
    if (s->in.analysisType == 3) s->in.ex = s->in.ey = double(0.1f);
    s->limits = rz::lawLimits(s->in.concrete, s->in.steel);
    rz::buildFibreModel(s->in, s->model);
    s->bars = rz::barSums(s->in);
    s->props = rz::sectionProperties(s->in, s->model);
    s->fibreArea = s->model.concrete.insideCount * s->model.concrete.dA;
    s->Nc = s->limits.fc * s->props.Ac;
    s->Nmax = s->Nc + s->limits.fs * s->props.As;
    s->Nmin = -(s->limits.fs * s->props.As);
    s->NminFrp = s->Nmin - s->in.frp.eps1 * s->in.frp.E1 * s->props.Af;
    s->tolN = std::abs(s->in.tolerance * s->Nmax);
    s->tolA = double(0.01f);
    return s;
}

// At an imposed curvature the positions t of the axis at which no fibre is
// beyond its ultimate strain: the most compressed cell at most at the
// concrete's crushing strain (t >= tLo), the most stretched bar and FRP
// fibre at least at their failure strain (t <= tHi). Beyond them a fibre has
// failed and the state is none the section can be in. False when empty.
bool admissiblePositions(const rz::Section& s, double cs, double sn, double h, double& tLo, double& tHi) {
    const rz::ConcreteGrid& g = s.model.concrete;
    const bool variable = s.in.concrete.lawType == 7 || s.in.concrete.lawType == 8;
    const double epsC = variable ? s.in.concrete.eps2 : s.limits.epsCu;
    const double epsS = std::max({s.in.steel.eps1, s.in.steel.eps2, s.in.steel.eps3});
    double cellMax = -HUGE_VAL, cellMin = HUGE_VAL;
    for (int i = 0; i < g.nd * g.nd; ++i)
        if (g.inside[i] != 0) {
            cellMax = std::max(cellMax, cs * g.x[i] + sn * g.y[i]);
            cellMin = std::min(cellMin, cs * g.x[i] + sn * g.y[i]);
        }
    tLo = cellMax - epsC / h;
    tHi = cellMax + (cellMax - cellMin);   // no reinforcement: the concrete wholly stretched
    bool reinforced = false;
    double reach = HUGE_VAL;
    for (int k = 0; k < s.model.bars.count; ++k) {
        reach = std::min(reach, cs * s.model.bars.x[k] + sn * s.model.bars.y[k] + epsS / h);
        reinforced = true;
    }
    if (s.model.frp.present)
        for (int k = 0; k < s.model.frp.count; ++k) {
            reach = std::min(reach, cs * s.model.frp.x[k] + sn * s.model.frp.y[k] + s.in.frp.eps1 / h);
            reinforced = true;
        }
    if (reinforced) tHi = reach;
    // Not on the limits themselves, where rounding of the strain may drop the fibre.
    const double inward = 1e-9 * std::max(cellMax - cellMin, 1.0);
    tLo += inward;
    tHi -= inward;
    return tLo <= tHi;
}

CheckPoint balancedState(const rz::Section& s, double N, double thetaDeg, double imposed) {
    const double cs = std::cos(thetaDeg * kRad), sn = std::sin(thetaDeg * kRad);
    double pMin = 0, pMax = 0;
    extentAlong(s, cs, sn, pMin, pMax);
    const double L = std::max(pMax - pMin, 1e-9);
    // N falls as the axis moves towards the compressed side (t grows).
    double tLo = pMin - L, tHi = pMax + L;
    if (imposed > 0) {
        CheckPoint none;
        none.theta = thetaDeg;
        if (!admissiblePositions(s, cs, sn, imposed, tLo, tHi)) return none;
        // Only the states between the limits: no widening beyond them. A
        // limit state within the axial-force tolerance of N is the answer
        // when no state between the limits reaches N exactly.
        const State sLo = evaluate(s, cs, sn, tLo, imposed), sHi = evaluate(s, cs, sn, tHi, imposed);
        const State* end = sLo.N < N ? &sLo : sHi.N > N ? &sHi : nullptr;
        if (end != nullptr) {
            if (std::abs(end->N - N) > s.tolN) return none;
            CheckPoint p;
            p.found = true;
            p.theta = thetaDeg;
            p.N = end->N;
            p.h = end->h;
            p.Mx = end->M1 - s.props.yGc * end->N;
            p.My = end->M2 - s.props.xGc * end->N;
            return p;
        }
    }
    State sLo = evaluate(s, cs, sn, tLo, imposed), sHi = evaluate(s, cs, sn, tHi, imposed);
    for (int i = 0; i < kReachWidenings && sLo.N < N; ++i) {
        tLo -= L * std::pow(2.0, i);
        sLo = evaluate(s, cs, sn, tLo, imposed);
    }
    for (int i = 0; i < kReachWidenings && sHi.N > N; ++i) {
        tHi += L * std::pow(2.0, i);
        sHi = evaluate(s, cs, sn, tHi, imposed);
    }
    CheckPoint out;
    out.theta = thetaDeg;
    if (sLo.N < N || sHi.N > N) return out;   // N out of reach in this direction
    State mid = sLo;
    for (int i = 0; i < kPositionBisections; ++i) {
        const double t = 0.5 * (tLo + tHi);
        if (t == tLo || t == tHi) break;
        mid = evaluate(s, cs, sn, t, imposed);
        if (mid.N >= N)
            tLo = t;
        else
            tHi = t;
    }
    mid = evaluate(s, cs, sn, tLo, imposed);
    out.found = true;
    out.N = mid.N;
    out.h = mid.h;
    out.Mx = mid.M1 - s.props.yGc * mid.N;
    out.My = mid.M2 - s.props.xGc * mid.N;
    return out;
}

double reachableAxialForce(const rz::Section& s, bool compression) {
    // Far enough for the strain to be uniform to within rounding.
    constexpr double kFar = 1e9;
    const double side = compression ? -1.0 : 1.0;
    return evaluate(s, 0, 1, side * kFar, 0).N;
}

// How many positions of the neutral axis in direction theta carry N: the
// sign changes of N(t) - N over the section's depth and beyond. More than one
// means the balanced state is not unique (a concrete law with a tension
// branch that ends abruptly makes N fall again as the axis moves down).
int countBalancedStates(const rz::Section& s, double N, double thetaDeg, double imposed) {
    const double cs = std::cos(thetaDeg * kRad), sn = std::sin(thetaDeg * kRad);
    double pMin = 0, pMax = 0;
    extentAlong(s, cs, sn, pMin, pMax);
    const double L = std::max(pMax - pMin, 1e-9);
    double tFirst = pMin - L, tLast = pMax + 2 * L;
    if (imposed > 0 && !admissiblePositions(s, cs, sn, imposed, tFirst, tLast)) return 0;
    int count = 0;
    double prev = evaluate(s, cs, sn, tFirst, imposed).N - N;
    for (int i = 1; i <= kCrossingSamples; ++i) {
        const double t = tFirst + (tLast - tFirst) * i / kCrossingSamples;
        const double r = evaluate(s, cs, sn, t, imposed).N - N;
        if ((r < 0) != (prev < 0)) ++count;
        prev = r;
    }
    return count;
}

CheckPoint independentUltimate(const rz::Section& s, double N, double ex, double ey,
                               double imposedCurvature) {
    const double sign = N < 0 ? -1.0 : 1.0;
    CheckPoint p = alongDirection(s, N, {sign * ex, sign * ey}, imposedCurvature, -1);
    if (p.found) p.balancedStates = countBalancedStates(s, N, p.theta, imposedCurvature);
    return p;
}

CheckPoint stateOfLine(const rz::Section& s, double a, double b, double c, double q, double h) {
    const double w = std::hypot(a, b);
    const double cs = q * a / w, sn = q * b / w, t = -q * c / w;
    CheckPoint p;
    p.theta = std::atan2(sn, cs) / kRad;
    double tLo = 0, tHi = 0;
    // The limits without the inward margin of the search for a crossing.
    if (!admissiblePositions(s, cs, sn, h, tLo, tHi)) return p;
    const double margin = 1e-6 * (tHi - tLo + 1);
    if (t < tLo - margin || t > tHi + margin) return p;
    const State st = evaluate(s, cs, sn, t, h);
    p.found = true;
    p.N = st.N;
    p.h = h;
    p.Mx = st.M1 - s.props.yGc * st.N;
    p.My = st.M2 - s.props.xGc * st.N;
    return p;
}

double independentCapacity(const rz::Section& s, double N, double Mx, double My) {
    const CheckPoint p = alongDirection(s, N, {My, Mx}, 0, std::hypot(Mx, My));
    return p.found ? std::hypot(p.Mx, p.My) : 0.0;
}

namespace {

struct ScanState {
    double depth = 0, r = 0, Mx = 0, My = 0;
};

// The balanced states of one axis angle, in order of depth.
std::vector<ScanState> scanAxis(const rz::Section& s, double N, double thetaDeg, int samples) {
    const double cs = std::cos(thetaDeg * kRad), sn = std::sin(thetaDeg * kRad);
    double pMin = 0, pMax = 0;
    extentAlong(s, cs, sn, pMin, pMax);
    const double L = std::max(pMax - pMin, 1e-9);
    const auto at = [&](double depth) {
        const State st = evaluate(s, cs, sn, pMax - depth * L, 0);
        return ScanState{depth, st.N - N, st.M1 - s.props.yGc * st.N, st.M2 - s.props.xGc * st.N};
    };
    // Depths from the section wholly stretched to almost uniform compression:
    // evenly over -1 .. 2, then growing steps out to 40.
    std::vector<double> depths;
    for (int i = 0; i <= samples; ++i) depths.push_back(-1 + 3.0 * i / samples);
    for (double d = 2.1; d < 40; d *= 1.1) depths.push_back(d);
    std::vector<ScanState> grid;
    for (double d : depths) grid.push_back(at(d));
    std::vector<ScanState> out;
    for (std::size_t i = 0; i + 1 < grid.size(); ++i) {
        const ScanState& a = grid[i];
        const ScanState& b = grid[i + 1];
        if ((a.r < 0) != (b.r < 0)) {
            ScanState lo = a, hi = b;
            for (int k = 0; k < 60; ++k) {
                const ScanState m = at(0.5 * (lo.depth + hi.depth));
                if ((m.r < 0) == (lo.r < 0)) lo = m;
                else hi = m;
            }
            const ScanState& near = std::abs(lo.r) < std::abs(hi.r) ? lo : hi;
            if (std::abs(near.r) < s.tolN) out.push_back(near);
        } else if (i > 0 && std::abs(a.r) < std::abs(grid[i - 1].r) && std::abs(a.r) <= std::abs(b.r) &&
                   (a.r < 0) == (grid[i - 1].r < 0)) {
            // A closest approach without a crossing: its smallest |r| by a
            // golden-section search between the neighbours.
            double x0 = grid[i - 1].depth, x1 = b.depth;
            const double g = 0.5 * (std::sqrt(5.0) - 1);
            for (int k = 0; k < 60; ++k) {
                const double c = x1 - g * (x1 - x0), d = x0 + g * (x1 - x0);
                if (std::abs(at(c).r) < std::abs(at(d).r)) x1 = d;
                else x0 = c;
            }
            const ScanState m = at(0.5 * (x0 + x1));
            if (std::abs(m.r) < s.tolN && (m.r < 0) == (a.r < 0)) out.push_back(m);
        }
    }
    return out;
}

}  // namespace

std::vector<CheckPoint> balancedStatesOnAxis(const rz::Section& s, double N, double thetaDeg, int depthSamples) {
    std::vector<CheckPoint> out;
    for (const ScanState& p : scanAxis(s, N, thetaDeg, depthSamples)) {
        CheckPoint c;
        c.found = true;
        c.theta = thetaDeg;
        c.N = p.r + N;
        c.Mx = p.Mx;
        c.My = p.My;
        c.balancedStates = static_cast<int>(out.size()) + 1;
        c.h = p.depth;
        out.push_back(c);
    }
    return out;
}

ScanResult bruteForceUltimate(const rz::Section& s, double N, double ex, double ey, double angleStepDeg,
                              int depthSamples) {
    const double sign = N < 0 ? -1.0 : 1.0;
    const double tx = sign * ex, ty = sign * ey;
    const double base = std::atan2(ty, tx) / kRad;
    const int angles = static_cast<int>(std::lround(360 / angleStepDeg));
    std::vector<std::vector<ScanState>> ring(angles);
    for (int i = 0; i < angles; ++i) ring[i] = scanAxis(s, N, base + i * angleStepDeg, depthSamples);
    ScanResult out;
    const auto take = [&](double Mx, double My, double thetaDeg) {
        const double size = std::hypot(Mx, My);
        if (out.states == 0 || size > out.largest) {
            out.largest = size;
            out.Mx = Mx;
            out.My = My;
            out.thetaDeg = thetaDeg;
        }
        out.smallest = out.states == 0 ? size : std::min(out.smallest, size);
        ++out.states;
    };
    const auto cross = [&](const ScanState& p) { return p.My * ty - p.Mx * tx; };
    const auto dot = [&](const ScanState& p) { return p.My * tx + p.Mx * ty; };
    for (int i = 0; i < angles; ++i) {
        const std::vector<ScanState>& u = ring[i];
        const std::vector<ScanState>& v = ring[(i + 1) % angles];
        for (const ScanState& p : u)
            if (dot(p) > 0 && std::abs(cross(p)) <= 1e-9 * std::hypot(p.Mx, p.My))
                take(p.Mx, p.My, base + i * angleStepDeg);
        // Each state paired with the state of the next angle nearest in
        // depth (the same branch of N when the angles are close).
        for (const ScanState& p : u) {
            const ScanState* pair = nullptr;
            for (const ScanState& q : v)
                if (std::abs(q.depth - p.depth) < kBranchDepth &&
                    (!pair || std::abs(q.depth - p.depth) < std::abs(pair->depth - p.depth)))
                    pair = &q;
            if (!pair) continue;
            const ScanState& q = *pair;
            if (!(dot(p) > 0 && dot(q) > 0)) continue;
            const double cp = cross(p), cq = cross(q);
            if (!((cp < 0 && cq > 0) || (cp > 0 && cq < 0))) continue;
            const double w = cp / (cp - cq);
            take(p.Mx + w * (q.Mx - p.Mx), p.My + w * (q.My - p.My), base + (i + w) * angleStepDeg);
        }
    }
    return out;
}

}  // namespace rzcheck

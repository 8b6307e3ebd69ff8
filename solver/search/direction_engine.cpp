// The ultimate state along a load direction by two nested roots (see
// direction_engine.h).
#include "solver/search/direction_engine.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "solver/response/evaluation.h"

namespace rz {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Inner root on the depth of the compressed zone.
constexpr int kDepthEvaluations = 60;        // evaluations of one axis at most
constexpr double kBracketCells = 1e-6;       // a bracket this fraction of a grid cell wide is a step of N
constexpr double kScanBracketCells = 1e-3;   // the same while scanning the axes all round
constexpr double kLargestDepthStep = 1.0;    // extents per secant step before a bracket
constexpr double kFirstWidening = 0.25;      // extents, doubled per widening
constexpr double kDeepStart = 4;            // extents: a second start well inside the wholly compressed states
constexpr double kShallowestDepth = -8;      // the whole section stretched far beyond its limits
constexpr double kDeepestDepth = 1e4;        // the whole section compressed almost uniformly

// Outer root on the angle of the neutral axis.
constexpr int kSecantPoints = 12;            // points before the scan all round
constexpr int kScanAngles = 24;
constexpr double kLargestAngleStep = kPi / 3;
constexpr int kAngleIterations = 80;
constexpr double kAngleResolution = 1e-9;    // radians: a narrower bracket is a jump of the direction
constexpr double kJumpWidth = 0.004;         // radians: a bracket this narrow left unmet holds a jump
constexpr double kChordSpread = 0.002;       // the largest relative difference of a chord's ends' moments
constexpr double kRetryOffsets[] = {0.001, -0.001, 0.003, -0.003};   // radians
// Laws 7 and 8: axes all round, and between two whose moments point within
// kNearLoad of the load axes at a fine spacing.
constexpr int kRingAngles = 36;
constexpr int kFineAngles = 10;
constexpr double kNearLoad = 0.35;           // radians
constexpr double kRefineShortfall = 0.02;
constexpr int kStalledIterations = 2;

// Growth of the concrete ultimate strain eps2 per step for laws 7 and 8, and their steps.
constexpr double kEps2Increment = double(0.00022f);
constexpr int kVariableSteps = kSteps;

bool variableUltimateLaw(const Section& s) {
    return s.in.concrete.lawType == 7 || s.in.concrete.lawType == 8;
}

// The section seen along one normal direction: the largest and smallest
// projection of its points (outline vertices, bars, FRP fibres).
struct Frame {
    double cs = 1, sn = 0;
    double uMax = 0, extent = 1;
};

Frame frameAt(const Section& s, double theta) {
    Frame f;
    f.cs = std::cos(theta);
    f.sn = std::sin(theta);
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    const auto take = [&](double x, double y) {
        const double u = f.cs * x + f.sn * y;
        lo = std::min(lo, u);
        hi = std::max(hi, u);
    };
    for (int i = 0; i < s.in.nVertices; ++i) take(s.in.vx[i], s.in.vy[i]);
    for (int k = 0; k < s.model.bars.count; ++k) take(s.model.bars.x[k], s.model.bars.y[k]);
    for (int k = 0; k < s.model.frp.count; ++k) take(s.model.frp.x[k], s.model.frp.y[k]);
    f.uMax = hi;
    f.extent = hi > lo ? hi - lo : 1.0;
    return f;
}

NeutralAxis lineAt(const Frame& f, double depth) {
    NeutralAxis line;
    line.a = f.cs;
    line.b = f.sn;
    line.c = -(f.uMax - depth * f.extent);
    line.q = 1;
    line.m = f.cs != 0 ? -f.sn / f.cs : -f.sn * 1e300;
    return line;
}

// One evaluated axis: its depth, the residual N - Nt, and the moments about
// the concrete centroid.
struct AxisPoint {
    bool evaluated = false;
    bool balanced = false;     // |r| within tolN
    double theta = 0, depth = 0, r = HUGE_VAL;
    double slope = 0;          // d N / d depth near it (0: unknown)
    double Mx = 0, My = 0;
    double error = 0;          // signed angle from the load direction to (My, Mx)
    bool pointed = false;      // the moment has a direction (not zero)
    bool chord = false;        // a point of the chord across a jump of the direction
    bool stepped = false;      // N was bracketed on the axis (unbalanced: it steps across N)
    NeutralAxis line;

    bool usable() const { return balanced && pointed; }
};

struct Engine {
    Section& s;
    double N;
    double tx, ty;             // unit load direction times sign(N)
    double ex, ey;             // as given, for the ratio test
    StrainLimits limits;
    double tolN, tolInner;
    double momentScale;        // moments below a 1e-12 of it point nowhere
    long long evaluations = 0;
    ExtremeRecords extremes;
    double warmDepth = 0.5, warmSlope = 0;
    bool quickJumps = false;   // laws 7 and 8: a stalled narrow bracket is taken for a jump at once

    Engine(Section& sec, double n, double x, double y)
        : s(sec), N(n), ex(x), ey(y), limits(strainLimits(sec)), tolN(sec.tolN),
          tolInner(sec.tolN * kEngineForceFraction) {
        const double sign = N < 0 ? -1.0 : 1.0;
        const double length = std::hypot(ex, ey);
        tx = length > 0 ? sign * ex / length : 0;
        ty = length > 0 ? sign * ey / length : 0;
        const ConcreteGrid& g = s.model.concrete;
        const double span = std::max(g.xmax - g.xmin, g.ymax - g.ymin);
        momentScale = std::max(std::abs(s.Nmax), std::abs(s.Nmin)) * span;
        warmSlope = s.Nmax - s.Nmin;
    }

    // The next inner root starts from this depth, with this slope when known.
    void warmFrom(double depth, double slope) {
        warmDepth = depth;
        if (slope > 0) warmSlope = slope;
    }

    // Evaluates the axis at `depth` of frame f; fills the point's residual and moments.
    void evaluate(const Frame& f, double theta, double depth, AxisPoint& p) {
        p.line = lineAt(f, depth);
        ++evaluations;
        const Resultants res = evaluateResultants(s, p.line, true, limits, extremes);
        p.evaluated = true;
        p.theta = theta;
        p.depth = depth;
        p.r = res.N - N;
        p.Mx = res.M1 - s.props.yGc * res.N;
        p.My = res.M2 - s.props.xGc * res.N;
        p.pointed = std::hypot(p.Mx, p.My) > 1e-12 * momentScale;
        p.error = p.pointed ? std::atan2(tx * p.Mx - ty * p.My, tx * p.My + ty * p.Mx) : 0;
    }

    // Inner root: the depth at which the axis of angle theta carries N.
    // A scanning solve (scan = true) stops once N is balanced within tolN,
    // and on a step of N as soon as the bracket is a thousandth of a cell.
    AxisPoint axis(double theta, bool scan = false) {
        const Frame f = frameAt(s, theta);
        const ConcreteGrid& g = s.model.concrete;
        const double resolution = (scan ? kScanBracketCells : kBracketCells) * std::min(g.dx, g.dy) / f.extent;
        const double enough = scan ? tolN : tolInner;
        AxisPoint best, cur;
        bool hasLo = false, hasHi = false;
        AxisPoint lo, hi;          // r < 0 (too little compression), r > 0
        const auto consider = [&](const AxisPoint& p) {
            if (!std::isfinite(p.r)) return;
            if (!best.evaluated || std::abs(p.r) < std::abs(best.r)) best = p;
            if (p.r < 0 && (!hasLo || p.depth > lo.depth)) { lo = p; hasLo = true; }
            if (p.r > 0 && (!hasHi || p.depth < hi.depth)) { hi = p; hasHi = true; }
        };
        double slope = warmSlope > 0 ? warmSlope : s.Nmax - s.Nmin;
        double depth = warmDepth;
        AxisPoint previous;
        double widening = kFirstWidening;
        int keptSide = 0, slowSteps = 0, cappedSteps = 0;
        double lastSize = HUGE_VAL;
        bool illinois = false;
        double fLo = 0, fHi = 0;
        for (int i = 0; i < kDepthEvaluations; ++i) {
            evaluate(f, theta, depth, cur);
            consider(cur);
            if (std::abs(cur.r) < enough) break;
            if (previous.evaluated && cur.depth != previous.depth) {
                const double d = (cur.r - previous.r) / (cur.depth - previous.depth);
                if (std::isfinite(d) && d > 0) slope = d;
            }
            if (hasLo && hasHi) {
                if (hi.depth - lo.depth < resolution) break;   // N steps across the target here
                // Regula falsi with the Illinois halving (an end kept twice
                // has its residual halved); a bisection after two steps that
                // did not halve |r|.
                if (!illinois) {
                    illinois = true;
                    fLo = lo.r;
                    fHi = hi.r;
                } else if (cur.depth == lo.depth && cur.r == lo.r) {
                    fLo = cur.r;
                    if (keptSide == -1) fHi *= 0.5;
                    keptSide = -1;
                } else if (cur.depth == hi.depth && cur.r == hi.r) {
                    fHi = cur.r;
                    if (keptSide == 1) fLo *= 0.5;
                    keptSide = 1;
                }
                slowSteps = std::abs(cur.r) > 0.5 * lastSize ? slowSteps + 1 : 0;
                lastSize = std::abs(cur.r);
                double next = (lo.depth * fHi - hi.depth * fLo) / (fHi - fLo);
                if (slowSteps >= 2 || !(next > lo.depth && next < hi.depth)) {
                    next = 0.5 * (lo.depth + hi.depth);
                    slowSteps = 0;
                }
                depth = next;
            } else {
                // Past the peak of N (N falling as the zone deepens beyond the
                // section, or rising as it withdraws beyond it): N is out of
                // reach on this axis.
                if (previous.evaluated && cur.r < 0 && cur.depth > previous.depth && cur.r <= previous.r &&
                    cur.depth > 1)
                    break;
                if (previous.evaluated && cur.r > 0 && cur.depth < previous.depth && cur.r >= previous.r &&
                    cur.depth < 0)
                    break;
                double step = -cur.r / slope;
                if (!std::isfinite(step)) step = cur.r < 0 ? widening : -widening;
                const double cap = kLargestDepthStep * (1 << std::min(cappedSteps, 12));
                cappedSteps = std::abs(step) > cap ? cappedSteps + 1 : 0;
                step = std::clamp(step, -cap, cap);
                // A step that makes no headway (a plateau of N) widens.
                if (previous.evaluated && cur.r == previous.r) {
                    step = cur.r < 0 ? widening : -widening;
                    widening *= 2;
                }
                depth = std::clamp(cur.depth + step, kShallowestDepth, kDeepestDepth);
                if (depth == cur.depth) break;   // out of reach
            }
            previous = cur;
        }
        best.balanced = std::abs(best.r) < tolN;
        best.stepped = hasLo && hasHi;
        best.slope = slope;
        if (best.balanced) {
            warmDepth = best.depth;
            warmSlope = slope;
        }
        return best;
    }

    // The axis at theta, or where N is not balanced there (a step of the
    // axial force across N on an axis parallel to the grid), at the nearest
    // of theta +- 0.001 and +- 0.003 rad that balances it.
    // `onlySteps`: an axis on which N was never bracketed (out of reach, not
    // a step) is not retried.
    AxisPoint axisRetried(double theta, double lo = -HUGE_VAL, double hi = HUGE_VAL, bool scan = false,
                          bool onlySteps = false) {
        AxisPoint p = axis(theta, scan);
        if (p.balanced || (onlySteps && !p.stepped)) return p;
        for (double d : kRetryOffsets) {
            if (!(theta + d > lo && theta + d < hi)) continue;
            const AxisPoint q = axis(theta + d, scan);
            if (q.balanced) return q;
        }
        return p;
    }

    // The ratio test of the trial sequences: Mx / My against ey / ex (My /
    // Mx against 0 when ex = 0) within tolA, the moment along the load.
    bool meetsRatio(const AxisPoint& p) const {
        if (!p.pointed || std::abs(p.error) >= kPi / 2) return false;
        const double num = ex == 0 ? p.My : p.Mx, den = ex == 0 ? p.Mx : p.My;
        const double rho0 = ex == 0 ? 0.0 : ey / ex;
        return den != 0 && std::abs(num / den - rho0) < s.tolA;
    }

    // Regula falsi with the Illinois halving on the angle between a point
    // whose error is negative and one whose error is positive.
    AxisPoint refine(AxisPoint lo, AxisPoint hi) {
        AxisPoint best = std::abs(lo.error) < std::abs(hi.error) ? lo : hi;
        int keptSide = 0;
        double eLo = lo.error, eHi = hi.error;
        int stalled = 0;
        for (int i = 0; i < kAngleIterations && std::abs(best.error) >= kEngineAngleTolerance; ++i) {
            if (std::abs(hi.theta - lo.theta) < kAngleResolution) break;
            // Laws 7 and 8: a bracket narrower than a jump whose error has
            // not halved in two iterations holds a jump of the direction;
            // narrowing it further only finds the same two states again.
            if (quickJumps && stalled >= kStalledIterations && std::abs(hi.theta - lo.theta) < kJumpWidth) break;
            const double bestBefore = std::abs(best.error);
            double theta = (lo.theta * eHi - hi.theta * eLo) / (eHi - eLo);
            if (!std::isfinite(theta)) theta = 0.5 * (lo.theta + hi.theta);
            const double a = std::min(lo.theta, hi.theta), b = std::max(lo.theta, hi.theta);
            warmDepth = std::abs(eLo) < std::abs(eHi) ? lo.depth : hi.depth;
            const AxisPoint p = axisRetried(theta, a, b);
            if (!p.usable() || std::abs(p.error) >= kPi / 2) break;
            if (std::abs(p.error) < std::abs(best.error)) best = p;
            stalled = std::abs(best.error) > 0.5 * bestBefore ? stalled + 1 : 0;
            if (p.error < 0) {
                lo = p;
                eLo = p.error;
                if (keptSide == -1) eHi *= 0.5;
                keptSide = -1;
            } else {
                hi = p;
                eHi = p.error;
                if (keptSide == 1) eLo *= 0.5;
                keptSide = 1;
            }
        }
        if (std::abs(best.error) >= kEngineAngleTolerance && std::abs(hi.theta - lo.theta) < kJumpWidth)
            return chordPoint(lo, hi);
        return best;
    }

    // Where the moment's direction jumps across the load's between two axes
    // closer than kJumpWidth (a row of cells entering a law's branch at once
    // on one side and not on the other: law 8's jump from zero to 0.6 f'cc on
    // an axis along the grid's rows), no single axis points along the load.
    // The domain's boundary there is the chord between the two states; its
    // point along the load is the capacity, taken with the nearer state's
    // axis, curvature and strains.
    AxisPoint chordPoint(const AxisPoint& lo, const AxisPoint& hi) const {
        const double crossLo = tx * lo.Mx - ty * lo.My, crossHi = tx * hi.Mx - ty * hi.My;
        const double t = crossLo / (crossLo - crossHi);
        AxisPoint c = t < 0.5 ? lo : hi;
        c.Mx = lo.Mx + t * (hi.Mx - lo.Mx);
        c.My = lo.My + t * (hi.My - lo.My);
        c.r = lo.r + t * (hi.r - lo.r);
        // Only a chord between states of nearly the same moment stands for a
        // capacity: across a jump between unlike states (law 8's rows
        // entering its jump send the moment from one branch to another) a
        // point of the chord is no state the section can be in.
        const double mLo = std::hypot(lo.Mx, lo.My), mHi = std::hypot(hi.Mx, hi.My);
        c.balanced = std::abs(c.r) < tolN && std::abs(mLo - mHi) <= kChordSpread * std::max(mLo, mHi);
        c.error = std::atan2(tx * c.Mx - ty * c.My, tx * c.My + ty * c.Mx);
        c.chord = true;
        return c;
    }

    static bool brackets(const AxisPoint& a, const AxisPoint& b) {
        return a.usable() && b.usable() && std::abs(a.error) < kPi / 2 && std::abs(b.error) < kPi / 2 &&
               (a.error < 0) != (b.error < 0);
    }

    AxisPoint refinePair(const AxisPoint& a, const AxisPoint& b) {
        return a.error < 0 ? refine(a, b) : refine(b, a);
    }

    // The elastic direction of the curvature: the homogenised second-moment
    // matrix about the homogenised centroid solved for the load direction.
    double elasticTheta() const {
        const SectionProperties& p = s.props;
        const double jxx = p.Ixx - p.Ah * p.xGh * p.xGh;
        const double jxy = p.Ixy - p.Ah * p.xGh * p.yGh;
        const double jyy = p.Iyy - p.Ah * p.yGh * p.yGh;
        const double det = jxx * jyy - jxy * jxy;
        double gx = tx, gy = ty;
        if (std::isfinite(det) && det > 0) {
            gx = (jyy * tx - jxy * ty) / det;
            gy = (-jxy * tx + jxx * ty) / det;
        }
        return std::atan2(gy, gx);
    }

    // Concrete laws 7 and 8: their descending branch and law 8's jump at
    // 0.001 turn the moment back and forth as the axis turns (on law 8 within
    // fractions of a degree, where rows of cells enter the jump), so that
    // several axes give a moment along the load. The capacity is the largest
    // moment among them. Axes all round at a fixed spacing from the load
    // direction (the same pattern for every load, so that the symmetric axes
    // of a symmetric section see the same states); between neighbours whose
    // moments point near the load, axes at a fine spacing; every state along
    // the load among them, and every neighbouring pair that brackets the
    // direction refined to its state along it.
    DirectionResult solveAllRound(const DirectionStart* start) {
        quickJumps = true;
        if (start && start->valid) {
            warmFrom(start->depth, start->slope);
        }
        const double base = std::atan2(ty, tx);
        AxisPoint ring[kRingAngles];
        bool anyBalanced = false, bracketed = false;
        AxisPoint best, chosen;
        bool haveChosen = false;
        const auto offer = [&](const AxisPoint& p, bool inBracket) {
            if (!best.evaluated || (p.usable() && (!best.usable() || std::abs(p.error) < std::abs(best.error))))
                best = p;
            const bool met = p.usable() && (std::abs(p.error) < kEngineAngleTolerance || (inBracket && meetsRatio(p)));
            if (met && (!haveChosen || std::hypot(p.Mx, p.My) > std::hypot(chosen.Mx, chosen.My))) {
                chosen = p;
                haveChosen = true;
            }
        };
        const auto near = [](const AxisPoint& p) { return p.usable() && std::abs(p.error) < kNearLoad; };
        const auto refineIfBracketed = [&](const AxisPoint& u, const AxisPoint& v) {
            if (!brackets(u, v)) return;
            bracketed = true;
            warmFrom(u.depth, u.slope);
            offer(refinePair(u, v), true);
        };
        for (int k = 0; k < kRingAngles; ++k) {
            ring[k] = axis(base + 2 * kPi * k / kRingAngles, true);
            anyBalanced = anyBalanced || ring[k].balanced;
            offer(ring[k], false);
        }
        // The axes in order all round, the fine ones where the moments turn
        // near the load; an axis that does not balance N (a step of N across
        // it) is passed over, its neighbours bracketing across it.
        std::vector<AxisPoint> round;
        round.reserve(kRingAngles * kFineAngles);
        for (int k = 0; k < kRingAngles; ++k) {
            const AxisPoint& u = ring[k];
            const AxisPoint& v = ring[(k + 1) % kRingAngles];
            round.push_back(u);
            if (!near(u) && !near(v)) continue;
            if (u.balanced) {
                warmFrom(u.depth, u.slope);
            }
            for (int i = 1; i < kFineAngles; ++i) {
                const AxisPoint p = axis(u.theta + (2 * kPi / kRingAngles) * i / kFineAngles, true);
                anyBalanced = anyBalanced || p.balanced;
                offer(p, false);
                round.push_back(p);
            }
        }
        const std::size_t count = round.size();
        std::size_t first = 0;
        while (first < count && !round[first].usable()) ++first;
        // The brackets in order of their larger end moment: a bracket both
        // of whose ends fall short of a state already met by more than
        // kRefineShortfall cannot hold the largest moment between axes a
        // degree apart, and is not refined.
        std::vector<std::pair<AxisPoint, AxisPoint>> pairs;
        if (first < count) {
            AxisPoint previous = round[first];
            for (std::size_t i = 1; i <= count; ++i) {
                AxisPoint p = round[(first + i) % count];
                if (!p.usable()) continue;
                if (first + i >= count) p.theta += 2 * kPi;
                if (brackets(previous, p)) pairs.emplace_back(previous, p);
                previous = p;
            }
        }
        const auto larger = [](const std::pair<AxisPoint, AxisPoint>& e) {
            return std::max(std::hypot(e.first.Mx, e.first.My), std::hypot(e.second.Mx, e.second.My));
        };
        std::stable_sort(pairs.begin(), pairs.end(),
                         [&](const auto& x, const auto& y) { return larger(x) > larger(y); });
        for (const auto& [u, v] : pairs) {
            if (haveChosen && larger({u, v}) < (1 - kRefineShortfall) * std::hypot(chosen.Mx, chosen.My)) {
                bracketed = true;
                continue;
            }
            refineIfBracketed(u, v);
        }
        // A state taken from the scan as it stands is solved again to the
        // engine's tolerance on N.
        if (haveChosen && !chosen.chord && std::abs(chosen.r) >= tolInner) {
            warmDepth = chosen.depth;
            const AxisPoint p = axis(chosen.theta);
            if (p.usable() && std::abs(p.r) <= std::abs(chosen.r)) chosen = p;
        }
        return finish(chosen.evaluated ? chosen : best, haveChosen, anyBalanced, bracketed);
    }

    DirectionResult solve(const DirectionStart* start) {
        if (variableUltimateLaw(s)) return solveAllRound(start);
        AxisPoint found;
        bool anyBalanced = false, bracketed = false;
        if (start && start->valid) {
            warmFrom(start->depth, start->slope);
        }
        const double theta0 = (start && start->valid) ? start->theta : elasticTheta();
        AxisPoint a = axisRetried(theta0);
        anyBalanced = a.balanced;
        AxisPoint best = a;
        const auto better = [&](const AxisPoint& p) {
            if (p.usable() && (!best.usable() || std::abs(p.error) < std::abs(best.error))) best = p;
        };
        if (!(a.usable() && std::abs(a.error) < kEngineAngleTolerance)) {
            double theta1 = a.usable() ? a.theta - a.error : a.theta + 0.1;
            AxisPoint b = axisRetried(theta1);
            anyBalanced = anyBalanced || b.balanced;
            better(b);
            for (int n = 2; n < kSecantPoints && !bracketed; ++n) {
                if (b.usable() && std::abs(b.error) < kEngineAngleTolerance) break;
                if (brackets(a, b)) {
                    bracketed = true;
                    break;
                }
                double next;
                if (a.usable() && b.usable() && a.error != b.error)
                    next = b.theta - b.error * (b.theta - a.theta) / (b.error - a.error);
                else if (b.usable())
                    next = b.theta - b.error;
                else if (a.usable())
                    next = 0.5 * (a.theta + b.theta);
                else
                    next = b.theta + 0.5;
                if (!std::isfinite(next)) next = b.theta + 0.5;
                next = std::clamp(next, b.theta - kLargestAngleStep, b.theta + kLargestAngleStep);
                AxisPoint c = axisRetried(next);
                anyBalanced = anyBalanced || c.balanced;
                better(c);
                if (c.usable() || !b.usable()) {
                    a = b;
                    b = c;
                }
            }
            if (bracketed) {
                better(refinePair(a, b));
            } else if (!(best.usable() && std::abs(best.error) < kEngineAngleTolerance)) {
                // No bracket from the secant: 24 angles all round, and the
                // pair of neighbours that brackets the direction with the
                // smallest errors.
                AxisPoint ring[kScanAngles];
                for (int k = 0; k < kScanAngles; ++k) {
                    ring[k] = axisRetried(theta0 + 2 * kPi * k / kScanAngles);
                    anyBalanced = anyBalanced || ring[k].balanced;
                    better(ring[k]);
                }
                int pick = -1;
                double size = HUGE_VAL;
                for (int k = 0; k < kScanAngles; ++k) {
                    AxisPoint u = ring[k], v = ring[(k + 1) % kScanAngles];
                    if (k + 1 == kScanAngles) v.theta += 2 * kPi;
                    if (brackets(u, v) && std::abs(u.error) + std::abs(v.error) < size) {
                        size = std::abs(u.error) + std::abs(v.error);
                        pick = k;
                    }
                }
                if (pick >= 0) {
                    AxisPoint u = ring[pick], v = ring[(pick + 1) % kScanAngles];
                    if (pick + 1 == kScanAngles) v.theta += 2 * kPi;
                    bracketed = true;
                    better(refinePair(u, v));
                }
            }
        }
        found = best;
        if (!found.evaluated) found = a;
        const bool met = found.usable() &&
                         (std::abs(found.error) < kEngineAngleTolerance || (bracketed && meetsRatio(found)));
        return finish(found, met, anyBalanced, bracketed);
    }

    // The result of the state found, with its fibre state settled for the
    // extreme strains.
    DirectionResult finish(const AxisPoint& found, bool met, bool anyBalanced, bool bracketed) {
        // The fibre state of the state found, for its extreme strains.
        NeutralAxis line = found.line;
        ++evaluations;
        const StepStrains strains = evaluateStepFibres(s, line, true, limits, extremes);
        DirectionResult out = result(found, line);
        out.strains = strains;
        out.converged = met;
        out.failure = met                 ? DirectionFailure::None
                      : !anyBalanced      ? DirectionFailure::AxialForceOutOfReach
                      : bracketed         ? DirectionFailure::NotBracketed
                                          : DirectionFailure::DirectionOutOfReach;
        return out;
    }

    // The state of an axis point as the result reports it.
    DirectionResult result(const AxisPoint& found, const NeutralAxis& line) const {
        DirectionResult out;
        out.converged = found.balanced;
        out.Mx = found.Mx;
        out.My = found.My;
        out.Mtot = std::hypot(found.Mx, found.My);
        out.N = found.r + N;
        out.h = line.h;
        out.chi1 = std::abs(std::sin(found.theta) * line.h);
        out.chi2 = std::abs(std::cos(found.theta) * line.h);
        out.theta = std::remainder(found.theta, 2 * kPi);
        out.depth = found.depth;
        out.directionError = found.error;
        out.chord = found.chord;
        out.line = line;
        out.eps2 = s.in.concrete.eps2;
        out.evaluations = evaluations;
        out.next = {found.balanced, found.theta, found.depth, found.slope};
        return out;
    }
};

}  // namespace

DirectionResult ultimateStateAlongDirection(Section& section, double N, double ex, double ey,
                                            const DirectionStart* start) {
    Engine engine(section, N, ex, ey);
    return engine.solve(start);
}

DirectionResult ultimateStateOnAxis(Section& section, double N, double theta, DirectionStart* warm) {
    Engine engine(section, N, 1, 0);
    if (warm && warm->valid) engine.warmFrom(warm->depth, warm->slope);
    AxisPoint found = engine.axisRetried(theta, -HUGE_VAL, HUGE_VAL, true, true);
    if (!found.balanced) {
        // Past its first peak the axial force may rise again as the zone
        // deepens beyond the section (law 8's descending branch under the
        // ultimate curvature of a wholly compressed section): the root is
        // sought once more from a deep zone.
        engine.warmFrom(kDeepStart, 0);
        const AxisPoint deep = engine.axisRetried(theta, -HUGE_VAL, HUGE_VAL, true, true);
        if (deep.balanced || std::abs(deep.r) < std::abs(found.r)) found = deep;
    }
    DirectionResult out = engine.result(found, found.line);
    if (!found.balanced) out.failure = DirectionFailure::AxialForceOutOfReach;
    if (warm && found.balanced) *warm = out.next;
    return out;
}

DirectionResult ultimateAlongDirection(Section& section, double N, double ex, double ey,
                                       const DirectionStart* start) {
    if (!variableUltimateLaw(section)) return ultimateStateAlongDirection(section, N, ex, ey, start);
    // Laws 7 and 8: the ultimate strain eps2 raised step by step as the
    // ultimate moments raise it, each step started from the one before; the
    // largest resultant moment among the states that converged.
    const double eps2 = section.in.concrete.eps2;
    DirectionResult chosen;
    bool haveChosen = false;
    long long evaluations = 0;
    DirectionStart from = start ? *start : DirectionStart{};
    for (int k = 1; k <= kVariableSteps; ++k) {
        section.in.concrete.eps2 += kEps2Increment;
        DirectionResult r = ultimateStateAlongDirection(section, N, ex, ey, from.valid ? &from : nullptr);
        evaluations += r.evaluations;
        r.step = k;
        if (r.next.valid) from = r.next;
        const bool wins = !haveChosen || (r.converged && !chosen.converged) ||
                          (r.converged == chosen.converged && r.Mtot > chosen.Mtot);
        if (wins) {
            chosen = r;
            haveChosen = true;
        }
    }
    section.in.concrete.eps2 = eps2;
    chosen.evaluations = evaluations;
    return chosen;
}

DirectionStart startFromLine(const Section& section, const NeutralAxis& line) {
    DirectionStart start;
    const double w = std::hypot(line.a, line.b);
    if (!(w > 0)) return start;
    const double nx = line.q * line.a / w, ny = line.q * line.b / w;
    const double theta = std::atan2(ny, nx);
    const Frame f = frameAt(section, theta);
    // d = nx x + ny y + q c / w; at the most compressed point d = depth * extent.
    start.valid = true;
    start.theta = theta;
    start.depth = (f.uMax + line.q * line.c / w) / f.extent;
    return start;
}

}  // namespace rz

// Inner search of the ultimate-state searches: for a trial line of given
// slope and side the offset is solved on the axial force, first by the
// fixed-slope iteration, then, where it cannot converge, by the bracketed
// fallback; then the moments at the accepted offset.
#include "solver/search/offset_search.h"

#include <algorithm>
#include <cmath>

#include "solver/laws/laws.h"

namespace rz::search_detail {

namespace {

// Inner search on the offset.
constexpr int kSecantTries = 10;
constexpr double kSecantGrowth = double(0.1f);  // the bar offset grows by 10 % per try
constexpr int kOffsetIterations = 220;
constexpr int kUndampedIterations = 20;
constexpr int kLightlyDampedIterations = 80;
constexpr double kLightDamping = 10;
constexpr double kHeavyDamping = 500;

// Bracketed fallback on the offset.
constexpr int kBracketWidenings = 60;
constexpr int kBracketIterations = 200;
// Offsets closer than this fraction of a grid cell cannot be told apart by
// the grid: where the axial force jumps across N between two such offsets
// (a whole row of cells entering a law's branch at once), no offset meets N.
constexpr double kOffsetResolution = double(0.000001f);
// An offset iteration whose residual swings across N for this many
// iterations without coming closer to it, by the given fraction, than in the
// window before may be oscillating over a jump of the axial force.
constexpr int kStallWindow = 20;
constexpr double kStallProgress = double(0.1f);
// Offsets sampled when the axial force at an imposed curvature is not
// bracketed on its rising flank.
constexpr int kScanPoints = 48;
// Relative margin on a law's reach before a walk beyond it is given up:
// rounding of the strain in the last places must not end a walk that could
// still return.
constexpr double kReachMargin = double(0.000001f);
// Relative rounding allowed on a fibre's strain at its ultimate limit: the
// pivot of an ultimate state is set exactly on it, others by d * h.
constexpr double kLimitRounding = double(0.000001f);

// Every (offset, residual) pair seen in one trial: the closest point on each
// side of the target N and the closest overall. Only states the section can
// be in count (Trial::admissible).
struct Bracket {
    bool hasBelow = false, hasAbove = false;
    double cBelow = 0, rBelow = 0;   // r < 0, largest
    double cAbove = 0, rAbove = 0;   // r > 0, smallest
    double cBest = 0, rBest = 0;
    bool hasBest = false;

    void add(const Trial& tr, double c, double r) {
        if (!tr.admissible || !std::isfinite(r)) return;
        if (r < 0 && (!hasBelow || r > rBelow)) { hasBelow = true; cBelow = c; rBelow = r; }
        if (r > 0 && (!hasAbove || r < rAbove)) { hasAbove = true; cAbove = c; rAbove = r; }
        if (!hasBest || std::abs(r) < std::abs(rBest)) { hasBest = true; cBest = c; rBest = r; }
    }
};

// True when two offsets, one short of N and one past it, are nearer to each
// other than the grid resolves: the axial force steps across N between them.
bool jumpBetween(const Trial& tr, double cLo, double cHi) {
    const ConcreteGrid& g = tr.s.model.concrete;
    const NeutralAxis& line = tr.st.line;
    const double resolution = kOffsetResolution * std::min(g.dx, g.dy) * normalLength(line);
    return std::abs(cHi - cLo) < resolution;
}

// The same for the closest offsets seen either side of N: the closest
// offset seen is then the answer.
bool jumpAcrossTarget(const Trial& tr, const Bracket& br) {
    return br.hasBelow && br.hasAbove && jumpBetween(tr, br.cBelow, br.cAbove);
}

// True when the closest offsets either side of N lie in the order of a
// rising axial force: the one short of N on the tension side.
bool risingPair(const Bracket& br, double towardCompression) {
    return br.hasBelow && br.hasAbove && towardCompression * (br.cAbove - br.cBelow) > 0;
}

struct OffsetSolution {
    double c = 0;
    double r = 0;
    bool jump = false;   // N steps across the target at c, within the grid's resolution
};

// Range of a*x + b*y over the outline, the bars and the FRP fibres: every
// concrete cell centre lies inside the outline, so its value lies in it too.
struct ProjectionRange {
    double lo = 0, hi = 0;
};

ProjectionRange projectionRange(const Section& s, const NeutralAxis& line) {
    ProjectionRange r;
    bool first = true;
    auto take = [&](double x, double y) {
        const double p = line.a * x + line.b * y;
        if (first) { r.lo = r.hi = p; first = false; }
        r.lo = std::min(r.lo, p);
        r.hi = std::max(r.hi, p);
    };
    for (int i = 0; i < s.in.nVertices; ++i) take(s.in.vx[i], s.in.vy[i]);
    for (int k = 0; k < s.model.bars.count; ++k) take(s.model.bars.x[k], s.model.bars.y[k]);
    for (int k = 0; k < s.model.frp.count; ++k) take(s.model.frp.x[k], s.model.frp.y[k]);
    return r;
}

// The range of offsets over which the line crosses the section.
double offsetExtent(const Section& s, const NeutralAxis& line) {
    const ProjectionRange r = projectionRange(s, line);
    const double extent = r.hi - r.lo;
    return extent > 0 ? extent : 1.0;
}

// Smallest and largest strain of the section for the line as it stands
// (compression positive): strain = h * q * (a*x + b*y + c) / |(a, b)|.
struct StrainSpan {
    double least = 0, most = 0;
};

StrainSpan strainSpan(const Section& s, const NeutralAxis& line) {
    const ProjectionRange r = projectionRange(s, line);
    const double scale = line.h * line.q / normalLength(line);
    const double e1 = scale * (r.lo + line.c), e2 = scale * (r.hi + line.c);
    return {std::min(e1, e2), std::max(e1, e2)};
}

double largestOf(const MaterialLaw& law) {
    return std::max({std::abs(law.eps1), std::abs(law.eps2), std::abs(law.eps3)});
}

// Strains beyond which no law of the section carries stress: above `ceiling`
// in compression, below `floor` in tension. Each law's ranges end at the
// largest of its corner strains (taken in absolute value, to stay on the safe
// side of any ordering of them); Mander's law has no end in compression, and
// concrete carries no tension below law 2's small tensile range.
struct LawReach {
    double ceiling = 0, floor = 0;
};

LawReach lawReach(const Section& s) {
    const bool confined = s.in.concrete.lawType == 8;
    LawReach reach;
    reach.ceiling = confined ? HUGE_VAL : largestOf(s.in.concrete);
    reach.floor = ConcreteLawBounds::kLaw2TensionLimit;
    if (s.model.bars.count > 0) {
        reach.ceiling = std::max(reach.ceiling, largestOf(s.in.steel));
        reach.floor = std::min(reach.floor, -largestOf(s.in.steel));
    }
    if (s.model.frp.count > 0) {
        reach.ceiling = std::max(reach.ceiling, largestOf(s.in.frp));
        reach.floor = std::min(reach.floor, -largestOf(s.in.frp));
    }
    return reach;
}

// Regula falsi with the Illinois correction between an offset whose axial
// force falls short of N (rLo < 0) and one that passes it (rHi > 0).
// Returns the offset meeting tolN, or the closest one found.
OffsetSolution regulaFalsi(Trial& tr, Bracket& br, double cLo, double rLo, double cHi, double rHi) {
    int keptSide = 0;   // +1: the lower end stayed twice, -1: the upper end
    for (int i = 0; i < kBracketIterations; ++i) {
        if (jumpBetween(tr, cLo, cHi)) return {br.cBest, br.rBest, true};
        double c = (cLo * rHi - cHi * rLo) / (rHi - rLo);
        if (!std::isfinite(c) || c == cLo || c == cHi) c = 0.5 * (cLo + cHi);
        const double r = tr.residual(c);
        br.add(tr, c, r);
        if (tr.accepts(r) || cLo == cHi) return {c, r};
        if (r < 0) {
            cLo = c; rLo = r;
            if (keptSide == -1) rHi *= 0.5;
            keptSide = -1;
        } else {
            cHi = c; rHi = r;
            if (keptSide == 1) rLo *= 0.5;
            keptSide = 1;
        }
    }
    return {br.cBest, br.rBest};
}

// Offsets sampled evenly from t = q * c = tFirst to tLast, each with its
// residual and whether the state is one the section can be in.
struct OffsetSamples {
    double c[kScanPoints], r[kScanPoints];
    bool usable[kScanPoints];

    // Samples the range; true, with the sample in `met`, as soon as one is accepted.
    bool take(Trial& tr, Bracket& br, double tFirst, double tLast, OffsetSolution& met) {
        const double q = tr.st.line.q;
        for (int i = 0; i < kScanPoints; ++i) {
            c[i] = q * (tFirst + (tLast - tFirst) * i / (kScanPoints - 1));
            r[i] = tr.residual(c[i]);
            br.add(tr, c[i], r[i]);
            usable[i] = tr.admissible;
            if (tr.accepts(r[i])) {
                met = {c[i], r[i]};
                return true;
            }
        }
        return false;
    }
    // N rises across the target between samples i and i + 1.
    bool rising(int i) const { return usable[i] && usable[i + 1] && r[i] < 0 && r[i + 1] > 0; }
    OffsetSolution refine(Trial& tr, Bracket& br, int i) const {
        return regulaFalsi(tr, br, c[i], r[i], c[i + 1], r[i + 1]);
    }
};

// At an imposed curvature the states the section can be in (no fibre beyond
// its ultimate strain) lie between two positions of the axis: the most
// stretched bar or FRP fibre at its failure strain on the tension side, the
// most compressed cell at its crushing strain on the compression side.
// Where the failure of bars or of a strip makes N jump, or the span is
// narrow beside the whole range of offsets (a curvature close to the
// ultimate one), a scan of the whole range may hold no pair of samples
// inside it: this span alone is sampled, and the crossing its samples
// bracket is refined. Without a span, or when no pair brackets N, the
// closest state seen stands (N is not balanced at this curvature).
OffsetSolution withinLimitsOffset(Trial& tr, Bracket& br) {
    NeutralAxis& line = tr.st.line;
    const Section& s = tr.s;
    const double q = line.q, w = normalLength(line), h = line.h;
    const OffsetSolution closest{br.hasBest ? br.cBest : line.c, br.hasBest ? br.rBest : HUGE_VAL};
    if (tr.setCurvature || !(h > 0)) return closest;
    // t = q * c; a fibre at q * (a*x + b*y) = u has the strain h * (u + t) / w.
    // The most compressed cell from one evaluation with every cell compressed.
    const ProjectionRange p = projectionRange(s, line);
    const double uLeast = std::min(q * p.lo, q * p.hi), uMost = std::max(q * p.lo, q * p.hi);
    const double tAllCompressed = -uLeast + (uMost - uLeast);
    tr.residual(q * tAllCompressed);
    const double uCell = tr.extremes.Dc * w - tAllCompressed;
    double uStretched = HUGE_VAL, uFibre = HUGE_VAL;
    for (int k = 0; k < s.model.bars.count; ++k)
        uStretched = std::min(uStretched, q * (line.a * s.model.bars.x[k] + line.b * s.model.bars.y[k]));
    if (s.model.frp.present)
        for (int k = 0; k < s.model.frp.count; ++k)
            uFibre = std::min(uFibre, q * (line.a * s.model.frp.x[k] + line.b * s.model.frp.y[k]));
    const double tCrushing = tr.limits.epsC * w / h - uCell;
    double tFailure = -(uMost - uLeast) - uCell;   // without bars or strips: the whole concrete stretched
    if (uStretched < HUGE_VAL) tFailure = -tr.limits.epsS * w / h - uStretched;
    if (uFibre < HUGE_VAL) tFailure = std::max(tFailure, -tr.limits.epsF * w / h - uFibre);
    const ConcreteGrid& g = s.model.concrete;
    const double inward = kOffsetResolution * std::min(g.dx, g.dy) * w;
    const double tLo = tFailure + inward, tHi = tCrushing - inward;
    if (!(tLo <= tHi)) return closest;
    OffsetSamples at;
    OffsetSolution met;
    if (at.take(tr, br, tLo, tHi, met)) return met;
    for (int i = 0; i + 1 < kScanPoints; ++i)
        if (at.rising(i)) return at.refine(tr, br, i);
    return {br.hasBest ? br.cBest : line.c, br.hasBest ? br.rBest : HUGE_VAL};
}

// At an imposed curvature the axial force is not monotonic in the offset: it
// rises from the tension of the yielded bars to its peak and falls back
// towards zero as the section passes the end of its laws, first in tension
// and then in compression, so a target N may be met twice and a search
// started on the falling side walks away from the root. The section's
// equilibrium is the crossing on the rising branch, between the least and
// the largest axial force: the offsets from the whole section strained in
// tension to the whole section strained in compression beyond every law's
// reach (one section depth either side of it while no curvature is set)
// are sampled evenly, and the crossing the samples
// bracket is refined by regula falsi. Only states the section can be in
// count (Trial::admissible). When no pair of samples brackets N the closest
// offset seen is returned (N out of reach at this curvature).
OffsetSolution scannedOffset(Trial& tr, Bracket& br, const LawReach& reach) {
    const NeutralAxis& line = tr.st.line;
    const double q = line.q;
    const ProjectionRange p = projectionRange(tr.s, line);
    const double leastCompressed = std::min(q * p.lo, q * p.hi);
    const double mostCompressed = std::max(q * p.lo, q * p.hi);
    const double strainReach = std::max({-reach.floor, std::isfinite(reach.ceiling) ? reach.ceiling : 0.0,
                                         tr.limits.epsC});
    const bool imposed = !tr.setCurvature && line.h > 0;
    const double margin = imposed ? strainReach * normalLength(line) / line.h : std::max(mostCompressed - leastCompressed, 1.0);
    // t = q * c grows towards compression.
    const double tFirst = -mostCompressed - margin, tLast = -leastCompressed + margin;
    OffsetSamples at;
    OffsetSolution met;
    if (at.take(tr, br, tFirst, tLast, met)) return met;
    int lowest = -1, highest = -1;
    for (int i = 0; i < kScanPoints; ++i) {
        if (!at.usable[i]) continue;
        if (lowest < 0 || at.r[i] <= at.r[lowest]) lowest = i;     // the last of equal lows, next to the rise
        if (highest < 0 || at.r[i] > at.r[highest]) highest = i;   // the first of equal peaks
    }
    for (int i = std::max(lowest, 0); i < highest; ++i)
        if (at.rising(i)) return at.refine(tr, br, i);
    for (int i = 0; i + 1 < kScanPoints; ++i)
        if (at.rising(i)) return at.refine(tr, br, i);
    return withinLimitsOffset(tr, br);
}

// The mended path for offsets the fixed-slope iteration does not reach
// (a secant slope of the wrong sign, an oscillating or creeping iteration).
// With the curvature set by the ultimate strains: widen a bracket from the
// closest point seen, then regula falsi. At an imposed curvature, where the
// axial force has a peak, the closest points either side of N may lie on
// opposite flanks of it; only a pair on the rising flank is refined directly,
// otherwise the offsets are sampled (scannedOffset).
OffsetSolution bracketedOffset(Trial& tr, Bracket& br, const LawReach& reach) {
    const double towardCompression = tr.st.line.q;
    const bool bracketed = br.hasBelow && br.hasAbove;
    if (jumpAcrossTarget(tr, br)) return {br.cBest, br.rBest};
    if (!tr.setCurvature) {
        if (risingPair(br, towardCompression)) return regulaFalsi(tr, br, br.cBelow, br.rBelow, br.cAbove, br.rAbove);
        return scannedOffset(tr, br, reach);
    }
    if (!bracketed) {
        const double extent = offsetExtent(tr.s, tr.st.line);
        const double start = br.hasBest ? br.cBest : tr.st.line.c;
        const double direction = (br.hasBest && br.rBest > 0) ? -towardCompression : towardCompression;
        double step = extent;
        for (int i = 0; i < kBracketWidenings && !(br.hasBelow && br.hasAbove); ++i, step *= 2) {
            const double c = start + direction * step;
            const double r = tr.residual(c);
            br.add(tr, c, r);
            if (tr.accepts(r)) return {c, r};
        }
        if (!(br.hasBelow && br.hasAbove)) return {br.cBest, br.rBest};   // N out of reach
    }
    return regulaFalsi(tr, br, br.cBelow, br.rBelow, br.cAbove, br.rAbove);
}

// The fixed-slope iteration walks towards compression while N falls short of
// the target (r < 0) and towards tension while it passes it (r > 0), its
// slope having the sign of q. Once every fibre is strained beyond the reach
// of its law on the side the walk heads for, every stress is zero and stays
// zero, the residual keeps its value and the walk never comes back: the
// iteration cannot converge, and the fallback may take over at once.
bool walkIsHopeless(const Section& s, const NeutralAxis& line, const LawReach& reach, double r) {
    const StrainSpan span = strainSpan(s, line);
    if (r < 0) return span.least > reach.ceiling * (1 + kReachMargin);
    return span.most < reach.floor * (1 + kReachMargin);
}

// Offset through a point for the trial line: from the elastic plane when it
// has a component along the line's normalisation, else geometrically.
double startOffset(const SearchState& st, double dsel, double x, double y) {
    const ElasticState& e = st.elastic;
    const double c = -(x * e.A + y * e.B) / dsel;
    if (dsel != 0 && std::isfinite(c)) return c;
    return -(st.line.a * x + st.line.b * y);
}

// Watches the offset iteration for a swing across N that no longer closes
// in: the iterates jumping back and forth over a step of the axial force
// larger than twice tolN (a row of cells entering a law's branch at once),
// which no damping settles on. A swing may also be a badly scaled iteration
// that later converges; the caller tells the two apart by locating the
// crossing (see solveOffset).
struct StallWatch {
    double previousBest = HUGE_VAL;   // closest |r| of the previous window
    double best = HUGE_VAL;           // closest |r| of the current window
    int length = 0;                   // iterations in the current window
    bool crossed = false;             // the residual changed sign in the window
    double lastR = 0;

    // Takes the residual of one iteration; true when a window closes that
    // swung across N without coming closer than the window before it.
    bool stalled(double r) {
        crossed = crossed || (length > 0 && (r < 0) != (lastR < 0));
        lastR = r;
        best = std::min(best, std::abs(r));
        if (++length < kStallWindow) return false;
        const bool stuck = crossed && best > (1 - kStallProgress) * previousBest;
        previousBest = best;
        best = HUGE_VAL;
        length = 0;
        crossed = false;
        return stuck;
    }
};

// The inner search of one trial line on the offset: the secant slope from
// the offsets through the extreme zone vertex and the extreme bar, then the
// fixed-slope iteration from the carried offset with its three damping
// stages. Where that path cannot converge (no usable slope, 220 iterations
// spent, or a walk that provably never returns) the bracketed fallback
// finishes the job.
OffsetSolution solveOffset(Trial& tr) {
    SearchState& st = tr.st;
    const ElasticState& e = st.elastic;
    const double tolN = tr.s.tolN;
    const LawReach reach = lawReach(tr.s);
    // The line's own normalisation picks the elastic coefficient that stands
    // for its x or y coefficient (a at |m| < 1, b otherwise).
    const double dsel = std::abs(st.line.m) >= 1 ? e.B : e.A;
    Bracket br;

    const double c0 = startOffset(st, dsel, st.xv, st.yv);
    const double r0 = tr.residual(c0);
    br.add(tr, c0, r0);
    const double cb = startOffset(st, dsel, st.xb, st.yb);
    double c1 = cb, r1 = r0;
    for (int u = 1; u <= kSecantTries; ++u) {
        c1 = (1 + kSecantGrowth * (u - 1)) * cb;
        r1 = tr.residual(c1);
        br.add(tr, c1, r1);
        if (r1 != r0) break;
    }
    const double D = (r1 - r0) / (c1 - c0);
    // The axial force grows with q * c; a slope of the other sign, zero or
    // undefined would walk away from the root.
    const bool slopeSound = std::isfinite(D) && D * st.line.q > 0;

    OffsetSolution crossing;
    bool crossingFound = false;
    if (slopeSound) {
        double c = st.carriedOffset;
        StallWatch watch;
        bool probed = false;
        for (int v = 1; v <= kOffsetIterations; ++v) {
            const double r = tr.residual(c);
            br.add(tr, c, r);
            if (tr.accepts(r)) return {c, r};
            // N met where a fibre has failed: the iteration settles on no
            // state of the section.
            if (std::abs(r) < tolN) break;
            if (jumpAcrossTarget(tr, br)) break;
            if (walkIsHopeless(tr.s, st.line, reach, r)) break;
            if (watch.stalled(r) && !probed && v > kLightlyDampedIterations && risingPair(br, st.line.q)) {
                // In the heavily damped stage, where a swing across N can no
                // longer be a step too long, locate the crossing between the
                // closest offsets either side of N. A step of N across the
                // target, narrower than the grid resolves, ends the iteration:
                // it cannot settle there. An
                // offset meeting tolN instead means the crossing is ordinary:
                // the iteration goes on as it stands, and the offset found
                // stands in for the fallback should it still run out.
                probed = true;
                const OffsetSolution located = regulaFalsi(tr, br, br.cBelow, br.rBelow, br.cAbove, br.rAbove);
                if (std::abs(located.r) < tolN) {
                    crossing = located;
                    crossingFound = true;
                } else if (located.jump) {
                    break;
                }
            }
            const double damping = v <= kUndampedIterations         ? 1
                                   : v <= kLightlyDampedIterations ? kLightDamping
                                                                   : kHeavyDamping;
            c = c - r / (damping * D);
            if (!std::isfinite(c)) break;
        }
    }
    ++st.offsetRescues;
    if (crossingFound) return crossing;
    st.line.c = br.hasBest ? br.cBest : st.carriedOffset;
    return bracketedOffset(tr, br, reach);
}

}  // namespace

// True when no fibre of the evaluated state lies beyond its ultimate strain:
// the most compressed cell short of the concrete's crushing strain, the most
// stretched bar and FRP fibre short of their failure in tension. The
// curvature of an ultimate state is chosen so; at an imposed curvature a
// position of the axis may pass a limit, where the fibre has failed and
// carries nothing. Read from the extreme records the evaluation leaves.
bool withinLimits(const Section& s, const NeutralAxis& line, const StrainLimits& limits,
                  const ExtremeRecords& extremes) {
    const double slack = 1 + kLimitRounding;
    if (line.h * extremes.Dc > limits.epsC * slack) return false;
    if (s.model.bars.count > 0 && line.h * extremes.Ds < -limits.epsS * slack) return false;
    if (s.model.frp.present && line.h * extremes.Df < -limits.epsF * slack) return false;
    return true;
}

// The line of slope m through the homogenised centroid, with its compressed
// side towards the load point (xP, yP) as seen from the concrete centroid.
void trialLine(Trial& tr, double m, double xP, double yP) {
    const SectionProperties& p = tr.s.props;
    lineThroughPoint(tr.st.line, m, p.xGh, p.yGh);
    // The eccentricities are measured from the concrete centroid, so the load
    // point is read against the line through it: the side then follows the
    // load's direction, not where the homogenised centroid happens to lie.
    tr.st.line.q = sideSign(m, tr.s.in.N, p.xGc, p.yGc, xP, yP);
}


// One trial: the line of slope m with its compressed side towards the load
// point (xP, yP), the offset balancing N, and the moments about the concrete
// centroid at that offset.
PointResult runTrial(Trial& tr, double alpha, double m, double xP, double yP, double& residual) {
    trialLine(tr, m, xP, yP);
    return solveTrialLine(tr, alpha, residual);
}

// The trial of the line as set (slope, side; the offset iteration starts
// from the carried offset): the offset balancing N and the moments.
PointResult solveTrialLine(Trial& tr, double alpha, double& residual) {
    Section& s = tr.s;
    SearchState& st = tr.st;
    const SectionProperties& p = s.props;
    const OffsetSolution off = solveOffset(tr);
    st.carriedOffset = off.c;
    residual = off.r;

    // The moments at the accepted offset. The fibre state the extreme
    // strains and the FRP fibre lines read is written once per step, for the
    // line of its last trial (settleFibreState).
    st.line.c = off.c;
    ++st.evaluations;
    const Resultants res = evaluateResultants(s, st.line, tr.setCurvature, tr.limits, tr.extremes);
    // A state with a failed fibre balances nothing the section carries: its
    // residual is unbounded, whatever N it happens to sum to.
    const bool admissible = tr.setCurvature || withinLimits(s, st.line, tr.limits, tr.extremes);
    residual = admissible ? res.N - s.in.N : HUGE_VAL;
    st.trialLine = st.line;
    st.trialRun = true;

    PointResult out;
    out.Mx = res.M1 - p.yGc * res.N;
    out.My = res.M2 - p.xGc * res.N;
    out.Mtot = std::sqrt(out.Mx * out.Mx + out.My * out.My);
    out.h = st.line.h;
    out.chi1 = std::abs(std::sin(alpha * kDegree) * out.h);
    out.chi2 = std::abs(std::cos(alpha * kDegree) * out.h);
    return out;
}


}  // namespace rz::search_detail

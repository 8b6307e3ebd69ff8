// Ultimate-state search. For a trial angle of the neutral axis the offset is
// solved on the axial force (inner search); the angle is corrected until the
// moment points in the load's direction (outer search). The domain sweep
// turns the angle in fixed steps instead, with the load point at the corners
// of the grid box.
#include "solver/search/search.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iterator>
#include <ostream>

#include "solver/response/evaluation.h"
#include "solver/laws/laws.h"

namespace rz {

namespace {

constexpr double kDegree = 0.017453292519;      // radians per degree
constexpr double kVerticalSlope = 999999;       // slope of a load on the y axis

// Trial sequences of the ultimate moments: coarse sweeps of one degree in
// bands 15 degrees apart, each refined in tenths of a degree.
constexpr int kSequences = 12;
constexpr int kTrialsPerSequence = 31;
constexpr double kBandWidth = 15;               // degrees between the coarse bands
constexpr double kFineStep = double(0.1f);      // degrees per trial of a refinement
constexpr double kNoBest = 3.0;                 // best angle and error before any trial

// Refinement of an accepted direction: secant steps on the angle until the
// ratio error is a tenth of the direction tolerance.
constexpr int kPolishSteps = 8;
constexpr double kPolishFraction = double(0.1f);
// Rescue of a direction every sequence stepped over: two trials at most this
// many degrees apart that bracket it, and the steps allowed between them.
constexpr double kRescueWindow = 2;
constexpr int kRescueSteps = 40;

// Domain sweep: four sectors of 15 points, 6 degrees apart.
constexpr int kSectors = 4;
constexpr int kPointsPerSector = 15;
constexpr double kSectorTurn = 90;
constexpr double kDomainStep = 6;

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

bool isVariableUltimateLaw(const MaterialLaw& concrete) {
    return concrete.lawType == 7 || concrete.lawType == 8;
}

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

// The evaluations of one trial line, each counted.
struct Trial {
    Section& s;
    SearchState& st;
    StrainLimits limits;
    bool setCurvature;
    ExtremeRecords extremes;
    // The last evaluated state is one the section can be in: at an imposed
    // curvature no fibre beyond its ultimate strain (a state with failed
    // bars or a ruptured strip, or with nothing carrying stress at all, may
    // balance N too, but is not the section's state at that curvature).
    bool admissible = true;

    // Axial force of the line at offset c minus the target N.
    double residual(double c) {
        st.line.c = c;
        ++st.evaluations;
        const double r = evaluateSection(s, st.line, setCurvature, limits, extremes) - s.in.N;
        admissible = setCurvature || withinLimits(s, st.line, limits, extremes);
        return r;
    }

    // The last evaluation balances N in a state the section can be in.
    bool accepts(double r) const { return admissible && std::abs(r) < s.tolN; }
};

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

// Length of the line's normal (a, b): the offset per unit of distance.
double normalLength(const NeutralAxis& line) { return std::sqrt(line.a * line.a + line.b * line.b); }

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

PointResult solveTrialLine(Trial& tr, double alpha, double& residual);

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
    const Resultants res = evaluateSectionMoments(s, st.line, tr.setCurvature, tr.limits, tr.extremes);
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

// Error of the moment ratio against the load's: Mx / My against ey / ex, or
// My / Mx against 0 for a load on the y axis. A zero divisor gives an error
// no tolerance accepts.
double ratioError(const Section& s, const SearchState& st, const PointResult& r) {
    const double num = s.in.ex == 0 ? r.My : r.Mx;
    const double den = s.in.ex == 0 ? r.Mx : r.My;
    if (den == 0) return num == 0 ? 0.0 : HUGE_VAL;
    return num / den - st.rho0;
}

// The moment points along the load: the vector (My, Mx) on the side of
// (ex, ey) times the sign of N (of (ex, ey) itself for N = 0). The ratio test
// alone cannot tell M from -M, and it passes a moment of zero (0 / 0), which
// points nowhere.
bool pointsAlongLoad(const Section& s, const PointResult& r) {
    const double loadSign = s.in.N < 0 ? -1.0 : 1.0;
    return loadSign * (r.My * s.in.ex + r.Mx * s.in.ey) > 0;
}

// The ratio test of the ultimate moments with the moment's sense: the error
// within tolA and the moment along the load.
bool meetsDirection(const Section& s, const PointResult& r, double e) {
    return std::abs(e) < s.tolA && pointsAlongLoad(s, r);
}

// The best trial of an angle refinement, its line (offset and curvature
// as accepted), and whether the search state is still the one it left.
struct AngleBest {
    double alpha = 0;
    double error = HUGE_VAL;   // |ratio error|
    PointResult point;
    double residual = 0;
    bool lastIsBest = true;
    NeutralAxis line;
};

// Runs the trial at angle a (degrees) and keeps it when its ratio error is
// the smallest so far with the axial force balanced. Returns the signed error.
double tryAngle(Trial& tr, double a, AngleBest& best) {
    double residual = 0;
    const PointResult r = runTrial(tr, a, std::tan(a * kDegree), tr.st.xP, tr.st.yP, residual);
    const double e = ratioError(tr.s, tr.st, r);
    best.lastIsBest = std::abs(e) < best.error && std::abs(residual) < tr.s.tolN && pointsAlongLoad(tr.s, r);
    if (best.lastIsBest) best = {a, std::abs(e), r, residual, true, tr.st.line};
    return e;
}

// Steps on the angle towards a zero ratio error from the trials (a0, e0) and
// (a1, e1): regula falsi with the Illinois correction while the two errors
// have opposite signs (the direction is bracketed), secant steps otherwise.
void refineAngle(Trial& tr, double a0, double e0, double a1, double e1, int steps, double target,
                 AngleBest& best) {
    int keptSide = 0;   // +1: the first end stayed twice, -1: the second
    for (int i = 0; i < steps && best.error >= target; ++i) {
        const bool bracketed = (e0 < 0) != (e1 < 0);
        double a = a1 - e1 * (a1 - a0) / (e1 - e0);
        if (!std::isfinite(a)) break;
        if (bracketed && !(a > std::min(a0, a1) && a < std::max(a0, a1))) a = 0.5 * (a0 + a1);
        const double e = tryAngle(tr, a, best);
        if (!std::isfinite(e)) break;
        if (!bracketed) {
            a0 = a1; e0 = e1; a1 = a; e1 = e;
        } else if ((e < 0) == (e1 < 0)) {
            a1 = a; e1 = e;
            if (keptSide == 1) e0 *= 0.5;
            keptSide = 1;
        } else {
            a0 = a; e0 = e;
            if (keptSide == -1) e1 *= 0.5;
            keptSide = -1;
        }
    }
}

// Leaves the line and the step's result at the best trial, and the fibre
// state to be settled on its line. The best trial's line is taken back as it
// was accepted, not searched for again: from another carried offset the
// offset search may settle on another plane carrying N (law 8 has several on
// a coarse grid), whose moment need not point along the load at all.
void settleAngle(Trial& tr, AngleBest& best, StepResult& out, PointResult& row) {
    if (!best.lastIsBest) {
        tr.st.line = best.line;
        tr.st.carriedOffset = best.line.c;
        tr.st.trialLine = best.line;
    }
    tr.st.alpha = best.alpha;
    out.point = best.point;
    out.residual = best.residual;
    row = best.point;
}

// The ratio test accepts a band, not a direction: with its tolerance of 0.01
// on Mx / My a moment meant to lie along an axis may keep a component of up
// to 1 % of the resultant across it. Once a trial is accepted, a few secant
// steps on the angle, starting a tenth of a degree away, bring the ratio error
// below a tenth of the tolerance; only a better trial replaces the accepted
// one, so the result never leaves the band. The accepted trial's row of the
// per-trial table receives the refined point.
void polishDirection(Trial& tr, StepResult& out, double acceptedError, PointResult& row) {
    AngleBest best{tr.st.alpha, std::abs(acceptedError), out.point, out.residual, true, tr.st.line};
    const double a0 = tr.st.alpha;
    const double a1 = a0 + kFineStep;
    const double e1 = tryAngle(tr, a1, best);
    if (std::isfinite(e1)) refineAngle(tr, a0, acceptedError, a1, e1, kPolishSteps, tr.s.tolA * kPolishFraction, best);
    settleAngle(tr, best, out, row);
}

// Angle and ratio error of every trial of a step, for the rescue below.
struct TrialAngles {
    double alpha[kSequences * kTrialsPerSequence];
    double error[kSequences * kTrialsPerSequence];
    bool towardLoad[kSequences * kTrialsPerSequence];
    int count = 0;
};

// Where the moment direction turns quickly with the angle (a section with a
// flange, a load near an axis where Mx / My is steep), even the tenth-degree
// refinements can step over the band of the ratio test, and every sequence
// ends without meeting it. When two trials close in angle bracket the load's
// direction (errors of opposite sign, both moments towards the load),
// regula falsi on the angle between them finds it.
bool rescueDirection(Trial& tr, const TrialAngles& seen, StepResult& out, PointResult& row) {
    // Of the bracketing pairs the one with the smallest errors: a pair across
    // a pole of the ratio (the divisor moment passing zero) has large ones.
    int lo = -1, hi = -1;
    double size = HUGE_VAL;
    for (int i = 0; i < seen.count; ++i) {
        if (!seen.towardLoad[i] || !std::isfinite(seen.error[i])) continue;
        for (int k = 0; k < seen.count; ++k) {
            if (!seen.towardLoad[k] || !std::isfinite(seen.error[k])) continue;
            const double d = seen.alpha[k] - seen.alpha[i];
            const double sum = std::abs(seen.error[i]) + std::abs(seen.error[k]);
            if (d > 0 && d <= kRescueWindow && (seen.error[i] < 0) != (seen.error[k] < 0) && sum < size) {
                lo = i;
                hi = k;
                size = sum;
            }
        }
    }
    if (lo < 0) return false;
    AngleBest best;
    best.lastIsBest = false;
    refineAngle(tr, seen.alpha[lo], seen.error[lo], seen.alpha[hi], seen.error[hi], kRescueSteps,
                tr.s.tolA * kPolishFraction, best);
    if (!(best.error < tr.s.tolA)) return false;
    settleAngle(tr, best, out, row);
    return true;
}

// Ultimate moments and moment-curvature steps: up to 12 sequences of up to
// 31 trials until the moment ratio meets tolA.
void angleSearch(Trial& tr, StepResult& out) {
    Section& s = tr.s;
    SearchState& st = tr.st;
    TrialAngles seen;
    double bestAlpha = kNoBest, bestError = kNoBest;
    double m = st.line.m;
    for (int j = 1; j <= kSequences; ++j) {
        const bool keepCurrent = j == 1 || j == 11;
        if (!keepCurrent) {
            st.alpha = j % 2 == 0 ? bestAlpha : st.alphaB + kBandWidth * ((j - 1) / 2);
            m = std::tan(st.alpha * kDegree);
        }
        bestAlpha = kNoBest;
        bestError = kNoBest;
        // Correction after trial t: t degrees (sequence 1), t tenths (the
        // refinements), or t plus the band offset (the coarse bands).
        const double scale = j % 2 == 0 ? kFineStep : 1.0;
        const double bandOffset = (j == 1 || j % 2 == 0) ? 0.0 : kBandWidth * 2 * ((j - 1) / 2);
        for (int t = 1; t <= kTrialsPerSequence; ++t) {
            double residual = 0;
            const PointResult r = runTrial(tr, st.alpha, m, st.xP, st.yP, residual);
            PointResult& row = st.trials[(j - 1) * kTrialsPerSequence + (t - 1)];
            row = r;
            out.point = r;
            out.residual = residual;
            out.sequence = j;
            out.trial = t;
            const double e = ratioError(s, st, r);
            if (meetsDirection(s, r, e)) {
                out.directionMet = true;
                polishDirection(tr, out, e, row);
                return;
            }
            seen.alpha[seen.count] = st.alpha;
            seen.error[seen.count] = e;
            seen.towardLoad[seen.count] = pointsAlongLoad(s, r) && std::abs(residual) < s.tolN;
            ++seen.count;
            const double sign = t % 2 == 0 ? 1.0 : -1.0;
            const double next = st.alpha + sign * (t * scale + bandOffset);
            if (std::abs(e) < bestError) {
                bestAlpha = st.alpha;
                bestError = std::abs(e);
            }
            st.alpha = next;
            m = std::tan(st.alpha * kDegree);
        }
    }
    // A sequence that runs out is not accepted on |Mx / My| = |ey / ex| alone:
    // a ratio of the right size and the wrong sign is a moment turned away
    // from the load, not the load's capacity.
    st.line.m = m;
    out.directionMet = rescueDirection(tr, seen, out, st.trials[kSequences * kTrialsPerSequence - 1]);
}

// Unit normal of the line towards its compressed side.
void compressedNormal(const NeutralAxis& line, double& nx, double& ny) {
    const double w = normalLength(line);
    nx = line.q * line.a / w;
    ny = line.q * line.b / w;
}

// Signed distance of the homogenised centroid from the line (positive on
// its compressed side).
double centroidDistance(const Section& s, const NeutralAxis& line) {
    return line.q * (line.a * s.props.xGh + line.b * s.props.yGh + line.c) / normalLength(line);
}

// Tilts of the axis, in radians, at which a domain point is tried again when
// no offset balances N at its own angle: on an axis parallel to the grid's
// rows or diagonals a whole row of cells enters a law's branch at once (law
// 8 jumps from zero to 0.6 f'cc), and N steps across the target.
constexpr double kDomainRetryTilts[] = {0.001, -0.001, 0.003, -0.003};

// Domain: four sectors of 15 points with the load point at the corners of the
// grid box. The compressed side of a sector's first point faces its corner;
// each further point keeps the side of the point before it as the axis turns
// by 6 degrees (the side of the corner alone flips where the corner crosses
// the turning axis, and the point then lands on the opposite side of the
// domain, repeating a point of another sector). Each point's offset
// iteration starts from the previous point's position relative to the
// homogenised centroid, which does not depend on where the coordinates have
// their origin. A point whose axis no offset balances is tried again with
// the axis tilted by 0.001 and 0.003 rad; one that still fails takes the
// nearest balanced point of its own sector, the one before it or else the
// one after it.
void domainSweep(Trial& tr, StepResult& out) {
    Section& s = tr.s;
    SearchState& st = tr.st;
    const ConcreteGrid& g = s.model.concrete;
    const double alphaD = std::atan2(g.ymax - s.props.yGc, s.props.xGc - g.xmin) / kDegree;
    const double cornerX[kSectors] = {g.xmin, g.xmin, g.xmax, g.xmax};
    const double cornerY[kSectors] = {g.ymax, g.ymin, g.ymin, g.ymax};
    bool carried = false;
    double carriedDistance = 0;
    for (int j = 1; j <= kSectors; ++j) {
        if (st.console) *st.console << std::setw(4) << (kSectors - j) << std::endl;
        st.alpha = j % 2 == 1 ? alphaD : alphaD + kSectorTurn;
        bool balancedPoint[kPointsPerSector] = {};
        double nxBefore = 0, nyBefore = 0;
        for (int t = 1; t <= kPointsPerSector; ++t) {
            const int point = (j - 1) * kPointsPerSector + (t - 1);
            double residual = 0;
            PointResult r;
            double nx = 0, ny = 0;
            bool balanced = false;
            for (int attempt = 0; attempt <= int(std::size(kDomainRetryTilts)) && !balanced; ++attempt) {
                const double alpha = st.alpha + (attempt == 0 ? 0.0 : kDomainRetryTilts[attempt - 1] / kDegree);
                trialLine(tr, std::tan(alpha * kDegree), cornerX[j - 1], cornerY[j - 1]);
                compressedNormal(st.line, nx, ny);
                if (t > 1 && nx * nxBefore + ny * nyBefore < 0) {
                    st.line.q = -st.line.q;
                    nx = -nx;
                    ny = -ny;
                }
                if (carried) st.carriedOffset = st.line.c + st.line.q * carriedDistance * normalLength(st.line);
                r = solveTrialLine(tr, alpha, residual);
                balanced = std::abs(residual) < s.tolN;
                if (attempt == 0 || balanced) {
                    st.domain[point] = r;
                    out.point = r;
                    out.residual = residual;
                }
            }
            if (balanced) {
                carried = true;
                carriedDistance = centroidDistance(s, st.trialLine);
            }
            balancedPoint[t - 1] = balanced;
            nxBefore = nx;
            nyBefore = ny;
            out.sequence = j;
            out.trial = t;
            st.alpha -= kDomainStep;
        }
        // Points no offset balances take a balanced neighbour of the sector.
        const int first = (j - 1) * kPointsPerSector;
        for (int t = 0; t < kPointsPerSector; ++t) {
            if (balancedPoint[t]) continue;
            int from = -1;
            for (int k = t - 1; k >= 0 && from < 0; --k)
                if (balancedPoint[k]) from = k;
            for (int k = t + 1; k < kPointsPerSector && from < 0; ++k)
                if (balancedPoint[k]) from = k;
            if (from >= 0) st.domain[first + t] = st.domain[first + from];
        }
    }
    out.directionMet = true;
}

}  // namespace

StrainLimits strainLimits(const Section& s) {
    StrainLimits lim;
    const double code = s.in.concrete.lawType;
    lim.concreteLaw = (code >= 1 && code <= 8 && code == std::floor(code)) ? int(code) : 0;
    lim.epsC = isVariableUltimateLaw(s.in.concrete) ? s.in.concrete.eps2 : s.limits.epsCu;
    lim.ratio = s.limits.ratio;
    lim.epsS = std::max({s.in.steel.eps1, s.in.steel.eps2, s.in.steel.eps3});
    lim.epsF = s.in.frp.eps1;
    return lim;
}

void prepareSearch(Section& s, SearchState& st) {
    InputData& in = s.in;
    if (in.analysisType == 3) {
        in.ex = double(0.1f);
        in.ey = double(0.1f);
    }
    st.xP = s.props.xGc + in.ex;
    st.yP = s.props.yGc + in.ey;
    st.m0 = in.ex != 0 ? -in.ey / in.ex : kVerticalSlope;
    st.alpha0 = std::atan(st.m0) / kDegree;
    st.rho0 = in.ex != 0 ? in.ey / in.ex : 0.0;
    st.alphaB = st.alpha0;

    st.elastic = elasticStart(in, s.props, s.bars, s.fibreArea, in.N, st.xP, st.yP, s.tolN);
    ElasticState& e = st.elastic;
    auto stress = [&e](double x, double y) { return e.s0 + e.A * (x - e.xG) + e.B * (y - e.yG); };

    // The most stretched bar of the elastic plane (compression negative here).
    st.extremeBar = -1;
    for (int k = 0; k < in.nBars; ++k)
        if (st.extremeBar < 0 || stress(in.barX[k], in.barY[k]) > stress(in.barX[st.extremeBar], in.barY[st.extremeBar]))
            st.extremeBar = k;

    // From here on the plane reads compression positive.
    e.s0 = -e.s0;
    e.A = -e.A;
    e.B = -e.B;

    // The most compressed vertex of the compressed zone.
    st.extremeVertex = -1;
    for (int i = 0; i < e.zoneCount; ++i)
        if (st.extremeVertex < 0 || stress(e.zx[i], e.zy[i]) > stress(e.zx[st.extremeVertex], e.zy[st.extremeVertex]))
            st.extremeVertex = i;

    // Without a zone or without bars the outline's own extreme vertices stand in.
    int mostCompressed = 0, mostStretched = 0;
    for (int i = 1; i < in.nVertices; ++i) {
        if (stress(in.vx[i], in.vy[i]) > stress(in.vx[mostCompressed], in.vy[mostCompressed])) mostCompressed = i;
        if (stress(in.vx[i], in.vy[i]) < stress(in.vx[mostStretched], in.vy[mostStretched])) mostStretched = i;
    }
    if (st.extremeVertex >= 0) {
        st.xv = e.zx[st.extremeVertex];
        st.yv = e.zy[st.extremeVertex];
    } else {
        st.xv = in.vx[mostCompressed];
        st.yv = in.vy[mostCompressed];
    }
    if (st.extremeBar >= 0) {
        st.xb = in.barX[st.extremeBar];
        st.yb = in.barY[st.extremeBar];
    } else {
        st.xb = in.vx[mostStretched];
        st.yb = in.vy[mostStretched];
    }

    st.line = NeutralAxis{};
    st.line.m = st.m0;
    st.alpha = st.alpha0;
    st.h1 = 0;
    st.carriedOffset = 0;
    std::fill(std::begin(st.trials), std::end(st.trials), PointResult{});
    std::fill(std::begin(st.domain), std::end(st.domain), PointResult{});
}

namespace {

// The bars and FRP fibres in their state for the line of the step's last
// trial, and the extreme strains of the step, as the records read them.
StepStrains settleFibreState(Trial& tr) {
    if (!tr.st.trialRun) return extremeStrains(tr.s.model);
    NeutralAxis line = tr.st.trialLine;
    ++tr.st.evaluations;
    return settleSection(tr.s, line, tr.setCurvature, tr.limits, tr.extremes);
}

}  // namespace

void startSequencesAt(SearchState& st, const NeutralAxis& line) {
    // The sequences' line of angle alpha has the normal (cos alpha, -sin alpha)
    // up to its scale: alpha is minus the normal's angle, within 180 degrees.
    const double w = normalLength(line);
    const double nx = line.a / w, ny = line.b / w;
    double alpha = -std::atan2(ny, nx) / kDegree;
    if (alpha > 90) alpha -= 180;
    if (alpha <= -90) alpha += 180;
    NeutralAxis own;
    lineFromSlope(own, std::tan(alpha * kDegree), 0);
    // (own.a, own.b) = k (nx, ny): the offset scales with k.
    const double k = std::abs(nx) > std::abs(ny) ? own.a / nx : own.b / ny;
    st.alpha = alpha;
    st.line.m = own.m;
    st.carriedOffset = k * line.c / w;
}

StepResult searchStep(Section& s, SearchState& st, int k) {
    // The curvature follows the ultimate strains in the first step; the later
    // steps of the moment-curvature analysis take the one the caller imposed.
    // The steps of concrete laws 7 and 8 (ultimate moments and domain) raise
    // eps2 to find the largest moment over the ultimate strain; each is an
    // ultimate state of its own and sets its curvature from the raised eps2.
    // Kept at the first step's value, the curvature would make the raising
    // void and, where no plane of that curvature carries N (a section in
    // tension whose bars would pass their ultimate strain), leave steps out of
    // balance whose moments could win the selection.
    const bool ultimateSteps = isVariableUltimateLaw(s.in.concrete) && s.in.analysisType != 2;
    Trial tr{s, st, strainLimits(s), k == 1 || ultimateSteps, {}};
    StepResult out;
    st.trialRun = false;
    if (s.in.analysisType == 3)
        domainSweep(tr, out);
    else
        angleSearch(tr, out);
    out.strains = settleFibreState(tr);
    out.line = st.line;
    if (k == 1) st.h1 = st.line.h;
    return out;
}

}  // namespace rz

// Ultimate-state search. For a trial angle of the neutral axis the offset is
// solved on the axial force (inner search, offset_search.cpp); the angle is
// corrected until the moment points in the load's direction (outer search).
// The domain sweep (domain_sweep.cpp) turns the angle in fixed steps instead.
#include "solver/search/search.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "solver/search/domain_sweep.h"
#include "solver/search/offset_search.h"

namespace rz {

using namespace search_detail;

namespace {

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

bool isVariableUltimateLaw(const MaterialLaw& concrete) {
    return concrete.lawType == 7 || concrete.lawType == 8;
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
    return evaluateStepFibres(tr.s, line, tr.setCurvature, tr.limits, tr.extremes);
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

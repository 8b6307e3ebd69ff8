#include "solver/search/state_capture.h"

#include <algorithm>

#include "solver/response/evaluation.h"
#include "solver/result_files.h"
#include "solver/response/strain_state.h"

namespace rz {

namespace {

bool writing = true;

constexpr const char* kTitle = "STATO DELLA SEZIONE";
// Counts "(7I6)"; vertex, bar and fibre numbers I6.
constexpr int kCountWidth = 6;
// Strains F24.15, and the curvature with 15 decimals: 1.4E-05 1/mm keeps ten
// significant digits.
constexpr int kStrainWidth = 24;
constexpr int kStrainDecimals = 15;
// The neutral axis F36.15: its offset c is a length, as large as the
// section's coordinates.
constexpr int kLineWidth = 36;
// Positions, areas and stresses F20.6.
constexpr int kValueWidth = 20;
constexpr int kValueDecimals = 6;
// Forces, moments and the zone's area F36.6, as wide as mom.out's moments,
// so that a state never overflows where mom.out does not.
constexpr int kResultantWidth = 36;

void appendStrain(std::string& out, double v) { appendFixed(out, v, kStrainWidth, kStrainDecimals); }
void appendValue(std::string& out, double v) { appendFixed(out, v, kValueWidth, kValueDecimals); }
void appendResultant(std::string& out, double v) { appendFixed(out, v, kResultantWidth, kValueDecimals); }

// Rebuilds the fibre state of a step's line: the curvature is the one the
// search left on the line. Where the ultimate strains give that very
// curvature, the state is rebuilt through them, so the fibre that fixed it
// sits exactly on its limit strain as in the search; an imposed curvature
// (the later steps of the moment-curvature analysis) is kept as it is.
Resultants rebuildState(Section& s, NeutralAxis& line, bool evaluated) {
    const StrainLimits limits = strainLimits(s);
    ExtremeRecords extremes;
    if (evaluated) {
        NeutralAxis limited = line;
        const Resultants r = evaluateEveryFibre(s, limited, true, limits, extremes);
        if (limited.h == line.h) return r;
    }
    return evaluateEveryFibre(s, line, false, limits, extremes);
}

// The compressed concrete zone's resultant: the axial force, its moments
// about the concrete centroid and the area of the cells carrying stress.
struct ConcreteZone {
    double N = 0, Mx = 0, My = 0, area = 0;
};

ConcreteZone concreteZone(const Section& s) {
    const ConcreteGrid& g = s.model.concrete;
    double n = 0, m1 = 0, m2 = 0;
    int stressed = 0;
    for (int i = 0; i < g.nd * g.nd; ++i) {
        if (g.inside[i] == 0) continue;
        n += g.stress[i];
        m1 += g.stress[i] * g.y[i];
        m2 += g.stress[i] * g.x[i];
        if (g.stress[i] > 0) ++stressed;
    }
    ConcreteZone z;
    z.N = g.dA * n;
    z.Mx = g.dA * m1 - s.props.yGc * z.N;
    z.My = g.dA * m2 - s.props.xGc * z.N;
    z.area = g.dA * stressed;
    return z;
}

}  // namespace

void captureStepState(StateCapture& capture, const Section& s, const SearchState& st, int k) {
    StepState& step = capture.steps[k - 1];
    step.evaluated = st.trialRun;
    step.line = st.trialRun ? st.trialLine : st.line;
    step.concreteEps2 = s.in.concrete.eps2;
}

void appendStateFile(std::string& out, Section& s, const StateCapture& capture, int step,
                     int steps) {
    const StepState& kept = capture.steps[step - 1];
    const double runEps2 = s.in.concrete.eps2;
    s.in.concrete.eps2 = kept.concreteEps2;
    NeutralAxis line = kept.line;
    const Resultants total = rebuildState(s, line, kept.evaluated);
    const StrainLimits limits = strainLimits(s);
    const StepStrains extremes = extremeStrains(s.model);
    const ConcreteZone zone = concreteZone(s);
    s.in.concrete.eps2 = runEps2;

    // The section is held relative to its reference point; the file speaks
    // in the coordinates of 1.in.
    const double rx = s.refX, ry = s.refY;
    const FibreModel& m = s.model;
    const ConcreteGrid& g = m.concrete;
    const int cell = (extremes.cellI - 1) * g.nd + (extremes.cellJ - 1);
    StatePicture p;
    p.analysis = s.in.analysisType;
    p.step = step;
    p.steps = steps;
    p.a = line.a;
    p.b = line.b;
    p.c = line.c - line.a * rx - line.b * ry;
    p.q = line.q;
    p.h = line.h;
    p.epsC = limits.epsC;
    p.epsY = s.in.steel.eps1;
    p.epsS = limits.epsS;
    p.epsF = limits.epsF;
    p.epsc = extremes.epsc;
    p.xc = g.x[cell] + rx;
    p.yc = g.y[cell] + ry;
    p.epss = m.bars.count > 0 ? extremes.epss : 0.0;
    p.bar = m.bars.count > 0 ? extremes.bar : 0;
    p.N = total.N;
    p.Mx = total.M1 - s.props.yGc * total.N;
    p.My = total.M2 - s.props.xGc * total.N;
    p.xG = s.props.xGc + rx;
    p.yG = s.props.yGc + ry;
    p.zoneN = zone.N;
    p.zoneMx = zone.Mx;
    p.zoneMy = zone.My;
    p.zoneArea = zone.area;
    appendStateRecords(out, s, p);
}

void appendStateRecords(std::string& out, const Section& s, const StatePicture& p) {
    const double rx = s.refX, ry = s.refY;
    const FibreModel& m = s.model;
    const FrpFibres& frp = m.frp;
    const int strips = frp.present ? frp.nStrips : 0;
    const int perStrip = strips > 0 ? frp.perStrip : 0;

    // "(A)" title.
    out.append(kTitle);
    endRecord(out);
    // "(7I6)" analysis, step, steps of the run, outline vertices, bars, FRP
    // strips, fibres per strip.
    for (int v : {p.analysis, p.step, p.steps, s.in.nVertices, m.bars.count, strips, perStrip})
        appendInteger(out, v, kCountWidth);
    endRecord(out);
    // "(5F36.15)" neutral axis a, b, c; side q (compressed where
    // q * (a x + b y + c) > 0); curvature h.
    for (double v : {p.a, p.b, p.c, p.q, p.h}) appendFixed(out, v, kLineWidth, kStrainDecimals);
    endRecord(out);
    // "(4F24.15)" limit strains: concrete ultimate, steel yield, steel
    // ultimate, FRP ultimate.
    for (double v : {p.epsC, p.epsY, p.epsS, p.epsF}) appendStrain(out, v);
    endRecord(out);
    // "(F24.15,2F20.6,F24.15,I6)" largest concrete strain and where;
    // smallest bar strain and its bar.
    appendStrain(out, p.epsc);
    appendValue(out, p.xc);
    appendValue(out, p.yc);
    appendStrain(out, p.epss);
    appendInteger(out, p.bar, kCountWidth);
    endRecord(out);
    // "(5F36.6)" N, Mx, My of the whole state about the concrete centroid,
    // and that centroid.
    for (double v : {p.N, p.Mx, p.My, p.xG, p.yG}) appendResultant(out, v);
    endRecord(out);
    // "(4F36.6)" compressed concrete zone: N, Mx, My, area.
    for (double v : {p.zoneN, p.zoneMx, p.zoneMy, p.zoneArea}) appendResultant(out, v);
    endRecord(out);
    // "(I6,2F20.6)" per outline vertex: number, x, y.
    for (int k = 0; k < s.in.nVertices; ++k) {
        appendInteger(out, k + 1, kCountWidth);
        appendValue(out, s.in.vx[k] + rx);
        appendValue(out, s.in.vy[k] + ry);
        endRecord(out);
    }
    // "(I6,3F20.6,F24.15,F20.6)" per bar: number, x, y, area, strain, stress.
    for (int k = 0; k < m.bars.count; ++k) {
        appendInteger(out, k + 1, kCountWidth);
        for (double v : {m.bars.x[k] + rx, m.bars.y[k] + ry, m.bars.area[k]}) appendValue(out, v);
        appendStrain(out, m.bars.strain[k]);
        appendValue(out, m.bars.stress[k]);
        endRecord(out);
    }
    // "(2I6,3F20.6,F24.15,F20.6)" per FRP fibre: strip, fibre, x, y, area,
    // strain, stress.
    for (int strip = 0; strip < strips; ++strip) {
        for (int j = 0; j < perStrip; ++j) {
            const int k = strip * perStrip + j;
            appendInteger(out, strip + 1, kCountWidth);
            appendInteger(out, j + 1, kCountWidth);
            for (double v : {frp.x[k] + rx, frp.y[k] + ry, frp.stripFibreArea[strip]}) appendValue(out, v);
            appendStrain(out, frp.strain[k]);
            appendValue(out, frp.stress[k]);
            endRecord(out);
        }
    }
}

void setStateFileWriting(bool on) { writing = on; }
bool stateFileWriting() { return writing; }

}  // namespace rz

#include "solver/search/state_capture.h"

#include <algorithm>

#include "solver/response/evaluation.h"
#include "solver/result_files.h"
#include "solver/response/strain_state.h"

namespace rz {

namespace {

bool writing = true;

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
    velmora::StateRecord r;
    r.analysis = p.analysis, r.step = p.step, r.steps = p.steps;
    r.a = p.a, r.b = p.b, r.c = p.c, r.q = p.q, r.h = p.h;
    r.epsCu = p.epsC, r.epsYield = p.epsY, r.epsSu = p.epsS, r.epsFu = p.epsF;
    r.epsc = p.epsc;
    r.extremeConcrete = {p.xc, p.yc};
    r.epss = p.epss;
    r.epssBar = p.bar;
    r.N = p.N, r.Mx = p.Mx, r.My = p.My;
    r.centroid = {p.xG, p.yG};
    r.zoneN = p.zoneN, r.zoneMx = p.zoneMx, r.zoneMy = p.zoneMy, r.zoneArea = p.zoneArea;
    // Positions back in the coordinates of 1.in.
    for (int k = 0; k < s.in.nVertices; ++k) r.outline.push_back({s.in.vx[k] + rx, s.in.vy[k] + ry});
    for (int k = 0; k < m.bars.count; ++k)
        r.bars.push_back({k + 1, {m.bars.x[k] + rx, m.bars.y[k] + ry}, m.bars.area[k], m.bars.strain[k],
                          m.bars.stress[k]});
    r.strips = frp.present ? frp.nStrips : 0;
    r.fibresPerStrip = r.strips > 0 ? frp.perStrip : 0;
    for (int strip = 0; strip < r.strips; ++strip) {
        for (int j = 0; j < r.fibresPerStrip; ++j) {
            const int k = strip * r.fibresPerStrip + j;
            r.fibres.push_back({strip + 1, j + 1, {frp.x[k] + rx, frp.y[k] + ry}, frp.stripFibreArea[strip],
                                frp.strain[k], frp.stress[k]});
        }
    }
    velmora::appendStateFile(out, r);
}

void setStateFileWriting(bool on) { writing = on; }
bool stateFileWriting() { return writing; }

}  // namespace rz

/*
 * Runs the service-stress analysis. It reads the load cases, builds one elastic section from the
 * built section, solves each case against it and appends one result line per case. The first
 * balanced case also yields a state picture: its strains and stresses are put on the bars and FRP
 * fibres, and its strain plane is restated as a neutral axis in the coordinates of 1.in. Both
 * result files are checked for update before any solving and are replaced together at the end.
 */
#include "solver/service_run.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>
#include <vector>

#include "exchange/working_folder.h"
#include "solver/run.h"
#include "solver/result_files.h"
#include "solver/search/state_capture.h"

namespace rz {

namespace {

// The neutral axis in the coordinates of 1.in: strain = h * q * (a x + b y + c)
// with (a, b) a unit vector toward the compressed side and q = 1. A uniform
// strain has none: a = b = 0, c = 1 and h the strain itself.
struct ServiceAxis {
    double a = 0, b = 0, c = 1, h = 0;
};

// Restates strain = e0 + kx (x - xG) + ky (y - yG) as h (a x + b y + c) with h = |(kx, ky)|. For
// example, kx = 3e-5 and ky = 4e-5 give h = 5e-5, a = 0.6 and b = 0.8.
ServiceAxis serviceAxis(const Section& s, const ServiceSection& sec, const ServiceResult& r) {
    ServiceAxis axis;
    const ServicePlane& p = r.plane;
    if (!r.hasDepth) {
        axis.h = p.e0;
        return axis;
    }
    const double k = std::hypot(p.kx, p.ky);
    // The centroid is moved by the section's reference offset so that c refers to the origin of
    // 1.in, not to the centroid.
    const double xG = sec.xG + s.refX, yG = sec.yG + s.refY;
    // Components left by rounding alone (a bending about one axis) read 0.
    axis.a = std::fabs(p.kx) > 1e-12 * k ? p.kx / k : 0;
    axis.b = std::fabs(p.ky) > 1e-12 * k ? p.ky / k : 0;
    // Expanding h (a x + b y + c) with this c gives back e0 + kx (x - xG) + ky (y - yG).
    axis.c = (p.e0 - p.kx * xG - p.ky * yG) / k;
    axis.h = k;
    return axis;
}

// Puts the case's strains and stresses on the bars and FRP fibres of the
// fibre model and gathers the leading records of its state.
StatePicture servicePicture(Section& s, const ServiceSection& sec, const ServiceResult& r,
                            int caseNumber, int cases) {
    const ServicePlane& p = r.plane;
    FibreModel& m = s.model;
    for (int k = 0; k < m.bars.count; ++k) {
        // planeStrain takes coordinates measured from the elastic centroid, so the fibre position
        // is shifted by sec.xG and sec.yG first.
        m.bars.strain[k] = planeStrain(p, m.bars.x[k] - sec.xG, m.bars.y[k] - sec.yG);
        m.bars.stress[k] = sec.Es * m.bars.strain[k];
    }
    FrpFibres& frp = m.frp;
    const int fibres = frp.present ? frp.nStrips * frp.perStrip : 0;
    for (int k = 0; k < fibres; ++k) {
        frp.strain[k] = planeStrain(p, frp.x[k] - sec.xG, frp.y[k] - sec.yG);
        // Only negative strains give an FRP stress; a positive strain leaves the stress at zero.
        frp.stress[k] = sec.Ef * std::fmin(frp.strain[k], 0.0);
    }
    const ServiceAxis axis = serviceAxis(s, sec, r);
    const StrainLimits limits = strainLimits(s);
    StatePicture pic;
    pic.analysis = kServiceStresses;
    pic.step = caseNumber;
    pic.steps = cases;
    pic.a = axis.a;
    pic.b = axis.b;
    pic.c = axis.c;
    pic.q = 1;
    pic.h = axis.h;
    pic.epsC = limits.epsC;
    pic.epsY = s.in.steel.eps1;
    pic.epsS = limits.epsS;
    pic.epsF = limits.epsF;
    pic.epsc = planeStrain(p, sec.vx[r.vertexC], sec.vy[r.vertexC]);
    pic.xc = sec.vx[r.vertexC] + sec.xG + s.refX;
    pic.yc = sec.vy[r.vertexC] + sec.yG + s.refY;
    // When barMin is -1 (no bar recorded) the strain is 0, and the 1-based bar number below
    // becomes 0.
    pic.epss = r.barMin >= 0 ? r.sigmaSMin / sec.Es : 0;
    pic.bar = r.barMin + 1;
    pic.N = r.N;
    pic.Mx = r.Mx;
    pic.My = r.My;
    pic.xG = sec.xG + s.refX;
    pic.yG = sec.yG + s.refY;
    pic.zoneN = r.zoneN;
    pic.zoneMx = r.zoneMx;
    pic.zoneMy = r.zoneMy;
    pic.zoneArea = r.zoneArea;
    return pic;
}

// A result with any infinite or not-a-number value among its forces, depth, stresses or plane is
// rejected, even when the solver marked it balanced.
bool finite(const ServiceResult& r) {
    for (double v : {r.N, r.Mx, r.My, r.depth, r.sigmaC, r.sigmaSMin, r.sigmaSMax, r.sigmaFMin,
                     r.plane.e0, r.plane.kx, r.plane.ky})
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

void appendServiceLine(std::string& out, const Section& s, const ServiceSection& sec,
                       const LoadCase& c, const ServiceResult& r) {
    velmora::ServiceRecord line;
    line.name = c.name;
    line.N = c.N, line.Mx = c.Mx, line.My = c.My;
    line.balanced = r.balanced;
    if (r.balanced) {
        line.hasDepth = r.hasDepth;
        line.depth = r.depth;
        line.sigmaC = r.sigmaC;
        line.hasBars = sec.nBars > 0;
        line.sigmaSMin = r.sigmaSMin, line.sigmaSMax = r.sigmaSMax;
        line.hasStrips = sec.nStrips > 0;
        line.sigmaFMin = r.sigmaFMin;
        line.cracked = r.cracked;
        line.xSigmaC = sec.vx[r.vertexC] + sec.xG + s.refX;
        line.ySigmaC = sec.vy[r.vertexC] + sec.yG + s.refY;
        // Bar indices are stored 0-based; the file shows them 1-based, so -1 becomes 0.
        line.barMin = r.barMin + 1, line.barMax = r.barMax + 1;
        // Without a depth the axis fields keep the record's defaults.
        if (r.hasDepth) {
            const ServiceAxis axis = serviceAxis(s, sec, r);
            line.a = axis.a, line.b = axis.b, line.c = axis.c;
        }
    }
    velmora::appendServiceLine(out, line);
}

int runServiceStresses(Section& s, const std::filesystem::path& folder, std::ostream& console) {
    LoadCaseTable table;
    if (const int status = readLoadCaseFile(folder, table, console); status != kExitNormal) return status;
    const std::filesystem::path casesPath = velmora::findExchangeFile(folder, kLoadCaseFileName);
    std::string error;
    ResultFile stresses{velmora::findExchangeFile(folder, kServiceFileName), {}};
    ResultFile state{velmora::findExchangeFile(folder, kServiceStateFileName), {}};
    // Both files are checked before any case is solved, so a file error ends the run without
    // wasting the solve loop.
    for (const ResultFile* file : {&stresses, &state}) {
        if (!openForUpdate(file->path, error)) {
            console << error << std::endl;
            return kExitFileError;
        }
    }

    auto sec = std::make_unique<ServiceSection>();
    buildServiceSection(s, ServiceParameters{table.n, table.fct}, *sec);
    const int cases = int(table.cases.size());
    stresses.text = serviceHeader();
    stresses.text.reserve(stresses.text.size() + std::size_t(cases) * 200);
    for (int k = 0; k < cases; ++k) {
        const LoadCase& c = table.cases[std::size_t(k)];
        ServiceResult r = solveServiceCase(*sec, c.N, c.Mx, c.My);
        // A non-finite result is reported and written as unbalanced like any other failure.
        if (r.balanced && !finite(r)) r.balanced = false;
        if (!r.balanced)
            console << "case " << c.name << " (" << casesPath.filename().string() << " line " << c.line
                    << "): no strain plane of the elastic section balances N, Mx, My: "
                    << kServiceUnbalanced << std::endl;
        // Every case gets a line, balanced or not, so the output keeps the order of casi.in.
        appendServiceLine(stresses.text, s, *sec, c, r);
        // Only the first balanced case fills the state text; later cases see it non-empty and skip
        // it.
        if (r.balanced && state.text.empty())
            appendStateRecords(state.text, s, servicePicture(s, *sec, r, k + 1, cases));
    }

    std::vector<const ResultFile*> written{&stresses};
    if (!state.text.empty()) {
        // One value too large for its field aborts the run before replaceTogether, so neither file
        // is replaced.
        if (holdsUnwrittenField(state.text)) {
            console << "the results of this section do not fit their fields in "
                    << state.path.filename().string()
                    << " (values out of scale): no result file is written" << std::endl;
            return kExitBadInput;
        }
        written.push_back(&state);
    }
    if (!replaceTogether(written, error)) {
        console << error << std::endl;
        return kExitFileError;
    }
    // No case balanced: no state belongs to these results, and an earlier
    // one must not stand beside them.
    if (state.text.empty()) {
        // The error code absorbs the failure when no earlier state file exists, so removal never
        // ends the run.
        std::error_code ec;
        std::filesystem::remove(state.path, ec);
    }
    return kExitNormal;
}

}  // namespace rz

#include "solver/run.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <istream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "exchange/working_folder.h"
#include "solver/search/case_table.h"
#include "solver/search/direction_engine.h"
#include "solver/section/fibre_model.h"
#include "solver/input.h"
#include "solver/search/interaction_surface.h"
#include "solver/laws/laws.h"
#include "solver/search/moment_curvature.h"
#include "solver/result_files.h"
#include "solver/search/search.h"
#include "solver/service_run.h"
#include "solver/search/state_capture.h"

namespace rz {

namespace {

// Eccentricities every domain run works with, whatever 1.in holds.
constexpr double kDomainEccentricity = double(0.1f);
// Tolerance on the direction of the resultant moment (ratio of the moments).
constexpr double kDirectionTolerance = double(0.01f);
// Growth of the concrete ultimate strain eps2 per step for laws 7 and 8.
constexpr double kEps2Increment = double(0.00022f);

// Analysis codes of 1.in.
constexpr int kUltimateMoments = 1;
constexpr int kMomentCurvature = 2;
constexpr int kDomain = 3;

// Console texts.
constexpr const char* kAxialForceRejected = "LO SFORZO NORMALE E' MAGGIORE DI QUELLO ULTIMO";
constexpr const char* kAxialForceRange = "LO SFORZO NORMALE ULTIMO E' COMPRESO FRA";
constexpr const char* kRangeJoin = "E";
constexpr const char* kPressEnter = "PREMERE INVIO PER TERMINARE";
constexpr const char* kNotConverged = "SEZIONE NON VERIFICATA CON LA PRECISIONE DESIDERATA";
constexpr const char* kFoundByDirectionSolve =
    "note: the trial sequences ended without meeting the load's direction; the ultimate state written "
    "was found by the direction solve (axial force and direction met)";

// Room for the largest result texts, reserved once before the step loop:
// 20 step records of 376 characters and 100 FRP lines of 40; 20 domain blocks
// of 60 records of 86; cur.out of 22 lines of 362.
constexpr std::size_t kMomentTextRoom = 20 * 376 + 100 * 40;
constexpr std::size_t kDomainTextRoom = 20 * 60 * 86;
constexpr std::size_t kCurvatureTextRoom = 22 * 362;

bool isVariableUltimateStrainLaw(const MaterialLaw& concrete) {
    return concrete.lawType == 7 || concrete.lawType == 8;
}

// Axial capacities of the section, compression positive.
void computeCapacities(Section& s) {
    s.Nc = s.limits.fc * s.props.Ac;
    const double steel = s.limits.fs * s.props.As;
    s.Nmax = s.Nc + steel;
    s.Nmin = -steel;
    s.NminFrp = s.Nmin - s.in.frp.eps1 * s.in.frp.E1 * s.props.Af;
}

// A force of the console line in its field of 12 characters with 4
// decimals; a force too wide for it (an ordinary section in N and mm) is
// written whole after one blank instead of as asterisks. The console only:
// no result file has this field.
void appendConsoleForce(std::string& line, double force) {
    constexpr int kForceWidth = 12, kForceDecimals = 4, kWidest = 60;
    std::string field;
    appendFixed(field, force, kForceWidth, kForceDecimals);
    if (field.find('*') != std::string::npos) {
        field.clear();
        appendFixed(field, force, kWidest, kForceDecimals);
        field.replace(0, field.find_first_not_of(' '), " ");
    }
    line += field;
}

// The two lines of a rejected axial force; the second is "(A41,f12.4,A2,f12.4)".
void reportAxialForceRange(const Section& s, std::ostream& console) {
    constexpr int kTextWidth = 41, kJoinWidth = 2;
    std::string line;
    appendText(line, kAxialForceRange, kTextWidth);
    appendConsoleForce(line, s.Nmax);
    appendText(line, kRangeJoin, kJoinWidth);
    appendConsoleForce(line, s.Nmin);
    console << kAxialForceRejected << std::endl << line << std::endl;
}

// The section's reference point: the lower left corner of the outline's box.
// Every coordinate is held relative to it, so the moments about the centroid
// and the search that finds them see the same numbers wherever the section
// lies: a section moved by 1e9 gives the moments it gives at the origin (its
// sums no longer lose their digits to the distance, and the rounding along
// the search is the same).
void placeAtReference(Section& s) {
    InputData& in = s.in;
    double xmin = in.vx[0], xmax = xmin, ymin = in.vy[0], ymax = ymin;
    for (int i = 1; i < in.nVertices; ++i) {
        xmin = std::fmin(xmin, in.vx[i]);
        xmax = std::fmax(xmax, in.vx[i]);
        ymin = std::fmin(ymin, in.vy[i]);
        ymax = std::fmax(ymax, in.vy[i]);
    }
    s.refX = xmin;
    s.refY = ymin;
    for (int i = 0; i <= in.nVertices; ++i) {
        in.vx[i] -= s.refX;
        in.vy[i] -= s.refY;
    }
    for (int k = 0; k < in.nBars; ++k) {
        in.barX[k] -= s.refX;
        in.barY[k] -= s.refY;
    }
    for (int k = 0; k < in.nStrips; ++k) {
        in.stripX1[k] -= s.refX;
        in.stripY1[k] -= s.refY;
        in.stripX2[k] -= s.refX;
        in.stripY2[k] -= s.refY;
    }
}

// The step as the diagram's row reads it: its neutral axis in the
// coordinates of 1.in (where it crosses the axes of 1.in).
StepResult inFileCoordinates(const Section& s, StepResult step) {
    step.line.c -= step.line.a * s.refX + step.line.b * s.refY;
    return step;
}

// Distance from (x, y) to the outline (its nearest edge).
double distanceToOutline(const InputData& in, double x, double y) {
    double nearest = HUGE_VAL;
    for (int i = 0; i < in.nVertices; ++i) {
        const double ax = in.vx[i], ay = in.vy[i], ex = in.vx[i + 1] - ax, ey = in.vy[i + 1] - ay;
        const double length2 = ex * ex + ey * ey;
        double t = length2 > 0 ? ((x - ax) * ex + (y - ay) * ey) / length2 : 0;
        t = std::fmin(1.0, std::fmax(0.0, t));
        nearest = std::fmin(nearest, std::hypot(x - ax - t * ex, y - ay - t * ey));
    }
    return nearest;
}

// Externally bonded strips lie on the outline's surface. A strip that
// strays more than one grid cell from it (at its ends or along it) is
// allowed by the layout but is most likely a line of the FRP block read out
// of place (a value line written twice moves every value after it): the
// console says so, the run goes on.
void warnStripsOffOutline(const Section& s, std::ostream& console) {
    constexpr int kAlong = 10;   // pieces of the strip whose ends are looked at
    const InputData& in = s.in;
    const ConcreteGrid& g = s.model.concrete;
    const double cell = std::fmax(g.dx, g.dy);
    for (int k = 0; k < in.nStrips; ++k) {
        double away = 0;
        for (int i = 0; i <= kAlong; ++i) {
            const double t = double(i) / kAlong;
            const double x = in.stripX1[k] + t * (in.stripX2[k] - in.stripX1[k]);
            const double y = in.stripY1[k] + t * (in.stripY2[k] - in.stripY1[k]);
            away = std::fmax(away, distanceToOutline(in, x, y));
        }
        if (away > cell)
            console << "warning: FRP strip " << k + 1 << " from (" << in.stripX1[k] + s.refX << ", "
                    << in.stripY1[k] + s.refY << ") to (" << in.stripX2[k] + s.refX << ", "
                    << in.stripY2[k] + s.refY << ") lies up to " << away
                    << " from the outline; externally bonded strips lie on its surface" << std::endl;
    }
}

// The section's own quantities are numbers the result fields can hold: the
// areas, the centroid and the capacities finite, the axial forces within
// the 16 characters of their field and the moments they make about the
// centroid within the 36 of theirs. An outline of 3e154 x 6e154 has an
// infinite area, a bar of 1e300 an infinite capacity, a vertex at -1e308 a
// centroid that is no number. Returns the first that is not, or null.
const char* unrepresentableQuantity(const Section& s) {
    constexpr double kLargestForce = 1e14;    // F16.0: 14 digits, the point and a sign
    constexpr double kLargestMoment = 1e28;   // F36.6: 28 digits, the point, 6 decimals, a sign
    const SectionProperties& p = s.props;
    const ConcreteGrid& g = s.model.concrete;
    const double extent = std::fmax(g.xmax - g.xmin, g.ymax - g.ymin);
    const struct {
        double value, limit;
        const char* name;
    } quantities[] = {
        {p.Ac, HUGE_VAL, "concrete area"},         {p.As, HUGE_VAL, "bar area"},
        {p.Af, HUGE_VAL, "FRP area"},              {p.xGc, HUGE_VAL, "centroid"},
        {p.yGc, HUGE_VAL, "centroid"},             {s.fibreArea, HUGE_VAL, "grid area"},
        {s.Nmax, kLargestForce, "largest axial force"},
        {s.Nmin, kLargestForce, "smallest axial force"},
        {s.NminFrp, kLargestForce, "tension limit with FRP"},
        {s.Nc, kLargestForce, "concrete axial force"},
        {std::fmax(std::fabs(s.Nmax), std::fabs(s.NminFrp)) * extent, kLargestMoment, "moment capacity"},
    };
    for (const auto& q : quantities)
        if (!(std::fabs(q.value) < q.limit)) return q.name;
    return nullptr;
}

// The mom.out record of one step. A domain step has no single point: its
// moments and curvature components are written as zero.
StepRecord stepRecord(const Section& s, const StepResult& step) {
    StepRecord r;
    if (s.in.analysisType != kDomain) {
        r.Mx = step.point.Mx;
        r.My = step.point.My;
        r.Mtot = std::sqrt(r.Mx * r.Mx + r.My * r.My);
        r.chi1 = step.point.chi1;
        r.chi2 = step.point.chi2;
    }
    r.h = step.point.h;
    r.epsc = step.strains.epsc;
    r.epss = step.strains.epss;
    r.Nmin = s.Nmin;
    r.Nmax = s.Nmax;
    r.Nc = s.Nc;
    r.NminFrp = s.NminFrp;
    return r;
}

// The ultimate moments of one step, tightened: the state the trial sequences
// stopped at is taken by the direction solve from its own axis to the
// engine's tolerances (N within tolN / 100, the direction within 1e-5 rad),
// so the same case gives the same capacity whichever search reports it.
// Where the sequences ended without meeting the direction (or N), the solve
// starts afresh from the elastic direction, and its state is written when it
// converges. The sequences' own start values for the next step (laws 7 and
// 8) stay as they left them.
enum class Settled { NotSolved, Tightened, SolveOnly };

// The step's result from a state of the direction solve, and its line as the
// step's accepted one (stato.out).
void takeSolvedState(const Section& s, SearchState& st, const DirectionResult& r, StepResult& step) {
    step.point.Mx = r.Mx;
    step.point.My = r.My;
    step.point.Mtot = r.Mtot;
    step.point.h = r.h;
    step.point.chi1 = r.chi1;
    step.point.chi2 = r.chi2;
    step.line = r.line;
    step.residual = r.N - s.in.N;
    step.strains = r.strains;
    st.trialLine = r.line;
    st.trialRun = true;
}

Settled settleOnDirectionSolve(Section& s, SearchState& st, StepResult& step) {
    const bool sequencesMet = step.directionMet && std::fabs(step.residual) < s.tolN;
    const DirectionStart from = startFromLine(s, st.trialRun ? st.trialLine : step.line);
    DirectionResult r = ultimateStateAlongDirection(s, s.in.N, s.in.ex, s.in.ey, &from);
    if (!r.converged && !sequencesMet) r = ultimateStateAlongDirection(s, s.in.N, s.in.ex, s.in.ey);
    st.evaluations += r.evaluations;
    if (!r.converged) return Settled::NotSolved;
    takeSolvedState(s, st, r, step);
    step.directionMet = true;
    return sequencesMet ? Settled::Tightened : Settled::SolveOnly;
}


}  // namespace

bool readWholeFile(const std::filesystem::path& path, std::string& text, std::string& error) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) {
        error = "cannot open " + path.string();
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = "cannot read " + path.string() + ": it is not a regular file";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!file || ec) {
        error = "cannot open " + path.string();
        return false;
    }
    text.resize(size);
    file.read(text.data(), static_cast<std::streamsize>(size));
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (file.bad()) {
        error = "cannot read " + path.string();
        return false;
    }
    return true;
}

void prepareSection(Section& s) {
    placeAtReference(s);
    s.limits = lawLimits(s.in.concrete, s.in.steel);

    // Section: FRP, bar and concrete fibres with the inside test, bar sums,
    // outline properties; the elastic pass starts from the fibre-model area.
    buildFibreModel(s.in, s.model);
    s.bars = barSums(s.in);
    s.props = sectionProperties(s.in, s.model);
    s.fibreArea = s.model.concrete.insideCount * s.model.concrete.dA;

    computeCapacities(s);
    s.tolN = std::fabs(s.in.tolerance * s.Nmax);
    s.tolA = kDirectionTolerance;
}

int selectLargestBalancedStep(const double* resultants, const bool* balanced, const bool* met,
                              int steps) {
    // 2: balanced and along the load, 1: balanced, 0: any step.
    const auto rank = [&](int k) { return balanced[k] ? (met[k] ? 2 : 1) : 0; };
    int required = 0;
    for (int k = 0; k < steps; ++k) required = std::max(required, rank(k));
    int selected = -1;
    for (int k = 0; k < steps; ++k) {
        if (rank(k) < required) continue;
        if (selected < 0 || resultants[k] > resultants[selected]) selected = k;
    }
    return selected;
}
namespace {

// The files of one run: 1.in read whole, the result files opened for update
// with the texts this run builds for them.
struct RunFiles {
    std::filesystem::path inputPath;
    std::string inputText;
    ResultFile mom, dom, cur;
};

// Opens the four files: 1.in, then the result files without emptying them.
// Returns kExitNormal, or the exit status after its message.
int openRunFiles(const std::filesystem::path& folder, RunFiles& files, std::ostream& console) {
    files.inputPath = velmora::findExchangeFile(folder, kInputFileName);
    std::string readError;
    if (!readWholeFile(files.inputPath, files.inputText, readError)) {
        console << readError << std::endl;
        return kExitFileError;
    }
    files.mom = ResultFile{velmora::findExchangeFile(folder, kMomentFileName), {}};
    files.dom = ResultFile{velmora::findExchangeFile(folder, kDomainFileName), {}};
    files.cur = ResultFile{velmora::findExchangeFile(folder, kCurvatureFileName), {}};
    for (const ResultFile* file : {&files.mom, &files.dom, &files.cur}) {
        std::string error;
        if (!openForUpdate(file->path, error)) {
            console << error << std::endl;
            return kExitFileError;
        }
    }
    return kExitNormal;
}

// The problem of 1.in read into s.in and the section built from it.
// Returns kExitNormal, or the exit status after its message.
int readSection(const RunFiles& files, Section& s, std::ostream& console) {
    InputError inputError;
    if (!readInputText(files.inputText, files.inputPath.filename().string(), s.in, inputError)) {
        console << inputError.message << std::endl;
        return kExitBadInput;
    }
    if (s.in.analysisType == kDomain) {
        s.in.ex = kDomainEccentricity;
        s.in.ey = kDomainEccentricity;
    }

    prepareSection(s);
    if (const char* quantity = unrepresentableQuantity(s)) {
        console << files.inputPath.filename().string() << ": the section's " << quantity
                << " is not a number the results can hold (values out of scale)" << std::endl;
        return kExitBadInput;
    }
    warnStripsOffOutline(s, console);
    return kExitNormal;
}

// The axial force of 1.in outside the section's capacity: the two lines of
// the range, then the wait for a line of the keyboard.
int rejectAxialForce(const Section& s, std::ostream& console, std::istream& keyboard) {
    reportAxialForceRange(s, console);
    console << kPressEnter << std::endl;
    std::string enter;
    std::getline(keyboard, enter);   // a line or the end of input, never more
    return kExitAxialForceRejected;
}

// What a run of the ultimate moments, the moment-curvature diagram or the
// domain does with its steps.
struct StepPlan {
    int analysis = 0;
    bool variableUltimateStrain = false;   // concrete laws 7 and 8
    int steps = 1;
    bool recordEachStep = true;
};

StepPlan stepPlan(const Section& s) {
    StepPlan plan;
    plan.analysis = s.in.analysisType;
    plan.variableUltimateStrain = isVariableUltimateStrainLaw(s.in.concrete);
    plan.steps = (plan.variableUltimateStrain || plan.analysis == kMomentCurvature) ? kSteps : 1;
    // Laws 7 and 8 give one record, the step of largest resultant moment; a
    // moment-curvature run records every step of its diagram.
    plan.recordEachStep = !plan.variableUltimateStrain || plan.analysis == kMomentCurvature;
    return plan;
}

// What the steps leave for the closing output.
struct StepTables {
    CurvatureTable curvatureTable;
    StateCapture stateCapture;   // each step's accepted line, for stato.out
    StepRecord records[kSteps];
    double resultants[kSteps] = {};
    bool balanced[kSteps] = {}, met[kSteps] = {};
    bool bySolveOnly[kSteps] = {};
    bool solved[kSteps] = {};     // ultimate moments: the step's state met the solve's tolerances
    bool anySolved = false;
};

// The state of step k: along the load's direction by the direction solve
// (laws 7 and 8, ultimate moments), else by the trial sequences or the
// domain sweep, the ultimate moments tightened by the direction solve.
StepResult solveStep(Section& s, SearchState& st, const StepPlan& plan, int k, DirectionStart& stepStart,
                     StepTables& t) {
    StepResult last;
    if (plan.variableUltimateStrain && plan.analysis == kUltimateMoments) {
        // Laws 7 and 8: each step's ultimate state is solved along the
        // load's direction, started from the step before. The trial
        // sequences do not run here: on law 8, whose axial force steps
        // across N on axes parallel to the grid's rows and diagonals,
        // they spent up to 372 trials a step and seconds per run, and
        // ended on axes tilted off the load by up to the ratio test's
        // band, whose moments differed with the axis asked about.
        const DirectionResult r =
            ultimateStateAlongDirection(s, s.in.N, s.in.ex, s.in.ey, stepStart.valid ? &stepStart : nullptr);
        st.evaluations += r.evaluations;
        if (r.next.valid) stepStart = r.next;
        last = StepResult{};
        takeSolvedState(s, st, r, last);
        last.directionMet = r.converged;
        t.solved[k - 1] = r.converged;
        t.anySolved = t.anySolved || r.converged;
    } else {
        last = searchStep(s, st, k);
        if (plan.analysis == kUltimateMoments) {
            const Settled settled = settleOnDirectionSolve(s, st, last);
            t.bySolveOnly[k - 1] = settled == Settled::SolveOnly;
            t.solved[k - 1] = settled != Settled::NotSolved;
            t.anySolved = t.anySolved || t.solved[k - 1];
        }
    }
    return last;
}

// The step loop: each step's state, its records and rows.
void runSteps(Section& s, SearchState& st, const StepPlan& plan, RunFiles& files, StepTables& t,
              std::ostream& console) {
    const int analysis = plan.analysis;
    DirectionStart stepStart;     // laws 7 and 8: the solve of the step before
    CurvatureWalk walk;
    for (int k = 1; k <= plan.steps; ++k) {
        if (plan.variableUltimateStrain && analysis != kMomentCurvature)
            s.in.concrete.eps2 += kEps2Increment;
        if (analysis == kMomentCurvature) imposeStepCurvature(walk, st, k, console);

        const StepResult last = solveStep(s, st, plan, k, stepStart, t);
        captureStepState(t.stateCapture, s, st, k);

        if (analysis == kMomentCurvature)
            recordCurvatureStep(walk, st, k, last, inFileCoordinates(s, last), s.tolN, t.curvatureTable, console);
        if (analysis == kDomain) appendDomainBlock(files.dom.text, st.domain);
        t.records[k - 1] = stepRecord(s, last);
        t.resultants[k - 1] = t.records[k - 1].Mtot;
        t.balanced[k - 1] = std::fabs(last.residual) < s.tolN;
        t.met[k - 1] = last.directionMet;
        if (plan.recordEachStep) appendMomentRecord(files.mom.text, t.records[k - 1]);
    }
}

// Closing output. Each file this run writes gets its whole content at
// once, so a reader meets either the earlier run's results or these.
int writeResults(const std::filesystem::path& folder, Section& s, const StepPlan& plan, RunFiles& files,
                 StepTables& t, std::ostream& console) {
    const int analysis = plan.analysis;
    const int steps = plan.steps;
    if (analysis == kMomentCurvature) {
        appendCurvatureFile(files.cur.text, t.curvatureTable);
        appendFrpFibreLines(files.mom.text, s.model.frp);
    }
    // The step whose record stands for the run: the selected one for laws 7
    // and 8, else the last.
    int reported = steps - 1;
    if (!plan.recordEachStep) {
        // The ultimate moments of laws 7 and 8: only the steps whose state
        // met the solve's tolerances (N within tolN / 100, the direction
        // within 1e-5 rad) take part, where any did. With the ratio test's
        // band of 0.01 a step could win on an axis tilted off the load's
        // direction whose moment no other axis reaches.
        if (analysis == kUltimateMoments && t.anySolved)
            for (int k = 0; k < steps; ++k) t.met[k] = t.solved[k];
        reported = selectLargestBalancedStep(t.resultants, t.balanced, t.met, steps);
        appendMomentRecord(files.mom.text, t.records[reported]);
    }
    // stato.out: the ultimate state, rebuilt after every other record is
    // formed (the rebuild rewrites the fibre state): the reported step of the
    // ultimate moments, the first step of the moment-curvature diagram (its
    // ultimate curvature, the diagram's last point).
    ResultFile state{velmora::findExchangeFile(folder, kStateFileName), {}};
    const int stateStep = analysis == kMomentCurvature ? 1 : reported + 1;
    if (analysis != kDomain && stateFileWriting())
        appendStateFile(state.text, s, t.stateCapture, stateStep, steps);
    // Every file this run writes, replaced together once all are written.
    std::vector<const ResultFile*> written{&files.mom};
    if (analysis == kDomain) written.push_back(&files.dom);
    if (analysis == kMomentCurvature) written.push_back(&files.cur);
    if (!state.text.empty()) written.push_back(&state);
    for (const ResultFile* file : written) {
        if (holdsUnwrittenField(file->text)) {
            console << "the results of this section do not fit their fields in "
                    << file->path.filename().string()
                    << " (values of 1.in out of scale): no result file is written" << std::endl;
            return kExitBadInput;
        }
    }
    std::string writeError;
    if (!replaceTogether(written, writeError)) {
        console << writeError << std::endl;
        return kExitFileError;
    }
    // The state written must balance N and point along the load; otherwise
    // it is no answer, and the run says so.
    if (analysis != kDomain && !(t.met[reported] && t.balanced[reported]))
        console << kNotConverged << std::endl;
    else if (t.bySolveOnly[reported])
        console << kFoundByDirectionSolve << std::endl;
    return kExitNormal;
}

}  // namespace

int runSolver(const std::filesystem::path& folder, std::ostream& console, std::istream& keyboard) {
    // The section's tables are large (the 100 x 100 grid); they are taken once
    // here, zeroed, and nothing more is allocated while the run computes.
    auto section = std::make_unique<Section>();
    auto searchState = std::make_unique<SearchState>();
    Section& s = *section;
    SearchState& st = *searchState;

    RunFiles files;
    if (const int status = openRunFiles(folder, files, console); status != kExitNormal) return status;
    if (const int status = readSection(files, s, console); status != kExitNormal) return status;
    // Analyses of many states, each with the N of its case or level: the N of
    // 1.in is not theirs to check.
    const int analysis = s.in.analysisType;
    if (analysis == kServiceStresses) return runServiceStresses(s, folder, console);
    if (analysis == kLoadCaseTable) return runLoadCaseTable(s, folder, console);
    if (analysis == kInteractionSurface) return runInteractionSurface(s, folder, console);
    if (s.in.N > s.Nmax || s.in.N < s.Nmin) return rejectAxialForce(s, console, keyboard);

    st.console = &console;   // the domain sweep's sector counter
    prepareSearch(s, st);
    const StepPlan plan = stepPlan(s);

    files.mom.text.reserve(kMomentTextRoom);
    if (analysis == kDomain) files.dom.text.reserve(kDomainTextRoom);
    if (analysis == kMomentCurvature) files.cur.text.reserve(kCurvatureTextRoom);

    auto tables = std::make_unique<StepTables>();
    runSteps(s, st, plan, files, *tables, console);
    return writeResults(folder, s, plan, files, *tables, console);
}

}  // namespace rz

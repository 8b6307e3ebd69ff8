#include "driver.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <istream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>

#include "fibre_model.h"
#include "input.h"
#include "leg_cost.h"
#include "moment_curvature.h"
#include "result_files.h"
#include "search.h"
#include "state_file.h"

namespace rz {

namespace {

// Eccentricities every domain run works with, whatever 1.in holds.
constexpr double kDomainEccentricity = double(0.1f);
// Tolerance on the direction of the resultant moment (ratio of the moments).
constexpr double kDirectionTolerance = double(0.01f);
// Growth of the concrete ultimate strain eps2 per step for laws 7 and 8.
constexpr double kEps2Increment = double(0.00022f);

// Analysis codes of 1.in.
constexpr int kMomentCurvature = 2;
constexpr int kDomain = 3;

// Console texts.
constexpr const char* kAxialForceRejected = "LO SFORZO NORMALE E' MAGGIORE DI QUELLO ULTIMO";
constexpr const char* kAxialForceRange = "LO SFORZO NORMALE ULTIMO E' COMPRESO FRA";
constexpr const char* kRangeJoin = "E";
constexpr const char* kPressEnter = "PREMERE INVIO PER TERMINARE";
constexpr const char* kNotConverged = "SEZIONE NON VERIFICATA CON LA PRECISIONE DESIDERATA";

// Room for the largest result texts, reserved once before the step loop:
// 20 step records of 376 characters and 100 FRP lines of 40; 20 domain blocks
// of 60 records of 86; cur.out of 22 lines of 362.
constexpr std::size_t kMomentTextRoom = 20 * 376 + 100 * 40;
constexpr std::size_t kDomainTextRoom = 20 * 60 * 86;
constexpr std::size_t kCurvatureTextRoom = 22 * 362;

// A result file of the working folder and the text this run has written to it.
struct ResultFile {
    std::filesystem::path path;
    std::string text;
};

bool isVariableUltimateStrainLaw(const MaterialLaw& concrete) {
    return concrete.lawType == 7 || concrete.lawType == 8;
}

bool readWholeFile(const std::filesystem::path& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

// Axial capacities of the section, compression positive.
void computeCapacities(Section& s) {
    s.Nc = s.limits.fc * s.props.Ac;
    const double steel = s.limits.fs * s.props.As;
    s.Nmax = s.Nc + steel;
    s.Nmin = -steel;
    s.NminFrp = s.Nmin - s.in.frp.eps1 * s.in.frp.E1 * s.props.Af;
}

// The two lines of a rejected axial force; the second is "(A41,f12.4,A2,f12.4)".
void reportAxialForceRange(const Section& s, std::ostream& console) {
    constexpr int kTextWidth = 41, kForceWidth = 12, kForceDecimals = 4, kJoinWidth = 2;
    std::string line;
    appendText(line, kAxialForceRange, kTextWidth);
    appendFixed(line, s.Nmax, kForceWidth, kForceDecimals);
    appendText(line, kRangeJoin, kJoinWidth);
    appendFixed(line, s.Nmin, kForceWidth, kForceDecimals);
    console << kAxialForceRejected << std::endl << line << std::endl;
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

bool writeResult(const ResultFile& file, std::ostream& console) {
    std::string error;
    if (replaceContent(file.path, file.text, error)) return true;
    console << error << std::endl;
    return false;
}

}  // namespace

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

int runSolver(const std::filesystem::path& folder, std::ostream& console, std::istream& keyboard) {
    // The section's tables are large (the 100 x 100 grid); they are taken once
    // here, zeroed, and nothing more is allocated while the run computes.
    auto section = std::make_unique<Section>();
    auto searchState = std::make_unique<SearchState>();
    Section& s = *section;
    SearchState& st = *searchState;

    // Open the four files: 1.in, then the result files without emptying them.
    const std::filesystem::path inputPath = exchangeFile(folder, kInputFileName);
    std::string inputText;
    if (!readWholeFile(inputPath, inputText)) {
        console << "cannot open " << inputPath.string() << std::endl;
        return kExitFileError;
    }
    ResultFile mom{exchangeFile(folder, kMomentFileName), {}};
    ResultFile dom{exchangeFile(folder, kDomainFileName), {}};
    ResultFile cur{exchangeFile(folder, kCurvatureFileName), {}};
    for (const ResultFile* file : {&mom, &dom, &cur}) {
        std::string error;
        if (!openForUpdate(file->path, error)) {
            console << error << std::endl;
            return kExitFileError;
        }
    }

    InputError inputError;
    if (!readInputText(inputText, inputPath.filename().string(), s.in, inputError)) {
        console << inputError.message << std::endl;
        return kExitBadInput;
    }
    const int analysis = s.in.analysisType;
    if (analysis == kDomain) {
        s.in.ex = kDomainEccentricity;
        s.in.ey = kDomainEccentricity;
    }

    s.limits = lawLimits(s.in.concrete, s.in.steel);

    // Section: FRP, bar and concrete fibres with the inside test, bar sums,
    // outline properties; the elastic pass starts from the fibre-model area.
    buildFibreModel(s.in, s.model);
    s.bars = barSums(s.in);
    s.props = sectionProperties(s.in, s.model);
    s.fibreArea = s.model.concrete.insideCount * s.model.concrete.dA;

    computeCapacities(s);
    if (s.in.N > s.Nmax || s.in.N < s.Nmin) {
        reportAxialForceRange(s, console);
        console << kPressEnter << std::endl;
        std::string enter;
        std::getline(keyboard, enter);   // a line or the end of input, never more
        return kExitAxialForceRejected;
    }

    s.tolN = std::fabs(s.in.tolerance * s.Nmax);
    s.tolA = kDirectionTolerance;
    st.console = &console;   // the domain sweep's sector counter
    prepareSearch(s, st);

    const bool variableUltimateStrain = isVariableUltimateStrainLaw(s.in.concrete);
    const int steps = (variableUltimateStrain || analysis == kMomentCurvature) ? kSteps : 1;
    // Laws 7 and 8 give one record, the step of largest resultant moment; a
    // moment-curvature run records every step of its diagram.
    const bool recordEachStep = !variableUltimateStrain || analysis == kMomentCurvature;

    mom.text.reserve(kMomentTextRoom);
    if (analysis == kDomain) dom.text.reserve(kDomainTextRoom);
    if (analysis == kMomentCurvature) cur.text.reserve(kCurvatureTextRoom);

    CurvatureTable curvatureTable;
    StateCapture stateCapture;   // each step's accepted line, for stato.out
    StepRecord records[kSteps];
    double resultants[kSteps] = {};
    bool balanced[kSteps] = {}, met[kSteps] = {};
    StepResult last;
    double chi1 = 0, chi = 0;
    for (int k = 1; k <= steps; ++k) {
        if (variableUltimateStrain && analysis != kMomentCurvature)
            s.in.concrete.eps2 += kEps2Increment;
        if (analysis == kMomentCurvature) {
            console << std::setw(4) << (kSteps - k) << std::endl;
            if (k >= 2) {
                chi = nextCurvature(chi, chi1);
                st.line.h = chi;
            }
        }

        last = searchStep(s, st, k);
        captureStepState(stateCapture, s, st, k);

        if (analysis == kMomentCurvature) {
            if (k == 1) {
                chi1 = chi = last.point.h;
                st.h1 = chi1;
            }
            fillCurvatureRow(curvatureTable, k, last, s.tolN);
            if (stepNotFound(k, last, s.tolN))
                console << "step " << k << " of the moment-curvature diagram, curvature " << chi
                        << ": no state of the section balances N; its row repeats the one before"
                        << std::endl;
        }
        if (analysis == kDomain) appendDomainBlock(dom.text, st.domain);
        records[k - 1] = stepRecord(s, last);
        resultants[k - 1] = records[k - 1].Mtot;
        balanced[k - 1] = std::fabs(last.residual) < s.tolN;
        met[k - 1] = last.directionMet;
        if (recordEachStep) appendStepRecord(mom.text, records[k - 1]);
    }

    // Closing output. Each file this run writes gets its whole content at
    // once, so a reader meets either the earlier run's results or these.
    if (analysis == kMomentCurvature) {
        appendCurvatureFile(cur.text, curvatureTable);
        appendFrpFibreLines(mom.text, s.model.frp);
    }
    // The step whose record stands for the run: the selected one for laws 7
    // and 8, else the last.
    int reported = steps - 1;
    if (!recordEachStep) {
        reported = selectLargestBalancedStep(resultants, balanced, met, steps);
        appendStepRecord(mom.text, records[reported]);
    }
    // stato.out: the state of the reported step, rebuilt after every other
    // record is formed (the rebuild rewrites the fibre state).
    ResultFile state{exchangeFile(folder, kStateFileName), {}};
    if (analysis != kDomain && stateFileWriting())
        appendStateFile(state.text, s, stateCapture, reported + 1, steps);
    if (analysis == kDomain && !writeResult(dom, console)) return kExitFileError;
    if (analysis == kMomentCurvature && !writeResult(cur, console)) return kExitFileError;
    if (!writeResult(mom, console)) return kExitFileError;
    if (!state.text.empty() && !writeResult(state, console)) return kExitFileError;
    // The state written must balance N and point along the load; otherwise
    // it is no answer, and the run says so.
    if (analysis != kDomain && !(met[reported] && balanced[reported]))
        console << kNotConverged << std::endl;
    return kExitNormal;
}

}  // namespace rz

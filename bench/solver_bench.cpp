// Speed of the solver: one section evaluation at nd = 100, and whole solver
// runs of the three analyses on the bundled examples. Every measurement runs
// twice in the same program, with the fast evaluation and with the
// cell-by-cell one, and the closing table gives the ratio of each pair.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

#include "solver/search/direction_engine.h"
#include "solver/run.h"
#include "solver/response/evaluation.h"
#include "solver/section/fibre_model.h"
#include "solver/input.h"
#include "solver/laws/laws.h"
#include "solver/search/search.h"

namespace {

namespace fs = std::filesystem;
using rz::EvaluationMode;

constexpr int kGridDivisions = 100;
constexpr double kDegree = 0.017453292519;


// ---- one section evaluation -------------------------------------------------

void addBar(rz::InputData& in, double x, double y, double area) {
    in.barX[in.nBars] = x;
    in.barY[in.nBars] = y;
    in.barArea[in.nBars++] = area;
}

void closeOutline(rz::InputData& in, int n) {
    in.nVertices = n;
    in.vx[n] = in.vx[0];
    in.vy[n] = in.vy[0];
}

// 300 x 600 beam, four bars near the corners.
void rectangle(rz::InputData& in) {
    const double x[] = {0, 300, 300, 0}, y[] = {0, 0, 600, 600};
    for (int k = 0; k < 4; ++k) {
        in.vx[k] = x[k];
        in.vy[k] = y[k];
    }
    closeOutline(in, 4);
    for (double bx : {40.0, 260.0})
        for (double by : {40.0, 560.0}) addBar(in, bx, by, 314);
}

// Column of diameter 500 as the desktop program writes it (98 vertices,
// three decimals), eight bars on a circle of radius 200.
void circle(rz::InputData& in) {
    constexpr int kVertices = 98;
    constexpr double kStep = 0.032057068;
    for (int k = 0; k < kVertices; ++k) {
        const double angle = 2 * (k + 1) * kStep;
        in.vx[k] = std::round(250 * std::cos(angle) * 1000) / 1000;
        in.vy[k] = std::round(250 * std::sin(angle) * 1000) / 1000;
    }
    closeOutline(in, kVertices);
    for (int k = 0; k < 8; ++k) addBar(in, 200 * std::cos(k * M_PI / 4), 200 * std::sin(k * M_PI / 4), 314);
}

struct Shape {
    const char* name;
    void (*outline)(rz::InputData&);
};

struct ConcreteLaw {
    const char* name;
    rz::MaterialLaw law;
};

const Shape kShapes[] = {{"rectangle", rectangle}, {"circle98", circle}};
const ConcreteLaw kLaws[] = {
    {"law2", {2, 0.002, 10000, 0.0035, 0, 0, 0}},
    {"law6", {6, 0.002, 20, 0.0035, 0, 0, 0}},
    {"law8", {8, 0.002, 30, 0.006, 27000, 0, 0}},
};

std::unique_ptr<rz::Section> section(const Shape& shape, const rz::MaterialLaw& concrete) {
    auto s = std::make_unique<rz::Section>();
    rz::InputData& in = s->in;
    shape.outline(in);
    in.concrete = concrete;
    in.steel = {2, 434.8 / 200000, 200000, 0.01, 0, 0, 0};
    in.frp = {1, 0.01, 230000, 0, 0, 0, 0};
    in.nd = kGridDivisions;
    s->limits = rz::lawLimits(in.concrete, in.steel);
    rz::buildFibreModel(in, s->model);
    s->props = rz::sectionProperties(in, s->model);
    return s;
}

// CPU time of this process so far, in seconds.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// The two evaluations take turns: each iteration times a batch of
// evaluations with the cell-by-cell evaluation, then the same batch with the
// fast one, and the fastest batch of each counts. Taking turns lets a slow
// spell of a shared machine weigh on both sides of the ratio alike.
void reportPair(benchmark::State& state, const double best[2]) {
    state.counters["baseline_ms"] = best[0] * 1e3;
    state.counters["fast_ms"] = best[1] * 1e3;
    state.counters["ratio"] = best[0] / best[1];
}

// Ultimate strain states of lines through the concrete centroid in eight
// directions, each at its own ultimate curvature, taken in turn.
void sectionEvaluations(benchmark::State& state, const Shape& shape, const ConcreteLaw& law) {
    auto s = section(shape, law.law);
    const rz::StrainLimits lim = rz::strainLimits(*s);
    constexpr int kLines = 8, kBatch = 64;
    rz::NeutralAxis lines[kLines];
    for (int k = 0; k < kLines; ++k) {
        rz::lineThroughPoint(lines[k], std::tan((5 + 22.5 * k) * kDegree), s->props.xGc,
                             s->props.yGc);
        lines[k].q = 1;
    }
    rz::ExtremeRecords extremes;
    double best[2] = {HUGE_VAL, HUGE_VAL};
    for (auto _ : state) {
        for (int side = 0; side < 2; ++side) {
            rz::setEvaluationMode(side == 0 ? EvaluationMode::Baseline : EvaluationMode::Fast);
            const double start = cpuSeconds();
            for (int n = 0; n < kBatch; ++n) {
                rz::NeutralAxis line = lines[n % kLines];
                benchmark::DoNotOptimize(rz::evaluateAxialForce(*s, line, true, lim, extremes));
            }
            best[side] = std::min(best[side], (cpuSeconds() - start) / kBatch);
        }
    }
    rz::setEvaluationMode(EvaluationMode::Fast);
    reportPair(state, best);
    state.counters["fast_ns_per_inside_cell"] = best[1] * 1e9 / s->model.concrete.insideCount;
}

// ---- whole solver runs --------------------------------------------------------

const char* const kExamples[] = {"rectangle-uniaxial", "rectangle-biaxial", "circular-column",
                                 "l-section",          "frp-strips",        "confined-law8"};
const char* const kAnalyses[] = {"ultimate", "curvature", "domain"};   // codes 1, 2, 3

std::string readFile(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// A working folder holding the example's 1.in with its last line (the
// analysis code) replaced.
fs::path workingFolder(const fs::path& root, const std::string& example, int analysis) {
    std::string text = readFile(fs::path(VELMORA_SOURCE_DIR) / "examples" / example / "1.in");
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    text.erase(text.find_last_of('\n') + 1);
    text += std::to_string(analysis) + "\r\n";
    const fs::path folder = root / (example + "-" + std::to_string(analysis));
    fs::create_directories(folder);
    std::ofstream(folder / "1.in", std::ios::binary) << text;
    return folder;
}


// The two evaluations take turns on the same run: each iteration runs the
// solver once with the cell-by-cell evaluation, then kFastTurns times with
// the fast one, and the fastest run of each counts.
constexpr int kFastTurns = 3;

void solverRuns(benchmark::State& state, fs::path folder) {
    std::ostringstream console;
    double best[2] = {HUGE_VAL, HUGE_VAL};
    long long evaluations[2] = {0, 0};
    for (auto _ : state) {
        for (int turn = 0; turn <= kFastTurns; ++turn) {
            const int side = turn == 0 ? 0 : 1;
            rz::setEvaluationMode(side == 0 ? EvaluationMode::Baseline : EvaluationMode::Fast);
            std::istringstream keyboard;
            console.str("");
            const long long before = rz::evaluationCount();
            const double start = cpuSeconds();
            const int status = rz::runSolver(folder, console, keyboard);
            best[side] = std::min(best[side], cpuSeconds() - start);
            evaluations[side] = rz::evaluationCount() - before;
            if (status != rz::kExitNormal) state.SkipWithError("the solver did not end normally");
        }
    }
    rz::setEvaluationMode(EvaluationMode::Fast);
    reportPair(state, best);
    state.counters["evaluations"] = double(evaluations[1]);
    state.counters["baseline_evaluations"] = double(evaluations[0]);
}

// ---- one ultimate state: the trial sequences against the direction solve -----

// Axial forces of the table: fractions of the smallest (tension, negative
// here) and of the largest axial force.
const double kForceFractions[] = {-0.9, -0.5, 0, 0.2, 0.4, 0.6, 0.8, 0.95};
// Load directions all round: eccentricities (ex, ey).
const double kDirections[][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0.4}, {-0.3, 1}};

bool variableUltimateLaw(const rz::Section& s) {
    return s.in.concrete.lawType == 7 || s.in.concrete.lawType == 8;
}

// The ultimate moments as the trial sequences find them (laws 7 and 8: the
// 20 steps with eps2 raised before each); true when the reported state
// balances N and meets the direction.
bool trialSequences(rz::Section& s, long long& evaluations) {
    auto st = std::make_unique<rz::SearchState>();
    const double eps2 = s.in.concrete.eps2;
    rz::prepareSearch(s, *st);
    const bool variable = variableUltimateLaw(s);
    const int steps = variable ? rz::kSteps : 1;
    double resultants[rz::kSteps] = {};
    bool balanced[rz::kSteps] = {}, met[rz::kSteps] = {};
    for (int k = 1; k <= steps; ++k) {
        if (variable) s.in.concrete.eps2 += double(0.00022f);
        const rz::StepResult r = rz::searchStep(s, *st, k);
        resultants[k - 1] = r.point.Mtot;
        balanced[k - 1] = std::abs(r.residual) < s.tolN;
        met[k - 1] = r.directionMet;
    }
    s.in.concrete.eps2 = eps2;
    evaluations += st->evaluations;
    const int chosen = rz::selectLargestBalancedStep(resultants, balanced, met, steps);
    return balanced[chosen] && met[chosen];
}

// Per case of N and direction over the example's section: CPU time and
// section evaluations of the trial sequences and of ultimateAlongDirection,
// in the same run, and how many cases each brought to convergence.
void directionSolves(benchmark::State& state, std::string example) {
    auto s = std::make_unique<rz::Section>();
    rz::InputError error;
    const std::string text = readFile(fs::path(VELMORA_SOURCE_DIR) / "examples" / example / "1.in");
    if (!rz::readInputText(text, "1.in", s->in, error)) {
        state.SkipWithError(error.message.c_str());
        return;
    }
    s->in.analysisType = 1;
    rz::prepareSection(*s);
    const double Nmin = s->Nmin, Nmax = s->Nmax;
    double cpu[2] = {0, 0};
    long long evaluations[2] = {0, 0};
    int converged[2] = {0, 0}, cases = 0;
    for (auto _ : state) {
        for (double f : kForceFractions) {
            const double N = f < 0 ? -f * Nmin : f * Nmax;
            for (const auto& d : kDirections) {
                s->in.N = N;
                s->in.ex = d[0];
                s->in.ey = d[1];
                ++cases;
                double start = cpuSeconds();
                converged[0] += trialSequences(*s, evaluations[0]);
                cpu[0] += cpuSeconds() - start;
                start = cpuSeconds();
                const rz::DirectionResult r = rz::ultimateAlongDirection(*s, N, d[0], d[1]);
                cpu[1] += cpuSeconds() - start;
                evaluations[1] += r.evaluations;
                converged[1] += r.converged;
            }
        }
    }
    state.counters["cases"] = cases;
    state.counters["sequences_ms_per_case"] = 1e3 * cpu[0] / cases;
    state.counters["solve_ms_per_case"] = 1e3 * cpu[1] / cases;
    state.counters["sequences_evaluations_per_case"] = double(evaluations[0]) / cases;
    state.counters["solve_evaluations_per_case"] = double(evaluations[1]) / cases;
    state.counters["cpu_ratio"] = cpu[0] / cpu[1];
    state.counters["sequences_converged"] = converged[0];
    state.counters["solve_converged"] = converged[1];
}

// Whole runs of a law 8 section over the axial forces and directions of the
// table (ultimate moments) and over the axial forces (domain): the largest
// and the mean CPU time of one run.
void law8Runs(benchmark::State& state, fs::path root, int analysis) {
    const std::string example = "confined-law8";
    std::string text = readFile(fs::path(VELMORA_SOURCE_DIR) / "examples" / example / "1.in");
    auto probe = std::make_unique<rz::Section>();
    rz::InputError error;
    if (!rz::readInputText(text, "1.in", probe->in, error)) {
        state.SkipWithError(error.message.c_str());
        return;
    }
    rz::prepareSection(*probe);
    // 1.in as lines: N on line 5, ex on 7, ey on 9, the analysis code last.
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 2;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    const fs::path folder = root / ("law8-" + std::to_string(analysis));
    fs::create_directories(folder);
    double worst = 0, total = 0;
    int runs = 0;
    for (auto _ : state) {
        for (double f : kForceFractions) {
            if (f < 0) continue;
            for (const auto& d : kDirections) {
                lines[4] = std::to_string(f * probe->Nmax);
                lines[6] = std::to_string(d[0]);
                lines[8] = std::to_string(d[1]);
                lines.back() = std::to_string(analysis);
                std::string input;
                for (const std::string& l : lines) input += l + "\r\n";
                std::ofstream(folder / "1.in", std::ios::binary) << input;
                std::ostringstream console;
                std::istringstream keyboard;
                const double start = cpuSeconds();
                rz::runSolver(folder, console, keyboard);
                const double used = cpuSeconds() - start;
                worst = std::max(worst, used);
                total += used;
                ++runs;
                if (analysis == 3) break;   // a domain does not depend on the direction
            }
        }
    }
    state.counters["runs"] = runs;
    state.counters["largest_ms"] = 1e3 * worst;
    state.counters["mean_ms"] = 1e3 * total / runs;
}

// ---- the closing table of ratios -----------------------------------------------

// Prints the pairs as usual and, at the end, the table of their CPU times
// and ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || !run.counters.count("ratio")) continue;
            Pair& pair = pairs_[run.run_name.function_name];
            pair.baseline = run.counters.at("baseline_ms").value * 1e-3;
            pair.fast = run.counters.at("fast_ms").value * 1e-3;
            const auto evaluations = run.counters.find("evaluations");
            if (evaluations != run.counters.end()) {
                pair.evaluations = static_cast<long long>(evaluations->second.value);
                pair.baselineEvaluations =
                    static_cast<long long>(run.counters.at("baseline_evaluations").value);
            }
        }
    }

    void Finalize() override {
        std::printf("\n%-40s %14s %14s %10s %12s\n", "measurement (CPU time)", "baseline",
                    "fast", "ratio", "evaluations (baseline's where they differ)");
        for (const auto& [name, p] : pairs_) {
            if (p.fast <= 0 || p.baseline <= 0) continue;
            // Both evaluations take the same path through the search, unless
            // rounding sends a run another way: then both counts show.
            std::string evaluations = p.evaluations > 0 ? std::to_string(p.evaluations) : "";
            if (p.baselineEvaluations != p.evaluations)
                evaluations += " (" + std::to_string(p.baselineEvaluations) + ")";
            std::printf("%-40s %14s %14s %9.1fx %12s\n", name.c_str(), format(p.baseline).c_str(),
                        format(p.fast).c_str(), p.baseline / p.fast, evaluations.c_str());
        }
        std::fflush(stdout);
        ConsoleReporter::Finalize();
    }

private:
    struct Pair {
        double baseline = 0, fast = 0;
        long long evaluations = 0;           // solver runs: evaluations of the fast run
        long long baselineEvaluations = 0;   // and of the cell-by-cell one
    };
    static std::string format(double seconds) {
        char text[32];
        if (seconds >= 1e-3) std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
        else std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
        return text;
    }
    std::map<std::string, Pair> pairs_;
};

}  // namespace

int main(int argc, char** argv) {
    for (const Shape& shape : kShapes)
        for (const ConcreteLaw& law : kLaws) {
            const std::string name = std::string("evaluation/") + shape.name + "/" + law.name;
            benchmark::RegisterBenchmark(name.c_str(), sectionEvaluations, shape, law)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.5);
        }

    const fs::path root = fs::temp_directory_path() / ("velmora-bench-" + std::to_string(getpid()));
    for (const char* example : kExamples)
        for (int analysis = 1; analysis <= 3; ++analysis) {
            const fs::path folder = workingFolder(root, example, analysis);
            const std::string name = std::string("run/") + example + "/" + kAnalyses[analysis - 1];
            benchmark::RegisterBenchmark(name.c_str(), solverRuns, folder)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.5);
        }

    for (const char* example : kExamples) {
        const std::string name = std::string("direction/") + example;
        benchmark::RegisterBenchmark(name.c_str(), directionSolves, std::string(example))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::RegisterBenchmark("law8/ultimate", law8Runs, root, 1)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("law8/domain", law8Runs, root, 3)->Unit(benchmark::kMillisecond)->Iterations(1);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    rz::setEvaluationMode(EvaluationMode::Fast);
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return 0;
}

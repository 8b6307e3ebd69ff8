// Load-case table speed: the same cases of a bundled section checked by the
// table's one solver run (analysis 4, all cores) and, for comparison in the
// same run, by the process-per-case runner (one ultimate-moment run of the
// solver per case, as many at a time as the machine has cores); prints the
// wall time of each and their ratio, and how many capacities the two agree on.
//   load_cases_bench [CASES] [EXAMPLE] [RUNS]   (default 1000 rectangle-uniaxial 5)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "app/results/case_runs.h"
#include "app/results/load_case_run.h"
#include "app/results/load_cases.h"
#include "exchange/working_folder.h"

namespace fs = std::filesystem;
using namespace velmora;

namespace {

// Cases spread over the axial forces and directions a column table holds: N
// from -200 kN (tension) to 2000 kN, moments of 50 to 150 kNm all round.
std::vector<LoadCase> spreadCases(std::size_t count)
{
    std::vector<LoadCase> cases;
    for (std::size_t i = 0; i < count; ++i) {
        const double n = -200000.0 + 2200000.0 * double(i % 23) / 22.0;
        const double angle = 2.0 * 3.14159265358979 * double(i % 37) / 37.0;
        const double m = 1.0e8 * (0.5 + double(i % 5) / 4.0);
        cases.push_back({"c" + std::to_string(i + 1), n, m * std::cos(angle), m * std::sin(angle)});
    }
    return cases;
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

const fs::path kSolver = fs::path(VELMORA_PROGRAM_DIR) / "RERUZAVODUR";

}  // namespace

int main(int argc, char** argv)
{
    const std::size_t count = argc > 1 ? std::stoul(argv[1]) : 1000;
    const std::string example = argc > 2 ? argv[2] : "rectangle-uniaxial";
    const int runs = argc > 3 ? std::max(1, std::stoi(argv[3])) : 5;
    const auto input = readWholeFile(fs::path(VELMORA_SOURCE_DIR) / "examples" / example / "1.in");
    if (!input) {
        std::fprintf(stderr, "no examples/%s/1.in\n", example.c_str());
        return 1;
    }
    const auto cases = spreadCases(count);
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));

    // One solver run for the whole table, best of `runs`.
    const fs::path folder = fs::temp_directory_path() / ("velmora-bench-table-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    double table = HUGE_VAL;
    LoadCaseTableRun::Outcome tableOutcome;
    for (int r = 0; r < runs; ++r) {
        LoadCaseTableRun run(kSolver, folder, *input);
        const auto start = std::chrono::steady_clock::now();
        tableOutcome = run.run(cases);
        table = std::min(table, seconds(std::chrono::steady_clock::now() - start));
        if (tableOutcome.end != LoadCaseTableRun::End::Finished) {
            std::fprintf(stderr, "table run failed: %s\n", tableOutcome.problem.c_str());
            return 1;
        }
    }
    fs::remove_all(folder);

    // The process-per-case runner, once.
    std::vector<CaseResult> perCase(cases.size());
    std::mutex mutex;
    LoadCaseRunner runner(kSolver, fs::temp_directory_path() / ("velmora-bench-cases-" + std::to_string(::getpid())),
                          *input, cores);
    const auto start = std::chrono::steady_clock::now();
    runner.run(cases, [&](std::size_t index, const CaseResult& result) {
        std::lock_guard<std::mutex> lock(mutex);
        perCase[index] = result;
    });
    const double processes = seconds(std::chrono::steady_clock::now() - start);

    std::size_t clean = 0, bothClean = 0, agree = 0, sameVerdict = 0;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const CaseResult& a = tableOutcome.results[k];
        const CaseResult& b = perCase[k];
        const bool aClean = a.verdict == Verdict::Ok || a.verdict == Verdict::NotOk;
        const bool bClean = b.verdict == Verdict::Ok || b.verdict == Verdict::NotOk;
        clean += aClean;
        sameVerdict += a.verdict == b.verdict;
        if (aClean && bClean && !a.mrxText.empty()) {
            ++bothClean;
            const double capacity = std::hypot(a.mrx, a.mry);
            agree += std::hypot(a.mrx - b.mrx, a.mry - b.mry) <= 0.0005 * capacity;
        }
    }
    std::printf("%zu load cases of %s, N -200 .. 2000 kN, moments all round (%zu with a capacity)\n", count,
                example.c_str(), clean);
    std::printf("one solver run, analysis 4      : %8.3f s wall (best of %d)  %9.0f cases/s\n", table, runs,
                double(count) / table);
    std::printf("one solver run per case, %d jobs : %8.3f s wall              %9.0f cases/s\n", cores, processes,
                double(count) / processes);
    std::printf("ratio                           : %8.1fx\n", processes / table);
    std::printf("capacities within 0.05 %%        : %zu of %zu cases both runners judged\n", agree, bothClean);
    std::printf("same verdict                    : %zu of %zu cases\n", sameVerdict, count);
    return 0;
}

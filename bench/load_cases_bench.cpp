// Load-case table speed: the same cases of a bundled section run through the
// table's own runner one solver at a time and then as many at a time as the
// machine has cores; prints cases per second of each and their ratio.
//   load_cases_bench [CASES] [EXAMPLE]     (default 1000 rectangle-uniaxial)
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "load_cases.h"
#include "result_source.h"

namespace fs = std::filesystem;
using namespace velmora;

namespace {

// Cases spread over the axial forces and directions a column table holds: N
// from tension to high compression, moments all round.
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

struct Timing {
    double seconds = 0.0;
    std::size_t judged = 0;
    std::size_t clean = 0;
};

Timing timeRun(const std::vector<LoadCase>& cases, const std::string& input, int jobs)
{
    const fs::path root = fs::temp_directory_path() / ("velmora-bench-" + std::to_string(jobs));
    LoadCaseRunner runner(fs::path(VELMORA_PROGRAM_DIR) / "RERUZAVODUR", root, input, jobs);
    Timing timing;
    std::mutex mutex;
    const auto start = std::chrono::steady_clock::now();
    runner.run(cases, [&](std::size_t, const CaseResult& result) {
        std::lock_guard<std::mutex> lock(mutex);
        ++timing.judged;
        if (result.verdict == Verdict::Ok || result.verdict == Verdict::NotOk) ++timing.clean;
    });
    timing.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return timing;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::size_t count = argc > 1 ? std::stoul(argv[1]) : 1000;
    const std::string example = argc > 2 ? argv[2] : "rectangle-uniaxial";
    const auto input = readWholeFile(fs::path(VELMORA_SOURCE_DIR) / "examples" / example / "1.in");
    if (!input) {
        std::fprintf(stderr, "no examples/%s/1.in\n", example.c_str());
        return 1;
    }
    const auto cases = spreadCases(count);
    const int cores = std::max(1u, std::thread::hardware_concurrency());
    const Timing one = timeRun(cases, *input, 1);
    const Timing all = timeRun(cases, *input, cores);
    std::printf("%zu load cases of %s (%zu with a capacity, the rest refused or unconverged)\n", count,
                example.c_str(), all.clean);
    std::printf("one solver at a time : %7.2f s  %7.1f cases/s\n", one.seconds, double(count) / one.seconds);
    std::printf("%d solvers at a time  : %7.2f s  %7.1f cases/s\n", cores, all.seconds, double(count) / all.seconds);
    std::printf("gain from %d cores    : %5.2fx\n", cores, one.seconds / all.seconds);
    return one.judged == count && all.judged == count ? 0 : 1;
}

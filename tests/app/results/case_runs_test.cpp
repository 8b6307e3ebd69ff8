#include "app/results/case_runs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include <stdlib.h>

#include <cstdio>
#include <set>

#include "exchange/whole_file.h"

namespace fs = std::filesystem;
using namespace velmora;

namespace {

const fs::path kSolver = fs::path(VELMORA_PROGRAM_DIR) / "RERUZAVODUR";

std::string beamInput()
{
    return readWholeFile(fs::path(VELMORA_EXAMPLES_DIR) / "rectangle-uniaxial" / "1.in").value();
}

fs::path scratchRoot(const std::string& tag)
{
    // The steady clock count is appended so that separate calls, even with the same tag, get
    // separate roots.
    return fs::temp_directory_path() /
           ("velmora-cases-" + tag + "-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
}

const fs::path kFaults = fs::path(VELMORA_TEST_DATA_DIR) / "faults";

std::map<std::size_t, CaseResult> runAll(const std::vector<LoadCase>& cases, int jobs)
{
    std::map<std::size_t, CaseResult> results;
    std::mutex mutex;
    LoadCaseRunner runner(kSolver, scratchRoot("run"), beamInput(), jobs);
    // The lock guards the map against reports arriving from different threads. A map size equal to
    // the case count shows every index was reported.
    runner.run(cases, [&](std::size_t index, const CaseResult& result) {
        std::lock_guard<std::mutex> lock(mutex);
        results[index] = result;
    });
    return results;
}

// The solver's own capacity scaled by a factor must come back as that factor.
TEST(LoadCaseRuns, UtilisationOfScaledCapacities)
{
    // These probes run first. Each result's mrx and mry are then read as the section's capacity at
    // that probe's axial force n.
    const std::vector<LoadCase> probes = {{"uniaxial", 500000, 1, 0}, {"biaxial", 300000, 2, -1}};
    const auto capacities = runAll(probes, 2);
    ASSERT_EQ(capacities.size(), probes.size());
    std::vector<LoadCase> scaled;
    const double factors[] = {0.5, 1.0, 1.2};
    for (std::size_t p = 0; p < probes.size(); ++p) {
        ASSERT_EQ(capacities.at(p).verdict, Verdict::Ok) << capacities.at(p).message;
        for (double f : factors)
            scaled.push_back({probes[p].name, probes[p].n, f * capacities.at(p).mrx, f * capacities.at(p).mry});
    }
    const auto results = runAll(scaled, 2);
    ASSERT_EQ(results.size(), scaled.size());
    for (std::size_t i = 0; i < scaled.size(); ++i) {
        const double f = factors[i % 3];
        // The tolerance scales with the factor: at f = 1.2 the utilisation may differ by up to
        // 0.0024.
        EXPECT_NEAR(results.at(i).utilisation, f, 2e-3 * f) << scaled[i].name << " x" << f;
        // At exactly the capacity the verdict may fall either way, so only the utilisation is
        // checked there.
        if (f != 1.0) {
            EXPECT_EQ(results.at(i).verdict, f < 1.0 ? Verdict::Ok : Verdict::NotOk);
        }
    }
}

TEST(LoadCaseRuns, AxialForceBeyondCapacityAndPureAxialCases)
{
    const std::vector<LoadCase> cases = {
        {"far beyond", 1e9, 1e8, 0}, {"axial", 1e6, 0, 0}, {"tension beyond", -1e9, 0, 0}, {"nothing", 0, 0, 0}};
    const auto results = runAll(cases, 2);
    ASSERT_EQ(results.size(), cases.size());
    EXPECT_EQ(results.at(0).verdict, Verdict::BeyondCapacity);
    EXPECT_EQ(results.at(1).verdict, Verdict::Ok);
    EXPECT_GT(results.at(1).utilisation, 0.0);
    EXPECT_LT(results.at(1).utilisation, 1.0);
    EXPECT_EQ(results.at(2).verdict, Verdict::BeyondCapacity);
    EXPECT_EQ(results.at(3).verdict, Verdict::Ok);
    EXPECT_EQ(results.at(3).utilisation, 0.0);
}

TEST(LoadCaseRuns, CancelStopsEverySolverAndReportsNoPartialRow)
{
    // Sixty identical cases ensure that work is still queued when the cancel arrives.
    std::vector<LoadCase> cases(60, LoadCase{"c", 500000, 1e8, 2e7});
    const fs::path root = scratchRoot("cancel");
    LoadCaseRunner runner(kSolver, root, beamInput(), 2);
    std::mutex mutex;
    std::size_t reported = 0;
    std::thread worker([&] {
        runner.run(cases, [&](std::size_t, const CaseResult& result) {
            std::lock_guard<std::mutex> lock(mutex);
            EXPECT_NE(result.verdict, Verdict::Pending);
            // The cancel is issued from inside the callback, after the second report, while other
            // solvers may still be running.
            if (++reported == 2) runner.cancel();
        });
    });
    worker.join();
    EXPECT_TRUE(runner.cancelled());
    EXPECT_LT(reported, cases.size());
    // The scratch root must be gone once run returns after the cancel.
    EXPECT_FALSE(fs::exists(root));   // every scratch folder removed: no solver left writing there
}

}  // namespace

namespace {

// A copy of a stand-in solver of the fault folder in a scratch folder of its
// own, with the real solver it hands over to.
struct StandInSolver {
    fs::path folder = scratchRoot("stand-in");
    fs::path script;
    explicit StandInSolver(const std::string& name)
    {
        fs::create_directories(folder);
        script = folder / name;
        fs::copy_file(kFaults / "runner-hung-solver" / name, script);
        fs::permissions(script, fs::perms::owner_all);
        ::setenv("REAL_SOLVER", kSolver.c_str(), 1);
    }
    ~StandInSolver() { fs::remove_all(folder); }
};

// The process groups of the processes whose command line holds `marker`.
std::set<long> groupsWith(const std::string& marker)
{
    std::set<long> groups;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        const auto cmdline = readWholeFile(entry.path() / "cmdline");
        const auto stat = readWholeFile(entry.path() / "stat");
        // Entries whose files cannot be read are skipped, such as processes that ended during the
        // scan.
        if (!cmdline || !stat || cmdline->find(marker) == std::string::npos) continue;
        long pgrp = 0;
        char state = 0;
        // The command name in parentheses may hold spaces, so parsing starts after the last ')'.
        // The state is read, the parent id is skipped, and the group is read. For "123 (sh) S 1
        // 123 ...", this gives state S and group 123.
        if (std::sscanf(stat->c_str() + stat->rfind(')') + 1, " %c %*d %ld", &state, &pgrp) == 2) groups.insert(pgrp);
    }
    return groups;
}

// Live processes (zombies aside) in any of `groups`.
int membersOf(const std::set<long>& groups)
{
    int members = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        const auto stat = readWholeFile(entry.path() / "stat");
        if (!stat || stat->rfind(')') == std::string::npos) continue;
        long pgrp = 0;
        char state = 0;
        // Zombies ('Z') stay in /proc until they are reaped, so they do not count as live.
        if (std::sscanf(stat->c_str() + stat->rfind(')') + 1, " %c %*d %ld", &state, &pgrp) == 2 && state != 'Z' &&
            groups.count(pgrp))
            ++members;
    }
    return members;
}

}  // namespace

// A solver that never ends on some cases (N = 0): each of those is stopped
// at the time limit and reported as an error; every other case gets its
// verdict, and no scratch folder is left.
TEST(LoadCaseRunsFaults, runner_hung_solver_TimeLimitPerCase)
{
    const StandInSolver solver("hang-one.sh");
    std::vector<LoadCase> cases;
    // Cases 0 and 3 have N = 0, so these two hang; the other four run normally.
    for (int k = 0; k < 6; ++k) cases.push_back({"c", k % 3 == 0 ? 0.0 : 500000.0, 1e8, 0.0});
    const fs::path root = scratchRoot("hung");
    // The 3000 ms limit is what the expected message renders as "3 s".
    LoadCaseRunner runner(solver.script, root, beamInput(), 2, std::chrono::milliseconds(3000));
    std::map<std::size_t, CaseResult> results;
    std::mutex mutex;
    runner.run(cases, [&](std::size_t index, const CaseResult& result) {
        std::lock_guard<std::mutex> lock(mutex);
        results[index] = result;
    });
    ASSERT_EQ(results.size(), cases.size());
    for (std::size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(k);
        if (cases[k].n == 0.0) {
            EXPECT_EQ(results[k].verdict, Verdict::Failed);
            EXPECT_EQ(verdictText(results[k].verdict), "errore");
            EXPECT_NE(results[k].message.find("non ha finito entro 3 s"), std::string::npos) << results[k].message;
        } else {
            EXPECT_EQ(results[k].verdict, Verdict::Ok) << results[k].message;
        }
    }
    EXPECT_FALSE(fs::exists(root));
}

// A cancel stops the solver's whole process group: the child the stand-in
// waits on goes with it.
TEST(LoadCaseRunsFaults, runner_hung_solver_CancelStopsTheProcessGroup)
{
    const StandInSolver solver("hang-child.sh");
    const std::string marker = solver.folder.filename().string();
    LoadCaseRunner runner(solver.script, scratchRoot("group"), beamInput(), 2);
    std::thread worker([&] {
        runner.run(std::vector<LoadCase>(4, LoadCase{"c", 500000, 1e8, 0}), [](std::size_t, const CaseResult&) {});
    });
    // Both stand-ins and their sleeping children started.
    std::set<long> groups;
    for (int wait = 0; wait < 1000 && (groups.size() < 2 || membersOf(groups) < 4); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        groups = groupsWith(marker);
    }
    ASSERT_EQ(groups.size(), 2u);
    ASSERT_EQ(membersOf(groups), 4);
    runner.cancel();
    worker.join();
    // Killed processes leave the table as soon as they are reaped.
    for (int wait = 0; wait < 200 && membersOf(groups) > 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(membersOf(groups), 0);
}

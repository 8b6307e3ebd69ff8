#include "app/results/load_cases.h"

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

#include "exchange/working_folder.h"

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
    return fs::temp_directory_path() /
           ("velmora-cases-" + tag + "-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
}

std::map<std::size_t, CaseResult> runAll(const std::vector<LoadCase>& cases, int jobs)
{
    std::map<std::size_t, CaseResult> results;
    std::mutex mutex;
    LoadCaseRunner runner(kSolver, scratchRoot("run"), beamInput(), jobs);
    runner.run(cases, [&](std::size_t index, const CaseResult& result) {
        std::lock_guard<std::mutex> lock(mutex);
        results[index] = result;
    });
    return results;
}

TEST(PastedLoadCases, SpreadsheetRowsWithHeaderAndDecimalCommas)
{
    const std::string text =
        "Caso\tN\tMx\tMy\r\n"
        "C1\t500000\t1,5e8\t-2,25e7\r\n"
        "C2;-100000,5;0;3e7\r\n"
        "\r\n"
        "1000 2000 3000\n"
        "C4\t1OO\t0\t0\n"          // letters O for zeros
        "C5\t1\t2\n"               // a missing value
        "C6\t1.000,5\t0\t0\n";     // thousands separator and decimal comma
    const PastedCases pasted = parseLoadCases(text);
    ASSERT_EQ(pasted.cases.size(), 3u);
    EXPECT_EQ(pasted.cases[0].name, "C1");
    EXPECT_DOUBLE_EQ(pasted.cases[0].mx, 1.5e8);
    EXPECT_DOUBLE_EQ(pasted.cases[0].my, -2.25e7);
    EXPECT_DOUBLE_EQ(pasted.cases[1].n, -100000.5);
    EXPECT_EQ(pasted.cases[2].name, "5");   // three numbers: named by its line
    EXPECT_DOUBLE_EQ(pasted.cases[2].my, 3000);
    ASSERT_EQ(pasted.problems.size(), 3u);
    EXPECT_NE(pasted.problems[0].find("riga 6"), std::string::npos);
    EXPECT_NE(pasted.problems[0].find("1OO"), std::string::npos);
    EXPECT_NE(pasted.problems[1].find("riga 7"), std::string::npos);
    EXPECT_NE(pasted.problems[2].find("riga 8"), std::string::npos);
}

const fs::path kFaults = fs::path(VELMORA_TEST_DATA_DIR) / "faults";

std::string pastedFault(const std::string& fault)
{
    return readWholeFile(kFaults / fault / "pasted.txt").value();
}

// One comma-separated row: no header (it holds numbers, and a lone row is
// none), so it is named as a row that was not read, with the hint about
// separators.
TEST(PastedLoadCasesFaults, paste_csv_row_dropped)
{
    const PastedCases pasted = parseLoadCases(pastedFault("paste-csv-row-dropped"));
    EXPECT_TRUE(pasted.cases.empty());
    ASSERT_EQ(pasted.problems.size(), 1u);
    EXPECT_NE(pasted.problems[0].find("riga 1: "), std::string::npos) << pasted.problems[0];
    EXPECT_NE(pasted.problems[0].find("non con virgole"), std::string::npos) << pasted.problems[0];
}

// A first row whose numbers carry thousands points is reported like any
// other row, not dropped as a header.
TEST(PastedLoadCasesFaults, paste_first_row_thousands)
{
    const PastedCases pasted = parseLoadCases(pastedFault("paste-first-row-thousands"));
    ASSERT_EQ(pasted.cases.size(), 1u);
    EXPECT_EQ(pasted.cases[0].name, "Caso2");
    ASSERT_EQ(pasted.problems.size(), 1u);
    EXPECT_NE(pasted.problems[0].find("riga 1: N \"1.500.000,0\""), std::string::npos) << pasted.problems[0];
}

// A header is the first of several rows, in words only; every other row not
// taken is named.
TEST(PastedLoadCases, HeaderOnlyAWordRowBeforeOthers)
{
    struct Case { const char* text; std::size_t cases, problems; };
    const Case cases[] = {
        {"Caso\tN\tMx\tMy\nC1\t1\t2\t3\n", 1, 0},
        {"\n\nNome;N [kN];Mx;My\r\nC1;1;2;3\r\n", 1, 0},
        {"Caso\tN\tMx\tMy\n", 0, 1},               // alone: reported, not silently a header
        {"Combinazione 1\tN\tMx\tMy\nC1\t1\t2\t3\n", 1, 1},   // a digit: no header
        {"C1\t1e3\t2\t3\nC2\t1\t2\t3\n", 2, 0},
    };
    for (const Case& c : cases) {
        const PastedCases pasted = parseLoadCases(c.text);
        EXPECT_EQ(pasted.cases.size(), c.cases) << c.text;
        EXPECT_EQ(pasted.problems.size(), c.problems) << c.text;
    }
}

TEST(LoadDirection, SearchAimsAlongTheDemand)
{
    struct Case { LoadCase load; std::optional<LoadDirection> expected; };
    const Case cases[] = {
        {{"", 500, 100, 0}, LoadDirection{0, 1}},
        {{"", 500, -100, 50}, LoadDirection{0.5, -1}},
        {{"", 0, 30, 60}, LoadDirection{1, 0.5}},
        {{"", -500, 100, 0}, LoadDirection{0, -1}},   // tension turns the load point round
        {{"", 500, 0, 0}, std::nullopt},
        {{"", 0, -4e8, 4.899e-8}, LoadDirection{0, -1}},   // a spreadsheet's rounding left over
        {{"", 500, 1, 0.1234567}, LoadDirection{0.123457, 1}},
    };
    for (const Case& c : cases) {
        const auto got = demandDirection(c.load);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_DOUBLE_EQ(got->ex, c.expected->ex);
            EXPECT_DOUBLE_EQ(got->ey, c.expected->ey);
        }
    }
}

TEST(LoadDirection, OnlyTheLoadLinesOfTheInputChange)
{
    const std::string base = beamInput();
    const std::string changed = inputWithLoad(base, -1250.5, 0.5, -1);
    EXPECT_NE(changed.find("\r\nN \r\n-1250.5\r\nex\r\n0.5\r\ney\r\n-1\r\nNumero di Vertici\r\n"), std::string::npos);
    const auto tail = [](const std::string& s) { return s.substr(s.find("Numero di Vertici")); };
    EXPECT_EQ(tail(changed), tail(base));
}

// The solver's own capacity scaled by a factor must come back as that factor.
TEST(LoadCaseRuns, UtilisationOfScaledCapacities)
{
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
        EXPECT_NEAR(results.at(i).utilisation, f, 2e-3 * f) << scaled[i].name << " x" << f;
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
    std::vector<LoadCase> cases(60, LoadCase{"c", 500000, 1e8, 2e7});
    const fs::path root = scratchRoot("cancel");
    LoadCaseRunner runner(kSolver, root, beamInput(), 2);
    std::mutex mutex;
    std::size_t reported = 0;
    std::thread worker([&] {
        runner.run(cases, [&](std::size_t, const CaseResult& result) {
            std::lock_guard<std::mutex> lock(mutex);
            EXPECT_NE(result.verdict, Verdict::Pending);
            if (++reported == 2) runner.cancel();
        });
    });
    worker.join();
    EXPECT_TRUE(runner.cancelled());
    EXPECT_LT(reported, cases.size());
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
        if (!cmdline || !stat || cmdline->find(marker) == std::string::npos) continue;
        long pgrp = 0;
        char state = 0;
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
    for (int k = 0; k < 6; ++k) cases.push_back({"c", k % 3 == 0 ? 0.0 : 500000.0, 1e8, 0.0});
    const fs::path root = scratchRoot("hung");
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

// The load-case table as one solver run: the files it writes and reads, the
// results by position, the progress from the solver's count, and a cancel or
// a time limit that end the solver's whole process group.
#include "app/results/load_case_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "exchange/working_folder.h"
#include "tests/app/support/solver_runs.h"

namespace fs = std::filesystem;
using namespace velmora;

namespace {

const fs::path kSolver = velmora::testing::kSolverPath;
using velmora::testing::exampleInput;

// Each test gets its own temporary folder named after the test and the process id. It is emptied
// before use and removed afterwards.
class TableRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() / (std::string("velmora-table-") + info->name() + "-" +
                                              std::to_string(::getpid()));
        // Clears anything left under the same name before the folder is made again.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST(TableFiles, CasesAndInputAsTheSolverReadsThem)
{
    const std::vector<LoadCase> cases = {{"C 1#a", 500000, 1.5e8, -0.1}, {"", -2.5, 0, 1e-300}};
    // A space and '#' become '_', and an empty name becomes '-'. -0.1 is written with 17
    // significant digits and 1.5e8 in full. Every line ends in CRLF.
    EXPECT_EQ(loadCaseFileText(cases), "C_1_a\t500000\t150000000\t-0.10000000000000001\r\n"
                                       "-\t-2.5\t0\t1e-300\r\n");
    // The input's last line is replaced by analysis code 4 with CRLF, whatever its old value or
    // line ending.
    EXPECT_EQ(tableInput("a\r\nnd\r\n100\r\n1\r\n"), "a\r\nnd\r\n100\r\n4\r\n");
    EXPECT_EQ(tableInput("a\nb\n3"), "a\nb\n4\r\n");
}

TEST(TableFiles, CasiOutIsReadByPositionAndCheckedAgainstTheCasesSent)
{
    const std::vector<LoadCase> cases = {{"a", 500000, 1e8, 0}, {"b", 1e9, 1, 0}, {"c", 0, 0, 0}, {"d", -1e5, -1e8, 0}};
    const std::string header = "caso\tN\tMx\tMy\tMRx\tMRy\tutilizzo\tesito\r\n";
    // Row c is Ok with a utilisation but no capacity, so its capacity text stays empty. Rows b and
    // d use the verdict texts read as BeyondCapacity and NotConverged.
    const std::string good = header +
                             "a\t500000\t100000000\t0\t450656107.553262\t-45.4760991\t0.221898341\tOK\r\n"
                             "b\t1e+09\t1\t0\t\t\t\tN OLTRE LA CAPACITA\r\n"
                             "c\t0\t0\t0\t\t\t0\tOK\r\n"
                             "d\t-100000\t-100000000\t0\t\t\t\tNON CONVERGENTE\r\n";
    const CaseTableReading r = readCaseTable(good, cases);
    ASSERT_EQ(r.problem, "");
    ASSERT_EQ(r.results.size(), 4u);
    EXPECT_EQ(r.results[0].verdict, Verdict::Ok);
    EXPECT_EQ(r.results[0].mrxText, "450656107.553262");
    EXPECT_DOUBLE_EQ(r.results[0].mry, -45.4760991);
    EXPECT_EQ(r.results[0].utilisationText, "0.221898341");
    EXPECT_EQ(r.results[1].verdict, Verdict::BeyondCapacity);
    EXPECT_EQ(r.results[2].verdict, Verdict::Ok);
    EXPECT_EQ(r.results[2].mrxText, "");
    EXPECT_EQ(r.results[3].verdict, Verdict::NotConverged);

    const struct {
        std::string text;
        const char* problem;
    } bad[] = {
        {header + "a\t500000\t100000000\t0\t1\t2\t0.5\tOK\r\n", "casi.out ha 1 righe di casi invece di 4"},
        {"", "casi.out ha 0 righe di casi invece di 4"},
        {good.substr(0, good.find("d\t")) + "d\t-100001\t-100000000\t0\t\t\t\tNON CONVERGENTE\r\n",
         "casi.out riga 5: N non corrisponde al caso d"},
        {good.substr(0, good.find("d\t")) + "d\t-100000\t-100000000\t0\t\t\t\tFORSE\r\n",
         "casi.out riga 5: esito sconosciuto \"FORSE\""},
        {good.substr(0, good.find("d\t")) + "d\t-100000\t-100000000\t0\t\t\t\tOK\r\n",
         "casi.out riga 5: utilizzo mancante"},
        {good.substr(0, good.find("d\t")) + "d\t-100000\t-1e8\t0\r\n", "casi.out riga 5: non è una riga di risultati"},
    };
    for (const auto& b : bad) EXPECT_EQ(readCaseTable(b.text, cases).problem, b.problem);
}

TEST_F(TableRun, WholeTableInOneRunWithItsProgress)
{
    std::vector<LoadCase> cases;
    for (int k = 0; k < 40; ++k)
        cases.push_back({"c" + std::to_string(k), -200000.0 + 55000.0 * k, 2e8 * std::cos(0.4 * k), 1e8 * std::sin(0.4 * k)});
    cases.push_back({"assiale", 1e6, 0, 0});
    cases.push_back({"oltre", 1e9, 1e8, 0});
    // A stale table is left in the folder beforehand; the run must still finish with only its own
    // results.
    std::ofstream(folder / "CASI.OUT", std::ios::binary) << "an earlier run's table\r\n";
    LoadCaseTableRun run(kSolver, folder, exampleInput("rectangle-uniaxial"));
    std::size_t lastDone = 0, lastTotal = 0;
    bool ordered = true;
    // Records whether each progress count is strictly larger than the last.
    const auto outcome = run.run(cases, [&](std::size_t done, std::size_t total) {
        ordered = ordered && done > lastDone;
        lastDone = done;
        lastTotal = total;
    });
    ASSERT_EQ(outcome.end, LoadCaseTableRun::End::Finished) << outcome.problem;
    ASSERT_EQ(outcome.results.size(), cases.size());
    EXPECT_TRUE(ordered);
    EXPECT_EQ(lastDone, cases.size());
    EXPECT_EQ(lastTotal, cases.size());
    // The files of the run are in the working folder, analysis 4 on 1.in's last line.
    const std::string input = readWholeFile(folder / "1.in").value();
    // The last line of 1.in is analysis code 4.
    EXPECT_EQ(input.substr(input.size() - 3), "4\r\n");
    EXPECT_EQ(readWholeFile(folder / "casi.in").value(), loadCaseFileText(cases));
    int judged = 0;
    for (const CaseResult& r : outcome.results) judged += r.verdict == Verdict::Ok || r.verdict == Verdict::NotOk;
    EXPECT_GE(judged, 30);
    const CaseResult& axial = outcome.results[40];
    EXPECT_EQ(axial.verdict, Verdict::Ok);
    EXPECT_NEAR(axial.utilisation, 1e6 / (20.0 * 180000 + 4 * 490.9 * 434.8), 1e-6);
    EXPECT_EQ(outcome.results[41].verdict, Verdict::BeyondCapacity);
    // A demand of 100 kNm at 500 kN: 450.66 kNm capacity, all digits kept.
    for (const CaseResult& r : outcome.results)
        if (!r.mrxText.empty()) {
            // The number read equals the parse of the text kept, so no digits are lost between
            // them.
            EXPECT_EQ(std::stod(r.mrxText), r.mrx);
        }
}

// A table the solver takes long over: the confined column at 99 % of its
// nominal axial capacity, where its crushed concrete carries less than f'cc,
// so that every case searches all round before it gives up.
std::vector<LoadCase> slowCases()
{
    std::vector<LoadCase> cases;
    // Two hundred cases at the same N and Mx, with My differing by k.
    for (int k = 0; k < 200; ++k) cases.push_back({"lento" + std::to_string(k), 7.4e6, 1e8, 3e7 + k});
    return cases;
}

TEST_F(TableRun, CancelEndsTheSolverAtOnce)
{
    // A stale table that must not survive as the cancelled run's result.
    std::ofstream(folder / "casi.out", std::ios::binary) << "an earlier run's table\r\n";
    LoadCaseTableRun run(kSolver, folder, exampleInput("confined-law8"));
    // Cancels from another thread while the run is working.
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        run.cancel();
    });
    const auto start = std::chrono::steady_clock::now();
    const auto outcome = run.run(slowCases());
    const auto took = std::chrono::steady_clock::now() - start;
    canceller.join();
    EXPECT_EQ(outcome.end, LoadCaseTableRun::End::Cancelled);
    EXPECT_TRUE(outcome.results.empty());
    // The whole run, cancel included, ends well within 30 s.
    EXPECT_LT(took, std::chrono::seconds(30));
    // No table: the earlier one was removed, the solver's own is still empty.
    EXPECT_TRUE(!fs::exists(folder / "casi.out") || fs::file_size(folder / "casi.out") == 0);
    // Cancelled before it starts: no solver at all.
    const auto again = run.run(slowCases());
    EXPECT_EQ(again.end, LoadCaseTableRun::End::Cancelled);
}

TEST_F(TableRun, TimeLimitEndsTheRunAsAnError)
{
    LoadCaseTableRun run(kSolver, folder, exampleInput("confined-law8"));
    // With a 500 ms limit, the message states the limit as 0.5 s.
    run.setTimeLimit(std::chrono::milliseconds(500));
    const auto outcome = run.run(slowCases());
    EXPECT_EQ(outcome.end, LoadCaseTableRun::End::TimedOut);
    EXPECT_EQ(outcome.problem, "il solutore non ha finito entro 0.5 s: calcolo interrotto, nessun risultato");
    EXPECT_TRUE(outcome.results.empty());
}

TEST_F(TableRun, SolverRefusalIsReportedWithItsMessage)
{
    std::string input = exampleInput("rectangle-uniaxial");
    // Replaces the seven characters "nd\r\n100" with "nd\r\n0", a value the solver rejects.
    input.replace(input.find("nd\r\n100"), 7, "nd\r\n0");
    LoadCaseTableRun run(kSolver, folder, input);
    const auto outcome = run.run({{"a", 0, 1e8, 0}});
    // The outcome is Failed, and the problem joins the exit status with the solver's own message.
    EXPECT_EQ(outcome.end, LoadCaseTableRun::End::Failed);
    EXPECT_EQ(outcome.problem, "il solutore è terminato con stato 2: 1.in line 50: expected the number of grid "
                               "divisions nd (an integer from 1 to 100), found \"0\"");
}

}  // namespace

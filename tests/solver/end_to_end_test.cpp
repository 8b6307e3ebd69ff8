// The built RERUZAVODUR run as the desktop program runs it: in a copy of each
// bundled example working folder, without arguments and with no keyboard.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/solver/support/independent_check.h"
#include "solver/input.h"
#include "tests/solver/support/result_text.h"

namespace fs = std::filesystem;

namespace {

using rztest::crlfLines;
using rztest::numbers;
using rztest::readFile;

const fs::path kExamples = fs::path(VELMORA_SOURCE_DIR) / "examples";
const fs::path kSolver = fs::path(VELMORA_PROGRAM_DIR) / "RERUZAVODUR";

// Lines of 1.in without their line ends.
std::vector<std::string> inputLines(const fs::path& file) {
    std::vector<std::string> lines;
    std::istringstream in(readFile(file));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The concrete law code: the first line after the "CLS" label.
int concreteLaw(const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].rfind("CLS", 0) == 0) return std::atoi(lines[i + 1].c_str());
    return 0;
}

int analysisType(const std::vector<std::string>& lines) {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->find_first_not_of(' ') != std::string::npos) return std::atoi(it->c_str());
    return 0;
}

class ExampleRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        scratch = fs::temp_directory_path() /
                  (std::string("rz-e2e-") + info->name() + "-" + std::to_string(::getpid()));
        fs::remove_all(scratch);
    }
    void TearDown() override { fs::remove_all(scratch); }

    // Runs the solver in `folder` with standard input as given ("</dev/null"
    // or "<&-" for a closed one); returns its exit status and keeps its console.
    int runSolver(const fs::path& folder, const char* input) {
        const std::string command = "cd '" + folder.string() + "' && '" + kSolver.string() +
                                    "' " + input + " >console.txt 2>&1";
        const int status = std::system(command.c_str());
        console = readFile(folder / "console.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Copies the example's 1.in into the scratch folder, with a coarser grid
    // of nd divisions when asked, and solves it there.
    fs::path solveExample(const fs::path& example, int nd = 0) {
        const fs::path folder = scratch / example.filename();
        fs::create_directories(folder);
        fs::copy(example / "1.in", folder / "1.in");
        if (nd > 0) {
            auto lines = inputLines(folder / "1.in");
            while (!lines.empty() && lines.back().find_first_not_of(' ') == std::string::npos)
                lines.pop_back();
            lines.at(lines.size() - 2) = std::to_string(nd);   // nd, before the analysis type
            std::ofstream out(folder / "1.in", std::ios::binary);
            for (const auto& line : lines) out << line << "\r\n";
        }
        EXPECT_EQ(runSolver(folder, "</dev/null"), 0) << example.filename() << ": " << console;
        return folder;
    }

    static std::vector<fs::path> examples() {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(kExamples))
            if (fs::exists(entry.path() / "1.in")) found.push_back(entry.path());
        return found;
    }

    fs::path scratch;
    std::string console;
};

constexpr double kAgreement = 0.005;   // relative to the resultant moment

TEST_F(ExampleRun, EveryExampleEndsByItselfAndWritesItsFiles) {
    const auto all = examples();
    for (const fs::path& example : all) {
        const std::string name = example.filename().string();
        const fs::path folder = solveExample(example);

        const auto input = inputLines(folder / "1.in");
        const int analysis = analysisType(input);
        const int law = concreteLaw(input);
        const bool lawSteps = law == 7 || law == 8;
        const auto mom = crlfLines(readFile(folder / "mom.out"));
        const std::size_t records = analysis == 2 ? 20 : 1;
        ASSERT_EQ(mom.size(), 2 * records + (analysis == 2 ? 100 : 0)) << name;
        for (std::size_t r = 0; r < records; ++r) {
            EXPECT_EQ(mom[2 * r].size(), 336u) << name << " record " << r + 1;
            EXPECT_EQ(mom[2 * r + 1].size(), 36u) << name << " record " << r + 1;
        }
        const auto dom = crlfLines(readFile(folder / "DOM.out"));
        const auto cur = crlfLines(readFile(folder / "cur.out"));
        EXPECT_EQ(dom.size(), analysis == 3 ? (lawSteps ? 1200u : 60u) : 0u) << name;
        EXPECT_EQ(cur.size(), analysis == 2 ? 22u : 0u) << name;
        for (const auto& line : dom) EXPECT_EQ(line.size(), 84u) << name;
        for (const auto& line : cur) EXPECT_EQ(line.size(), 360u) << name;
        if (analysis == 2) {
            EXPECT_EQ(console.substr(0, 10), "  19\n  18\n") << name;
        }
    }
    EXPECT_GE(all.size(), 6u);
}

// On a coarser grid than the examples' own, to keep the check quick: both
// sides work on the same fibre model, so the agreement means the same.
TEST_F(ExampleRun, UltimateMomentsAndDomainAgreeWithTheIndependentCheck) {
    constexpr int kCheckNd = 40;
    constexpr int kDomainSample = 5;   // every fifth domain point
    for (const fs::path& example : examples()) {
        const std::string name = example.filename().string();
        const fs::path folder = solveExample(example, kCheckNd);
        rz::InputData in;
        rz::InputError error;
        ASSERT_TRUE(rz::readInput((folder / "1.in").string(), in, error)) << error.message;
        auto section = rzcheck::buildSection(in);
        rz::Section& s = *section;
        const bool lawSteps = in.concrete.lawType == 7 || in.concrete.lawType == 8;
        const int steps = lawSteps && in.analysisType != 2 ? 20 : 1;

        if (in.analysisType == 3) {
            // The last block, at the last raised concrete ultimate strain.
            for (int k = 1; k <= steps; ++k) s.in.concrete.eps2 += double(0.00022f);
            const auto dom = crlfLines(readFile(folder / "DOM.out"));
            ASSERT_GE(dom.size(), 60u) << name;
            for (std::size_t p = dom.size() - 60; p < dom.size(); p += kDomainSample) {
                const auto v = numbers(dom[p]);
                const double capacity = rzcheck::independentCapacity(s, in.N, v[1], v[2]);
                EXPECT_NEAR(std::hypot(v[1], v[2]), capacity, kAgreement * capacity)
                    << name << " domain point " << v[0];
            }
            continue;
        }
        // The ultimate state; laws 7 and 8 keep the step of largest moment
        // over the twenty raised concrete ultimate strains.
        rzcheck::CheckPoint best;
        double bestM = -1;
        for (int k = 1; k <= steps; ++k) {
            if (lawSteps && in.analysisType != 2) s.in.concrete.eps2 += double(0.00022f);
            const auto p = rzcheck::independentUltimate(s, in.N, s.in.ex, s.in.ey);
            ASSERT_TRUE(p.found) << name << " step " << k;
            if (std::hypot(p.Mx, p.My) > bestM) {
                best = p;
                bestM = std::hypot(p.Mx, p.My);
            }
        }
        const auto record = numbers(crlfLines(readFile(folder / "mom.out")).at(0));
        EXPECT_NEAR(record[0], best.Mx, kAgreement * bestM) << name << " Mx";
        EXPECT_NEAR(record[1], best.My, kAgreement * bestM) << name << " My";
    }
}

TEST_F(ExampleRun, RejectedAxialForceEndsWithoutKeyboardAndKeepsEarlierResults) {
    const fs::path folder = scratch / "rejected";
    fs::create_directories(folder);
    auto lines = inputLines(kExamples / "rectangle-uniaxial" / "1.in");
    ASSERT_GT(lines.size(), 5u);
    lines[4] = " 1E+30 ";   // the axial force, far beyond any capacity
    std::ofstream in(folder / "1.in", std::ios::binary);
    for (const auto& line : lines) in << line << "\r\n";
    in.close();
    std::ofstream(folder / "mom.out", std::ios::binary) << "earlier\r\n";

    for (const char* input : {"<&-", "</dev/null"}) {
        EXPECT_EQ(runSolver(folder, input), 3) << input << ": " << console;
        EXPECT_EQ(console.rfind("LO SFORZO NORMALE E' MAGGIORE DI QUELLO ULTIMO\n", 0), 0u) << console;
        EXPECT_NE(console.find("LO SFORZO NORMALE ULTIMO E' COMPRESO FRA"), std::string::npos);
        EXPECT_EQ(readFile(folder / "mom.out"), "earlier\r\n");
    }
}

}  // namespace

namespace {

TEST_F(ExampleRun, ConsoleNobodyReadsDoesNotStopTheRun) {
    // The progress display may stop reading: the solver's console is a pipe
    // whose reading end is already closed when the run starts.
    const fs::path folder = scratch / "unread-console";
    fs::create_directories(folder);
    fs::copy(kExamples / "frp-strips" / "1.in", folder / "1.in");
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int none = ::open("/dev/null", O_RDONLY);
        if (::chdir(folder.c_str()) != 0 || none < 0) ::_exit(100);
        ::dup2(none, 0);
        ::dup2(ends[1], 1);
        ::execl(kSolver.c_str(), "RERUZAVODUR", static_cast<char*>(nullptr));
        ::_exit(101);
    }
    ::close(ends[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(crlfLines(readFile(folder / "cur.out")).size(), 22u);
}

}  // namespace

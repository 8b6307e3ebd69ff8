// One solver run in a working folder, in-process: which result files a run
// writes and which it leaves alone, the console messages, the exit statuses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "solver/run.h"
#include "tests/solver/support/result_text.h"

namespace {

using rztest::crlfLines;
using rztest::readFile;

// A 300 x 600 rectangle with four bars of area 250 at 40 from the edges:
// concrete fc = 15 (Nc = 2 700 000), steel fs = 400 (Nmax = 3 100 000,
// Nmin = -400 000); compression positive.
struct Problem {
    // N is the axial force, compression positive. The default 500000 lies between Nmin = -400 000
    // and Nmax = 3 100 000, so a run goes on to compute moments.
    double N = 500000;
    double ex = 0, ey = 100;
    // The text of the concrete block after the CLS line: the law number, then six values, each on
    // its own CRLF line. Tests swap this text whole.
    const char* concreteLaw = "6\r\n0.002\r\n15\r\n0.0035\r\n0\r\n0\r\n0\r\n";
    bool frp = false;
    // nd sets the cell grid: with the 300 × 600 outline, nd = 100 gives cells of 3 × 6, as the
    // strip test notes.
    int nd = 12;
    // Selects what the run does. 1 writes one mom.out record, 2 writes the moment-curvature
    // diagram into mom.out and cur.out, and 3 writes the domain into DOM.out, as the tests below
    // check.
    int analysis = 1;
    double shift = 0;   // added to every coordinate: the section moved along x and y
};

// Writes 1.in with CRLF line ends in this order: header, N, ex, ey, and four vertices closed by
// repeating vertex 1 as vertex 5. Then come concrete, steel, four bars, the FRP block, tolerance,
// nd and the analysis number.
std::string inputFile(const Problem& p) {
    auto at = [&p](double x, double y) {
        char text[80];
        // Coordinates get three decimals, so 40 prints as 40.000. Tests that search and replace
        // text in 1.in, such as 10.000   0.000, depend on this exact form.
        std::snprintf(text, sizeof text, "%.3f   %.3f", x + p.shift, y + p.shift);
        return std::string(text);
    };
    std::ostringstream f;
    // Twelve significant digits write N, ex and ey without an exponent or loss for the values used
    // here: 500000 prints as 500000 and 3e7 as 30000000.
    f.precision(12);
    f << "PROGRAMMA PRESSOFLESSIONE DEVIATA - FILE DI INPUT\r\n"
      << " VERS.  2.1    R. QUERMATIX      01.01.07\r\n"
      << "   ********************************    \r\n"
      << "N \r\n " << p.N << " \r\nex\r\n " << p.ex << " \r\ney\r\n " << p.ey << " \r\n"
      << "Numero di Vertici\r\n 4 \r\nN\xB0  X   Y\r\n"
      << " 1    " << at(0, 0) << "\r\n 2    " << at(300, 0) << "\r\n 3    " << at(300, 600) << "\r\n"
      << " 4    " << at(0, 600) << "\r\n 5    " << at(0, 0) << "\r\n"
      << "CLS\r\n" << p.concreteLaw
      << "ACCIAIO\r\n2\r\n0.002\r\n200000\r\n0.01\r\n0\r\n0\r\n0\r\n"
      << "FERRI\r\n4\r\n X      Y    DIAMETRO\r\n"
      << at(40, 40) << "   250.000000\r\n" << at(260, 40) << "   250.000000\r\n"
      << at(260, 560) << "   250.000000\r\n" << at(40, 560) << "   250.000000\r\n"
      << "FIBRA\r\n";
    // With FRP, the block gives counts of 1 and one strip from (10, 0) to (290, 0) on the bottom
    // face; without it, both counts are 0.
    if (p.frp)
        f << " 1 \r\n 1 \r\n1.20000\r\n" << at(10, 0) << "\r\n" << at(290, 0) << "\r\n";
    else
        f << " 0 \r\n 0 \r\n";
    // nd must come straight after its own nd line, because the bad-input test replaces the exact
    // text nd, CRLF, 12, CRLF.
    f << "1\r\n0.01\r\n200000\r\n"
      << "Tolleranza\r\n 1E-04 \r\nnd\r\n" << p.nd << "\r\n" << p.analysis << "\r\n";
    return f.str();
}

// Written into result files before a run, so a test can tell whether the run touched them.
constexpr const char* kEarlier = "an earlier run's content\r\n";

// Each test runs the solver in process, in its own temporary folder named after the test and the
// process id, which is removed before and after the test.
class SolverRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 (std::string("rz-driver-") + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void write(const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    std::string read(const std::string& name) { return readFile(folder / name); }
    // Leaves an earlier run's content in all three result files.
    void earlierResults() {
        for (const char* name : {"mom.out", "DOM.out", "cur.out"}) write(name, kEarlier);
    }
    // run writes 1.in from a Problem first. runAsIs uses whatever 1.in the folder already holds,
    // which lets tests edit the text or put a non-file there.
    int run(const Problem& p, const std::string& keyboardText = "") {
        write("1.in", inputFile(p));
        return runAsIs(keyboardText);
    }
    int runAsIs(const std::string& keyboardText = "") {
        // Clearing the captured console means each assertion sees only the latest run's messages.
        console.str("");
        // The keyboard text is handed to the solver as its input stream; every test here leaves it
        // empty.
        std::istringstream keyboard(keyboardText);
        return rz::runSolver(folder, console, keyboard);
    }

    std::filesystem::path folder;
    std::ostringstream console;
};

// Concrete law 1 with fc = 0.0025 x 6000 = 15 and law 2 with 0.002 x 7500 = 15
// give the same capacities as the default law 6.
constexpr const char* kLinearConcrete = "1\r\n0.0025\r\n6000\r\n0\r\n0\r\n0\r\n0\r\n";
constexpr const char* kElasticPlasticConcrete = "2\r\n0.002\r\n7500\r\n0.0035\r\n0\r\n0\r\n0\r\n";
// Law 7 takes the values of law 6 except -1000 in the fifth place; the law-7 tests check record
// and line counts rather than values.
constexpr const char* kParabolaLinearConcrete = "7\r\n0.002\r\n15\r\n0.0035\r\n-1000\r\n0\r\n0\r\n";

// Analysis 1 writes exactly one two-line record into mom.out. Its last 48 characters are the
// section's Nmin, Nmax and Nc, -400 000, 3 100 000 and 2 700 000, in 16-wide fields.
TEST_F(SolverRun, UltimateMomentsWriteOneRecordAndLeaveTheOtherFilesAlone) {
    earlierResults();
    ASSERT_EQ(run(Problem{.concreteLaw = kLinearConcrete}), rz::kExitNormal) << console.str();
    const auto mom = crlfLines(read("mom.out"));
    ASSERT_EQ(mom.size(), 2u);
    EXPECT_EQ(mom[0].size(), 336u);
    EXPECT_EQ(mom[0].substr(288), "        -400000.        3100000.        2700000.");
    EXPECT_EQ(read("DOM.out"), kEarlier);
    EXPECT_EQ(read("cur.out"), kEarlier);
    EXPECT_EQ(console.str(), "");
}

TEST_F(SolverRun, AxialForceOutsideTheCapacityIsRejectedWithBothLines) {
    struct Case {
        double N;
    };
    // One newton past either end of the range is rejected: 3 100 001 above Nmax and -400 001 below
    // Nmin.
    for (const Case c : {Case{3100001}, Case{-400001}}) {
        earlierResults();
        Problem p;
        p.N = c.N;
        EXPECT_EQ(run(p), rz::kExitAxialForceRejected) << "N = " << c.N;
        std::istringstream out(console.str());
        std::string first, second;
        std::getline(out, first);
        std::getline(out, second);
        // The first line reads the same for a tension beyond Nmin.
        EXPECT_EQ(first, "LO SFORZO NORMALE E' MAGGIORE DI QUELLO ULTIMO");
        // Both bounds fill their 12-character fields, 3100000.0000 and -400000.0000, so no space
        // separates them from FRA and E.
        EXPECT_EQ(second, " LO SFORZO NORMALE ULTIMO E' COMPRESO FRA3100000.0000 E-400000.0000");
        for (const char* name : {"mom.out", "DOM.out", "cur.out"})
            EXPECT_EQ(read(name), kEarlier) << name << " after N = " << c.N;
    }
}

// The range is inclusive: N equal to Nmax is accepted.
TEST_F(SolverRun, AxialForceEqualToTheLargestIsAccepted) {
    Problem p;
    p.N = 3100000;
    EXPECT_EQ(run(p), rz::kExitNormal) << console.str();
}

// nd given as 100.0, not an integer, is refused as bad input. The message names a line of 1.in,
// and all three result files keep their earlier content.
TEST_F(SolverRun, BadInputIsReportedWithItsLineAndChangesNothing) {
    earlierResults();
    std::string text = inputFile(Problem{});
    const std::string nd = "nd\r\n12\r\n";
    text.replace(text.find(nd), nd.size(), "nd\r\n100.0\r\n");
    write("1.in", text);
    EXPECT_EQ(runAsIs(), rz::kExitBadInput);
    EXPECT_NE(console.str().find("1.in line"), std::string::npos) << console.str();
    for (const char* name : {"mom.out", "DOM.out", "cur.out"}) EXPECT_EQ(read(name), kEarlier) << name;
}

TEST_F(SolverRun, MissingInputFileEndsWithFileError) {
    EXPECT_EQ(runAsIs(), rz::kExitFileError);
    EXPECT_NE(console.str().find("1.in"), std::string::npos) << console.str();
}

// The default analysis 1 writes only mom.out, yet a cur.out that cannot be opened ends the run
// with a file error naming it, and mom.out stays unchanged. All result files are therefore opened
// before any result is formed.
TEST_F(SolverRun, ResultFileThatCannotBeWrittenStopsTheRunBeforeAnyResult) {
    write("mom.out", kEarlier);
    std::filesystem::create_directory(folder / "cur.out");
    EXPECT_EQ(run(Problem{}), rz::kExitFileError);
    EXPECT_NE(console.str().find("cur.out"), std::string::npos) << console.str();
    EXPECT_EQ(read("mom.out"), kEarlier);
}

TEST_F(SolverRun, InputThatIsNotARegularFileEndsWithFileError) {
    struct Case {
        const char* what;
        void (*make)(const std::filesystem::path&);
    };
    // A directory and a FIFO each take the name 1.in. The FIFO case also needs the type check to
    // come before reading, since opening a FIFO for reading with no writer blocks.
    const Case cases[] = {
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        // remove_all clears the previous case's object so the next one can be made under the same
        // name.
        std::filesystem::remove_all(folder / "1.in");
        c.make(folder / "1.in");
        earlierResults();
        EXPECT_EQ(runAsIs(), rz::kExitFileError) << c.what;
        EXPECT_NE(console.str().find("not a regular file"), std::string::npos) << c.what << ": " << console.str();
        for (const char* name : {"mom.out", "DOM.out", "cur.out"}) EXPECT_EQ(read(name), kEarlier) << c.what;
    }
}

// Values whose section quantities overflow, or that no result field can
// hold, are refused before any result is formed.
TEST_F(SolverRun, SectionOutOfScaleIsRefusedAndChangesNothing) {
    struct Case {
        const char* what;
        const char* from;
        const char* to;
    };
    // 3E154 × 6E154 = 1.8E309 exceeds the largest double, about 1.8E308, so the area of that
    // outline overflows.
    const Case cases[] = {
        {"an outline whose area overflows", " 3    300.000   600.000\r\n 4    0.000   600.000",
         " 3    3E154   6E154\r\n 4    0.000   6E154"},
        {"a vertex at -1e308", " 4    0.000   600.000", " 4    -1E308   600.000"},
        {"a bar of area 1e300", "40.000   40.000   250.000000", "40.000   40.000   1E300"},
        {"a steel modulus of 1e308", "0.002\r\n200000\r\n0.01", "0.002\r\n1E308\r\n0.01"},
    };
    for (const Case& c : cases) {
        std::string text = inputFile(Problem{});
        // Each case must find its text in the generated 1.in; otherwise the replacement changes
        // nothing and the case tests the plain section.
        ASSERT_NE(text.find(c.from), std::string::npos) << c.what;
        text.replace(text.find(c.from), std::string(c.from).size(), c.to);
        write("1.in", text);
        earlierResults();
        EXPECT_EQ(runAsIs(), rz::kExitBadInput) << c.what << ": " << console.str();
        for (const char* name : {"mom.out", "DOM.out", "cur.out"}) EXPECT_EQ(read(name), kEarlier) << c.what;
    }
}

// Analysis 2 writes mom.out and cur.out through scratch files ending in .writing. A directory
// already at mom.out.writing fails the run before any file is replaced, no scratch file for
// cur.out stays behind, and the directory is left in place.
TEST_F(SolverRun, ResultFilesAreReplacedTogetherOrNotAtAll) {
    earlierResults();
    std::filesystem::create_directory(folder / "mom.out.writing");   // the scratch name taken
    EXPECT_EQ(run(Problem{.analysis = 2}), rz::kExitFileError);
    EXPECT_NE(console.str().find("mom.out"), std::string::npos) << console.str();
    for (const char* name : {"mom.out", "DOM.out", "cur.out"}) EXPECT_EQ(read(name), kEarlier) << name;
    EXPECT_FALSE(std::filesystem::exists(folder / "cur.out.writing"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "mom.out.writing")) << "not ours to remove";
}

// The moments about the centroid do not depend on where the section lies.
TEST_F(SolverRun, TranslatedSectionGivesTheSameMoments) {
    // Reads Mx and My from the first two 36-wide fields of the record of a run with every
    // coordinate moved by shift.
    auto moments = [&](double shift) {
        EXPECT_EQ(run(Problem{.ex = 30, .shift = shift}), rz::kExitNormal) << console.str();
        const auto mom = crlfLines(read("mom.out"));
        return std::make_pair(std::stod(mom.at(0).substr(0, 36)), std::stod(mom.at(0).substr(36, 36)));
    };
    const auto atOrigin = moments(0);
    const double scale = std::hypot(atOrigin.first, atOrigin.second);
    // Moving the section by 1e6 and then 1e9 may change neither moment by more than 1e-9 of the
    // moment size, so coordinates of that magnitude must not cost the moments their digits.
    for (double shift : {1e6, 1e9}) {
        const auto moved = moments(shift);
        EXPECT_NEAR(moved.first, atOrigin.first, 1e-9 * scale) << "moved by " << shift;
        EXPECT_NEAR(moved.second, atOrigin.second, 1e-9 * scale) << "moved by " << shift;
    }
}

TEST_F(SolverRun, StripOffTheOutlineIsWarnedAboutAndTheRunGoesOn) {
    struct Case {
        const char* strip;
        bool warned;
    };
    // The first case writes the on-edge ends as .000 and raises no warning. The second starts the
    // strip at (1.2, 20) and expects the warning to name both ends.
    const Case cases[] = {
        {"1.20000\r\n10.000   .000\r\n290.000   .000\r\n", false},
        {"1.20000\r\n1.200   20.000\r\n290.000   .000\r\n", true},   // 19 from the bottom face at its middle   // a value line read out of place
    };
    for (const Case& c : cases) {
        std::string text = inputFile(Problem{.frp = true, .nd = 100});   // cells of 3 x 6
        // The strip text exactly as inputFile writes it, with three-decimal coordinates; each case
        // replaces it whole.
        const std::string onEdge = "1.20000\r\n10.000   0.000\r\n290.000   0.000\r\n";
        text.replace(text.find(onEdge), onEdge.size(), c.strip);
        write("1.in", text);
        EXPECT_EQ(runAsIs(), rz::kExitNormal) << console.str();
        EXPECT_EQ(console.str().find("warning: FRP strip 1 from (1.2, 20) to (290, 0)") != std::string::npos, c.warned)
            << console.str();
    }
}

TEST_F(SolverRun, AxialForceTooWideForItsFieldIsWrittenWholeOnTheConsole) {
    // fc 150: Nmax = 27 400 000, one character more than F12.4 holds.
    EXPECT_EQ(run(Problem{.N = 3e7, .concreteLaw = "6\r\n0.002\r\n150\r\n0.0035\r\n0\r\n0\r\n0\r\n"}),
              rz::kExitAxialForceRejected);
    // 27 400 000 needs 13 characters in F12.4, one more than the field holds. The expected line
    // shows it whole after a space rather than as asterisks.
    EXPECT_NE(console.str().find(" LO SFORZO NORMALE ULTIMO E' COMPRESO FRA 27400000.0000 E-400000.0000\n"),
              std::string::npos)
        << console.str();
}

// 1.IN in upper case is read as the input, and the domain goes into the existing dom.out (60
// lines). No separate DOM.out may appear unless that name is the same file, as on a
// case-insensitive file system.
TEST_F(SolverRun, ExchangeFilesOfOtherLetterCaseAreUsed) {
    write("1.IN", inputFile(Problem{.analysis = 3}));
    write("dom.out", kEarlier);
    ASSERT_EQ(runAsIs(), rz::kExitNormal) << console.str();
    EXPECT_EQ(crlfLines(read("dom.out")).size(), 60u);
    EXPECT_FALSE(std::filesystem::exists(folder / "DOM.out") &&
                 !std::filesystem::equivalent(folder / "DOM.out", folder / "dom.out"));
}

// Analysis 3 fills DOM.out with sixty numbered 84-character points and prints a countdown from 3
// to 0 in %4d fields. It still writes one mom.out record, whose fields 0, 1, 2, 4 and 5 are zero.
TEST_F(SolverRun, DomainWritesSixtyNumberedPointsAndOneRecord) {
    earlierResults();
    ASSERT_EQ(run(Problem{.concreteLaw = kElasticPlasticConcrete, .analysis = 3}), rz::kExitNormal)
        << console.str();
    const auto dom = crlfLines(read("DOM.out"));
    ASSERT_EQ(dom.size(), 60u);
    for (int p = 0; p < 60; ++p) {
        EXPECT_EQ(dom[p].size(), 84u);
        EXPECT_EQ(std::stoi(dom[p].substr(0, 4)), p + 1);
    }
    EXPECT_EQ(console.str(), "   3\n   2\n   1\n   0\n") << "the sector counter drives the progress display";
    const auto mom = crlfLines(read("mom.out"));
    ASSERT_EQ(mom.size(), 2u);
    const std::string zero = std::string(28, ' ') + "0.000000";
    for (int field : {0, 1, 2, 4, 5}) EXPECT_EQ(mom[0].substr(36 * field, 36), zero) << field;
    EXPECT_EQ(read("cur.out"), kEarlier);
}

TEST_F(SolverRun, MomentCurvatureWritesTheDiagramAndCountsDown) {
    earlierResults();
    ASSERT_EQ(run(Problem{.frp = true, .analysis = 2}), rz::kExitNormal) << console.str();
    const auto mom = crlfLines(read("mom.out"));
    ASSERT_EQ(mom.size(), 140u);
    EXPECT_EQ(mom[40].size(), 38u) << "FRP fibre lines follow the 20 step records";
    EXPECT_EQ(read("DOM.out"), kEarlier);

    std::istringstream out(console.str());
    std::string line;
    // The console counts the steps down from 19 to 0, one %4d number per line.
    for (int expected = 19; expected >= 0; --expected) {
        ASSERT_TRUE(std::getline(out, line));
        char field[8];
        std::snprintf(field, sizeof field, "%4d", expected);
        EXPECT_EQ(line, field);
    }

    const auto cur = crlfLines(read("cur.out"));
    ASSERT_EQ(cur.size(), 22u);
    const double ultimate = std::stod(cur[21].substr(72, 36));
    ASSERT_GT(ultimate, 0);
    for (int k = 1; k <= 20; ++k)
        EXPECT_NEAR(std::stod(cur[1 + k].substr(72, 36)), ultimate * k / 20, 1.5e-9)
            << "curvature of line " << 2 + k;
}

TEST_F(SolverRun, DirectionOutOfReachEndsNormallyWithTheMessageAndTheLastPoint) {
    // Next to no concrete and four bars on one line at y = 40: Mx stays near
    // -260 N, and no strain plane turns My to -260 N as a 45 degree load asks.
    std::string text = inputFile(Problem{.N = 100000,
                                         .ex = 100,
                                         .concreteLaw = "1\r\n0.0035\r\n0.000001\r\n0\r\n0\r\n0\r\n0\r\n"});
    // The two top bars move onto y = 40 at x = 120 and 180. The longer text 260.000   560.000 is
    // replaced first, since 40.000   560.000 also occurs at its end and would otherwise be matched
    // inside it.
    for (const char* upper : {"260.000   560.000", "40.000   560.000"}) {
        const std::string onTheLine = upper[0] == '2' ? "120.000   40.000" : "180.000   40.000";
        text.replace(text.find(upper), std::string(upper).size(), onTheLine);
    }
    write("1.in", text);
    ASSERT_EQ(runAsIs(), rz::kExitNormal);
    // The run still ends normally; only this message tells that the direction was not met.
    EXPECT_EQ(console.str(), "SEZIONE NON VERIFICATA CON LA PRECISIONE DESIDERATA\n");
    const auto mom = crlfLines(read("mom.out"));
    ASSERT_EQ(mom.size(), 2u);
    EXPECT_LT(std::stod(mom[0].substr(0, 36)), 0) << "the record holds the last point computed";
}

// The published beam (300 x 600, four bars of 490.9 at 62.5 from the
// bottom, concrete law 3, steel law 2 to eps2 = 1) at N = 0 along
// (0.097, -1): the trial sequences end without meeting the direction (they
// wrote 83.4 / 94.3 kNm with the non-convergence message); the state exists,
// -10.12 / 0.98 kNm, and the direction solve writes it with a note.
TEST_F(SolverRun, StateTheSequencesMissIsWrittenFromTheDirectionSolve) {
    // The published example's 1.in is read from the source tree, and its N, ex and ey lines are
    // rewritten.
    std::string text = readFile(std::filesystem::path(VELMORA_SOURCE_DIR) / "examples/rectangle-uniaxial/1.in");
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"N \r\n500000\r\n", "N \r\n0\r\n"},
                                   {"ex\r\n0\r\n", "ex\r\n0.097\r\n"},
                                   {"ey\r\n1\r\n", "ey\r\n-1\r\n"}}) {
        // Each original line must be found in the example, so a changed example fails here instead
        // of running other values.
        ASSERT_NE(text.find(from), std::string::npos) << from;
        text.replace(text.find(from), from.size(), to);
    }
    write("1.in", text);
    ASSERT_EQ(runAsIs(), rz::kExitNormal);
    EXPECT_EQ(console.str().find("NON VERIFICATA"), std::string::npos) << console.str();
    EXPECT_NE(console.str().find("found by the direction solve"), std::string::npos) << console.str();
    const auto mom = crlfLines(read("mom.out"));
    ASSERT_EQ(mom.size(), 2u);
    // Mx and My must match -10.12 and 0.98 kNm, written in N·mm, to within 0.01 kNm.
    EXPECT_NEAR(std::stod(mom[0].substr(0, 36)), -10.12e6, 0.01e6);
    EXPECT_NEAR(std::stod(mom[0].substr(36, 36)), 0.98e6, 0.01e6);
}

TEST_F(SolverRun, ConcreteLaw7GivesOneRecordOfTheBestStep) {
    ASSERT_EQ(run(Problem{.concreteLaw = kParabolaLinearConcrete}), rz::kExitNormal) << console.str();
    EXPECT_EQ(crlfLines(read("mom.out")).size(), 2u);
}

// selectLargestBalancedStep returns the 0-based index of the largest resultant among steps both
// balanced and met, and a tie goes to the first. With no met step, the balanced steps compete: the
// fifth case picks index 1, resultant 9. With none balanced, every step competes and met is
// ignored: the last case picks index 1 although it is not met.
TEST(StepSelection, LargestMomentAmongBalancedStepsAlongTheLoadWins) {
    struct Case {
        const char* what;
        std::vector<double> resultants;
        std::vector<int> balanced, met;
        int expected;
    };
    const Case cases[] = {
        {"largest balanced step", {1, 3, 2}, {1, 1, 1}, {1, 1, 1}, 1},
        {"first of equal moments", {2, 3, 3}, {1, 1, 1}, {1, 1, 1}, 1},
        {"an unbalanced step may not win", {1, 9, 2}, {1, 0, 1}, {1, 1, 1}, 2},
        {"a step off the load's direction may not win", {1, 9, 2}, {1, 1, 1}, {1, 0, 1}, 2},
        {"none along the load: the balanced steps take part", {1, 9, 2}, {1, 1, 0}, {0, 0, 0}, 1},
        {"none balanced: all take part", {1, 9, 2}, {0, 0, 0}, {1, 0, 1}, 1},
    };
    for (const Case& c : cases) {
        // Only the first resultants.size() entries are set; the rest of the 20 stay false.
        bool balanced[20] = {}, met[20] = {};
        for (size_t k = 0; k < c.balanced.size(); ++k) {
            balanced[k] = c.balanced[k] != 0;
            met[k] = c.met[k] != 0;
        }
        EXPECT_EQ(rz::selectLargestBalancedStep(c.resultants.data(), balanced, met,
                                                static_cast<int>(c.resultants.size())),
                  c.expected)
            << c.what;
    }
}

TEST_F(SolverRun, MomentCurvatureWithConcreteLaw7KeepsEps2AndRecordsEveryStep) {
    // Steel that does not fail (eps2 = 1) lets the concrete decide the
    // ultimate curvature: its strain is then the eps2 of 1.in, not a raised one.
    std::string text = inputFile(Problem{.concreteLaw = kParabolaLinearConcrete, .analysis = 2});
    const std::string steel = "ACCIAIO\r\n2\r\n0.002\r\n200000\r\n0.01\r\n";
    // The steel's eps2 goes from 0.01 to 1.
    text.replace(text.find(steel), steel.size(), "ACCIAIO\r\n2\r\n0.002\r\n200000\r\n1\r\n");
    write("1.in", text);
    ASSERT_EQ(runAsIs(), rz::kExitNormal) << console.str();
    const auto mom = crlfLines(read("mom.out"));
    ASSERT_EQ(mom.size(), 140u);
    // Field 6 of the first record shows 0.003500, the 0.0035 of the concrete law.
    EXPECT_EQ(mom[0].substr(36 * 6, 36), std::string(28, ' ') + "0.003500");
    EXPECT_EQ(crlfLines(read("cur.out")).size(), 22u);
}

TEST_F(SolverRun, DomainWithConcreteLaw7WritesTwentyBlocks) {
    ASSERT_EQ(run(Problem{.concreteLaw = kParabolaLinearConcrete, .nd = 6, .analysis = 3}),
              rz::kExitNormal)
        << console.str();
    // Twenty blocks of sixty points make 1200 lines, alongside a single mom.out record.
    EXPECT_EQ(crlfLines(read("DOM.out")).size(), 1200u);
    EXPECT_EQ(crlfLines(read("mom.out")).size(), 2u);
}

}  // namespace

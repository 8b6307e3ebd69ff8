// Analysis 6 through the solver's own road: 1.in and casi.in in, tensioni.out
// and tensioni_stato.out out, both replaced together; bad casi.in refused
// with nothing written; the other result files left alone.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/solver/support/solver_folder.h"

namespace fs = std::filesystem;

namespace {

using rztest::crlfLines;
using rztest::numbers;
using rztest::tabFields;

// Runs analysis 6 end to end on a scratch solver folder and checks its results. Each test first
// calls input() to write an example's 1.in with the analysis set to 6. It then writes casi.in and
// runs the solver. Finally it checks the exit code, the console text, tensioni.out and
// tensioni_stato.out. Other result files are seeded with kEarlier beforehand, so the tests can
// show they were left untouched.
class ServiceRun : public rztest::SolverFolder {
protected:
    // The example's 1.in with analysis 6 in place of its own.
    void input(const char* example) {
        std::string text = rztest::readFile(rztest::kExamples / example / "1.in");
        // Starting the reverse search three characters before the end skips the final CRLF, so
        // this finds the CRLF ending the next-to-last line. For "...\r\n5\r\n", cutting at last +
        // 2 keeps everything up to the "5". Appending "6\r\n" replaces only that last line.
        const std::size_t last = text.rfind("\r\n", text.size() - 3);
        text = text.substr(0, last + 2) + "6\r\n";
        write("1.in", text);
    }
};

// Seeded into result files so that an unchanged read afterwards proves the run did not write them.
constexpr const char* kEarlier = "an earlier run's content\r\n";

TEST_F(ServiceRun, EveryCaseGetsItsLineAndTheFirstItsState) {
    input("l-section");
    for (const char* name : {"mom.out", "DOM.out", "cur.out", "stato.out"}) write(name, kEarlier);
    write("casi.in",
          "n 15 fct 0\r\n"
          "# name N Mx My\r\n"
          "biax 800000 150000000 80000000\r\n"
          "trazione -1e6 0 0\r\n"
          "compresso 3000000 30000000 20000000\r\n");
    ASSERT_EQ(run(), rz::kExitNormal) << console.str();
    EXPECT_EQ(console.str(), "");
    for (const char* name : {"mom.out", "DOM.out", "cur.out", "stato.out"}) EXPECT_EQ(read(name), kEarlier);

    const std::vector<std::string> lines = crlfLines(read("tensioni.out"));
    // One header line plus one line per case: three cases give four lines.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0],
              "caso\tN\tMx\tMy\tx\tsigma_c\tsigma_s_min\tsigma_s_max\tsigma_f_min\tfessurata\tesito\t"
              "x_sigma_c\ty_sigma_c\tbarra_s_min\tbarra_s_max\ta\tb\tc");
    const std::vector<std::string> biax = tabFields(lines[1]);
    ASSERT_EQ(biax.size(), 18u);
    EXPECT_EQ(biax[0], "biax");
    EXPECT_EQ(biax[1], "800000");
    EXPECT_EQ(biax[2], "150000000");
    EXPECT_EQ(biax[8], "");          // no FRP
    EXPECT_EQ(biax[9], "1");
    EXPECT_EQ(biax[10], "EQUILIBRATA");
    // Nine significant digits.
    for (int k : {4, 5, 6, 7, 15, 16, 17}) {
        const std::string& f = biax[std::size_t(k)];
        std::string digits;
        for (char c : f.substr(0, f.find('e')))
            if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
        digits.erase(0, digits.find_first_not_of('0'));
        EXPECT_LE(digits.size(), 9u) << f;
        EXPECT_GE(digits.size(), 5u) << f;
    }
    // Tension on the bars alone: no concrete stressed, the depth 0.
    const std::vector<std::string> tension = tabFields(lines[2]);
    ASSERT_EQ(tension.size(), 18u);
    EXPECT_EQ(tension[4], "0");
    EXPECT_EQ(tension[5], "0");
    EXPECT_LT(std::stod(tension[7]), 0);
    const std::vector<std::string> whole = tabFields(lines[3]);
    ASSERT_EQ(whole.size(), 18u);
    EXPECT_EQ(whole[9], "0");

    // The state of the first case: counts, then N, Mx, My of the state.
    const std::vector<std::string> state = crlfLines(read("tensioni_stato.out"));
    // Seven heading lines, then six lines for the strips or other rows, then the eight bars that
    // the loop below reads.
    ASSERT_GE(state.size(), 7u + 6 + 8);
    EXPECT_EQ(state[0], "STATO DELLA SEZIONE");
    EXPECT_EQ(numbers(state[1]), (std::vector<double>{6, 1, 3, 6, 8, 0, 0}));
    const std::vector<double> total = numbers(state[5]);
    ASSERT_EQ(total.size(), 5u);
    EXPECT_NEAR(total[0], 800000, 1e-3);
    EXPECT_NEAR(total[1], 150000000, 1e-3);
    EXPECT_NEAR(total[2], 80000000, 1e-3);
    // The neutral axis of the state is tensioni.out's, and every bar's strain
    // lies on it: strain = h q (a x + b y + c).
    const std::vector<double> axis = numbers(state[2]);
    ASSERT_EQ(axis.size(), 5u);
    EXPECT_NEAR(axis[0], std::stod(biax[15]), 1e-8);
    EXPECT_NEAR(axis[1], std::stod(biax[16]), 1e-8);
    EXPECT_NEAR(axis[2], std::stod(biax[17]), 1e-6 * std::fabs(axis[2]));
    double smin = HUGE_VAL;
    for (int k = 0; k < 8; ++k) {
        // Bar rows start at index 13, past the seven heading lines and six further lines.
        const std::vector<double> bar = numbers(state[7 + 6 + std::size_t(k)]);
        ASSERT_EQ(bar.size(), 6u);
        // axis[3] * axis[4] is the factor h q. bar[1] and bar[2] are the bar's coordinates, placed
        // into a x + b y + c.
        const double strain = axis[4] * axis[3] * (axis[0] * bar[1] + axis[1] * bar[2] + axis[2]);
        EXPECT_NEAR(bar[4], strain, 1e-12);
        // The bar stress is taken as 200000 times its strain, an elastic steel modulus.
        EXPECT_NEAR(bar[5], 200000 * bar[4], 1e-5);
        smin = std::min(smin, bar[5]);
    }
    // The smallest bar stress of the state must match tensioni.out's sigma_s_min column for the
    // same case.
    EXPECT_NEAR(smin, std::stod(biax[6]), 1e-5 * std::fabs(smin));
}

TEST_F(ServiceRun, BadCasesAreRefusedWithTheirLineAndNothingIsWritten) {
    input("circular-column");
    write("tensioni.out", kEarlier);
    write("tensioni_stato.out", kEarlier);
    write("casi.in", "n 15 fct 0\r\nA 1000 2000 3000\r\nB 1000 due 3000\r\n");
    EXPECT_EQ(run(), rz::kExitBadInput);
    EXPECT_EQ(console.str(), "casi.in line 3: expected Mx (a number), found \"due\"\n");
    write("casi.in", "n 0\r\nA 1000 2000 3000\r\n");
    EXPECT_EQ(run(), rz::kExitBadInput);
    EXPECT_EQ(console.str(), "casi.in line 1: expected the modular ratio n above 0, found \"0\"\n");
    EXPECT_EQ(read("tensioni.out"), kEarlier);
    EXPECT_EQ(read("tensioni_stato.out"), kEarlier);
    fs::remove(folder / "casi.in");
    // With casi.in gone, the run fails as a file error rather than as bad input, and the earlier
    // results remain.
    EXPECT_EQ(run(), rz::kExitFileError);
    EXPECT_EQ(read("tensioni.out"), kEarlier);
}

TEST_F(ServiceRun, NoCaseBalancedLeavesNoEarlierStateBesideTheResults) {
    input("rectangle-uniaxial");
    write("tensioni_stato.out", kEarlier);
    // An upper-case file name is also found. With a single row of bars, tension alone cannot be
    // balanced.
    write("CASI.IN", "solo_trazione -1e7 0 0\r\n");   // one row of bars: no plane
    ASSERT_EQ(run(), rz::kExitNormal);
    EXPECT_EQ(console.str(), "case solo_trazione (CASI.IN line 1): no strain plane of the elastic "
                             "section balances N, Mx, My: NON EQUILIBRABILE\n");
    const std::vector<std::string> lines = crlfLines(read("tensioni.out"));
    ASSERT_EQ(lines.size(), 2u);
    // Only the name, the loads and the outcome are filled; the other fourteen fields are left
    // empty.
    EXPECT_EQ(lines[1], "solo_trazione\t-10000000\t0\t0\t\t\t\t\t\t\tNON EQUILIBRABILE\t\t\t\t\t\t\t");
    // With no balanced case there is no state to write, and any stale tensioni_stato.out is
    // removed rather than kept.
    EXPECT_FALSE(fs::exists(folder / "tensioni_stato.out"));
}

TEST_F(ServiceRun, AxialForceOfOneInIsNotUsed) {
    // N of 1.in far beyond the capacity: analysis 6 reads its loads from casi.in.
    input("frp-strips");
    std::string text = read("1.in");
    // The offset 4 is the length of "N \r\n". Everything from there up to the next "\r\nex" is
    // replaced by 1e12.
    text.replace(text.find("N \r\n") + 4, text.find("\r\nex") - text.find("N \r\n") - 4, "1e12");
    write("1.in", text);
    write("casi.in", "flessione 0 120000000 0\r\n");
    ASSERT_EQ(run(), rz::kExitNormal) << console.str();
    const std::vector<std::string> f = tabFields(crlfLines(read("tensioni.out")).at(1));
    ASSERT_EQ(f.size(), 18u);
    EXPECT_LT(std::stod(f[8]), 0);   // the strips stretched
    // Field 5 of the counts line is the number of FRP strips.
    EXPECT_EQ(numbers(crlfLines(read("tensioni_stato.out")).at(1)).at(5), 2);   // two strips
}

}  // namespace

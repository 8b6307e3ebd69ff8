// Analysis 4, the load-case table, through the solver's own road: 1.in and
// casi.in in, casi.out out. Its capacities are those of ultimate-moment runs
// of the same section at the same N and direction; its utilisations are the
// demand over them; bad tables are refused naming their line.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/solver/support/solver_folder.h"

namespace {

using rztest::crlfLines;
using rztest::numbers;
using rztest::exact;
using rztest::tabFields;

constexpr double kDegree = 0.017453292519943295;

class CaseTable : public rztest::SolverFolder {
protected:
    // The ultimate moments of an analysis-1 run along the moment direction
    // `angle` (degrees, 0 = +Mx, 90 = +My) at N; false when it did not converge.
    bool ultimate(const std::string& example, double N, double angle, double& mx, double& my) {
        // The moment (My, Mx) follows sign(N) (ex, ey).
        const double side = N < 0 ? -1 : 1;
        input(example, 1, N, side * std::sin(angle * kDegree), side * std::cos(angle * kDegree));
        if (run() != rz::kExitNormal || console.str().find("NON VERIFICATA") != std::string::npos) return false;
        const std::vector<double> record = numbers(crlfLines(read("mom.out")).at(0));
        mx = record.at(0);
        my = record.at(1);
        return true;
    }
    std::vector<std::vector<std::string>> table(const std::string& example, const std::string& cases) {
        input(example, 4, 1e300);   // the N of 1.in is not the table's
        write("casi.in", cases);
        EXPECT_EQ(run(), rz::kExitNormal) << console.str();
        std::vector<std::vector<std::string>> rows;
        for (const std::string& line : crlfLines(read("casi.out"))) rows.push_back(tabFields(line));
        return rows;
    }
};

TEST_F(CaseTable, CapacitiesAreThoseOfUltimateMomentRunsAndDemandsReadTheirScale) {
    struct Probe {
        const char* example;
        double N, angle;
    };
    const Probe probes[] = {
        {"rectangle-uniaxial", -200e3, 10},  {"rectangle-uniaxial", 0, 0},
        {"rectangle-uniaxial", 500e3, 135},  {"rectangle-uniaxial", 1.5e6, 250},
        {"rectangle-uniaxial", 3e6, 320},    {"l-section", -100e3, 60},
        {"l-section", 800e3, 30},            {"l-section", 1.5e6, 200},
        {"l-section", 2.5e6, 290},           {"circular-column", 1e6, 75},
    };
    const double scales[] = {0.5, 1.0, 1.2};
    int compared = 0;
    for (const Probe& p : probes) {
        double mx = 0, my = 0;
        if (!ultimate(p.example, p.N, p.angle, mx, my)) continue;
        const double capacity = std::hypot(mx, my);
        std::string cases;
        for (double scale : scales)
            cases += "s" + exact(scale) + " " + exact(p.N) + " " + exact(scale * mx) + " " + exact(scale * my) + "\r\n";
        const auto rows = table(p.example, cases);
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[0], (std::vector<std::string>{"caso", "N", "Mx", "My", "MRx", "MRy", "utilizzo", "esito"}));
        for (std::size_t k = 0; k < 3; ++k) {
            const auto& f = rows[k + 1];
            ASSERT_EQ(f.size(), 8u);
            SCOPED_TRACE(std::string(p.example) + " N " + exact(p.N) + " angle " + exact(p.angle) + " scale " +
                         exact(scales[k]));
            ASSERT_NE(f[7], "NON CONVERGENTE");
            const double mrx = std::stod(f[4]), mry = std::stod(f[5]);
            EXPECT_LT(std::hypot(mrx - mx, mry - my), 0.0005 * capacity);
            EXPECT_NEAR(std::stod(f[6]), scales[k], 0.0005 * scales[k]);
        }
        EXPECT_EQ(rows[1][7], "OK");
        EXPECT_EQ(rows[3][7], "NON VERIFICATA");
        ++compared;
    }
    EXPECT_GE(compared, 8);
}

TEST_F(CaseTable, EveryCaseGetsItsLineInInputOrderWithItsVerdict) {
    // 300 x 600 beam, N and mm: Nmax 4453.8 kN, Nmin -853.8 kN; bars at the
    // bottom only, so under a tension a moment that stretches the top has no
    // state along it.
    for (const char* name : {"mom.out", "DOM.out", "cur.out", "tensioni.out"}) write(name, "earlier\r\n");
    const auto rows = table("rectangle-uniaxial",
                            "n 15 fct 0   # the service parameters are let through\r\n"
                            "# name N Mx My\r\n"
                            "\r\n"
                            "flessione\t0\t200e6\t0\r\n"
                            "compresso 2000000 0 0\r\n"
                            "teso -400000 0 0   # N / Nmin\r\n"
                            "nullo 0 0 0\r\n"
                            "oltre 5e6 1e6 0\r\n"
                            "sottozero -1e6 1e6 0\r\n"
                            "lembo_teso_in_alto -600000 -100e6 0\r\n"
                            "molto 0 900e6 0\r\n");
    ASSERT_EQ(rows.size(), 9u);
    const char* names[] = {"flessione", "compresso", "teso", "nullo", "oltre", "sottozero", "lembo_teso_in_alto", "molto"};
    const char* verdicts[] = {"OK", "OK", "OK", "OK", "N OLTRE LA CAPACITA", "N OLTRE LA CAPACITA",
                              "NON CONVERGENTE", "NON VERIFICATA"};
    for (std::size_t k = 0; k < 8; ++k) {
        ASSERT_EQ(rows[k + 1].size(), 8u);
        EXPECT_EQ(rows[k + 1][0], names[k]);
        EXPECT_EQ(rows[k + 1][7], verdicts[k]) << names[k];
    }
    // Demands written back as read.
    EXPECT_EQ(rows[1][1], "0");
    EXPECT_EQ(rows[1][2], "200000000");
    // A pure axial case: N over the capacity on its side, no moment capacity.
    const double nMax = 20 * 180000 + 4 * 490.9 * 434.8;
    EXPECT_EQ(rows[2][4], "");
    EXPECT_EQ(rows[2][5], "");
    EXPECT_NEAR(std::stod(rows[2][6]), 2e6 / nMax, 1e-3);
    EXPECT_NEAR(std::stod(rows[3][6]), 400000 / (4 * 490.9 * 434.8), 1e-3);
    EXPECT_EQ(rows[4][6], "0");
    // No number where the case has none.
    for (std::size_t k : {5u, 6u, 7u})
        for (std::size_t f : {4u, 5u, 6u}) EXPECT_EQ(rows[k][f], "") << names[k - 1];
    // The beam's positive capacity at N = 0 in closed form: the bars
    // yielded, the bilinear block (0.75 fc, centroid 0.389 x) above them.
    const double barForce = 4 * 490.9 * 434.8, x = barForce / (0.75 * 20 * 300);
    EXPECT_NEAR(std::stod(rows[1][4]), barForce * (537.5 - 0.3889 * x), 0.005 * 396e6);
    EXPECT_NEAR(std::stod(rows[8][6]), 900e6 / std::stod(rows[8][4]), 1e-6);
    // Nothing else written, and the progress counted every case.
    for (const char* name : {"mom.out", "DOM.out", "cur.out", "tensioni.out"}) EXPECT_EQ(read(name), "earlier\r\n");
    EXPECT_NE(console.str().find("8/8\n"), std::string::npos);
    EXPECT_EQ(messages(), "1 of 8 cases without an ultimate state along their moment: NON CONVERGENTE\n");
}

TEST_F(CaseTable, BadTablesAreRefusedNamingTheirLineAndNothingIsWritten) {
    input("rectangle-uniaxial", 4);
    write("casi.out", "earlier\r\n");
    const struct {
        const char* text;
        const char* message;
    } bad[] = {
        {"A 1000 2000 3000\r\nB 1000 due 3000\r\n", "casi.in line 2: expected Mx (a number), found \"due\"\n"},
        {"A 1000 2000\r\n", "casi.in line 1: expected My (one case a line: name N Mx My), found nothing\n"},
        {"A 1000 2000,5 3000\r\n",
         "casi.in line 1: expected Mx (a number), found \"2000,5\" (the decimal separator is the point)\n"},
        {"", "casi.in: no load case (one case a line: name N Mx My)\n"},
        {"# only a comment\r\n\r\n", "casi.in: no load case (one case a line: name N Mx My)\n"},
        {"A 1 2 3 4\r\n", "casi.in line 1: expected the end of the line after My, found \"4\"\n"},
    };
    for (const auto& b : bad) {
        write("casi.in", b.text);
        EXPECT_EQ(run(), rz::kExitBadInput) << b.text;
        EXPECT_EQ(console.str(), b.message);
        EXPECT_EQ(read("casi.out"), "earlier\r\n");
    }
    std::filesystem::remove(folder / "casi.in");
    EXPECT_EQ(run(), rz::kExitFileError);
    EXPECT_EQ(read("casi.out"), "earlier\r\n");
}

TEST_F(CaseTable, AHundredThousandCasesAreAcceptedInBoundedMemory) {
    // Mostly pure axial cases (no search), one in a thousand with a moment.
    std::string text;
    text.reserve(100000 * 24);
    for (int k = 0; k < 100000; ++k) {
        const double N = -800000 + 5300000.0 * k / 100000;
        text += "c" + std::to_string(k + 1) + '\t' + exact(N) + (k % 1000 == 0 ? "\t1e8\t-2e7\r\n" : "\t0\t0\r\n");
    }
    input("rectangle-uniaxial", 4);
    write("casi.in", text);
    text = std::string();
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    ASSERT_EQ(run(), rz::kExitNormal) << messages();
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    const std::vector<std::string> lines = crlfLines(read("casi.out"));
    ASSERT_EQ(lines.size(), 100001u);
    EXPECT_EQ(tabFields(lines[100000])[0], "c100000");
    EXPECT_EQ(tabFields(lines[100000])[7], "N OLTRE LA CAPACITA");
    // Peak resident memory grew by less than 1 kB a case.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 100000L);
    // At most about a thousand progress lines.
    const std::string printed = console.str();
    EXPECT_LE(std::count(printed.begin(), printed.end(), '\n'), 1002);
    EXPECT_NE(printed.find("100000/100000\n"), std::string::npos);
}

}  // namespace

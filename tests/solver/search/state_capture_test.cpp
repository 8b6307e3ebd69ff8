// stato.out against the results the solver already writes: the axial force
// rebuilt from the written bar and FRP stresses plus a concrete zone
// integrated here on the section's own grid (own cell centres, own inside
// test, own distances from the written neutral axis, the single-strain law)
// must give N within the tolerance; its moments must give mom.out's Mx and
// My within 0.5 %; the extreme strains must be mom.out's. And the other
// result files must come out byte for byte as without stato.out.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "solver/run.h"
#include "solver/input.h"
#include "solver/laws/laws.h"
#include "tests/solver/support/result_text.h"
#include "solver/search/state_capture.h"

namespace fs = std::filesystem;

namespace {

using rztest::crlfLines;
using rztest::numbers;
using rztest::readFile;

const fs::path kExamples = fs::path(VELMORA_SOURCE_DIR) / "examples";


// A run of an example's 1.in, with some lines of the file replaced: the line
// after a label (the value of N, ex, ey), or the analysis code at the end.
struct Case {
    const char* name;
    const char* example;
    int analysis;          // 0: as the example asks
    const char* ex;        // nullptr: as the example has it
    const char* ey;
};

const Case kCases[] = {
    {"beam 300 x 600", "rectangle-uniaxial", 0, nullptr, nullptr},
    {"rectangle biaxial", "rectangle-biaxial", 0, nullptr, nullptr},
    {"L-section biaxial", "l-section", 0, nullptr, nullptr},
    {"confined law 8", "confined-law8", 0, nullptr, nullptr},
    {"FRP moment-curvature, ultimate step", "frp-strips", 0, nullptr, nullptr},
    {"FRP ultimate", "frp-strips", 1, nullptr, nullptr},
    {"FRP ultimate biaxial", "frp-strips", 1, "1", "2"},
    {"circle ultimate", "circular-column", 1, nullptr, nullptr},
    {"circle ultimate biaxial", "circular-column", 1, "1", "1"},
    {"beam biaxial", "rectangle-uniaxial", 1, "1", "3"},
};

std::string inputText(const Case& c) {
    std::vector<std::string> lines;
    std::istringstream in(readFile(kExamples / c.example / "1.in"));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    while (!lines.empty() && lines.back().find_first_not_of(' ') == std::string::npos) lines.pop_back();
    auto valueAfter = [&](const std::string& label, const char* value) {
        if (!value) return;
        for (std::size_t i = 0; i + 1 < lines.size(); ++i)
            if (lines[i] == label) {
                lines[i + 1] = value;
                return;
            }
        ADD_FAILURE() << "no label " << label;
    };
    valueAfter("ex", c.ex);
    valueAfter("ey", c.ey);
    if (c.analysis != 0) lines.back() = std::to_string(c.analysis);
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

class StateFile : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = fs::temp_directory_path() / ("rz-state-" + std::to_string(::getpid()));
        fs::remove_all(scratch);
    }
    void TearDown() override {
        rz::setStateFileWriting(true);
        fs::remove_all(scratch);
    }

    fs::path solve(const std::string& folderName, const std::string& input, bool withState) {
        const fs::path folder = scratch / folderName;
        fs::create_directories(folder);
        std::ofstream(folder / "1.in", std::ios::binary) << input;
        rz::setStateFileWriting(withState);
        std::ostringstream console;
        std::istringstream keyboard;
        EXPECT_EQ(rz::runSolver(folder, console, keyboard), rz::kExitNormal) << console.str();
        return folder;
    }

    fs::path scratch;
};

// The records of stato.out, as numbers.
struct State {
    int analysis = 0, step = 0, steps = 0, vertices = 0, bars = 0, strips = 0, perStrip = 0;
    double a = 0, b = 0, c = 0, q = 0, h = 0;
    double epsC = 0, epsY = 0, epsS = 0, epsF = 0;
    double epsc = 0, xc = 0, yc = 0, epss = 0;
    int epssBar = 0;
    double N = 0, Mx = 0, My = 0, xGc = 0, yGc = 0;
    double zoneN = 0, zoneMx = 0, zoneMy = 0, zoneArea = 0;
    struct Point { double x, y, area, strain, stress; };
    std::vector<Point> bar, frp;
    std::vector<double> vx, vy;
};

State readState(const fs::path& file, std::string& problem) {
    State st;
    const auto lines = crlfLines(readFile(file));
    if (lines.size() < 7 || lines[0] != "STATO DELLA SEZIONE") {
        problem = "too short or no title";
        return st;
    }
    const auto counts = numbers(lines[1]);
    const auto line = numbers(lines[2]);
    const auto limits = numbers(lines[3]);
    const auto extreme = numbers(lines[4]);
    const auto total = numbers(lines[5]);
    const auto zone = numbers(lines[6]);
    if (counts.size() != 7 || line.size() != 5 || limits.size() != 4 || extreme.size() != 5 ||
        total.size() != 5 || zone.size() != 4) {
        problem = "a header record has the wrong count of numbers";
        return st;
    }
    st.analysis = int(counts[0]), st.step = int(counts[1]), st.steps = int(counts[2]);
    st.vertices = int(counts[3]), st.bars = int(counts[4]);
    st.strips = int(counts[5]), st.perStrip = int(counts[6]);
    st.a = line[0], st.b = line[1], st.c = line[2], st.q = line[3], st.h = line[4];
    st.epsC = limits[0], st.epsY = limits[1], st.epsS = limits[2], st.epsF = limits[3];
    st.epsc = extreme[0], st.xc = extreme[1], st.yc = extreme[2], st.epss = extreme[3];
    st.epssBar = int(extreme[4]);
    st.N = total[0], st.Mx = total[1], st.My = total[2], st.xGc = total[3], st.yGc = total[4];
    st.zoneN = zone[0], st.zoneMx = zone[1], st.zoneMy = zone[2], st.zoneArea = zone[3];
    const std::size_t expected = 7 + st.vertices + st.bars + std::size_t(st.strips) * st.perStrip;
    if (lines.size() != expected) {
        problem = "record count " + std::to_string(lines.size()) + ", expected " + std::to_string(expected);
        return st;
    }
    for (std::size_t r = 7; r < 7u + st.vertices; ++r) {
        const auto v = numbers(lines[r]);
        if (v.size() != 3 || v[0] != double(r - 6)) {
            problem = "vertex record " + std::to_string(r + 1) + " is not a numbered point";
            return st;
        }
        st.vx.push_back(v[1]);
        st.vy.push_back(v[2]);
    }
    for (std::size_t r = 7u + st.vertices; r < lines.size(); ++r) {
        const auto v = numbers(lines[r]);
        const bool isBar = r < 7u + st.vertices + st.bars;
        const std::size_t first = isBar ? 1 : 2;
        if (v.size() != first + 5) {
            problem = "record " + std::to_string(r + 1) + " has the wrong count of numbers";
            return st;
        }
        (isBar ? st.bar : st.frp).push_back({v[first], v[first + 1], v[first + 2], v[first + 3], v[first + 4]});
    }
    return st;
}

// Even-odd test of a point against the closed outline.
bool insideOutline(const rz::InputData& in, double x, double y) {
    bool inside = false;
    for (int i = 0, j = in.nVertices - 1; i < in.nVertices; j = i++) {
        const double xi = in.vx[i], yi = in.vy[i], xj = in.vx[j], yj = in.vy[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

// The concrete zone's resultant integrated over the section's grid: nd x nd
// cells over the outline's bounding box, a cell counting with its centre's
// strain when the centre lies inside. Moments about the origin.
struct Zone {
    double N = 0, M1 = 0, M2 = 0, largestStrain = 0;
};

Zone integrateConcrete(const rz::InputData& in, const State& st) {
    rz::MaterialLaw law = in.concrete;
    // Laws 7 and 8 work with the raised ultimate strain of the reported step.
    if (law.lawType == 7 || law.lawType == 8) law.eps2 = st.epsC;
    const double xmin = *std::min_element(in.vx, in.vx + in.nVertices);
    const double xmax = *std::max_element(in.vx, in.vx + in.nVertices);
    const double ymin = *std::min_element(in.vy, in.vy + in.nVertices);
    const double ymax = *std::max_element(in.vy, in.vy + in.nVertices);
    const double dx = (xmax - xmin) / in.nd, dy = (ymax - ymin) / in.nd;
    const double scale = st.q / std::hypot(st.a, st.b);
    Zone z;
    for (int i = 0; i < in.nd; ++i)
        for (int j = 0; j < in.nd; ++j) {
            const double x = xmin + (i + 0.5) * dx, y = ymin + (j + 0.5) * dy;
            if (!insideOutline(in, x, y)) continue;
            double strain = st.h * (st.a * x + st.b * y + st.c) * scale;
            // The most compressed cell sits on the crushing strain; its
            // product may round a unit beyond it.
            if (strain > st.epsC && strain < st.epsC * (1 + 1e-9)) strain = st.epsC;
            z.largestStrain = std::max(z.largestStrain, strain);
            const double stress = rz::concreteStress(law, strain) * dx * dy;
            z.N += stress;
            z.M1 += stress * y;
            z.M2 += stress * x;
        }
    return z;
}

// Centroid of the outline (shoelace).
void outlineCentroid(const rz::InputData& in, double& xg, double& yg) {
    double A = 0, Sx = 0, Sy = 0;
    for (int i = 0; i < in.nVertices; ++i) {
        const int j = (i + 1) % in.nVertices;
        const double g = in.vx[i] * in.vy[j] - in.vx[j] * in.vy[i];
        A += g / 2;
        Sx += (in.vx[i] + in.vx[j]) * g / 6;
        Sy += (in.vy[i] + in.vy[j]) * g / 6;
    }
    xg = Sx / A;
    yg = Sy / A;
}

constexpr double kMomentAgreement = 0.005;   // of the resultant moment
constexpr double kPrinted = 5e-7;            // half a unit of mom.out's 6th decimal

TEST_F(StateFile, RebuiltStateCarriesTheWrittenResults) {
    std::string figures;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string text = inputText(c);
        const fs::path folder = solve(c.example + std::string("-") + std::to_string(&c - kCases), text, true);
        rz::InputData in;
        rz::InputError error;
        ASSERT_TRUE(rz::readInputText(text, "1.in", in, error)) << error.message;

        std::string problem;
        const State st = readState(folder / "stato.out", problem);
        ASSERT_TRUE(problem.empty()) << problem;
        ASSERT_EQ(st.bars, in.nBars);
        ASSERT_EQ(st.vertices, in.nVertices);
        for (int k = 0; k < in.nVertices; ++k) {
            EXPECT_DOUBLE_EQ(st.vx[k], in.vx[k]);
            EXPECT_DOUBLE_EQ(st.vy[k], in.vy[k]);
        }
        ASSERT_EQ(st.strips, in.frpFlag == 1 ? in.nStrips : 0);

        // mom.out's record of the same state: its first step record, the
        // ultimate curvature of a moment-curvature run.
        const auto mom = crlfLines(readFile(folder / "mom.out"));
        const auto record = numbers(mom.at(0));
        ASSERT_EQ(record.size(), 11u);
        const double Mx = record[0], My = record[1], Mtot = record[2];
        const double tolN = std::abs(in.tolerance * record[9]);
        EXPECT_EQ(st.step, in.analysisType == 2 ? 1 : st.step);

        // Axial force: concrete zone integrated here, bars and FRP as written.
        const Zone zone = integrateConcrete(in, st);
        double N = zone.N, M1 = zone.M1, M2 = zone.M2;
        for (int k = 0; k < in.nBars; ++k) {
            EXPECT_DOUBLE_EQ(st.bar[k].x, in.barX[k]);
            EXPECT_DOUBLE_EQ(st.bar[k].y, in.barY[k]);
            const double f = st.bar[k].stress * in.barArea[k];
            N += f;
            M1 += f * in.barY[k];
            M2 += f * in.barX[k];
        }
        for (const auto& p : st.frp) {
            const double f = p.stress * p.area;
            N += f;
            M1 += f * p.y;
            M2 += f * p.x;
        }
        double xg = 0, yg = 0;
        outlineCentroid(in, xg, yg);
        EXPECT_NEAR(st.xGc, xg, 1e-6 * (1 + std::abs(xg)));
        EXPECT_NEAR(st.yGc, yg, 1e-6 * (1 + std::abs(yg)));
        const double rebuiltMx = M1 - yg * N, rebuiltMy = M2 - xg * N;

        EXPECT_NEAR(N, in.N, tolN);
        EXPECT_NEAR(rebuiltMx, Mx, kMomentAgreement * Mtot);
        EXPECT_NEAR(rebuiltMy, My, kMomentAgreement * Mtot);
        // The file's own concrete zone and totals tell the same.
        EXPECT_NEAR(st.zoneN, zone.N, 1e-6 * std::abs(record[9]));
        EXPECT_NEAR(st.N, N, tolN);
        EXPECT_NEAR(st.Mx, Mx, kMomentAgreement * Mtot);
        EXPECT_NEAR(st.My, My, kMomentAgreement * Mtot);

        // Extreme strains: concrete (largest) and steel (smallest bar strain).
        EXPECT_NEAR(st.epsc, record[6], kPrinted);
        EXPECT_NEAR(zone.largestStrain, st.epsc, 1e-12);
        double smallestBar = in.nBars > 0 ? st.bar[0].strain : 0;
        for (const auto& p : st.bar) smallestBar = std::min(smallestBar, p.strain);
        EXPECT_NEAR(smallestBar, record[7], kPrinted);
        EXPECT_NEAR(st.epss, record[7], kPrinted);
        // The curvature is mom.out's.
        EXPECT_NEAR(st.h, record[3], kPrinted);

        char line[300];
        std::snprintf(line, sizeof line,
                      "%-34s N %+.2e (tol %.1e)  Mx %+.4f %%  My %+.4f %%  epsc %.3e  epss %.3e\n",
                      c.name, N - in.N, tolN, 100 * (rebuiltMx - Mx) / Mtot,
                      100 * (rebuiltMy - My) / Mtot, st.epsc - record[6], smallestBar - record[7]);
        figures += line;
    }
    std::printf("%s", figures.c_str());
}

// Every other result file comes out the same whether stato.out is written
// or not; a domain run writes none and keeps an earlier one.
TEST_F(StateFile, OtherResultFilesUnchangedAndDomainKeepsAnEarlierState) {
    for (const fs::path& example : fs::directory_iterator(kExamples)) {
        if (!fs::exists(example / "1.in")) continue;
        const std::string name = example.filename().string();
        SCOPED_TRACE(name);
        const std::string text = readFile(example / "1.in");
        const fs::path plain = solve(name + "-plain", text, false);
        const fs::path with = scratch / (name + "-with");
        fs::create_directories(with);
        std::ofstream(with / "stato.out", std::ios::binary) << "earlier\r\n";
        solve(name + "-with", text, true);
        EXPECT_FALSE(fs::exists(plain / "stato.out"));
        for (const char* file : {"mom.out", "DOM.out", "cur.out"})
            EXPECT_EQ(readFile(plain / file), readFile(with / file)) << file;
        rz::InputData in;
        rz::InputError error;
        ASSERT_TRUE(rz::readInputText(text, "1.in", in, error));
        const std::string state = readFile(with / "stato.out");
        if (in.analysisType == 3)
            EXPECT_EQ(state, "earlier\r\n");
        else
            EXPECT_EQ(state.rfind("STATO DELLA SEZIONE\r\n", 0), 0u);
        EXPECT_FALSE(fs::exists(with / "stato.out.writing"));
    }
}

}  // namespace

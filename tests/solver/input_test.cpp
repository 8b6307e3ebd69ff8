// Reading 1.in: the layout the interactive program writes, the free-format
// reading rules the writer relies on, and a clear refusal of bad input.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "solver/section/fibre_model.h"
#include "solver/input.h"

namespace rz {
namespace {

// A 30 x 50 rectangle with two bars and one FRP strip, line by line as the
// interactive program writes it (line k of the file is entry k-1).
std::vector<std::string> fixtureLines() {
    // Returns 52 entries, one per line of the file, so the "line N" marks below sit at index N-1;
    // the tests that edit the vector directly (lines[39], l[18] and so on) use that zero-based
    // index, while withLine takes the one-based line number.
    return {
        "PROGRAMMA PRESSOFLESSIONE DEVIATA - FILE DI INPUT",
        " VERS.  2.1    R. QUERMATIX      01.01.07",
        "   ********************************    ",
        "N ",
        "500000",
        "ex",
        "0.5",
        "ey",
        "1",
        "Numero di Vertici",
        "4",                                // line 11
        "N\xB0  X   Y",
        " 1    .000   .000",                // line 13
        " 2    30.000   .000",
        " 3    30.000   50.000",
        " 4    .000   50.000",
        " 5    .000   .000",                // line 17, closing row
        "CLS",
        "3",                                // line 19, concrete law type
        "0.00175",
        "11428.57",
        "0.0035",
        "0",                                // line 23, concrete E2
        "0",
        "0",
        "ACCIAIO",
        "2",                                // line 27, steel law type
        "0.002174",
        "200000",
        "1",
        "0",
        "0",
        "0",
        "FERRI",
        "2",                                // line 35, number of bars
        " X      Y    DIAMETRO",
        "5.000   5.000   3.140000",         // line 37
        "25.000   5.000   3.140000",
        "FIBRA",
        " 1 ",                              // line 40, FRP flag
        " 1 ",                              // line 41, number of strips
        ".12000",
        ".000   .000",
        "30.000   .000",
        "1",                                // line 45, FRP law type
        "0.01",
        "230000",
        "Tolleranza",
        " 1E-04 ",                          // line 49
        "nd",
        "10",                               // line 51
        "1",                                // line 52, analysis type
    };
}

// Every line, including the last, gets lineEnd appended, so the default text ends in "\r\n"; the
// case that drops the final line end strips exactly those two characters.
std::string join(const std::vector<std::string>& lines, const char* lineEnd = "\r\n") {
    std::string text;
    for (const std::string& l : lines) text += l + lineEnd;
    return text;
}

// The fixture with line `number` (from 1) replaced.
std::string withLine(int number, const std::string& replacement) {
    // Builds a fresh copy on each call, so a replacement never leaks into another case; number 1
    // maps to index 0, and a number outside 1 to 52 would index past the vector.
    std::vector<std::string> lines = fixtureLines();
    lines[number - 1] = replacement;
    return join(lines);
}

// Holds what one read produced; the InputData is heap-allocated and owned through the unique_ptr,
// so a Read moves out of read() without copying the data, and ok stays false unless the reader
// reports success.
struct Read {
    std::unique_ptr<InputData> in = std::make_unique<InputData>();
    InputError error;
    bool ok = false;
};

// Parses the text under the name "1.in", which is the prefix of every error message compared in
// the refusal test.
Read read(const std::string& text) {
    Read r;
    r.ok = readInputText(text, "1.in", *r.in, r.error);
    return r;
}

// Compares every field read, with exact equality, because reformatting the text must not change a
// single value; each count is checked with ASSERT before its loop so arrays are never walked with
// two different lengths.
void expectSameInput(const InputData& a, const InputData& b, const std::string& what) {
    EXPECT_EQ(a.N, b.N) << what;
    EXPECT_EQ(a.ex, b.ex) << what;
    EXPECT_EQ(a.ey, b.ey) << what;
    ASSERT_EQ(a.nVertices, b.nVertices) << what;
    // Runs to nVertices inclusive, so the closing row that repeats vertex 1 is compared too: five
    // rows for the fixture's four vertices.
    for (int k = 0; k <= a.nVertices; ++k) {
        EXPECT_EQ(a.vx[k], b.vx[k]) << what << ", vertex row " << k;
        EXPECT_EQ(a.vy[k], b.vy[k]) << what << ", vertex row " << k;
    }
    // The index m in failure messages follows this order: 0 is concrete, 1 steel, 2 FRP.
    const MaterialLaw* lawsA[] = {&a.concrete, &a.steel, &a.frp};
    const MaterialLaw* lawsB[] = {&b.concrete, &b.steel, &b.frp};
    for (int m = 0; m < 3; ++m) {
        const MaterialLaw &la = *lawsA[m], &lb = *lawsB[m];
        EXPECT_TRUE(la.lawType == lb.lawType && la.eps1 == lb.eps1 && la.E1 == lb.E1 &&
                    la.eps2 == lb.eps2 && la.E2 == lb.E2 && la.eps3 == lb.eps3 && la.E3 == lb.E3)
            << what << ", law " << m;
    }
    ASSERT_EQ(a.nBars, b.nBars) << what;
    for (int k = 0; k < a.nBars; ++k)
        EXPECT_TRUE(a.barX[k] == b.barX[k] && a.barY[k] == b.barY[k] && a.barArea[k] == b.barArea[k])
            << what << ", bar " << k + 1;
    EXPECT_EQ(a.frpFlag, b.frpFlag) << what;
    ASSERT_EQ(a.nStrips, b.nStrips) << what;
    for (int s = 0; s < a.nStrips; ++s)
        EXPECT_TRUE(a.stripT[s] == b.stripT[s] && a.stripX1[s] == b.stripX1[s] &&
                    a.stripY1[s] == b.stripY1[s] && a.stripX2[s] == b.stripX2[s] &&
                    a.stripY2[s] == b.stripY2[s])
            << what << ", strip " << s + 1;
    EXPECT_EQ(a.tolerance, b.tolerance) << what;
    EXPECT_EQ(a.nd, b.nd) << what;
    EXPECT_EQ(a.analysisType, b.analysisType) << what;
}

// Checks at least one value from each table of the fixture, in the order the reader meets them.
TEST(InputFile, ReadsEveryTableOfTheWrittenLayout) {
    const Read r = read(join(fixtureLines()));
    ASSERT_TRUE(r.ok) << r.error.message;
    const InputData& in = *r.in;
    EXPECT_EQ(in.N, 500000);
    EXPECT_EQ(in.ex, 0.5);
    EXPECT_EQ(in.ey, 1);
    ASSERT_EQ(in.nVertices, 4);
    // Five rows: the four corners counter-clockwise and the closing row back at the origin.
    const double x[] = {0, 30, 30, 0, 0}, y[] = {0, 0, 50, 50, 0};
    for (int k = 0; k <= 4; ++k) {
        EXPECT_EQ(in.vx[k], x[k]) << "vertex row " << k;
        EXPECT_EQ(in.vy[k], y[k]) << "vertex row " << k;
    }
    EXPECT_EQ(in.concrete.lawType, 3);
    EXPECT_EQ(in.concrete.eps1, 0.00175);
    EXPECT_EQ(in.concrete.E1, 11428.57);
    EXPECT_EQ(in.concrete.eps2, 0.0035);
    EXPECT_EQ(in.steel.lawType, 2);
    EXPECT_EQ(in.steel.eps1, 0.002174);
    EXPECT_EQ(in.steel.E1, 200000);
    EXPECT_EQ(in.steel.eps2, 1);
    ASSERT_EQ(in.nBars, 2);
    EXPECT_EQ(in.barX[1], 25);
    EXPECT_EQ(in.barY[1], 5);
    EXPECT_EQ(in.barArea[1], 3.14);
    EXPECT_EQ(in.frpFlag, 1);
    ASSERT_EQ(in.nStrips, 1);
    EXPECT_EQ(in.stripT[0], 0.12);
    EXPECT_EQ(in.stripX2[0], 30);
    EXPECT_EQ(in.frp.lawType, 1);
    EXPECT_EQ(in.frp.eps1, 0.01);
    EXPECT_EQ(in.frp.E1, 230000);
    // The FRP law in the file has only eps1 and E1 lines (46 and 47), so eps2 is expected to stay
    // 0.
    EXPECT_EQ(in.frp.eps2, 0);
    // The value line " 1E-04 " has spaces on both sides; surrounding blanks must not stop the
    // number being read.
    EXPECT_EQ(in.tolerance, 1E-04);
    EXPECT_EQ(in.nd, 10);
    EXPECT_EQ(in.analysisType, 1);
}

// Every case is read and compared field by field against the unedited fixture, so each edit must
// leave all values unchanged.
TEST(InputFile, ReadsTheSameWhateverTheLabelsAndLineEndsSay) {
    const Read original = read(join(fixtureLines()));
    ASSERT_TRUE(original.ok) << original.error.message;

    std::vector<std::string> relabelled = fixtureLines();
    // Titles and the steel header are free text, even empty or numeric.
    relabelled[0] = "";
    relabelled[1] = "12 34";
    relabelled[2] = "any text at all, with commas / and slashes";
    relabelled[25] = "   ";
    // One-word labels: any first word; the rest of the line is dropped.
    const int labelLines[] = {4, 6, 8, 10, 12, 18, 34, 36, 39, 48, 50};
    const char* words[] = {"Force", ",eccx", "/eccy", "Vertices 12 3", "#", "Concrete",
                           "Bars", "xyA", "FRP", "Tol", "grid"};
    for (int k = 0; k < 11; ++k) relabelled[labelLines[k] - 1] = words[k];

    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"LF line ends", join(fixtureLines(), "\n")},
        {"no line end after the analysis type", join(fixtureLines()).substr(0, join(fixtureLines()).size() - 2)},
        {"labels replaced by other words", join(relabelled)},
        {"trailing words after values", withLine(5, "500000 N compression")},
        {"a comma after a value", withLine(37, "5.000,5.000,3.140000,  extra")},
        {"values in exponent and D form", withLine(21, "1.142857D+04")},
        {"tabs between values", withLine(14, "\t2\t30.000\t.000")},
        {"a value line split over two lines",
         [] {
             std::vector<std::string> lines = fixtureLines();
             lines[14] = " 3";
             lines.insert(lines.begin() + 15, "   30.000   50.000");
             return join(lines);
         }()},
        {"blank lines before a value and a label", [] {
             std::vector<std::string> lines = fixtureLines();
             // Inserts before "ex" first and then before "500000"; doing the later position first
             // keeps the earlier insertion from shifting it, leaving one blank line before the
             // value and one before the next label.
             lines.insert(lines.begin() + 5, "   ");
             lines.insert(lines.begin() + 4, "");
             return join(lines);
         }()},
    };
    for (const Case& c : cases) {
        const Read r = read(c.text);
        // ASSERT stops at the first failing case, since comparing an unread InputData would only
        // add noise.
        ASSERT_TRUE(r.ok) << c.what << ": " << r.error.message;
        expectSameInput(*original.in, *r.in, c.what);
    }
}

// The comma is a value separator, so "1,5" is read as the value 1 followed by ",5" as the rest of
// the line, and N comes out as 1 rather than 1.5.
TEST(InputFile, DecimalCommaSplitsTheNumber) {
    const Read r = read(withLine(5, "1,5"));
    ASSERT_TRUE(r.ok) << r.error.message;
    EXPECT_EQ(r.in->N, 1);
}

TEST(InputFile, StripCountZeroGoesStraightToTheFrpLaw) {
    std::vector<std::string> lines = fixtureLines();
    lines[39] = "0";
    lines[40] = "0";
    lines.erase(lines.begin() + 41, lines.begin() + 44);
    const Read r = read(join(lines));
    ASSERT_TRUE(r.ok) << r.error.message;
    EXPECT_EQ(r.in->nStrips, 0);
    EXPECT_EQ(r.in->frp.E1, 230000);
    EXPECT_EQ(r.in->nd, 10);
}

// A rectangular stress block: law 5 with zero stress up to (1 - gamma)
// eps_cu (E1 = 0), a ramp over 1e-6 to alpha f'c, then E3 = 0 to eps_cu.
TEST(InputFile, StressBlockZeroOnItsFirstBranchIsRead) {
    std::vector<std::string> lines = fixtureLines();
    const char* block[] = {"5", "0.00051", "0", "0.000511", "27200000", "0.003", "0"};
    for (int k = 0; k < 7; ++k) lines[18 + k] = block[k];
    const Read r = read(join(lines));
    ASSERT_TRUE(r.ok) << r.error.message;
    EXPECT_EQ(r.in->concrete.lawType, 5);
    EXPECT_EQ(r.in->concrete.E1, 0);
    EXPECT_EQ(r.in->concrete.E2, 27200000);
}

TEST(InputFile, ClockwiseOutlineIsReadCounterClockwise) {
    std::vector<std::string> lines = fixtureLines();
    // Swaps vertices 2 and 4 so the outline runs (0,0), (0,50), (30,50), (30,0): clockwise; the
    // comparison with the unedited fixture then requires the reader to reverse the order.
    lines[13] = " 2    .000   50.000";
    lines[15] = " 4    30.000   .000";
    const Read r = read(join(lines));
    ASSERT_TRUE(r.ok) << r.error.message;
    const Read ccw = read(join(fixtureLines()));
    expectSameInput(*ccw.in, *r.in, "clockwise outline");
    auto model = std::make_unique<FibreModel>();
    buildFibreModel(*r.in, *model);
    const SectionProperties p = sectionProperties(*r.in, *model);
    EXPECT_DOUBLE_EQ(p.Ac, 1500);
    EXPECT_GT(p.Ah, p.Ac);
}

TEST(InputFile, BadInputIsRefusedWithLineFieldAndWhatWasFound) {
    struct Case {
        std::string text;
        std::string message;
    };
    const std::vector<std::string> lines = fixtureLines();
    const std::string truncated = join(std::vector<std::string>(lines.begin(), lines.end() - 1));
    const Case cases[] = {
        {withLine(35, "4.0"), "1.in line 35: expected the number of bars (an integer), found \"4.0\""},
        {withLine(51, "100.0"),
         "1.in line 51: expected the number of grid divisions nd (an integer), found \"100.0\""},
        {withLine(51, "1E2"),
         "1.in line 51: expected the number of grid divisions nd (an integer), found \"1E2\""},
        {withLine(5, "abc"), "1.in line 5: expected the axial force N (a number), found \"abc\""},
        {withLine(5, "1E999"), "1.in line 5: expected the axial force N (a number), found \"1E999\""},
        {withLine(14, " 2    30.0.0   .000"), "1.in line 14: expected x of vertex 2 (a number), found \"30.0.0\""},
        {withLine(14, " 2 / 30 0"), "1.in line 14: expected x of vertex 2 (a number), found \"/\""},
        {withLine(38, "25.000   5.000   3.14mm2"),
         "1.in line 38: expected the area of bar 2 (a number), found \"3.14mm2\""},
        {truncated,
         "1.in line 52: expected the analysis type (an integer), found the end of the file (the file "
         "has 51 lines)"},
        {"", "1.in line 1: expected the first title line, found the end of the file (the file has 0 lines)"},
        {withLine(11, "100"),
         "1.in line 11: expected the number of vertices (an integer from 3 to 99), found \"100\""},
        {withLine(11, "2"), "1.in line 11: expected the number of vertices (an integer from 3 to 99), found \"2\""},
        {withLine(11, "99999999999"),
         "1.in line 11: expected the number of vertices (an integer from 3 to 99), found \"99999999999\""},
        {withLine(35, "101"), "1.in line 35: expected the number of bars (an integer from 0 to 100), found \"101\""},
        {withLine(35, "-1"), "1.in line 35: expected the number of bars (an integer from 0 to 100), found \"-1\""},
        {withLine(40, "2"), "1.in line 40: expected the FRP flag (0 or 1), found \"2\""},
        {withLine(41, "101"),
         "1.in line 41: expected the number of FRP strips (an integer from 0 to 100), found \"101\""},
        {withLine(51, "0"),
         "1.in line 51: expected the number of grid divisions nd (an integer from 1 to 100), found \"0\""},
        {withLine(51, "101"),
         "1.in line 51: expected the number of grid divisions nd (an integer from 1 to 100), found \"101\""},
        {withLine(52, "7"), "1.in line 52: expected the analysis type (1 to 6), found \"7\""},
        {withLine(52, "0"), "1.in line 52: expected the analysis type (1 to 6), found \"0\""},
        {withLine(17, " 5    .000   1.000"),
         "1.in line 17: expected the closing row repeating vertex 1, found (0, 1)"},
        {[] {
             std::vector<std::string> l = fixtureLines();
             l[14] = " 3    30.000   .000";
             l[15] = " 4    15.000   .000";
             return join(l);
         }(),
         "1.in line 13: expected vertices that enclose an area, found an outline of area 0"},
        {[] {
             std::vector<std::string> l = fixtureLines();
             l[18] = "8";
             l[19] = "0.004";
             l[20] = "40";
             // Law 8 reads f'cc from E1 (40) and eps0 from eps1 (0.004), so the bound is 40 /
             // 0.004 = 10000 and E2 = 9000 falls below it.
             l[22] = "9000";   // below f'cc / eps0 = 10000
             return join(l);
         }(),
         "1.in line 23: expected the concrete E2 (Ec of law 8, above f'cc/eps0 = 10000), found \"9000\""},
        {[] {
             std::vector<std::string> l = fixtureLines();
             l[18] = "8";
             l[19] = "0";
             return join(l);
         }(),
         "1.in line 20: expected the concrete eps1 (above 0 for law 8), found \"0\""},
        // Laws outside their catalogue, and parameters a law needs above 0.
        {withLine(19, "9"), "1.in line 19: expected the concrete law type (a law code from 1 to 8), found \"9\""},
        {withLine(19, "0"), "1.in line 19: expected the concrete law type (a law code from 1 to 8), found \"0\""},
        {withLine(19, "-1"), "1.in line 19: expected the concrete law type (a law code from 1 to 8), found \"-1\""},
        {withLine(19, "7.5"), "1.in line 19: expected the concrete law type (a law code from 1 to 8), found \"7.5\""},
        {withLine(27, "6"), "1.in line 27: expected the steel law type (a law code from 1 to 5), found \"6\""},
        {withLine(45, "2"), "1.in line 45: expected the FRP law type (1 or 3), found \"2\""},
        {withLine(22, "0"), "1.in line 22: expected the concrete eps2 (above 0 for law 3), found \"0\""},
        {withLine(22, "0,0035"),
         "1.in line 22: expected the concrete eps2 (above 0 for law 3), found \"0,0035\", read as 0: a comma "
         "separates values in this file, the decimal separator is the point"},
        {withLine(28, "0"), "1.in line 28: expected the steel eps1 (above 0 for law 2), found \"0\""},
        {withLine(29, "-200000"), "1.in line 29: expected the steel E1 (above 0 for law 2), found \"-200000\""},
        {withLine(46, "0"), "1.in line 46: expected the FRP eps1 (above 0 for law 1), found \"0\""},
        // Laws 3 to 5 may be zero on their first branch, not on every branch,
        // and never pull in compression.
        {withLine(21, "0"),
         "1.in line 19: expected a concrete law that carries stress (its limit stress E1 x eps1 + E2 x "
         "(eps2 - eps1) above 0 for law 3), found 0"},
        {withLine(21, "-11428.57"), "1.in line 21: expected the concrete E1 (0 or above for law 3), found \"-11428.57\""},
        {[] {
             std::vector<std::string> l = fixtureLines();
             l[26] = "5";
             l[27] = "0.002";
             l[28] = "0";
             l[29] = "0.003";
             l[30] = "0";
             l[31] = "0.01";
             l[32] = "0";
             return join(l);
         }(),
         "1.in line 27: expected a steel law that carries stress (its limit stress E1 x eps1 + E2 x (eps2 - "
         "eps1) + E3 x (eps3 - eps2) above 0 for law 5), found 0"},
        {[] {
             std::vector<std::string> l = fixtureLines();
             l[18] = "8";
             l[19] = "0.004";
             l[20] = "40";
             // The bound is 15 x 0.004 = 0.06, so 1.012 is refused while 0.012 would pass.
             l[21] = "1.012";   // typed for 0.012, beyond 15 x eps0
             l[22] = "30000";
             return join(l);
         }(),
         "1.in line 22: expected the concrete eps2 (the ultimate strain of law 8, at most 15 x eps0 = 0.06), "
         "found \"1.012\""},
        // Tolerances that accept nothing or almost anything.
        {withLine(49, "0"), "1.in line 49: expected the tolerance (a fraction above 0 and below 0.1), found \"0\""},
        {withLine(49, "0.1"), "1.in line 49: expected the tolerance (a fraction above 0 and below 0.1), found \"0.1\""},
        {withLine(49, "1E10"), "1.in line 49: expected the tolerance (a fraction above 0 and below 0.1), found \"1E10\""},
        // An outline listed twice round: its area would count twice.
        {[] {
             std::vector<std::string> l = fixtureLines();
             l[10] = "8";
             const char* rows[] = {" 1    .000   .000", " 2    30.000   .000", " 3    30.000   50.000",
                                   " 4    .000   50.000", " 5    .000   .000",  " 6    30.000   .000",
                                   " 7    30.000   50.000", " 8    .000   50.000", " 9    .000   .000"};
             l.erase(l.begin() + 12, l.begin() + 17);
             l.insert(l.begin() + 12, std::begin(rows), std::end(rows));
             return join(l);
         }(),
         "1.in line 13: expected an outline whose edges do not cross, found edge 1-2 and edge 4-5 crossing or "
         "overlapping"},
        {[] {   // a twisted quadrilateral: edges 2-3 and 4-1 cross
             std::vector<std::string> l = fixtureLines();
             // Corners (0,0), (30,0), (5,50), (30,60): the edge from (30,0) to (5,50) crosses the
             // closing edge from (30,60) back to (0,0).
             l[14] = " 3    5.000   50.000";
             l[15] = " 4    30.000   60.000";
             return join(l);
         }(),
         "1.in line 13: expected an outline whose edges do not cross, found edge 2-3 and edge 4-1 crossing or "
         "overlapping"},
        {[] {   // a spike folding back along edge 2-3
             std::vector<std::string> l = fixtureLines();
             l[10] = "5";
             // Vertex 3 goes up to (30,60) and the inserted vertex 4 comes back down to (30,50)
             // along the same line x = 30, so consecutive edges 2-3 and 3-4 overlap; the old rows
             // 4 and 5 are renumbered 5 and 6.
             l[14] = " 3    30.000   60.000";
             l.insert(l.begin() + 15, " 4    30.000   50.000");
             l[16] = " 5    .000   50.000";
             l[17] = " 6    .000   .000";
             return join(l);
         }(),
         "1.in line 13: expected an outline whose edges do not cross, found edge 2-3 and edge 3-4 crossing or "
         "overlapping"},
        // A bar or strip end far from the outline (a coordinate typed wrong).
        {withLine(38, "25.000   -1E20   3.140000"),
         "1.in line 38: expected the position of bar 2 on or near the outline, found (25, -1e+20), farther "
         "from the outline than its size 50"},
        {withLine(44, "30.000   200.000"),
         "1.in line 44: expected the end of strip 1 on or near the outline, found (30, 200), farther from the "
         "outline than its size 50"},
    };
    // EXPECT rather than ASSERT, so every case runs and all mismatching messages are reported
    // together.
    for (const Case& c : cases) {
        const Read r = read(c.text);
        EXPECT_FALSE(r.ok) << c.message;
        EXPECT_EQ(r.error.message, c.message);
    }
}

TEST(InputFile, MissingFileIsReportedNotRead) {
    Read r;
    // The folder does not exist, so the read must fail, and the message must still name the file.
    EXPECT_FALSE(readInput("/nonexistent-folder/1.in", *r.in, r.error));
    EXPECT_NE(r.error.message.find("1.in"), std::string::npos) << r.error.message;
}

TEST(InputFile, ReadsWhatTheInteractiveProgramWrites) {
    // The writer's own golden file: values such as "13300." and ".16500".
    const std::filesystem::path golden = std::filesystem::path(VELMORA_SOURCE_DIR) /
                                         "tests/app/model/golden/rectangle_bars_two_strips.in";
    // Skips rather than fails when the writer's golden file is not in the source tree.
    if (!std::filesystem::exists(golden)) GTEST_SKIP() << "no golden file of the writer at " << golden;
    Read r;
    ASSERT_TRUE(readInput(golden.string(), *r.in, r.error)) << r.error.message;
    EXPECT_EQ(r.in->concrete.E1, 13300);
    EXPECT_EQ(r.in->nBars, 4);
    EXPECT_EQ(r.in->nStrips, 2);
    EXPECT_EQ(r.in->stripT[1], 0.165);
    EXPECT_EQ(r.in->nd, 100);
}

// Every subfolder of examples must hold a 1.in that reads and builds a fibre model; folders that
// fail stop the test at that folder.
TEST(Examples, EveryExampleFolderReadsAndDescribesASection) {
    namespace fs = std::filesystem;
    const fs::path examples = fs::path(VELMORA_SOURCE_DIR) / "examples";
    int folders = 0;
    for (const fs::directory_entry& folder : fs::directory_iterator(examples)) {
        if (!folder.is_directory()) continue;
        ++folders;
        // The immediately invoked lambda fills a Read and returns it, so r can be const while
        // readInput writes into it.
        const Read r = [&] {
            Read out;
            out.ok = readInput((folder.path() / "1.in").string(), *out.in, out.error);
            return out;
        }();
        ASSERT_TRUE(r.ok) << folder.path() << ": " << r.error.message;
        auto model = std::make_unique<FibreModel>();
        buildFibreModel(*r.in, *model);
        const SectionProperties p = sectionProperties(*r.in, *model);
        EXPECT_GT(p.Ac, 0) << folder.path();
        EXPECT_GT(model->concrete.insideCount, 0) << folder.path();
        // The grid's inside cells cover the outline's area to a few per cent.
        EXPECT_NEAR(model->concrete.insideCount * model->concrete.dA / p.Ac, 1, 0.05) << folder.path();
        // Only this folder is checked against exact section values; the others get only the
        // general checks above.
        if (folder.path().filename() == "rectangle-uniaxial") {
            EXPECT_DOUBLE_EQ(p.Ac, 180000);
            EXPECT_DOUBLE_EQ(p.xGc, 150);
            EXPECT_DOUBLE_EQ(p.yGc, 300);
            EXPECT_NEAR(p.As, 4 * 490.9, 1e-9);
        }
    }
    // At least six folders must have been found, so an empty or misplaced examples folder does not
    // pass silently.
    EXPECT_GE(folders, 6);
}

}  // namespace
}  // namespace rz

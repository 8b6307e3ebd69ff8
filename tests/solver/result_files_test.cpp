// Result files as the desktop program and the engineer read them: every field
// width, decimal count and line end of mom.out, DOM.out and cur.out.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "solver/result_files.h"
#include "exchange/working_folder.h"
#include "tests/solver/support/result_text.h"

namespace {

using rztest::crlfLines;
using rztest::readFile;

// The first line is eight fields of 36 characters with six decimals (8 × 36 = 288), then three
// fields of 16 with no decimals (288 + 48 = 336); the second line holds one more 36-wide field.
TEST(MomOut, StepRecordIsTwoLinesOf336And36Characters) {
    rz::StepRecord r;
    r.Mx = 123.456789;
    r.My = -0.5;
    r.Mtot = 1e40;   // too large for its field
    r.h = 0.0000123456;
    r.epsc = 0.0035;
    r.epss = -0.01;
    r.Nmin = -402.1;
    r.Nmax = 890.6;
    r.Nc = 488.5;
    r.NminFrp = -1000.25;
    std::string text;
    rz::appendMomentRecord(text, r);
    const auto lines = crlfLines(text);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].size(), 336u);
    // The second line pads NminFrp to 36 characters: 24 spaces, then -1000.250000.
    EXPECT_EQ(lines[1], std::string(24, ' ') + "-1000.250000");
    // Picks the i-th 36-character field of the first line; for example, field(2) is characters 72
    // to 107.
    auto field = [&](int i) { return lines[0].substr(36 * i, 36); };
    EXPECT_EQ(field(0), std::string(26, ' ') + "123.456789");
    EXPECT_EQ(field(1), std::string(27, ' ') + "-0.500000");
    // A value wider than its field fills the whole field with asterisks rather than widening the
    // line, so 1e40 keeps the record at 336 characters.
    EXPECT_EQ(field(2), std::string(36, '*'));
    // Six decimals round 0.0000123456 down to 0.000012.
    EXPECT_EQ(field(3), std::string(28, ' ') + "0.000012");
    // The last three 16-wide fields are whole numbers with a trailing point: -402.1 gives -402.,
    // 890.6 gives 891. and 488.5 gives 489.
    EXPECT_EQ(lines[0].substr(288), "           -402.            891.            489.");
}

// Exactly 100 fibre lines are written whether or not FRP is present. Each line is two 19-character
// fields, strain then stress, with six decimals.
TEST(MomOut, FrpFibreLinesListTheFirstStripAndZeroForMissingFibres) {
    auto frp = std::make_unique<rz::FrpFibres>();
    std::string none;
    rz::appendFrpFibreLines(none, *frp);
    const auto zeroLines = crlfLines(none);
    ASSERT_EQ(zeroLines.size(), 100u);
    for (const auto& line : zeroLines)
        EXPECT_EQ(line, "           0.000000           0.000000");

    // Two strips of three fibres fill strain and stress entries 0 to 5, but only the first strip's
    // three fibres reach the file.
    frp->present = true;
    frp->nStrips = 2;
    frp->perStrip = 3;
    for (int j = 0; j < 6; ++j) {
        frp->strain[j] = -0.001 * (j + 1);
        frp->stress[j] = -100.0 * (j + 1);
    }
    std::string text;
    rz::appendFrpFibreLines(text, *frp);
    const auto lines = crlfLines(text);
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines[0], "          -0.001000        -100.000000");
    EXPECT_EQ(lines[2], "          -0.003000        -300.000000");
    EXPECT_EQ(lines[3], zeroLines[3]) << "fibre 4 belongs to the second strip";
}

// Each line is a 4-wide point number, Mx and My in 16-wide fields with two decimals, then h, chi1
// and chi2 in 16-wide fields with twelve decimals: 4 + 2 × 16 + 3 × 16 = 84.
TEST(DomOut, DomainBlockHasSixtyNumberedRecordsOf84Characters) {
    rz::PointResult points[60];
    for (int p = 0; p < 60; ++p) {
        points[p].Mx = 1000.0 + p;
        points[p].My = -2.5;
        points[p].h = 0.0000123;
        points[p].chi1 = 0.00001;
        points[p].chi2 = 0.0000071;
    }
    std::string text;
    rz::appendDomainBlock(text, points);
    const auto lines = crlfLines(text);
    ASSERT_EQ(lines.size(), 60u);
    for (int p = 0; p < 60; ++p) {
        ASSERT_EQ(lines[p].size(), 84u);
        // Point numbers start at 1, so line p carries p + 1.
        EXPECT_EQ(std::stoi(lines[p].substr(0, 4)), p + 1);
    }
    EXPECT_EQ(lines[59], "  60         1059.00           -2.50  0.000012300000  0.000010000000  0.000007100000");
}

// cur.out is a title line, then a line of ten zeros, then twenty 360-character rows of ten 36-wide
// fields.
TEST(CurOut, TitlesZerosThenRowsFromStep20DownToStep1) {
    auto table = std::make_unique<rz::CurvatureTable>();
    // Each row's Cur field is set to its step number, so the printed order can be read back from
    // the third column.
    for (int k = 1; k <= rz::kSteps; ++k) table->rows[k - 1].cur = k;   // mark each row
    std::string text;
    rz::appendCurvatureFile(text, *table);
    const auto lines = crlfLines(text);
    ASSERT_EQ(lines.size(), 22u);
    std::string titles;
    for (const char* t : {"Mx", "My", "Cur", "Curx", "Cury", "Mtot", "X", "Y", "epss", "epsc"})
        titles += std::string(36 - std::string(t).size(), ' ') + t;
    EXPECT_EQ(lines[0], titles);
    std::string zeros;
    for (int i = 0; i < 10; ++i) zeros += std::string(35, ' ') + "0";
    EXPECT_EQ(lines[1], zeros);
    for (int i = 2; i < 22; ++i) {
        ASSERT_EQ(lines[i].size(), 360u);
        // Line index i holds step 22 - i: index 2 is step 20, index 21 is step 1.
        EXPECT_EQ(std::stod(lines[i].substr(72, 36)), 22 - i) << "line " << i + 1;
    }
    // Cur is printed with nine decimals: 1 becomes 1.000000000 behind 25 spaces.
    EXPECT_EQ(lines[21].substr(72, 36), std::string(25, ' ') + "1.000000000");
}

// Each test gets its own folder under the temporary directory, named after the random seed and the
// test name. Removing the folder first clears anything a crashed run left there.
class WorkingFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("rz-result-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    void write(const std::string& name, const std::string& text) {
        // Binary mode keeps the CRLF line ends exactly as given.
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    std::string read(const std::filesystem::path& path) { return readFile(path); }
    std::filesystem::path folder;
};

// An existing file whose name differs only in letter case is returned in place of the requested
// name. With no such file, the requested name comes back unchanged.
TEST_F(WorkingFolder, ExchangeFileOfOtherLetterCaseIsReused) {
    write("dom.out", "earlier");
    EXPECT_EQ(velmora::findExchangeFile(folder, "DOM.out").filename(), "dom.out");
    EXPECT_EQ(velmora::findExchangeFile(folder, "cur.out").filename(), "cur.out");
}

// openForUpdate leaves the content as it was, and replaceContent swaps in the whole new text. The
// folder then holds a single entry, so no scratch file survives the replacement.
TEST_F(WorkingFolder, OpeningKeepsContentAndReplacingLeavesOnlyTheNewText) {
    write("mom.out", "an earlier run's record\r\n");
    std::string error;
    ASSERT_TRUE(rz::openForUpdate(folder / "mom.out", error)) << error;
    EXPECT_EQ(read(folder / "mom.out"), "an earlier run's record\r\n");
    ASSERT_TRUE(rz::replaceContent(folder / "mom.out", "new\r\n", error)) << error;
    EXPECT_EQ(read(folder / "mom.out"), "new\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1) << "no scratch file is left behind";
}

// A directory standing where the file should be makes opening fail, and the error text names the
// file.
TEST_F(WorkingFolder, UnwritableResultFileIsReported) {
    std::filesystem::create_directory(folder / "cur.out");
    std::string error;
    EXPECT_FALSE(rz::openForUpdate(folder / "cur.out", error));
    EXPECT_NE(error.find("cur.out"), std::string::npos) << error;
}

}  // namespace

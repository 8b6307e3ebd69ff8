// The ultimate-moment results as the main window shows them: the sample record,
// a real solver run of the bundled 300 x 600 beam, and the files that give no
// result (missing, short, stale, asterisks, solver still running).
#include "app/results/moment_boxes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/app/support/scratch_folder.h"

namespace fs = std::filesystem;
using namespace velmora;

namespace {

using velmora::testing::ScratchFolder;

// A step record as the solver writes it: eleven fields on the first line, the
// twelfth on a line of its own.
std::string stepRecord(const std::string& fields)
{
    return fields + "\r\n" + std::string(30, ' ') + "-1.000000\r\n";
}

const std::string kSampleRecord = stepRecord(
    "                          152.345600                          -37.500000"
    "                          154.892000                            0.000010"
    "                            0.000008                            0.000002"
    "                            0.003500                            0.010100"
    "            -890.            456.            123.");

}  // namespace

TEST(UltimateView, SampleRecordShowsSevenValuesInShortestForm)
{
    const auto moments = parseUltimateMoments(kSampleRecord + kSampleRecord);
    ASSERT_TRUE(moments);
    const std::array<std::string, 7> expected{"152.3456", "-37.5", "0.0035", "0.0101", "-890", "456", "123"};
    EXPECT_EQ(ultimateTexts(*moments), expected);
}

TEST(UltimateView, FilesThatGiveNoResult)
{
    struct Case {
        const char* what;
        const char* file;   // nullptr: no mom.out
        bool running;
    };
    const Case cases[] = {
        {"missing", nullptr, false},
        {"short", "1.5 2.5 3.5 4 5 6 7 8 9 10\r\n", false},
        {"empty", "", false},
        {"asterisks", "1 2 3 4 5 6 7 8 ************ 10 11\r\n", false},
        {"solver still running", "1 2 3 4 5 6 7 8 9 10 11\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        folder.write("1.in", "x\r\n");
        if (c.file) folder.write("mom.out", c.file);
        const UltimateReading reading = readUltimateMoments(folder.path(), c.running);
        EXPECT_FALSE(reading.moments);
        EXPECT_NE(reading.message.find("Nessun risultato disponibile"), std::string::npos) << reading.message;
    }
}

TEST(UltimateView, AFileOlderThanTheLastRequestIsNotShown)
{
    ScratchFolder folder;
    folder.write("MOM.OUT", kSampleRecord);
    fs::last_write_time(folder.path() / "MOM.OUT", fs::file_time_type::clock::now() - std::chrono::hours(1));
    folder.write("1.in", "x\r\n");
    const UltimateReading stale = readUltimateMoments(folder.path(), false);
    EXPECT_FALSE(stale.moments);
    EXPECT_FALSE(stale.message.empty());

    folder.write("MOM.OUT", kSampleRecord);   // written again after 1.in, found whatever its case
    const UltimateReading fresh = readUltimateMoments(folder.path(), false);
    ASSERT_TRUE(fresh.moments) << fresh.message;
    EXPECT_TRUE(fresh.message.empty());
    EXPECT_DOUBLE_EQ(fresh.moments->mx, 152.3456);
}

TEST(UltimateView, SolverRunOfTheBundledBeam)
{
    ScratchFolder folder;
    fs::copy_file(fs::path(VELMORA_EXAMPLES_DIR) / "rectangle-uniaxial" / "1.in", folder.path() / "1.in");
    const fs::path solver = fs::path(VELMORA_PROGRAM_DIR) / "RERUZAVODUR";
    ASSERT_TRUE(fs::exists(solver)) << solver;
    const std::string command = "cd '" + folder.path().string() + "' && '" + solver.string() +
                                "' < /dev/null > console.txt 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);

    const UltimateReading reading = readUltimateMoments(folder.path(), false);
    ASSERT_TRUE(reading.moments) << reading.message;
    const UltimateMoments& m = *reading.moments;
    // The 300 x 600 beam under N = 500 kN bends about x only (N mm).
    EXPECT_NEAR(m.mx, 4.506e8, 0.001e8);
    EXPECT_LT(std::abs(m.my), 1e-6 * m.mx);
    EXPECT_NEAR(m.concreteStrain, 0.0035, 1e-9);   // compression positive, at the concrete's limit
    EXPECT_LT(m.steelStrain, 0.0);                 // the bottom bars in tension
    EXPECT_LT(m.nMin, 0.0);             // tension capacity of the bars
    EXPECT_GT(m.nMax, 500000.0);
    EXPECT_GT(m.nConcrete, 0.0);
    const auto texts = ultimateTexts(m);
    EXPECT_EQ(texts[0].substr(0, 4), "4506");
}

TEST(UltimateView, UnitsBesideTheBoxes)
{
    struct Case { const char* pair; const char* shown; };
    const Case cases[] = {
        {"N   , mm", "Momenti in N\u00b7mm\nForze in N"},
        {"kN , m", "Momenti in kN\u00b7m\nForze in kN"},
        {"lb ,in", "Momenti in lb\u00b7in\nForze in lb"},
        {"t m", "Unit\u00e0: t m"},
        {"  ", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ultimateUnitsText(c.pair), c.shown) << c.pair;
}

// The solver input file 1.in, byte for byte, and the limits of its tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/model/input_file.h"
#include "app/model/material_laws.h"
#include "app/model/row_lists.h"

using namespace velmora;

namespace {

// Binary mode, so the comparison with the golden file sees every CR byte.
std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 30 x 50 rectangle typed vertex by vertex, four bars, two FRP strips along
// the bottom and the right side, a concrete law confirmed and then edited.
SectionModel rectangleWithBarsAndStrips()
{
    SectionModel model;
    model.ex = "0.57735";
    model.ey = "1";
    model.vertexCount = "4";
    model.vertices = {{"0", "0"}, {"30", "0"}, {"30", "50"}, {"0", "50"}};
    model.barCount = "4";
    model.bars = {{"3", "3", "2.01"}, {"27", "3", "2.01"}, {"27", "47", "3.14"}, {"3", "47", "0.785"}};
    model.stripCount = "2";
    model.strips = {{"0", "0", "30", "0", "0.165"}, {"30", "0", "30", "50", "0.165"}};
    model.frpModulus = "230000";
    model.frpUltimateStrain = "0.015";
    // The concrete law is confirmed before two of its cells are edited, so the model holds an
    // edited law after confirmation.
    confirmConcreteLaw(model);
    model.concrete[2] = "14000.";
    model.concrete[4] = "5";
    return model;
}

}  // namespace

TEST(InputFileWriter, RectangleWithBarsAndStripsMatchesTheGoldenFileByteForByte)
{
    SectionModel model = rectangleWithBarsAndStrips();
    // The emptiness check catches a missing golden file, which would otherwise be read as an empty
    // string and fail in a less clear way.
    const std::string expected = readFile(VELMORA_TEST_DATA_DIR "/golden/rectangle_bars_two_strips.in");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(inputFileBytes(model, AnalysisCode::UltimateMoments), expected);
    // Forming the bytes also marks the steel as confirmed in the model, which is why the model is
    // not const.
    EXPECT_TRUE(model.flags.steelConfirmed);
}

TEST(InputFileWriter, WithoutStripsTheFrpBlockSaysNoneAndContinuesWithTheLaw)
{
    SectionModel model = rectangleWithBarsAndStrips();
    model.stripCount = "";
    model.frpModulus = "230000";
    const std::string bytes = inputFileBytes(model, AnalysisCode::InteractionDomain);
    // An empty strip count is written as zero strips, with the FRP strain and modulus still
    // following; for a domain run the file's last line is 3.
    EXPECT_NE(bytes.find("FIBRA\r\n 0 \r\n 0 \r\n1\r\n0.015\r\n230000\r\n"), std::string::npos);
    EXPECT_EQ(bytes.substr(bytes.size() - 3), "3\r\n");
}

TEST(InputFileWriter, LowestSliderPositionWritesOneHundredThousandth)
{
    SectionModel model = rectangleWithBarsAndStrips();
    // A tolerance text of "0.001" is written as " 1E-05 ".
    model.tolerance = "0.001";
    EXPECT_NE(inputFileBytes(model, AnalysisCode::UltimateMoments).find("Tolleranza\r\n 1E-05 \r\n"),
              std::string::npos);
}

TEST(InputFileWriter, CountsBeyondTheSolverTablesAreRefusedAndNothingIsWritten)
{
    // A pointer to member lets each case set a different count field of a fresh model.
    struct Case { std::string SectionModel::*field; const char* text; const char* message; };
    const Case cases[] = {
        {&SectionModel::vertexCount, "100", "Numero massimo di vertici: 99"},
        {&SectionModel::vertexCount, "-1", "Il numero di vertici non può essere negativo"},
        {&SectionModel::barCount, "101", "Numero massimo di barre di acciaio: 100"},
        {&SectionModel::stripCount, "101", "Numero massimo di segmenti di fibra: 100"},
        {&SectionModel::nd, "101", "Numero massimo di divisioni nd: 100"},
        {&SectionModel::nd, "0", "Il numero di divisioni nd deve essere almeno 1"},
    };
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "velmora_input_limits";
    std::filesystem::create_directories(folder);
    // The old file stays on disk, so each case can show that a refused model leaves it untouched.
    std::ofstream(folder / kInputFileName, std::ios::binary) << "earlier problem";
    for (const Case& c : cases) {
        SectionModel model = rectangleWithBarsAndStrips();
        model.*c.field = c.text;
        // The check and the writer give the same message, and the writer reports it without
        // touching the file.
        EXPECT_EQ(inputFileProblem(model).value_or(""), c.message);
        EXPECT_EQ(writeInputFile(model, AnalysisCode::UltimateMoments, folder).value_or(""), c.message);
        EXPECT_EQ(readFile(folder / kInputFileName), "earlier problem") << c.message;
    }
    std::filesystem::remove_all(folder);
}

TEST(InputFileWriter, LimitCountsAreAccepted)
{
    SectionModel model;
    model.vertexCount = "99";
    model.barCount = "100";
    model.stripCount = "100";
    model.nd = "100";
    EXPECT_FALSE(inputFileProblem(model).has_value());
    // Rows the lists do not hold are written as empty cells, never beyond 99 + 1.
    const std::string bytes = inputFileBytes(model, AnalysisCode::UltimateMoments);
    // With the lists empty and the counts at their limits, row 100 is still written, with empty
    // cells, just before the CLS block.
    EXPECT_NE(bytes.find(" 100    .000   .000\r\nCLS"), std::string::npos);
}

TEST(InputFileWriter, WrittenIntoTheWorkingFolder)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "velmora_input_write";
    std::filesystem::create_directories(folder);
    SectionModel model = rectangleWithBarsAndStrips();
    EXPECT_FALSE(writeInputFile(model, AnalysisCode::UltimateMoments, folder).has_value());
    SectionModel again = rectangleWithBarsAndStrips();
    EXPECT_EQ(readFile(folder / kInputFileName), inputFileBytes(again, AnalysisCode::UltimateMoments));
    std::filesystem::remove_all(folder);

    // A folder that does not exist is not created: the writer returns a problem instead.
    EXPECT_TRUE(writeInputFile(model, AnalysisCode::UltimateMoments, folder / "missing" / "deeper")
                    .has_value());
}

TEST(RowLists, CountTextsResizeByTheGridRule)
{
    struct Case { const char* text; int rows; };
    // Counts round as listed: 4.4 gives 4, 4.6 gives 5, 0.5 and 1.5 give 1, 2.5 gives 3; negative
    // and non-numeric text give 0.
    const Case cases[] = {{"", 0}, {"4", 4}, {"4.4", 4}, {"4.6", 5}, {"1.5", 1}, {"0.5", 1}, {"2.5", 3}, {"-3", 0}, {"abc", 0}};
    for (const Case& c : cases) EXPECT_EQ(rowCountFromText(c.text), c.rows) << '"' << c.text << '"';

    std::vector<VertexRow> rows{{"1", "2"}, {"3", "4"}, {"5", "6"}};
    // Shrinking to 2 drops the third row for good: growing to 4 adds empty rows and does not bring
    // back "5".
    resizeRows(rows, 2);
    resizeRows(rows, 4);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].x, "3");
    EXPECT_EQ(rows[2].x, "");
}

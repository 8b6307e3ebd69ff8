#include "app/results/load_cases.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "exchange/whole_file.h"

namespace fs = std::filesystem;
using namespace velmora;

namespace {

std::string beamInput()
{
    return readWholeFile(fs::path(VELMORA_EXAMPLES_DIR) / "rectangle-uniaxial" / "1.in").value();
}

TEST(PastedLoadCases, SpreadsheetRowsWithHeaderAndDecimalCommas)
{
    const std::string text =
        "Caso\tN\tMx\tMy\r\n"
        "C1\t500000\t1,5e8\t-2,25e7\r\n"
        "C2;-100000,5;0;3e7\r\n"
        "\r\n"
        "1000 2000 3000\n"
        "C4\t1OO\t0\t0\n"          // letters O for zeros
        "C5\t1\t2\n"               // a missing value
        "C6\t1.000,5\t0\t0\n";     // thousands separator and decimal comma
    const PastedCases pasted = parseLoadCases(text);
    ASSERT_EQ(pasted.cases.size(), 3u);
    EXPECT_EQ(pasted.cases[0].name, "C1");
    EXPECT_DOUBLE_EQ(pasted.cases[0].mx, 1.5e8);
    EXPECT_DOUBLE_EQ(pasted.cases[0].my, -2.25e7);
    EXPECT_DOUBLE_EQ(pasted.cases[1].n, -100000.5);
    EXPECT_EQ(pasted.cases[2].name, "5");   // three numbers: named by its line
    EXPECT_DOUBLE_EQ(pasted.cases[2].my, 3000);
    ASSERT_EQ(pasted.problems.size(), 3u);
    EXPECT_NE(pasted.problems[0].find("riga 6"), std::string::npos);
    EXPECT_NE(pasted.problems[0].find("1OO"), std::string::npos);
    EXPECT_NE(pasted.problems[1].find("riga 7"), std::string::npos);
    EXPECT_NE(pasted.problems[2].find("riga 8"), std::string::npos);
}

const fs::path kFaults = fs::path(VELMORA_TEST_DATA_DIR) / "faults";

std::string pastedFault(const std::string& fault)
{
    return readWholeFile(kFaults / fault / "pasted.txt").value();
}

// One comma-separated row: no header (it holds numbers, and a lone row is
// none), so it is named as a row that was not read, with the hint about
// separators.
TEST(PastedLoadCasesFaults, paste_csv_row_dropped)
{
    const PastedCases pasted = parseLoadCases(pastedFault("paste-csv-row-dropped"));
    EXPECT_TRUE(pasted.cases.empty());
    ASSERT_EQ(pasted.problems.size(), 1u);
    EXPECT_NE(pasted.problems[0].find("riga 1: "), std::string::npos) << pasted.problems[0];
    EXPECT_NE(pasted.problems[0].find("non con virgole"), std::string::npos) << pasted.problems[0];
}

// A first row whose numbers carry thousands points is reported like any
// other row, not dropped as a header.
TEST(PastedLoadCasesFaults, paste_first_row_thousands)
{
    const PastedCases pasted = parseLoadCases(pastedFault("paste-first-row-thousands"));
    ASSERT_EQ(pasted.cases.size(), 1u);
    EXPECT_EQ(pasted.cases[0].name, "Caso2");
    ASSERT_EQ(pasted.problems.size(), 1u);
    EXPECT_NE(pasted.problems[0].find("riga 1: N \"1.500.000,0\""), std::string::npos) << pasted.problems[0];
}

// A header is the first of several rows, in words only; every other row not
// taken is named.
TEST(PastedLoadCases, HeaderOnlyAWordRowBeforeOthers)
{
    struct Case { const char* text; std::size_t cases, problems; };
    const Case cases[] = {
        {"Caso\tN\tMx\tMy\nC1\t1\t2\t3\n", 1, 0},
        {"\n\nNome;N [kN];Mx;My\r\nC1;1;2;3\r\n", 1, 0},
        {"Caso\tN\tMx\tMy\n", 0, 1},               // alone: reported, not silently a header
        {"Combinazione 1\tN\tMx\tMy\nC1\t1\t2\t3\n", 1, 1},   // a digit: no header
        {"C1\t1e3\t2\t3\nC2\t1\t2\t3\n", 2, 0},
    };
    for (const Case& c : cases) {
        const PastedCases pasted = parseLoadCases(c.text);
        EXPECT_EQ(pasted.cases.size(), c.cases) << c.text;
        EXPECT_EQ(pasted.problems.size(), c.problems) << c.text;
    }
}

TEST(LoadDirection, SearchAimsAlongTheDemand)
{
    struct Case { LoadCase load; std::optional<LoadDirection> expected; };
    const Case cases[] = {
        {{"", 500, 100, 0}, LoadDirection{0, 1}},
        {{"", 500, -100, 50}, LoadDirection{0.5, -1}},
        {{"", 0, 30, 60}, LoadDirection{1, 0.5}},
        {{"", -500, 100, 0}, LoadDirection{0, -1}},   // tension turns the load point round
        {{"", 500, 0, 0}, std::nullopt},
        {{"", 0, -4e8, 4.899e-8}, LoadDirection{0, -1}},   // a spreadsheet's rounding left over
        {{"", 500, 1, 0.1234567}, LoadDirection{0.123457, 1}},
    };
    for (const Case& c : cases) {
        const auto got = demandDirection(c.load);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_DOUBLE_EQ(got->ex, c.expected->ex);
            EXPECT_DOUBLE_EQ(got->ey, c.expected->ey);
        }
    }
}

TEST(LoadDirection, OnlyTheLoadLinesOfTheInputChange)
{
    const std::string base = beamInput();
    const std::string changed = inputWithLoad(base, -1250.5, 0.5, -1);
    EXPECT_NE(changed.find("\r\nN \r\n-1250.5\r\nex\r\n0.5\r\ney\r\n-1\r\nNumero di Vertici\r\n"), std::string::npos);
    const auto tail = [](const std::string& s) { return s.substr(s.find("Numero di Vertici")); };
    EXPECT_EQ(tail(changed), tail(base));
}

}  // namespace

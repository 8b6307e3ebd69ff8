/*
 * Tests the readers of the solver's result files. parseDomainRecords splits DOM.out text into
 * blocks of 60 numbered points, and parseCurvatureRecords takes cur.out as a title line followed
 * by exactly 21 records; each refusal comes with a status and no records. readDomainRecords and
 * readCurvatureRecords read the same files from a working folder and add states for a missing
 * file, a run still going and a result older than 1.in. domainBlocksOfInput reads from 1.in how
 * many blocks a domain run writes, and domainText and curvatureText build files in the solver's
 * fixed-width, CR LF layout.
 */
#include "exchange/result_records.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using namespace velmora;

namespace {

// `blocks` blocks of 60 domain records as the solver writes them
// ("(i4,2F16.2,3F16.12)"), Mx = 100 * block + point.
std::string domainText(int blocks, int records = -1)
{
    std::string text;
    char line[128];
    // A negative count means whole blocks; otherwise exactly that many lines are written, so
    // domainText(1, 90) gives a block and a half whose point numbers start again at 1 after the
    // sixtieth line.
    const int total = records < 0 ? blocks * 60 : records;
    for (int k = 0; k < total; ++k) {
        const int point = k % 60 + 1;
        // Each line is 4 + 5 × 16 = 84 characters plus CR LF, so 86 bytes, which the offset of the
        // starred case relies on; the line for k = 76 (block 1, point 17) gets Mx = 100 × 1 + 17 =
        // 117.
        std::snprintf(line, sizeof line, "%4d%16.2f%16.2f%16.12f%16.12f%16.12f\r\n", point,
                      100.0 * (k / 60) + point, -2.5 * point, 1e-5, 7e-6, -3e-6);
        text += line;
    }
    return text;
}

// A cur.out text: titles, the zero record, then `steps` records.
std::string curvatureText(int steps)
{
    std::string text;
    char field[64];
    // Ten titles, each right-aligned in 36 columns, make a 360-character title line, the width the
    // end-to-end test expects of every cur.out line.
    for (const char* title : {"Mx", "My", "Cur", "Curx", "Cury", "Mtot", "X", "Y", "epss", "epsc"}) {
        std::snprintf(field, sizeof field, "%36s", title);
        text += field;
    }
    text += "\r\n";
    // The zero record is ten 36-column fields, each 35 spaces and a 0.
    for (int i = 0; i < 10; ++i) text += std::string(35, ' ') + "0";
    text += "\r\n";
    for (int s = 1; s <= steps; ++s) {
        // The values scale with the step, so for s = 20: Mx 200, My −20, curvature 2e-5 and Mtot
        // 201, which the checks at the end of the curvature test trace.
        const double values[10] = {10.0 * s, -1.0 * s, 1e-6 * s, 1e-6 * s, 0.0, 10.05 * s, 120.5, 9999999, -0.01, 0.0035};
        for (double v : values) {
            std::snprintf(field, sizeof field, "%36.9f", v);
            text += field;
        }
        text += "\r\n";
    }
    return text;
}

TEST(DomainRecords, WholeBlocksOrNothing)
{
    struct Case { std::string name; std::string text; RecordsStatus status; std::size_t blocks; };
    std::string misnumbered = domainText(1);
    // The first "  17" in the text is the number field of point 17, because no earlier Mx or My
    // field holds it; renaming it 71 breaks the numbering.
    misnumbered.replace(misnumbered.find("  17"), 4, "  71");
    std::string starred = domainText(1);
    // 16 × 86 skips the first sixteen lines and + 4 skips the point field, so the whole 16-column
    // Mx field of point 17 becomes asterisks, as a Fortran field too narrow for its value prints.
    starred.replace(16 * 86 + 4, 16, std::string(16, '*'));  // Mx of point 17 (lines of 84 + CR LF)
    // Without a block count from 1.in, only one block or twenty are accepted: ten or two whole
    // blocks are Short and twenty-one are Extra.
    const Case cases[] = {
        {"one block", domainText(1), RecordsStatus::Ok, 1},
        {"laws 7 and 8", domainText(20), RecordsStatus::Ok, 20},
        {"ten blocks of twenty", domainText(10), RecordsStatus::Short, 0},
        {"two blocks", domainText(2), RecordsStatus::Short, 0},
        {"twenty-one blocks", domainText(21), RecordsStatus::Extra, 0},
        {"empty", "", RecordsStatus::Short, 0},
        {"59 points", domainText(1, 59), RecordsStatus::Short, 0},
        {"a block and a half", domainText(1, 90), RecordsStatus::Short, 0},
        {"record cut off", domainText(1).substr(0, domainText(1).size() - 20), RecordsStatus::Short, 0},
        {"asterisks", starred, RecordsStatus::NotNumeric, 0},
        {"misnumbered", misnumbered, RecordsStatus::Misnumbered, 0},
    };
    for (const Case& c : cases) {
        const DomainRecords records = parseDomainRecords(c.text);
        EXPECT_EQ(records.status, c.status) << c.name;
        EXPECT_EQ(records.blocks.size(), c.blocks) << c.name;
    }
    const DomainRecords twenty = parseDomainRecords(domainText(20));
    // blocks[19][16] is block 20, point 17: Mx = 100 × 19 + 17 = 1917 and My = −2.5 × 17 = −42.5.
    const DomainRecord& r = twenty.blocks[19][16];
    EXPECT_EQ(r.point, 17);
    EXPECT_DOUBLE_EQ(r.mx, 1917.0);
    EXPECT_DOUBLE_EQ(r.my, -42.5);
    EXPECT_DOUBLE_EQ(r.curvature, 1e-5);
    EXPECT_DOUBLE_EQ(r.curvatureX, 7e-6);
    EXPECT_DOUBLE_EQ(r.curvatureY, -3e-6);
}

TEST(CurvatureRecords, TitleDroppedZeroRecordFirst)
{
    struct Case { std::string name; std::string text; RecordsStatus status; std::size_t records; };
    // The title line, the zero record and 20 steps make 22 lines, of which the reader keeps 21
    // records.
    const std::string full = curvatureText(20);
    std::string starred = full;
    // rfind finds the last step's 120.5 field; its 13 printed characters sit right-aligned in 36
    // columns, so going back 23 reaches the start of that field.
    starred.replace(starred.rfind("120.500000000") - 23, 36, std::string(36, '*'));
    const Case cases[] = {
        {"finished run", full, RecordsStatus::Ok, 21},
        {"no line end", full.substr(0, 100), RecordsStatus::Short, 0},
        {"19 steps", curvatureText(19), RecordsStatus::Short, 0},
        {"an extra record", curvatureText(21), RecordsStatus::Extra, 0},
        {"record cut off", full.substr(0, full.size() - 40), RecordsStatus::Short, 0},
        {"asterisks", starred, RecordsStatus::NotNumeric, 0},
        {"titles only", full.substr(0, full.find('\n') + 1), RecordsStatus::Short, 0},
    };
    for (const Case& c : cases) {
        const CurvatureRecords records = parseCurvatureRecords(c.text);
        EXPECT_EQ(records.status, c.status) << c.name;
        EXPECT_EQ(records.records.size(), c.records) << c.name;
    }
    const CurvatureRecords records = parseCurvatureRecords(full);
    // Record 0 is the zero record, so the title line is dropped and the zero record is kept first.
    EXPECT_EQ(records.records[0].mtot, 0.0);
    const CurvatureRecord& last = records.records[20];
    EXPECT_DOUBLE_EQ(last.mx, 200.0);
    EXPECT_DOUBLE_EQ(last.my, -20.0);
    EXPECT_DOUBLE_EQ(last.curvature, 2e-5);
    EXPECT_DOUBLE_EQ(last.mtot, 201.0);
    EXPECT_DOUBLE_EQ(last.axisY, 9999999.0);
    EXPECT_DOUBLE_EQ(last.steelStrain, -0.01);
    EXPECT_DOUBLE_EQ(last.concreteStrain, 0.0035);
}

TEST(ResultRecords, FolderStatesAndMessages)
{
    // A steady-clock count in the folder name keeps separate runs from sharing a folder.
    const fs::path folder = fs::temp_directory_path() /
        ("velmora-records-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(folder);
    // An empty folder gives Missing, not Short.
    EXPECT_EQ(readDomainRecords(folder, false).status, RecordsStatus::Missing);
    // Binary mode writes the CR LF line ends unchanged.
    std::ofstream(folder / "DOM.out", std::ios::binary) << domainText(1);
    std::ofstream(folder / "cur.out", std::ios::binary) << curvatureText(20);
    EXPECT_TRUE(readDomainRecords(folder, false).ok());
    EXPECT_TRUE(readCurvatureRecords(folder, false).ok());
    // With the second argument true, the same complete file reports Running.
    EXPECT_EQ(readCurvatureRecords(folder, true).status, RecordsStatus::Running);
    // cur.out is back-dated an hour and 1.in is written after it, so the result is older than its
    // input: Stale, and no records are returned.
    fs::last_write_time(folder / "cur.out", fs::file_time_type::clock::now() - std::chrono::hours(1));
    std::ofstream(folder / "1.in", std::ios::binary) << "x\r\n";
    EXPECT_EQ(readCurvatureRecords(folder, false).status, RecordsStatus::Stale);
    EXPECT_TRUE(readCurvatureRecords(folder, false).records.empty());
    fs::remove_all(folder);
}

}  // namespace

namespace {

const fs::path kFaults = fs::path(VELMORA_TEST_DATA_DIR) / "faults";

// Reads the whole file in binary mode, so CR LF line ends reach the parsers as they are.
std::string fileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// A DOM.out of the confined law-8 domain cut after 10 of its 20 blocks: the
// block count comes from the run's 1.in (law 8: twenty), so the file is
// incomplete, not a finished domain of ten steps.
TEST(ResultRecordsFaults, dom_truncated_at_block)
{
    const fs::path fault = kFaults / "dom-truncated-at-block";
    const std::string input = fileText(fault / "1.in");
    // The law-8 input of this fault says its domain run writes twenty blocks.
    EXPECT_EQ(domainBlocksOfInput(input), std::optional<std::size_t>(20));
    const std::string dom = fileText(fault / "DOM.out");
    // Ten blocks are Short both with the block count from 1.in and with none, since ten is neither
    // one nor twenty.
    EXPECT_EQ(parseDomainRecords(dom, domainBlocksOfInput(input)).status, RecordsStatus::Short);
    EXPECT_EQ(parseDomainRecords(dom).status, RecordsStatus::Short);

    // Read from a working folder as the domain window and the export do.
    const fs::path folder = fs::temp_directory_path() /
        ("velmora-dom-fault-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(folder);
    std::ofstream(folder / "1.in", std::ios::binary) << input;
    // 1.in is back-dated so that the DOM.out written next is newer; the status then comes from the
    // file's contents rather than Stale.
    fs::last_write_time(folder / "1.in", fs::file_time_type::clock::now() - std::chrono::hours(1));
    std::ofstream(folder / "DOM.out", std::ios::binary) << dom;
    EXPECT_EQ(readDomainRecords(folder, false).status, RecordsStatus::Short);
    // One block is no finished run of a law-8 domain either; twenty are.
    std::ofstream(folder / "DOM.out", std::ios::binary | std::ios::trunc) << domainText(1);
    // With a 1.in that asks for twenty blocks, one whole block is Short, although
    // parseDomainRecords alone accepts one.
    EXPECT_EQ(readDomainRecords(folder, false).status, RecordsStatus::Short);
    std::ofstream(folder / "DOM.out", std::ios::binary | std::ios::trunc) << domainText(20);
    EXPECT_EQ(readDomainRecords(folder, false).blocks.size(), 20u);
    fs::remove_all(folder);
}

// The blocks of a domain run follow the concrete law of 1.in, wherever the
// outline's vertex count puts its line.
TEST(ResultRecords, DomainBlocksFollowTheConcreteLaw)
{
    for (const char* example : {"rectangle-uniaxial", "circular-column", "l-section", "confined-law8"}) {
        const std::string input = fileText(fs::path(VELMORA_EXAMPLES_DIR) / example / "1.in");
        // Only the law-8 example writes twenty blocks; every other example listed writes one.
        const std::size_t expected = std::string(example) == "confined-law8" ? 20 : 1;
        EXPECT_EQ(domainBlocksOfInput(input), std::optional<std::size_t>(expected)) << example;
    }
    EXPECT_EQ(domainBlocksOfInput(""), std::nullopt);
    // An empty input and an input whose vertex count after the label is 1e9 both give no block
    // count.
    EXPECT_EQ(domainBlocksOfInput("a\nb\nc\nN\n1\nex\n1\ney\n0\nNumero di Vertici\n1e9\n"), std::nullopt);
}

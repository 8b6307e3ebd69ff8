/*
 * Checks how the solver's domain and curvature result files are parsed, and how a result folder is
 * read so that missing, stale or still-running files are refused. Two generators build fixed-width
 * texts: domainText writes blocks of 60 domain records, and curvatureText writes a title line, a
 * zero record and one record per step. Each parser returns a status, and it returns records only
 * when the whole text is sound; any fault leaves the records empty. The folder test writes real
 * files into a temporary directory and ages them against 1.in.
 */
#include "result_records.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
    // A negative `records` means whole blocks. Any other value writes exactly that many records,
    // which may stop partway through a block.
    const int total = records < 0 ? blocks * 60 : records;
    for (int k = 0; k < total; ++k) {
        // For example, k = 76 gives point 17 of block 1, with Mx = 100 × 1 + 17 = 117 and My =
        // -2.5 × 17 = -42.5.
        const int point = k % 60 + 1;
        std::snprintf(line, sizeof line, "%4d%16.2f%16.2f%16.12f%16.12f%16.12f\r\n", point,
                      100.0 * (k / 60) + point, -2.5 * point, 1e-5, 7e-6, -3e-6);
        // Each line is 4 + 5 × 16 = 84 characters plus CR LF, which makes 86; the asterisk offset
        // in the first test depends on that length.
        text += line;
    }
    return text;
}

// A cur.out text: titles, the zero record, then `steps` records.
std::string curvatureText(int steps)
{
    std::string text;
    char field[64];
    // The ten titles are right-aligned in fields 36 wide, the same width as every number field
    // below.
    for (const char* title : {"Mx", "My", "Cur", "Curx", "Cury", "Mtot", "X", "Y", "epss", "epsc"}) {
        std::snprintf(field, sizeof field, "%36s", title);
        text += field;
    }
    text += "\r\n";
    // This is the zero record: ten fields of 35 spaces and a "0". The parser keeps it as record 0.
    for (int i = 0; i < 10; ++i) text += std::string(35, ' ') + "0";
    text += "\r\n";
    for (int s = 1; s <= steps; ++s) {
        // Step 20 gives Mx 200, My -20, curvature 2e-5 and Mtot 10.05 × 20 = 201, which are the
        // values checked for the last record. 9999999 fills the Y field.
        const double values[10] = {10.0 * s, -1.0 * s, 1e-6 * s, 1e-6 * s, 0.0, 10.05 * s, 120.5, 9999999, -0.01, 0.0035};
        for (double v : values) {
            // %36.9f keeps every field 36 wide, so "120.500000000" (13 characters) ends each X
            // field at a known place.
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
    misnumbered.replace(misnumbered.find("  17"), 4, "  71");
    std::string starred = domainText(1);
    starred.replace(16 * 86 + 4, 16, std::string(16, '*'));  // Mx of point 17 (lines of 84 + CR LF)
    const Case cases[] = {
        {"one block", domainText(1), RecordsStatus::Ok, 1},
        {"laws 7 and 8", domainText(20), RecordsStatus::Ok, 20},
        {"empty", "", RecordsStatus::Short, 0},
        {"59 points", domainText(1, 59), RecordsStatus::Short, 0},
        {"a block and a half", domainText(1, 90), RecordsStatus::Short, 0},
        {"record cut off", domainText(1).substr(0, domainText(1).size() - 20), RecordsStatus::Short, 0},
        {"asterisks", starred, RecordsStatus::NotNumeric, 0},
        {"misnumbered", misnumbered, RecordsStatus::Misnumbered, 0},
    };
    // Every fault must give both a non-Ok status and zero blocks. A partial result is never
    // returned, even when the earlier blocks are whole.
    for (const Case& c : cases) {
        const DomainRecords records = parseDomainRecords(c.text);
        EXPECT_EQ(records.status, c.status) << c.name;
        EXPECT_EQ(records.blocks.size(), c.blocks) << c.name;
    }
    const DomainRecords twenty = parseDomainRecords(domainText(20));
    // Block 19, index 16 is point 17, so Mx = 100 × 19 + 17 = 1917 and My = -2.5 × 17 = -42.5.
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
    const std::string full = curvatureText(20);
    std::string starred = full;
    // The X field of the last record holds 23 spaces and then the 13 characters of
    // "120.500000000". Stepping back 23 from the match lands on the start of the field, and the
    // whole 36-wide field is overwritten.
    starred.replace(starred.rfind("120.500000000") - 23, 36, std::string(36, '*'));
    // A finished run gives 21 records: the zero record plus 20 steps. Nineteen steps reads as
    // Short.
    const Case cases[] = {
        {"finished run", full, RecordsStatus::Ok, 21},
        {"no line end", full.substr(0, 100), RecordsStatus::Short, 0},
        {"19 steps", curvatureText(19), RecordsStatus::Short, 0},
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

// A steady-clock count in the name keeps the folder apart from those of earlier runs.
TEST(ResultRecords, FolderStatesAndMessages)
{
    const fs::path folder = fs::temp_directory_path() /
        ("velmora-records-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(folder);
    EXPECT_EQ(readDomainRecords(folder, false).status, RecordsStatus::Missing);
    std::ofstream(folder / "DOM.out", std::ios::binary) << domainText(1);
    std::ofstream(folder / "cur.out", std::ios::binary) << curvatureText(20);
    EXPECT_TRUE(readDomainRecords(folder, false).ok());
    EXPECT_TRUE(readCurvatureRecords(folder, false).ok());
    // Even a complete file is refused while the solver is reported as running.
    EXPECT_EQ(readCurvatureRecords(folder, true).status, RecordsStatus::Running);
    // Backdating cur.out by an hour and then writing 1.in makes the result older than its input.
    // That gives Stale and no records.
    fs::last_write_time(folder / "cur.out", fs::file_time_type::clock::now() - std::chrono::hours(1));
    std::ofstream(folder / "1.in", std::ios::binary) << "x\r\n";
    EXPECT_EQ(readCurvatureRecords(folder, false).status, RecordsStatus::Stale);
    EXPECT_TRUE(readCurvatureRecords(folder, false).records.empty());
    // The folder is removed before the message checks. The EXPECTs above do not abort the test, so
    // the removal is always reached.
    fs::remove_all(folder);

    EXPECT_TRUE(recordsStatusMessage(RecordsStatus::Ok, "dom.out").empty());
    for (RecordsStatus s : {RecordsStatus::Missing, RecordsStatus::Stale, RecordsStatus::Running,
                            RecordsStatus::Unreadable, RecordsStatus::NotNumeric, RecordsStatus::Short,
                            RecordsStatus::Misnumbered}) {
        const std::string message = recordsStatusMessage(s, "cur.out");
        EXPECT_EQ(message.rfind("Nessun risultato disponibile", 0), 0u) << message;
    }
}

}  // namespace

// cur.out: the solver's table written and read back from the origin to the
// ultimate state, and a file that is not the whole output of one finished
// run refused.
#include "exchange/curvature_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using namespace velmora;

namespace {

// Half a unit of the last decimal of a fixed field with `decimals` decimals.
constexpr double fixedTolerance(int decimals) { return 0.5 * std::pow(10.0, -decimals) * (1 + 1e-9); }

// A cur.out text: titles, the zero record, then `steps` records.
std::string curvatureText(int steps)
{
    // Builds the header line from ten titles, each right-aligned in a 36-character field, so it
    // has the same width as a data record.
    std::string text;
    char field[64];
    for (const char* title : {"Mx", "My", "Cur", "Curx", "Cury", "Mtot", "X", "Y", "epss", "epsc"}) {
        std::snprintf(field, sizeof field, "%36s", title);
        text += field;
    }
    text += "\r\n";
    // The zero record at the origin is ten fields, each 35 spaces and a "0".
    for (int i = 0; i < 10; ++i) text += std::string(35, ' ') + "0";
    text += "\r\n";
    for (int s = 1; s <= steps; ++s) {
        // Each value scales with s, so step 20 gives Mx 200, My -20, curvature 2e-5 and Mtot 10.05
        // * 20 = 201, while X, Y and both strains stay fixed.
        const double values[10] = {10.0 * s, -1.0 * s, 1e-6 * s, 1e-6 * s, 0.0, 10.05 * s, 120.5, 9999999, -0.01, 0.0035};
        for (double v : values) {
            std::snprintf(field, sizeof field, "%36.9f", v);
            text += field;
        }
        text += "\r\n";
    }
    return text;
}

TEST(CurvatureRecords, TitleDroppedZeroRecordFirst)
{
    struct Case { std::string name; std::string text; RecordsStatus status; std::size_t records; };
    const std::string full = curvatureText(20);
    std::string starred = full;
    // rfind finds the X value of the last record; the text "120.500000000" is 13 characters
    // right-aligned in a 36-wide field, so the field starts 23 characters earlier, and the whole
    // field becomes asterisks.
    starred.replace(starred.rfind("120.500000000") - 23, 36, std::string(36, '*'));
    // A finished run is the zero record plus 20 steps, so 21 records; 19 or 21 steps, a cut record
    // or a titles-only file are refused.
    const Case cases[] = {
        {"finished run", full, RecordsStatus::Ok, 21},
        {"no line end", full.substr(0, 100), RecordsStatus::Short, 0},
        {"19 steps", curvatureText(19), RecordsStatus::Short, 0},
        {"an extra record", curvatureText(21), RecordsStatus::Extra, 0},
        {"record cut off", full.substr(0, full.size() - 40), RecordsStatus::Short, 0},
        {"asterisks", starred, RecordsStatus::NotNumeric, 0},
        {"titles only", full.substr(0, full.find('\n') + 1), RecordsStatus::Short, 0},
    };
    // A refused text is expected to give no records at all, so a partial list is never returned
    // next to a failing status.
    for (const Case& c : cases) {
        const CurvatureRecords records = parseCurvatureRecords(c.text);
        EXPECT_EQ(records.status, c.status) << c.name;
        EXPECT_EQ(records.records.size(), c.records) << c.name;
    }
    // Record 0 is the zero record and record 20 is step 20, which carries the values traced above.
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

TEST(CurvatureFile, TableReadsBackFromTheOriginToTheUltimateState)
{
    // The last row is the ultimate state; the file written from these rows has the origin first,
    // so row k comes back as record k + 1.
    CurvatureRecord steps[exchange::kSteps];
    for (int k = 0; k < exchange::kSteps; ++k) {
        CurvatureRecord& row = steps[k];   // the last: the ultimate state
        // Dividing by kSteps - k makes Mx grow in size to about -8.8e8 at the last row, which
        // fills many digits of the F36.9 field.
        row.mx = -876543210.123456789 / (exchange::kSteps - k);   // F36.9
        row.my = 0.0000000004 * k;                                 // below the last decimal
        row.curvature = 0.000987654321987 * (k + 1);
        row.curvatureX = -row.curvature * 0.6;
        row.curvatureY = row.curvature * 0.8;
        row.mtot = std::hypot(row.mx, row.my);
        // 9999999 stands for an axis that never crosses x; the round trip must keep it exactly
        // within tolerance.
        row.axisX = 9999999;                            // the axis never crosses x
        row.axisY = -12.3456789012 * (k + 1);
        row.steelStrain = -0.0123456789123;
        row.concreteStrain = 0.0034999999996;
    }
    std::string text;
    appendCurvatureFile(text, steps);

    const CurvatureRecords read = parseCurvatureRecords(text);
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.records.size(), kCurvatureRecordCount);
    // A value of 1e8 written with 9 decimals keeps 17 digits: the double's
    // own last bit is the limit there.
    auto tolerance = [](double v) { return fixedTolerance(9) + 4e-16 * std::fabs(v); };
    // Whatever the rows hold, the written origin reads back as exact zeros.
    const CurvatureRecord& origin = read.records[0];
    for (double v : {origin.mx, origin.my, origin.curvature, origin.mtot, origin.steelStrain})
        EXPECT_EQ(v, 0.0);
    for (std::size_t r = 1; r < read.records.size(); ++r) {
        SCOPED_TRACE(r);
        const CurvatureRecord& row = steps[r - 1];   // record 20 is the ultimate state
        const CurvatureRecord& c = read.records[r];
        EXPECT_NEAR(c.mx, row.mx, tolerance(row.mx));
        EXPECT_NEAR(c.my, row.my, tolerance(row.my));
        EXPECT_NEAR(c.curvature, row.curvature, tolerance(row.curvature));
        EXPECT_NEAR(c.curvatureX, row.curvatureX, tolerance(row.curvatureX));
        EXPECT_NEAR(c.curvatureY, row.curvatureY, tolerance(row.curvatureY));
        EXPECT_NEAR(c.mtot, row.mtot, tolerance(row.mtot));
        EXPECT_NEAR(c.axisX, row.axisX, tolerance(row.axisX));
        EXPECT_NEAR(c.axisY, row.axisY, tolerance(row.axisY));
        EXPECT_NEAR(c.steelStrain, row.steelStrain, tolerance(row.steelStrain));
        EXPECT_NEAR(c.concreteStrain, row.concreteStrain, tolerance(row.concreteStrain));
    }
}

TEST(CurvatureFile, FolderStates)
{
    // The steady-clock count makes the folder name unique, so runs at the same time do not share
    // files.
    const fs::path folder = fs::temp_directory_path() /
        ("velmora-records-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(folder);
    // A folder without cur.out reports Missing.
    EXPECT_EQ(readCurvatureRecords(folder, false).status, RecordsStatus::Missing);
    std::ofstream(folder / "cur.out", std::ios::binary) << curvatureText(20);
    EXPECT_TRUE(readCurvatureRecords(folder, false).ok());
    // With the second argument true, a complete file still reports Running, so the file is not
    // taken as finished.
    EXPECT_EQ(readCurvatureRecords(folder, true).status, RecordsStatus::Running);
    // cur.out is dated an hour back and a newer 1.in is then written, so the output is older than
    // the input; it must read as Stale with its records dropped.
    fs::last_write_time(folder / "cur.out", fs::file_time_type::clock::now() - std::chrono::hours(1));
    std::ofstream(folder / "1.in", std::ios::binary) << "x\r\n";
    EXPECT_EQ(readCurvatureRecords(folder, false).status, RecordsStatus::Stale);
    EXPECT_TRUE(readCurvatureRecords(folder, false).records.empty());
    // Removes the temporary folder and everything in it.
    fs::remove_all(folder);
}

}  // namespace

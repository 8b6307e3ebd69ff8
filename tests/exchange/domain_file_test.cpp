// DOM.out: the solver's block written and read back point by point, and a
// file that is not the whole output of one finished run refused.
#include "exchange/domain_file.h"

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

// `blocks` blocks of 60 domain records as the solver writes them
// ("(i4,2F16.2,3F16.12)"), Mx = 100 * block + point.
std::string domainText(int blocks, int records = -1)
{
    std::string text;
    char line[128];
    const int total = records < 0 ? blocks * 60 : records;
    for (int k = 0; k < total; ++k) {
        const int point = k % 60 + 1;
        std::snprintf(line, sizeof line, "%4d%16.2f%16.2f%16.12f%16.12f%16.12f\r\n", point,
                      100.0 * (k / 60) + point, -2.5 * point, 1e-5, 7e-6, -3e-6);
        text += line;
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
    const DomainRecord& r = twenty.blocks[19][16];
    EXPECT_EQ(r.point, 17);
    EXPECT_DOUBLE_EQ(r.mx, 1917.0);
    EXPECT_DOUBLE_EQ(r.my, -42.5);
    EXPECT_DOUBLE_EQ(r.curvature, 1e-5);
    EXPECT_DOUBLE_EQ(r.curvatureX, 7e-6);
    EXPECT_DOUBLE_EQ(r.curvatureY, -3e-6);
}

TEST(DomainFile, BlockReadsBackPointByPoint)
{
    DomainRecord points[kDomainPointsPerBlock];
    for (std::size_t k = 0; k < kDomainPointsPerBlock; ++k) {
        const double turn = 2 * 3.14159265358979 * k / kDomainPointsPerBlock;
        points[k].point = int(k) + 1;
        points[k].mx = -98765432.129 * std::cos(turn) + 0.004;   // F16.2
        points[k].my = 1234.56789 * std::sin(turn) - 0.006;
        points[k].curvature = 0.000123456789012345 * (k + 1);    // F16.12
        points[k].curvatureX = -0.0000000000004 * k;              // below the last decimal
        points[k].curvatureY = -0.987654321098765 + 1e-3 * k;
    }
    std::string text;
    appendDomainBlock(text, points);

    const DomainRecords read = parseDomainRecords(text, 1);
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.blocks.size(), 1u);
    ASSERT_EQ(read.blocks[0].size(), kDomainPointsPerBlock);
    const double moment = fixedTolerance(2), curvature = fixedTolerance(12);
    for (std::size_t k = 0; k < kDomainPointsPerBlock; ++k) {
        SCOPED_TRACE(k + 1);
        const DomainRecord& d = read.blocks[0][k];
        EXPECT_EQ(d.point, points[k].point);
        EXPECT_NEAR(d.mx, points[k].mx, moment);
        EXPECT_NEAR(d.my, points[k].my, moment);
        EXPECT_NEAR(d.curvature, points[k].curvature, curvature);
        EXPECT_NEAR(d.curvatureX, points[k].curvatureX, curvature);
        EXPECT_NEAR(d.curvatureY, points[k].curvatureY, curvature);
    }
}

TEST(DomainFile, RecordBytesAreTheFixedFields)
{
    DomainRecord points[kDomainPointsPerBlock] = {};
    points[0] = {1, -1234.565, 0.5, 0.001, -0.0000025, 2};
    std::string text;
    appendDomainBlock(text, points);
    const std::string first = text.substr(0, text.find("\r\n") + 2);
    EXPECT_EQ(first, "   1        -1234.57            0.50  0.001000000000 -0.000002500000  2.000000000000\r\n");
}

}  // namespace

namespace {

const fs::path kFaults = fs::path(VELMORA_TEST_DATA_DIR) / "faults";

std::string fileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// A DOM.out of the confined law-8 domain cut after 10 of its 20 blocks: the
// block count comes from the run's 1.in (law 8: twenty), so the file is
// incomplete, not a finished domain of ten steps.
TEST(DomainFileFaults, dom_truncated_at_block)
{
    const fs::path fault = kFaults / "dom-truncated-at-block";
    const std::string input = fileText(fault / "1.in");
    EXPECT_EQ(domainBlocksOfInput(input), std::optional<std::size_t>(20));
    const std::string dom = fileText(fault / "DOM.out");
    EXPECT_EQ(parseDomainRecords(dom, domainBlocksOfInput(input)).status, RecordsStatus::Short);
    EXPECT_EQ(parseDomainRecords(dom).status, RecordsStatus::Short);

    // Read from a working folder as the domain window and the export do.
    const fs::path folder = fs::temp_directory_path() /
        ("velmora-dom-fault-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(folder);
    std::ofstream(folder / "1.in", std::ios::binary) << input;
    fs::last_write_time(folder / "1.in", fs::file_time_type::clock::now() - std::chrono::hours(1));
    std::ofstream(folder / "DOM.out", std::ios::binary) << dom;
    EXPECT_EQ(readDomainRecords(folder, false).status, RecordsStatus::Short);
    // One block is no finished run of a law-8 domain either; twenty are.
    std::ofstream(folder / "DOM.out", std::ios::binary | std::ios::trunc) << domainText(1);
    EXPECT_EQ(readDomainRecords(folder, false).status, RecordsStatus::Short);
    std::ofstream(folder / "DOM.out", std::ios::binary | std::ios::trunc) << domainText(20);
    EXPECT_EQ(readDomainRecords(folder, false).blocks.size(), 20u);
    fs::remove_all(folder);
}

// The blocks of a domain run follow the concrete law of 1.in, wherever the
// outline's vertex count puts its line.
TEST(DomainFile, BlocksFollowTheConcreteLaw)
{
    for (const char* example : {"rectangle-uniaxial", "circular-column", "l-section", "confined-law8"}) {
        const std::string input = fileText(fs::path(VELMORA_EXAMPLES_DIR) / example / "1.in");
        const std::size_t expected = std::string(example) == "confined-law8" ? 20 : 1;
        EXPECT_EQ(domainBlocksOfInput(input), std::optional<std::size_t>(expected)) << example;
    }
    EXPECT_EQ(domainBlocksOfInput(""), std::nullopt);
    EXPECT_EQ(domainBlocksOfInput("a\nb\nc\nN\n1\nex\n1\ney\n0\nNumero di Vertici\n1e9\n"), std::nullopt);
}

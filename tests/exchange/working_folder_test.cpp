#include "exchange/working_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "tests/app/support/scratch_folder.h"

namespace fs = std::filesystem;
using namespace velmora;

namespace {

using velmora::testing::ScratchFolder;

TEST(ResultNumbers, FreeFormatTokens)
{
    struct Case { std::string text; std::size_t count; std::optional<std::vector<double>> expected; };
    const Case cases[] = {
        {"  152.345600   -37.5,0.0035\r\n 1.0D+02 -890.\r\n", 0, std::vector<double>{152.3456, -37.5, 0.0035, 100.0, -890.0}},
        {"1 2 3 4", 2, std::vector<double>{1, 2}},
        {"1 2", 3, std::nullopt},                       // ends too early
        {"1 ************ 3", 3, std::nullopt},          // a field that did not fit
        {"1 NaN 3", 3, std::nullopt},
        {"1 2 junk", 2, std::vector<double>{1, 2}},     // never read past the count
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readResultNumbers(c.text, c.count), c.expected) << c.text;
    }
}

TEST(ResultState, MissingStaleReadyRunning)
{
    ScratchFolder folder;
    EXPECT_EQ(resultState(folder.path(), "mom.out", false), ResultState::Missing);
    folder.write("DOM.out", "1\r\n");
    fs::last_write_time(folder.path() / "DOM.out", fs::file_time_type::clock::now() - std::chrono::hours(1));
    folder.write("1.in", "x\r\n");
    EXPECT_EQ(resultState(folder.path(), "dom.out", false), ResultState::Stale);
    folder.write("DOM.out", "2\r\n");
    EXPECT_EQ(resultState(folder.path(), "dom.out", false), ResultState::Ready);
    EXPECT_EQ(findExchangeFile(folder.path(), "dom.out").filename(), "DOM.out");
    EXPECT_EQ(resultState(folder.path(), "dom.out", true), ResultState::Running);
}

}  // namespace

/*
 * Checks resultState for one exchange file in a scratch folder as it goes from missing, to older
 * than 1.in, to rewritten after it, to running; findExchangeFile matches the name whatever its
 * letter case.
 */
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

TEST(ResultState, MissingStaleReadyRunning)
{
    ScratchFolder folder;
    EXPECT_EQ(resultState(folder.path(), "mom.out", false), ResultState::Missing);
    folder.write("DOM.out", "1\r\n");
    // DOM.out is back-dated an hour and 1.in is written after it, so the result counts as Stale.
    fs::last_write_time(folder.path() / "DOM.out", fs::file_time_type::clock::now() - std::chrono::hours(1));
    folder.write("1.in", "x\r\n");
    EXPECT_EQ(resultState(folder.path(), "dom.out", false), ResultState::Stale);
    // Rewriting DOM.out makes it newer than 1.in again, so it is Ready.
    folder.write("DOM.out", "2\r\n");
    EXPECT_EQ(resultState(folder.path(), "dom.out", false), ResultState::Ready);
    EXPECT_EQ(findExchangeFile(folder.path(), "dom.out").filename(), "DOM.out");
    EXPECT_EQ(resultState(folder.path(), "dom.out", true), ResultState::Running);
}

}  // namespace

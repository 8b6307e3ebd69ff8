// A surface left in "Superficie" is taken only when its run finished on the
// same section, laws, tolerance and nd as the model's and the file reads
// whole; each other state is told apart, for the window's message and the
// report's silence.
#include "app/results/saved_surface.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "app/model/input_file.h"
#include "app/results/load_cases.h"
#include "exchange/working_folder.h"
#include "tests/app/support/scratch_folder.h"
#include "tests/app/support/solver_runs.h"

namespace fs = std::filesystem;
using namespace velmora;

using velmora::testing::exampleInput;
using velmora::testing::kSolverPath;

namespace {

void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

}  // namespace

TEST(SavedSurface, TakenOnlyWhenFinishedOnTheSameDataAndWhole)
{
    if (!fs::exists(kSolverPath)) GTEST_SKIP() << "RERUZAVODUR not built";
    velmora::testing::ScratchFolder folder;
    const fs::path run = folder.path() / kSurfaceFolder;
    const std::string beam = exampleInput("rectangle-uniaxial");
    EXPECT_EQ(readSavedSurface(run, beam).status, SavedSurfaceStatus::Missing);

    fs::create_directories(run);
    ASSERT_TRUE(velmora::testing::runSolverIn(run, surfaceInput(beam)));

    // The beam at another N and direction: the same surface.
    const SavedSurface found = readSavedSurface(run, inputWithLoad(beam, 123.0, 1.0, 0.0));
    ASSERT_EQ(found.status, SavedSurfaceStatus::Found) << found.problem;
    EXPECT_FALSE(found.surface.empty());
    EXPECT_EQ(found.input, surfaceInput(beam));
    EXPECT_EQ(found.runTime.size(), 19u) << found.runTime;   // dd/mm/yyyy hh:mm:ss

    EXPECT_EQ(readSavedSurface(run, exampleInput("l-section")).status, SavedSurfaceStatus::OtherData);
    EXPECT_EQ(readSavedSurface(run, "").status, SavedSurfaceStatus::OtherData);

    const std::string out = readWholeFile(run / kSurfaceFile).value();
    write(run / kSurfaceFile, out.substr(0, out.size() / 2) + "x\r\n");
    const SavedSurface cut = readSavedSurface(run, beam);
    EXPECT_EQ(cut.status, SavedSurfaceStatus::Unreadable);
    EXPECT_NE(cut.problem.find("superficie.out riga"), std::string::npos) << cut.problem;

    // A run started after the file was written, not finished.
    write(run / kSurfaceFile, out);
    fs::last_write_time(run / kSurfaceFile, fs::last_write_time(run / kInputFileName) - std::chrono::seconds(5));
    EXPECT_EQ(readSavedSurface(run, beam).status, SavedSurfaceStatus::Unfinished);
}
